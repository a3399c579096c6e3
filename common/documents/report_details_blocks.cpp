/*
 * Maps the report's details onto the pieces a document prints around its sections, each built by a
 * function of its own from the details alone. addReportDetails is the one that changes the
 * document, placing the pieces in it.
 */
#include "common/documents/report_details_blocks.h"

#include <string_view>
#include <utility>

namespace documents {

std::vector<TitleField> detailTitleFields(const common::ReportDetails& details) {
    std::vector<TitleField> fields;
    // The table's order is the printed order. It holds pointers, so a string is copied just when
    // its field is kept.
    const std::pair<const char*, const std::string*> named[] = {
        {"Организация", &details.organization},
        {"Объект", &details.object},
        {"Адрес", &details.address},
        {"Исполнитель", &details.author.name}};
    for (const auto& [label, value] : named)
        if (!value->empty()) fields.push_back({label, *value});
    return fields;
}

ApprovalBlock approvalOf(const common::ReportDetails& details) {
    return {details.approver.position, details.approver.name};
}

std::vector<Signature> signaturesOf(const common::ReportDetails& details) {
    std::vector<Signature> signatures{
        {"Исполнитель", details.author.position, details.author.name}};
    if (!details.checker.empty())
        signatures.push_back({"Проверил", details.checker.position, details.checker.name});
    return signatures;
}

std::vector<DocumentSection> methodSections(const common::ReportDetails& details) {
    if (details.method.empty()) return {};
    DocumentSection method{MethodHeading, 1, {}};
    std::string_view rest = details.method;
    // Walks the text line by line and skips blank lines: "A\n\nB" gives the paragraphs "A" and
    // "B". Without a closing newline the search finds nothing, and both min calls then stop at the
    // end of the text.
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        if (end > 0) {
            method.blocks.push_back(
                DocumentParagraph{{DocumentCell(std::string(rest.substr(0, end)))}});
        }
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return {std::move(method)};
}

void addReportDetails(Document& document, const common::ReportDetails& details) {
    std::vector<TitleField> fields = detailTitleFields(details);
    // The fields and the method's section are put in front of what is there, so a second call
    // would repeat them, while the approval and signatures are simply replaced.
    fields.insert(fields.end(), document.titleFields.begin(), document.titleFields.end());
    document.titleFields = std::move(fields);
    document.approval = approvalOf(details);
    document.signatures = signaturesOf(details);
    std::vector<DocumentSection> method = methodSections(details);
    document.sections.insert(document.sections.begin(), method.begin(), method.end());
}

}  // namespace documents
