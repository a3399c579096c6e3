#pragma once

#include <string>

#include "common/documents/document_model.h"
#include "common/documents/paged_document.h"
#include "common/result.h"

namespace documents {

// The document as ODF text (.odt), written from its model: the «УТВЕРЖДАЮ» block, the title
// and its fields, headings as real headings (text:h with their outline levels, kept with what
// follows), paragraphs, tables with ruled and padded cells whose heads repeat on every page,
// numbers as numbers, each figure as SVG with a PNG for readers without SVG (drawn by
// `painter`), the signature block, the running heading at the top and "Страница N из M" at the
// foot of every A4 page. Every style the text names is defined, and every part but the
// package's type is deflated. Writes the file `path` itself; callers put it in place through
// a temporary file.
common::Status writeOdt(const Document& document, const std::string& path,
                        const FigurePainter& painter = {});

}  // namespace documents
