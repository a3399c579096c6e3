/*
 * Turns the report details into labelled title block fields, in a fixed order, leaving out the
 * empty ones and copying the others as they stand.
 */
#include "document_parts.h"

#include <utility>

namespace sorvel2 {

std::vector<TitleField> detailFields(const ReportDetails& details) {
    std::vector<TitleField> fields;
    const std::pair<const char*, const std::string*> named[] = {
        {"Организация", &details.organization},
        {"Объект", &details.object},
        {"Исполнитель", &details.author}};
    for (const auto& [label, value] : named) {
        if (!value->empty()) fields.push_back({label, *value});
    }
    return fields;
}

}  // namespace sorvel2
