/*
 * Holds the rules by which a document's plain data becomes text and table layout. Cells join their
 * text and unit in printed(), and runs() builds on that for styled output; paragraphs and table
 * heads are read through these two. The rest answers layout questions about a table and appends
 * sections.
 */
#include "common/documents/document_model.h"

#include <algorithm>
#include <charconv>

#include "common/number_text.h"

namespace documents {

std::string plainText(const Text& text) {
    std::string joined;
    for (const Run& run : text) joined += run.text;
    return joined;
}

DocumentCell DocumentCell::textCell(std::string text) { return DocumentCell(std::move(text)); }

DocumentCell DocumentCell::numberCell(double value, std::string shown, int decimals,
                                      std::string unit) {
    DocumentCell cell(std::move(shown));
    cell.kind = Kind::Number;
    cell.value = value;
    cell.decimals = decimals;
    cell.unit = std::move(unit);
    return cell;
}

DocumentCell DocumentCell::numberCell(double value, int decimals) {
    // Six decimals, the default, go through the shared formatter; other counts are written here
    // with a decimal point whatever the locale.
    if (decimals == 6) return numberCell(value, common::formatFixedSix(value), 6);
    char buffer[common::FixedSixRoom];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // A number that does not fit the buffer leaves the text empty, while the cell still keeps its
    // value.
    return numberCell(value, std::string(buffer, ec == std::errc() ? end : buffer), decimals);
}

std::string DocumentCell::printed() const { return unit.empty() ? text : text + " " + unit; }

Text DocumentCell::runs() const {
    // Styled runs are returned as they are, without the unit, so they must already hold all that
    // is to be printed.
    if (!styled.empty()) return styled;
    return plain(printed());
}

bool DocumentTable::hasHeadRow() const {
    return std::any_of(heads.begin(), heads.end(),
                       [](const DocumentCell& head) { return !head.printed().empty(); });
}

std::vector<std::string> DocumentTable::headTexts() const {
    std::vector<std::string> texts;
    for (const DocumentCell& head : heads) texts.push_back(head.printed());
    return texts;
}

bool DocumentTable::isEmphasised(std::size_t row) const {
    return std::find(emphasisedRows.begin(), emphasisedRows.end(), row) != emphasisedRows.end();
}

Align DocumentTable::alignment(std::size_t column, const DocumentCell& cell) const {
    // `alignments` may be shorter than the table; columns past its end follow the cell's kind.
    const Align given = column < alignments.size() ? alignments[column] : Align::Default;
    if (given != Align::Default) return given;
    return cell.isNumber() ? Align::Right : Align::Left;
}

std::size_t DocumentTable::columnCount() const {
    // Rows may differ in length: 3 heads and a row of 5 cells make 5 columns.
    std::size_t columns = heads.size();
    for (const auto& row : rows) columns = std::max(columns, row.size());
    return columns;
}

std::string paragraphText(const DocumentParagraph& paragraph) {
    std::string text;
    for (const DocumentCell& part : paragraph.parts) text += plainText(part.runs());
    return text;
}

// The reference points into the vector, so the next addSection on the same document may invalidate
// it; finish one section before adding another.
DocumentSection& addSection(Document& document, std::string heading, int level) {
    document.sections.push_back({std::move(heading), level, {}});
    return document.sections.back();
}

}  // namespace documents
