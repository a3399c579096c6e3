/*
 * Builds the basic pieces of a document: text and number cells, title block fields, and the plain
 * text of a paragraph. The functions share no state; each result owns its strings.
 */
#include "document_model.h"

#include <charconv>

#include "common/number_text.h"

namespace sorvel2 {

DocumentCell DocumentCell::textCell(std::string text) {
    DocumentCell cell;
    cell.text = std::move(text);
    return cell;
}

DocumentCell DocumentCell::numberCell(double value, int decimals) {
    DocumentCell cell;
    cell.kind = Kind::Number;
    cell.value = value;
    cell.decimals = decimals;
    if (decimals == 6) {
        cell.text = common::formatFixedSix(value);
    } else {
        // Used for any other count of decimals. std::to_chars writes a decimal point whatever the
        // locale; if the number does not fit the buffer, the text stays empty while `value` is
        // still kept.
        char buffer[common::FixedSixRoom];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                             std::chars_format::fixed, decimals);
        cell.text.assign(buffer, ec == std::errc() ? end : buffer);
    }
    return cell;
}

std::vector<TitleField> detailFields(const ReportDetails& details) {
    std::vector<TitleField> fields;
    const std::pair<const char*, const std::string*> named[] = {
        {"Организация", &details.organization},
        {"Объект", &details.object},
        {"Исполнитель", &details.author}};
    // Order here is the order in the title block.
    for (const auto& [label, value] : named) {
        if (!value->empty()) fields.push_back({label, *value});
    }
    return fields;
}

std::string paragraphText(const DocumentParagraph& paragraph) {
    std::string text;
    for (const DocumentCell& part : paragraph.parts) text += part.text;
    return text;
}

}  // namespace sorvel2
