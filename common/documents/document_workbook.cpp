/*
 * Turns a document into a one-sheet xlsx workbook, writing cells row by row into a streamed
 * workbook. writeDocumentWorkbook sets up the sheet, its columns and its page heading, and then
 * has SheetWriter put down the approval, the title block, the sections and the signatures in that
 * order. The writer's main state is the index of the next free row, so the order of calls is the
 * order on the sheet, and an index passed over leaves a blank row. Styles come from the workbook
 * as ids and are reused from cell to cell.
 */
#include "common/documents/document_workbook.h"

#include <map>
#include <utility>

#include "common/documents/streamed_workbook.h"

namespace documents {

namespace {

using xlsx::CellStyle;
using xlsx::SheetSetup;
using xlsx::StreamedWorkbook;
using xlsx::StyleId;

// A spreadsheet keeps at most 255 characters of a page heading, its codes included.
constexpr std::size_t PageHeadingRoom = 250;

// In UTF-8 the bytes after a character's first one have the form 10xxxxxx, which the mask 0xC0 and
// the value 0x80 pick out. The letter "т" is the bytes D1 82: D1 starts the character, 82 does
// not.
bool startsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// A number format that shows `decimals` decimals and the unit after the number, as the
// document prints it: 0.000000" т/год".
std::string numberFormat(int decimals, const std::string& unit) {
    // Zero or fewer decimals give a bare "0" without a decimal point; three give "0.000".
    std::string pattern =
        decimals > 0 ? "0." + std::string(static_cast<std::size_t>(decimals), '0') : "0";
    if (!unit.empty()) {
        std::string quoted;
        for (const char c : unit) {
            if (c == '"') quoted += '"';
            quoted += c;
        }
        pattern += "\" " + quoted + "\"";
    }
    return pattern;
}

std::string trimmed(std::string words) {
    while (!words.empty() && words.back() == ' ') words.pop_back();
    while (!words.empty() && words.front() == ' ') words.erase(0, 1);
    return words;
}

// Writes the sheet row by row from the top.
class SheetWriter {
  public:
    explicit SheetWriter(StreamedWorkbook& book)
        : book_(book),
          bold_(book.style({.bold = true})),
          title_(book.style({.bold = true, .fontSize = 14})),
          head_(book.style(
              {.bold = true, .shaded = true, .framed = true, .wrapped = true, .top = true})),
          framed_(book.style({.framed = true, .wrapped = true})),
          framedBold_(book.style({.bold = true, .framed = true, .wrapped = true})) {}

    void approval(const ApprovalBlock& approval) {
        if (!approval.isFilled()) return;
        // Columns count from 0, so the block stands in the third one, clear of the two the title
        // block uses.
        const std::uint32_t column = 2;
        startRow();
        book_.text(column, "УТВЕРЖДАЮ", bold_);
        if (!approval.position.empty()) {
            startRow();
            book_.text(column, approval.position);
        }
        startRow();
        book_.text(column, std::string(SignatureLine) + " " + approval.name);
        startRow();
        book_.text(column, DateLine);
        ++row_;
    }

    void titleBlock(const std::string& title, const std::vector<TitleField>& fields) {
        startRow();
        book_.text(0, title, title_);
        ++row_;
        for (const TitleField& field : fields) {
            startRow();
            book_.text(0, field.label, bold_);
            book_.text(1, field.value);
        }
    }

    void section(const DocumentSection& section) {
        ++row_;
        if (!section.heading.empty()) {
            startRow();
            book_.text(0, section.heading, bold_);
        }
        for (const DocumentBlock& block : section.blocks) {
            // The block's type picks the overload of add, so a new kind of block does not compile
            // until it has one.
            std::visit([this](const auto& b) { add(b); }, block);
        }
    }

    void signatures(const std::vector<Signature>& signatures) {
        if (signatures.empty()) return;
        ++row_;
        for (const Signature& s : signatures) {
            startRow();
            book_.text(0, s.role + ":", bold_);
            std::uint32_t column = 1;
            if (!s.position.empty()) book_.text(column, s.position);
            // The column moves on even without a position, so the signature lines stay in column 2
            // and the dates in column 3 on every row.
            ++column;
            book_.text(column++, std::string(SignatureLine) + " " + s.name);
            book_.text(column, std::string(DateLine));
        }
    }

  private:
    void startRow() { book_.row(row_++); }

    void cell(std::uint32_t column, const DocumentCell& cell, bool framed, bool bold) {
        if (cell.isNumber()) {
            book_.number(column, cell.value, numberStyle(cell, framed, bold));
        } else {
            book_.text(column, trimmed(cell.text),
                       framed ? (bold ? framedBold_ : framed_) : (bold ? bold_ : 0));
        }
    }

    // Styles for numbers depend on the document's units and decimals, so they are made on first
    // use and kept in numbers_. A second cell with the same decimals, unit, frame and weight gets
    // the same id instead of a new style.
    StyleId numberStyle(const DocumentCell& cell, bool framed, bool bold) {
        const auto key = std::tuple(cell.decimals, cell.unit, framed, bold);
        auto found = numbers_.find(key);
        if (found == numbers_.end()) {
            CellStyle style;
            style.bold = bold;
            style.framed = framed;
            style.numberFormat = numberFormat(cell.decimals, cell.unit);
            found = numbers_.emplace(key, book_.style(style)).first;
        }
        return found->second;
    }

    // The column advances just for parts that are written: "Сброс ", the number 5 and a lone space
    // fill columns 0 and 1, and the space takes none.
    void add(const DocumentParagraph& paragraph) {
        startRow();
        std::uint32_t column = 0;
        for (const DocumentCell& part : paragraph.parts) {
            if (part.isNumber()) {
                cell(column++, part, false, paragraph.bold);
            } else if (const std::string words = trimmed(part.text); !words.empty()) {
                book_.text(column++, words, paragraph.bold ? bold_ : 0);
            }
        }
    }

    void add(const DocumentTable& table) {
        if (table.hasHeadRow()) {
            startRow();
            for (std::size_t c = 0; c < table.heads.size(); ++c) {
                book_.text(static_cast<std::uint32_t>(c), table.heads[c].printed(), head_);
            }
        }
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            startRow();
            const std::vector<DocumentCell>& cells = table.rows[r];
            for (std::size_t c = 0; c < cells.size(); ++c) {
                // Here the column is the cell's index, so an empty text still keeps its place and
                // its frame, unlike in a paragraph.
                cell(static_cast<std::uint32_t>(c), cells[c], true, table.isEmphasised(r));
            }
        }
    }

    void add(const DocumentVerdict& verdict) {
        for (const std::string& sentence : verdict.sentences) {
            startRow();
            book_.text(0, sentence, bold_);
        }
    }

    void add(const DocumentFigure& figure) {
        // A workbook holds the document's numbers; its figures are in the PDF and the ODT.
        if (figure.caption.empty()) return;
        startRow();
        book_.text(0, figure.caption);
    }

    StreamedWorkbook& book_;
    StyleId bold_;
    StyleId title_;
    StyleId head_;
    StyleId framed_;
    StyleId framedBold_;
    std::map<std::tuple<int, std::string, bool, bool>, StyleId> numbers_;
    // The next free row, counted from 0.
    std::uint32_t row_ = 0;
};

}  // namespace

std::string pageHeadingText(const std::string& text) {
    std::string heading = "&L";
    std::size_t characters = heading.size();
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = i + 1;
        while (end < text.size() && !startsCharacter(text[end])) ++end;
        const std::size_t room = text[i] == '&' ? 2 : 1;
        // The test comes before the append, so a doubled "&" goes in whole or not at all. The
        // count starts at 2 for "&L": "A&B" becomes "&LA&&B" and counts 6, and at most 248 plain
        // characters fit.
        if (characters + room > PageHeadingRoom) break;
        heading.append(text, i, end - i);
        if (text[i] == '&') heading += '&';
        characters += room;
        i = end;
    }
    return heading;
}

common::Status writeDocumentWorkbook(const Document& document, const std::string& path) {
    StreamedWorkbook book(path, document.fileTitle);
    SheetSetup setup;
    setup.name = "Отчет";
    // The first column is the widest because labels, headings and the opening words of paragraphs
    // land in it.
    setup.columnWidths = {44, 22, 22, 22};
    setup.fitToWidth = true;
    setup.header = pageHeadingText(document.runningHeading);
    setup.footer = "&CСтраница &P из &N";
    book.beginSheet(setup);
    SheetWriter writer(book);
    writer.approval(document.approval);
    writer.titleBlock(document.title, document.titleFields);
    for (const DocumentSection& section : document.sections) writer.section(section);
    writer.signatures(document.signatures);
    return book.finish();
}

}  // namespace documents
