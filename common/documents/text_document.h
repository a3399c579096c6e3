#pragma once

#include <memory>

#include "common/documents/document_model.h"
#include "common/documents/paged_document.h"

class QTextDocument;

namespace documents {

// The document laid out for reading: DejaVu Sans at 10 pt, the «УТВЕРЖДАЮ» block at the top
// right, headings in bold and kept with what follows, tables with ruled cells and their heads
// repeated on every page, numbers to the right, the verdict in bold inside a frame, figures
// painted by `painter` as vectors, the signature block at the end.
std::unique_ptr<QTextDocument> textDocument(const Document& document,
                                            const std::shared_ptr<FigureObjects>& figures = {});

// The document on A4 portrait pages with its running heading, ready for print, PDF and ODT.
// `painter` draws the document's figures (none without one).
PagedDocument pagedDocument(const Document& document, FigurePainter painter = {});

}  // namespace documents
