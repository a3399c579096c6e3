/*
 * Writes an .xlsx workbook in one forward pass: the cells become XML in a buffer that is emptied
 * into the zip piece by piece, so finished rows need not stay in memory. Sheets, rows and the
 * cells of a row must come in ascending order, since what has been written is not revisited.
 * Meanwhile the styles, the shared texts and the sheets' setups and row counts are gathered in
 * memory, and finish turns them into the parts that describe the workbook. Cell calls return no
 * status: the first failure is remembered and finish reports it.
 */
#include "common/documents/streamed_workbook.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <optional>

#include "common/platform.h"

namespace documents::xlsx {

namespace {

// The rows are handed to the zip stream in pieces of about this size.
constexpr std::size_t PieceSize = 256 * 1024;
// Columns count from 0, so the last one startCell accepts is 16,383, "XFD".
constexpr std::uint32_t MaxColumns = 16'384;
// A cell's markup with its place, style, type and a number or a text's index.
constexpr std::size_t CellRoom = 128;
// The first number a workbook's own number format may take; lower ones are built in.
constexpr int FirstOwnNumberFormat = 164;

constexpr std::string_view XmlStart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view MainNamespace =
    "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view RelationsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr std::string_view PackageRelationsNamespace =
    "http://schemas.openxmlformats.org/package/2006/relationships";

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// "_x000D_": how a spreadsheet text keeps a character that XML cannot carry.
void appendCharacterCode(std::string& out, unsigned char c) {
    // A carriage return, 0x0D, gives the digits "0" and "D". Two leading zeros are enough because
    // the argument is a single byte.
    constexpr char Hex[] = "0123456789ABCDEF";
    out += "_x00";
    out += Hex[c >> 4];
    out += Hex[c & 0xf];
    out += '_';
}

// `text` as XML character data (and attribute values): markup characters as entities, control
// characters that XML 1.0 forbids as the spreadsheet's "_xHHHH_" codes, and a text that looks
// like such a code kept as it is by coding its underscore.
void appendXml(std::string& out, std::string_view text) {
    // Works byte by byte. The bytes of a multi-byte UTF-8 character are above 0x7f, match none of
    // the cases and pass through unchanged.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
            case '&':
                out += "&amp;";
                continue;
            case '<':
                out += "&lt;";
                continue;
            case '>':
                out += "&gt;";
                continue;
            case '"':
                out += "&quot;";
                continue;
            default:
                break;
        }
        const auto byte = static_cast<unsigned char>(c);
        // Tabs and line feeds stay as they are. A carriage return is coded, because an XML parser
        // would turn a plain one into a line feed.
        if ((byte < 0x20 && c != '\t' && c != '\n') || byte == 0x7f) {
            appendCharacterCode(out, byte);
        } else if (c == '_' && i + 6 < text.size() && text[i + 1] == 'x' &&
                   std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i) + 2,
                               text.begin() + static_cast<std::ptrdiff_t>(i) + 6, isHexDigit) &&
                   text[i + 6] == '_') {
            // The text "_x0041_" becomes "_x005F_x0041_", which a spreadsheet reads back as the
            // original seven characters and not as "A".
            appendCharacterCode(out, '_');
        } else {
            out += c;
        }
    }
}

// A text element, keeping the spaces at its ends that XML would otherwise let a reader drop.
void appendTextElement(std::string& out, std::string_view text) {
    // The check for an empty text must come first: front and back may not be called on an empty
    // view.
    const bool keepSpaces = !text.empty() && (text.front() == ' ' || text.back() == ' ' ||
                                              text.front() == '\n' || text.back() == '\n');
    out += keepSpaces ? "<t xml:space=\"preserve\">" : "<t>";
    appendXml(out, text);
    out += "</t>";
}

// A 64-bit value has at most 20 digits, so the conversion fits the array and its error code needs
// no check.
void appendUnsigned(std::string& out, std::uint64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// to_chars gives the shortest digits that read back as the same double, and its decimal point does
// not depend on the locale, as the file format requires. That form takes at most 24 characters.
void appendDouble(std::string& out, double value) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// "A", "Z", "AA": the letters of column `column` (from 0).
std::string columnLetters(std::uint32_t column) {
    std::string letters;
    // Letters have no zero digit, so one is subtracted before each division. Column 25 has n = 26
    // and gives "Z"; column 26 has n = 27, gives "A", leaves n = 1 and gives another "A".
    for (std::uint32_t n = column + 1; n > 0; n = (n - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    }
    return letters;
}

// "C5": the cell at `row` and `column` (both from 0).
std::string cellName(std::uint32_t row, std::uint32_t column) {
    return columnLetters(column) + std::to_string(row + 1);
}

// A column's width as the file keeps it: the characters of the default font (Calibri 11, seven
// pixels a digit) and its padding, in 1/256 of a character, as the spreadsheets compute it.
double storedWidth(double characters) {
    // Ten characters take 70 pixels and 5 of padding; 75 / 7 is cut down to 2742 / 256 =
    // 10.7109375. Below one character the padding shrinks with the width, and both formulas meet
    // at 12 pixels for a width of exactly 1.
    constexpr double DigitPixels = 7.0;
    constexpr double PaddingPixels = 5.0;
    if (characters <= 0) return 0;
    const double pixels = characters < 1
                              ? std::floor(characters * (DigitPixels + PaddingPixels) + 0.5)
                              : std::floor(characters * DigitPixels + 0.5) + PaddingPixels;
    return std::floor(pixels / DigitPixels * 256.0) / 256.0;
}

// 'Сводка': a sheet's name as a formula refers to it.
std::string quotedSheetName(const std::string& name) {
    // An apostrophe inside the name is doubled, as formulas require: a'b becomes 'a''b'. The
    // result still has to be escaped for XML by the caller.
    std::string quoted = "'";
    for (const char c : name) {
        quoted += c;
        if (c == '\'') quoted += '\'';
    }
    return quoted + "'";
}

std::string utcNow() {
    const std::time_t now = std::time(nullptr);
    // The initial text is a valid date that stays in place when the clock's time cannot be
    // converted.
    char text[32] = "1980-01-01T00:00:00Z";
    if (const std::optional<std::tm> utc = common::utcTime(now))
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &*utc);
    return text;
}

std::string corePropertiesPart(const std::string& title) {
    std::string part(XmlStart);
    part +=
        "<cp:coreProperties "
        "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
        "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><dc:title>";
    appendXml(part, title);
    part +=
        "</dc:title><dc:creator>Sorvel2</dc:creator><dcterms:created xsi:type=\"dcterms:W3CDTF\">";
    part += utcNow();
    part += "</dcterms:created></cp:coreProperties>";
    return part;
}

std::string packageRelationsPart() {
    std::string part(XmlStart);
    part += "<Relationships xmlns=\"";
    part += PackageRelationsNamespace;
    part +=
        "\"><Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "officeDocument\" Target=\"xl/workbook.xml\"/><Relationship Id=\"rId2\" "
        "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/"
        "core-properties\" Target=\"docProps/core.xml\"/></Relationships>";
    return part;
}

// The index counts from 0 and the file names from 1. workbookRelationsPart spells the same name
// relative to "xl/", so the two must change together.
std::string sheetPartName(std::size_t index) {
    return "xl/worksheets/sheet" + std::to_string(index + 1) + ".xml";
}

// The schema fixes the order of the elements: sheetPr, sheetViews, sheetFormatPr, cols, sheetData.
// A reader may reject a sheet that has them in another order.
void appendSheetStart(std::string& out, const SheetSetup& setup, bool first) {
    out += XmlStart;
    out += "<worksheet xmlns=\"";
    out += MainNamespace;
    out += "\" xmlns:r=\"";
    out += RelationsNamespace;
    out += "\">";
    // This flag switches fitting on; the fitToWidth and fitToHeight values that appendSheetEnd
    // writes have no effect without it.
    if (setup.fitToWidth) out += "<sheetPr><pageSetUpPr fitToPage=\"1\"/></sheetPr>";
    out += "<sheetViews><sheetView workbookViewId=\"0\"";
    // Selecting several tabs would open them as a group, where an edit goes to each of them, so
    // just the first sheet is marked.
    if (first) out += " tabSelected=\"1\"";
    if (setup.frozenRows > 0) {
        // With one frozen row the scrolling pane starts at "A2": the row count, read as an index
        // from 0, is the first row below the frozen ones.
        const std::string topLeft = cellName(setup.frozenRows, 0);
        out += "><pane ySplit=\"";
        appendUnsigned(out, setup.frozenRows);
        out += "\" topLeftCell=\"" + topLeft +
               "\" activePane=\"bottomLeft\" state=\"frozen\"/><selection pane=\"bottomLeft\" "
               "activeCell=\"" +
               topLeft + "\" sqref=\"" + topLeft + "\"/></sheetView>";
    } else {
        out += "/>";
    }
    out += "</sheetViews><sheetFormatPr defaultRowHeight=\"15\"/>";
    if (!setup.columnWidths.empty()) {
        out += "<cols>";
        // Each width gets a col element of its own, with min and max equal and counted from 1.
        for (std::size_t c = 0; c < setup.columnWidths.size(); ++c) {
            out += "<col min=\"";
            appendUnsigned(out, c + 1);
            out += "\" max=\"";
            appendUnsigned(out, c + 1);
            out += "\" width=\"";
            appendDouble(out, storedWidth(setup.columnWidths[c]));
            out += "\" customWidth=\"1\"/>";
        }
        out += "</cols>";
    }
    out += "<sheetData>";
}

// `rows` is one past the index of the last row written, gaps included, so it is also that row's
// number in the sheet. As at the start of the sheet, the order of the elements is fixed.
void appendSheetEnd(std::string& out, const SheetSetup& setup, std::uint32_t rows) {
    out += "</sheetData>";
    if (setup.filterColumns > 0) {
        // Ten rows and three filter columns give "A1:C10". For an empty sheet the max keeps the
        // range at row 1, where 0 - 1 would wrap around to a huge row number.
        out += "<autoFilter ref=\"A1:" +
               cellName(std::max<std::uint32_t>(rows, 1) - 1, setup.filterColumns - 1) + "\"/>";
    }
    out +=
        "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
        "footer=\"0.3\"/><pageSetup paperSize=\"9\"";  // A4
    if (setup.landscape) out += " orientation=\"landscape\"";
    // A height of 0 leaves the number of pages down the sheet open, so just the width is squeezed
    // onto one page.
    if (setup.fitToWidth) out += " fitToWidth=\"1\" fitToHeight=\"0\"";
    out += "/>";
    if (!setup.header.empty() || !setup.footer.empty()) {
        out += "<headerFooter>";
        if (!setup.header.empty()) {
            out += "<oddHeader>";
            // The text may hold the format's own "&" codes; appendXml writes the ampersand as an
            // entity and the reader gets the code back whole.
            appendXml(out, setup.header);
            out += "</oddHeader>";
        }
        if (!setup.footer.empty()) {
            out += "<oddFooter>";
            appendXml(out, setup.footer);
            out += "</oddFooter>";
        }
        out += "</headerFooter>";
    }
    out += "</worksheet>";
}

}  // namespace

StreamedWorkbook::StreamedWorkbook(const std::string& path, const std::string& title)
    : zip_(path), out_(PieceSize) {
    // The properties come first: file-type guessers look for them, then for "xl/".
    zip_.beginEntry("docProps/core.xml");
    // This entry is written straight to the zip, past the buffer, which holds nothing yet.
    zip_.write(corePropertiesPart(title));
}

// Equal styles share one number. Numbers start at 1 because 0 is the plain style that stylesPart
// puts first: the first style asked for gets 1, the second different one 2. The search is linear,
// so it is cheaper to keep a number than to ask again for each cell.
StyleId StreamedWorkbook::style(const CellStyle& style) {
    const auto known = std::find(styles_.begin(), styles_.end(), style);
    if (known != styles_.end()) return static_cast<StyleId>(known - styles_.begin()) + 1;
    styles_.push_back(style);
    return static_cast<StyleId>(styles_.size());
}

void StreamedWorkbook::beginSheet(const SheetSetup& setup) {
    // The open sheet must be finished first, since its closing markup belongs to the zip entry
    // that is about to be left.
    if (inSheet_) endSheet();
    // Before the push the number of sheets is the new sheet's index; after it, a size of 1 marks
    // the first sheet.
    zip_.beginEntry(sheetPartName(sheets_.size()));
    sheets_.push_back({setup, 0});
    inSheet_ = true;
    nextRow_ = 0;
    std::string start;
    appendSheetStart(start, setup, sheets_.size() == 1);
    out_.append(start);
}

// Starts a row, counted from 0. Rows may be skipped but not repeated or taken backwards. A refused
// row leaves the position unchanged, and the error surfaces in finish.
void StreamedWorkbook::row(std::uint32_t row) {
    if (!inSheet_ || row < nextRow_) {
        fail("строки книги записаны не по порядку");
        return;
    }
    if (row >= MaxRows) {
        fail("лист книги Excel вмещает не более " + std::to_string(MaxRows) + " строк");
        return;
    }
    // The size is looked at between rows, so a piece can exceed PieceSize by what one row adds.
    if (out_.size() >= PieceSize) flush();
    out_.reserve(XmlBuffer::Room);
    // A row is closed when the next one starts; endSheet closes the last one.
    if (inRow_) out_.put("</row>");
    // A row right after the previous one needs no number, which keeps the file small. After rows 0
    // and 1, row 5 is written with r="6".
    if (row == nextRow_) {
        out_.put("<row>");
    } else {
        out_.put("<row r=\"");
        out_.putUnsigned(row + 1);
        out_.put("\">");
    }
    inRow_ = true;
    nextRow_ = row + 1;
    nextColumn_ = 0;
    // Kept current with each row, because the filter ranges in the sheet and in workbookPart are
    // built from it later.
    sheets_.back().rows = nextRow_;
}

// Opens a cell element, naming its place only when a cell was left out before it, and makes
// room for its value's markup and number.
void StreamedWorkbook::startCell(std::uint32_t column, StyleId style, std::string_view type) {
    if (!inRow_ || column < nextColumn_ || column >= MaxColumns) {
        // The callers go on to write their value without checking; the error kept here is what
        // makes finish report the workbook as failed.
        fail("ячейки книги записаны не по порядку");
        return;
    }
    out_.reserve(CellRoom);
    out_.put("<c");
    if (column != nextColumn_) {
        out_.put(" r=\"");
        // row has already moved nextRow_ past the current row, hence the minus one. In the third
        // row, column 4 after column 1 is named "E3".
        out_.put(cellName(nextRow_ - 1, column));
        out_.put('"');
    }
    // Style 0 is what a reader assumes for a cell without this attribute. A missing type likewise
    // means a number.
    if (style != 0) {
        out_.put(" s=\"");
        out_.putUnsigned(style);
        out_.put('"');
    }
    if (!type.empty()) {
        out_.put(" t=\"");
        out_.put(type);
        out_.put('"');
    }
    out_.put('>');
    nextColumn_ = column + 1;
}

void StreamedWorkbook::number(std::uint32_t column, double value, StyleId style) {
    // The format has no number for infinity or NaN, so such a value becomes an error cell, which a
    // spreadsheet shows as #NUM!.
    if (!std::isfinite(value)) {
        startCell(column, style, "e");
        out_.put("<v>#NUM!</v></c>");
        return;
    }
    startCell(column, style, {});
    out_.put("<v>");
    out_.putDouble(value);
    out_.put("</v></c>");
}

void StreamedWorkbook::sixDecimalNumber(std::uint32_t column, double value, StyleId style) {
    // number writes the error cell for these values, so both kinds of numeric cell treat them
    // alike.
    if (!std::isfinite(value)) {
        number(column, value, style);
        return;
    }
    startCell(column, style, {});
    // startCell has reserved CellRoom bytes, but a large double in fixed notation can run to more
    // than 300 digits, so more room is claimed before the value is written.
    out_.reserve(common::FixedSixRoom + CellRoom);
    out_.put("<v>");
    out_.putSixDecimals(value);
    out_.put("</v></c>");
}

// The text is stored inside the cell and does not enter the shared table, so a repeated text is
// written in full each time. Its length has no bound here, so it is built apart and appended.
void StreamedWorkbook::text(std::uint32_t column, std::string_view text, StyleId style) {
    startCell(column, style, "inlineStr");
    std::string element = "<is>";
    appendTextElement(element, text);
    element += "</is></c>";
    out_.append(element);
}

// Gives equal texts one index, their position in sharedTexts_, which is also the order
// sharedStringsPart writes them in. Keeping the result saves the lookup when a text is used for
// many cells.
SharedText StreamedWorkbook::share(std::string_view text) {
    auto found = sharedIndex_.find(text);
    if (found == sharedIndex_.end()) {
        const std::string& kept = sharedTexts_.emplace_back(text);
        // The key is made from the kept copy and not from the caller's `text`, whose characters
        // may be gone after the call.
        found =
            sharedIndex_.emplace(kept, static_cast<std::uint32_t>(sharedTexts_.size() - 1)).first;
    }
    return {found->second};
}

void StreamedWorkbook::sharedText(std::uint32_t column, std::string_view text, StyleId style) {
    sharedText(column, share(text), style);
}

void StreamedWorkbook::sharedText(std::uint32_t column, SharedText text, StyleId style) {
    // Counts the cells that refer to the table, not the distinct texts: three cells with one text
    // give a count of 3 and a uniqueCount of 1. share alone leaves the number unchanged.
    ++sharedUses_;
    startCell(column, style, "s");
    out_.put("<v>");
    out_.putUnsigned(text.index);
    out_.put("</v></c>");
}

// The last sheet is closed before the parts are built, because they depend on the final rows,
// styles and shared texts. They are all built before the first of them is written.
common::Status StreamedWorkbook::finish() {
    if (inSheet_) endSheet();
    if (sheets_.empty()) fail("в книге нет ни одного листа");
    for (const auto& [name, part] : {
             std::pair<std::string, std::string>{"xl/sharedStrings.xml", sharedStringsPart()},
             {"xl/styles.xml", stylesPart()},
             {"xl/workbook.xml", workbookPart()},
             {"xl/_rels/workbook.xml.rels", workbookRelationsPart()},
             {"_rels/.rels", packageRelationsPart()},
             {"[Content_Types].xml", contentTypesPart()},
         }) {
        zip_.beginEntry(name);
        zip_.write(std::string_view(part));
    }
    // The zip is finished even after an earlier failure, but that failure is the one returned,
    // since it came first.
    const common::Status zipped = zip_.finish();
    if (!error_.empty()) return common::Error{error_};
    return zipped;
}

void StreamedWorkbook::endSheet() {
    if (inRow_) out_.append("</row>");
    inRow_ = false;
    inSheet_ = false;
    std::string end;
    // The setup was kept by beginSheet for this moment: the filter range needs the number of rows,
    // known just now.
    appendSheetEnd(end, sheets_.back().setup, sheets_.back().rows);
    out_.append(end);
    // The buffer has to be emptied before another zip entry begins, or the end of this sheet would
    // land in the next part.
    flush();
}

void StreamedWorkbook::flush() {
    zip_.write(out_.bytes());
    out_.restart();
}

void StreamedWorkbook::fail(const std::string& reason) {
    // Later failures are often consequences of the first, so the first reason is the one kept.
    if (error_.empty()) error_ = reason;
}

std::string StreamedWorkbook::sharedStringsPart() const {
    std::string part(XmlStart);
    part += "<sst xmlns=\"";
    part += MainNamespace;
    part += "\" count=\"";
    appendUnsigned(part, sharedUses_);
    part += "\" uniqueCount=\"";
    appendUnsigned(part, sharedTexts_.size());
    part += "\">";
    for (const std::string& text : sharedTexts_) {
        part += "<si>";
        appendTextElement(part, text);
        part += "</si>";
    }
    part += "</sst>";
    return part;
}

namespace {

// The parts of the styles: each distinct font, fill, border and number format once.
struct StyleTables {
    // Each table starts with the plain entry, so index 0 means the default font, no fill and no
    // border, which is what the plain cell style refers to.
    std::vector<std::pair<bool, double>> fonts{{false, 11.0}};
    std::vector<bool> fills{false};
    std::vector<bool> borders{false};
    std::vector<std::string> numberFormats;  // the workbook's own, numbered from 164

    template <class T>
    static std::size_t indexIn(std::vector<T>& table, const T& value) {
        // Entries are compared exactly and new ones go to the end, so indexes already handed out
        // stay valid while the tables grow.
        const auto found = std::find(table.begin(), table.end(), value);
        if (found != table.end()) return static_cast<std::size_t>(found - table.begin());
        table.push_back(value);
        return table.size() - 1;
    }

    int numberFormatId(const std::string& format) {
        // Built-in formats need no definition of their own.
        if (format.empty()) return 0;
        // These two have the fixed numbers 1 and 2 in the format. The first format outside them
        // gets 164, the next different one 165.
        if (format == "0") return 1;
        if (format == "0.00") return 2;
        return FirstOwnNumberFormat + static_cast<int>(indexIn(numberFormats, format));
    }
};

void appendFont(std::string& out, bool bold, double size) {
    out += "<font>";
    if (bold) out += "<b/>";
    out += "<sz val=\"";
    appendDouble(out, size);
    out +=
        "\"/><color theme=\"1\"/><name val=\"Calibri\"/><family val=\"2\"/><scheme "
        "val=\"minor\"/></font>";
}

void appendFill(std::string& out, bool shaded) {
    out += shaded ? "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFE8E8E8\"/><bgColor "
                    "indexed=\"64\"/></patternFill></fill>"
                  : "<fill><patternFill patternType=\"none\"/></fill>";
}

void appendBorder(std::string& out, bool framed) {
    if (!framed) {
        out += "<border><left/><right/><top/><bottom/><diagonal/></border>";
        return;
    }
    out += "<border>";
    // The schema wants the sides in this order, with the diagonal after them.
    for (const char* side : {"left", "right", "top", "bottom"}) {
        out += std::string("<") + side + " style=\"thin\"><color auto=\"1\"/></" + side + ">";
    }
    out += "<diagonal/></border>";
}

}  // namespace

std::string StreamedWorkbook::stylesPart() const {
    StyleTables tables;
    // Excel wants its own two fills (none, gray125) first.
    tables.fills.push_back(false);
    std::string formats;
    // This is style 0, used by cells that name no style. The entries after it follow styles_,
    // which is why style hands out position plus one.
    formats += "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>";
    for (const CellStyle& style : styles_) {
        const int numberFormat = tables.numberFormatId(style.numberFormat);
        const std::size_t font =
            StyleTables::indexIn(tables.fonts, std::pair{style.bold, style.fontSize});
        // An unshaded style takes index 0 directly. A first style that is shaded and has the
        // format "0.00" gets fillId 2 and numFmtId 2.
        const std::size_t fill = style.shaded ? StyleTables::indexIn(tables.fills, true) : 0;
        const std::size_t border = StyleTables::indexIn(tables.borders, style.framed);
        formats += "<xf numFmtId=\"" + std::to_string(numberFormat) + "\" fontId=\"" +
                   std::to_string(font) + "\" fillId=\"" + std::to_string(fill) + "\" borderId=\"" +
                   std::to_string(border) + "\" xfId=\"0\"";
        // The apply flags tell the reader to use the cell format's own part instead of the one in
        // its base style.
        if (numberFormat != 0) formats += " applyNumberFormat=\"1\"";
        if (font != 0) formats += " applyFont=\"1\"";
        if (fill != 0) formats += " applyFill=\"1\"";
        if (border != 0) formats += " applyBorder=\"1\"";
        // Alignment is a child element and not an index into a table, so here the xf element needs
        // a separate closing tag.
        if (style.wrapped || style.top) {
            formats += " applyAlignment=\"1\"><alignment";
            if (style.top) formats += " vertical=\"top\"";
            if (style.wrapped) formats += " wrapText=\"1\"";
            formats += "/></xf>";
        } else {
            formats += "/>";
        }
    }

    // The tables must stand before the cell formats in the part but are complete only after the
    // loop, so the formats wait in a string of their own.
    std::string part(XmlStart);
    part += "<styleSheet xmlns=\"";
    part += MainNamespace;
    part += "\">";
    if (!tables.numberFormats.empty()) {
        part += "<numFmts count=\"" + std::to_string(tables.numberFormats.size()) + "\">";
        for (std::size_t i = 0; i < tables.numberFormats.size(); ++i) {
            part += "<numFmt numFmtId=\"" + std::to_string(FirstOwnNumberFormat + i) +
                    "\" formatCode=\"";
            appendXml(part, tables.numberFormats[i]);
            part += "\"/>";
        }
        part += "</numFmts>";
    }
    part += "<fonts count=\"" + std::to_string(tables.fonts.size()) + "\">";
    for (const auto& [bold, size] : tables.fonts) appendFont(part, bold, size);
    part += "</fonts><fills count=\"" + std::to_string(tables.fills.size()) + "\">";
    for (std::size_t i = 0; i < tables.fills.size(); ++i) {
        if (i == 1) {
            part += "<fill><patternFill patternType=\"gray125\"/></fill>";
        } else {
            appendFill(part, tables.fills[i]);
        }
    }
    part += "</fills><borders count=\"" + std::to_string(tables.borders.size()) + "\">";
    for (const bool framed : tables.borders) appendBorder(part, framed);
    part +=
        "</borders><cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
        "borderId=\"0\"/></cellStyleXfs><cellXfs count=\"" +
        std::to_string(styles_.size() + 1) + "\">" + formats +
        "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" "
        "builtinId=\"0\"/></cellStyles></styleSheet>";
    return part;
}

std::string StreamedWorkbook::workbookPart() const {
    std::string part(XmlStart);
    part += "<workbook xmlns=\"";
    part += MainNamespace;
    part += "\" xmlns:r=\"";
    part += RelationsNamespace;
    part += "\"><bookViews><workbookView activeTab=\"0\"/></bookViews><sheets>";
    // The defined names must follow the whole list of sheets, so they are gathered while the
    // sheets are written.
    std::string names;
    for (std::size_t i = 0; i < sheets_.size(); ++i) {
        const SheetSetup& setup = sheets_[i].setup;
        part += "<sheet name=\"";
        appendXml(part, setup.name);
        // Sheet i takes rId i + 1, the same number workbookRelationsPart gives it; the two must
        // keep counting alike.
        part += "\" sheetId=\"" + std::to_string(i + 1) + "\" r:id=\"rId" + std::to_string(i + 1) +
                "\"/>";
        const std::string sheet = quotedSheetName(setup.name);
        if (setup.filterColumns > 0) {
            // Must give the same last row as the autoFilter element in the sheet, including row 1
            // for an empty sheet.
            const std::uint32_t last = std::max<std::uint32_t>(sheets_[i].rows, 1);
            // Excel keeps a sheet's filter range under this hidden name. localSheetId counts the
            // sheets from 0, unlike sheetId, which starts at 1.
            names += "<definedName name=\"_xlnm._FilterDatabase\" localSheetId=\"" +
                     std::to_string(i) + "\" hidden=\"1\">";
            // A sheet "Data" with three filter columns and ten rows gives 'Data'!$A$1:$C$10. The
            // whole formula is escaped because the sheet's name may contain markup characters.
            appendXml(names, sheet + "!$A$1:$" + columnLetters(setup.filterColumns - 1) + "$" +
                                 std::to_string(last));
            names += "</definedName>";
        }
        if (setup.repeatedRows > 0) {
            names += "<definedName name=\"_xlnm.Print_Titles\" localSheetId=\"" +
                     std::to_string(i) + "\">";
            // Two repeated rows give $1:$2: whole rows from the top, printed again on each page.
            appendXml(names, sheet + "!$1:$" + std::to_string(setup.repeatedRows));
            names += "</definedName>";
        }
    }
    part += "</sheets>";
    if (!names.empty()) part += "<definedNames>" + names + "</definedNames>";
    part += "</workbook>";
    return part;
}

std::string StreamedWorkbook::workbookRelationsPart() const {
    constexpr std::string_view Kind =
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    std::string part(XmlStart);
    part += "<Relationships xmlns=\"";
    part += PackageRelationsNamespace;
    part += "\">";
    // The sheets come first and take rId1 up to their number, matching workbookPart; styles and
    // shared texts follow. With two sheets they are rId3 and rId4.
    std::size_t id = 1;
    auto relation = [&](std::string_view type, const std::string& target) {
        part += "<Relationship Id=\"rId" + std::to_string(id++) + "\" Type=\"";
        part += Kind;
        part += type;
        part += "\" Target=\"" + target + "\"/>";
    };
    for (std::size_t i = 0; i < sheets_.size(); ++i) {
        relation("worksheet", "worksheets/sheet" + std::to_string(i + 1) + ".xml");
    }
    relation("styles", "styles.xml");
    relation("sharedStrings", "sharedStrings.xml");
    part += "</Relationships>";
    return part;
}

std::string StreamedWorkbook::contentTypesPart() const {
    constexpr std::string_view Office = "application/vnd.openxmlformats-officedocument.";
    std::string part(XmlStart);
    part +=
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
    // The default for "xml" is a generic type, so each part whose real type matters to a reader is
    // named here with a leading slash. A new kind of part needs an entry too.
    auto override = [&](const std::string& name, std::string_view type) {
        part += "<Override PartName=\"/" + name + "\" ContentType=\"";
        part += type;
        part += "\"/>";
    };
    const std::string spreadsheet = std::string(Office) + "spreadsheetml.";
    override("xl/workbook.xml", spreadsheet + "sheet.main+xml");
    for (std::size_t i = 0; i < sheets_.size(); ++i) {
        override(sheetPartName(i), spreadsheet + "worksheet+xml");
    }
    override("xl/styles.xml", spreadsheet + "styles+xml");
    override("xl/sharedStrings.xml", spreadsheet + "sharedStrings+xml");
    override("docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml");
    part += "</Types>";
    return part;
}

}  // namespace documents::xlsx
