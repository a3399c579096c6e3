#pragma once

#include <string>

#include "common/documents/document_model.h"
#include "common/result.h"

namespace documents {

// The document on one sheet "Отчет" of a spreadsheet (.xlsx) in which numbers are numbers: a
// number cell holds the value itself, shown with the decimals and the unit the document prints.
// The title block and the «УТВЕРЖДАЮ» block, then every section's heading, its paragraphs (a
// number in a sentence in a cell of its own), its tables with their heads and the verdict in
// bold, and the signature block. Pages print on A4 with the running heading and "Страница N из
// M". Writes the file `path` itself; callers put it in place through a temporary file.
common::Status writeDocumentWorkbook(const Document& document, const std::string& path);

// "&L" and the text at the page's top left, in a spreadsheet's page heading codes: "&" starts
// a code there, so a literal one is doubled, and a long text is cut between characters, never
// inside one, to the 255 characters a spreadsheet keeps.
std::string pageHeadingText(const std::string& text);

}  // namespace documents
