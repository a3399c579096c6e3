/*
 * Runs a Python script on an .xlsx file and rebuilds the workbook from what it prints, one record
 * a line, with the first word telling its kind. The order of the lines carries the structure: a
 * record belongs to the sheet opened last, and a look to the cell added last to that sheet. Line
 * breaks inside titles, creator names and cell texts arrive as a backslash and an n and are turned
 * back here. If the script fails, the book holds only the error message.
 */
#include "tests/documents/xlsx_reader.h"

#include <charconv>
#include <sstream>

#include "tests/support/program_run.h"

namespace sorvel2::testing {

namespace {

// Only a backslash followed by n is translated; any other backslash stays, one at the very end
// included.
std::string unescaped(const std::string& text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            plain += '\n';
            ++i;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

// "key rest of the line" → rest.
std::string after(const std::string& line, const std::string& key) {
    // A line no longer than its key has no rest: a bare "title" gives an empty string, and substr
    // never starts past the end.
    return line.size() > key.size() ? line.substr(key.size() + 1) : std::string();
}

XlsxCell parseCell(const std::string& line) {
    std::istringstream fields(line.substr(5));
    XlsxCell cell;
    std::string kind;
    fields >> cell.row >> cell.column >> kind;
    std::string rest;
    std::getline(fields, rest);
    // The space after the kind is still unread. Only that one goes, so leading spaces of the text
    // itself survive.
    if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    cell.number = kind == "n";
    cell.error = kind == "e";
    if (cell.number) {
        const std::size_t space = rest.find(' ');
        // npos as a length takes everything, so "12" is a number without a format, while "0.5
        // 0.00" gives 0.5 and the format "0.00".
        const std::string number = rest.substr(0, space);
        std::from_chars(number.data(), number.data() + number.size(), cell.value);
        cell.format = space == std::string::npos ? std::string() : rest.substr(space + 1);
    } else {
        cell.text = unescaped(rest);
    }
    return cell;
}

// "style ROW COL BOLD SIZE FILL FRAME WRAP TOP", the look of the cell read before it.
void parseStyle(const std::string& line, XlsxSheet& sheet) {
    std::istringstream fields(line.substr(6));
    int row = 0;
    int column = 0;
    int bold = 0;
    std::string frame;
    int wrapped = 0;
    int top = 0;
    XlsxCell look;
    fields >> row >> column >> bold >> look.fontSize >> look.fill >> frame >> wrapped >> top;
    // A look meant for any cell but the last one read is dropped instead of landing on the wrong
    // cell.
    if (sheet.cells.empty() || sheet.cells.back().row != row ||
        sheet.cells.back().column != column) {
        return;
    }
    XlsxCell& cell = sheet.cells.back();
    cell.bold = bold != 0;
    cell.fontSize = look.fontSize;
    cell.fill = look.fill;
    cell.framed = frame != "-";
    cell.wrapped = wrapped != 0;
    cell.top = top != 0;
}

// "page ORIENTATION FIT TITLES".
void parsePage(const std::string& line, XlsxSheet& sheet) {
    std::istringstream fields(line.substr(5));
    std::string orientation;
    std::string fit;
    fields >> orientation >> fit >> sheet.printTitles;
    sheet.landscape = orientation == "landscape";
    sheet.fitToWidth = fit == "width";
}

void parseWidth(const std::string& line, XlsxSheet& sheet) {
    std::istringstream fields(line.substr(6));
    std::string letter;
    double width = 0.0;
    fields >> letter >> width;
    sheet.widths[letter] = width;
}

}  // namespace

const XlsxCell* XlsxSheet::at(int row, int column) const {
    for (const XlsxCell& cell : cells) {
        if (cell.row == row && cell.column == column) return &cell;
    }
    return nullptr;
}

XlsxBook readXlsx(const std::string& path) {
    XlsxBook book;
    const ProgramRun run = runProgram("/usr/bin/python3", {SORVEL2_READ_XLSX, path});
    if (run.status != 0) {
        book.error = "openpyxl could not read " + path + ": " + run.err;
        return book;
    }
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("sheet ", 0) == 0) {
            book.sheets.push_back({});
            book.sheets.back().name = after(line, "sheet");
            continue;
        }
        // The prefix has no space, so that a line with an empty value matches too.
        if (line.rfind("title", 0) == 0) book.title = unescaped(after(line, "title"));
        if (line.rfind("creator", 0) == 0) book.creator = unescaped(after(line, "creator"));
        // Title and creator belong to the book; all that follows needs a sheet to go into.
        if (book.sheets.empty()) continue;
        // Taken anew for each line, as push_back may move the sheets.
        XlsxSheet& sheet = book.sheets.back();
        if (line.rfind("freeze", 0) == 0) sheet.freeze = after(line, "freeze");
        if (line.rfind("filter", 0) == 0) sheet.filter = after(line, "filter");
        if (line.rfind("header", 0) == 0) sheet.header = after(line, "header");
        if (line.rfind("footer", 0) == 0) sheet.footer = after(line, "footer");
        if (line.rfind("cell ", 0) == 0) sheet.cells.push_back(parseCell(line));
        if (line.rfind("style ", 0) == 0) parseStyle(line, sheet);
        if (line.rfind("page ", 0) == 0) parsePage(line, sheet);
        if (line.rfind("width ", 0) == 0) parseWidth(line, sheet);
    }
    return book;
}

}  // namespace sorvel2::testing
