#pragma once

#include <vector>

#include "common/documents/document_model.h"
#include "common/report_details.h"

// The report's details as the documents of both programs print them: the title block's
// organisation, object, address and author, the «УТВЕРЖДАЮ» block, the signature block and a
// section for the method the user names. A field left empty leaves its line out; the author's
// signature line stays, to be signed by hand.
namespace documents {

inline constexpr const char* MethodHeading = "Методика / нормативная база";

// Организация, Объект, Адрес, Исполнитель: those filled in.
std::vector<TitleField> detailTitleFields(const common::ReportDetails& details);
// The approver; not filled when both the position and the name are empty.
ApprovalBlock approvalOf(const common::ReportDetails& details);
// Исполнитель always, Проверил when it has a position or a name.
std::vector<Signature> signaturesOf(const common::ReportDetails& details);
// «Методика / нормативная база» with a paragraph for each line of the user's text; nothing for
// an empty text.
std::vector<DocumentSection> methodSections(const common::ReportDetails& details);

// All of it put into `document`: the detail fields before its own title fields, the approval
// and the signatures, the method's section before its first section.
void addReportDetails(Document& document, const common::ReportDetails& details);

}  // namespace documents
