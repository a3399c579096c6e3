#pragma once

#include <string>
#include <vector>

#include "common/documents/document_model.h"
#include "common/documents/report_details_blocks.h"
#include "common/report_details.h"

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
using common::ReportDetails;
using documents::detailTitleFields;

}  // namespace sorvel2
