#pragma once

#include <memory>

#include "document_model.h"
#include "paged_document.h"

class QTextDocument;

namespace sorvel2 {

// The document laid out for reading: DejaVu Sans at 10 pt, headings in bold, tables with
// ruled cells and their heads repeated on every page, numbers to the right, the verdict in
// bold inside a frame. Headings are marked so that the pages keep each with what follows.
std::unique_ptr<QTextDocument> textDocument(const Document& document);

// The document on A4 portrait pages with its running heading, ready for print, PDF and ODT.
PagedDocument pagedDocument(const Document& document);

}  // namespace sorvel2
