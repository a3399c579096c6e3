#pragma once

#include <QByteArray>
#include <QString>
#include <string>

#include "common/documents/document_format.h"
#include "common/documents/document_model.h"
#include "common/documents/paged_document.h"
#include "common/result.h"

// The documents written to files: PDF, ODT and XLSX from one laid-out document, each through
// a temporary file that takes the target's place only once it is complete.
namespace documents {

// The document as a PDF on its own page layout, its fonts embedded. A document handed over
// (one made for this file alone) is laid out in place, without copying its text.
common::Result<QByteArray> pdfBytes(PagedDocument document);

// Writes the document in `format` (PDF, ODT or XLSX) to the file `path` itself: for a caller
// that puts it in place through a temporary file (common/atomic_file.h).
common::Status writeDocumentTo(PagedDocument document, const std::string& path,
                               DocumentFormat format);

// Writes the document in `format` to `path` through a temporary file that replaces `path`
// only once it is complete; on failure the message names the file and the reason, and `path`
// is as it was.
common::Status exportDocument(PagedDocument document, const QString& path, DocumentFormat format);

// The same for a new file: refused, and nothing written, when `path` exists.
common::Status createDocumentFile(PagedDocument document, const std::string& path,
                                  DocumentFormat format);

// Lines of text as a UTF-8 file with LF line ends, each line whole.
common::Status exportTextLines(const std::vector<std::string>& lines, const QString& path);

}  // namespace documents
