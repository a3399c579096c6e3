#pragma once

#include <string>
#include <vector>

#include "document_model.h"

namespace sorvel2 {

// Sorvel2's documents are made in the document model both programs share.
using documents::Align;
using documents::ApprovalBlock;
using documents::Document;
using documents::DocumentBlock;
using documents::DocumentCell;
using documents::DocumentParagraph;
using documents::DocumentSection;
using documents::DocumentTable;
using documents::DocumentVerdict;
using documents::paragraphText;
using documents::Signature;
using documents::TitleField;

// What the user enters once under "Сведения для отчета..." and every document names; an empty
// field is left out.
struct ReportDetails {
    std::string organization;
    std::string object;
    std::string author;
    bool operator==(const ReportDetails&) const = default;
};

// The title block's fields for the details that are filled in: Организация, Объект,
// Исполнитель.
std::vector<TitleField> detailFields(const ReportDetails& details);

}  // namespace sorvel2
