#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "paged_document.h"
#include "result.h"

namespace sorvel2 {

enum class DocumentFormat { Pdf, Odt };

// The format a file name's extension names (".pdf" or ".odt", in any case); nothing otherwise.
std::optional<DocumentFormat> documentFormatFor(const QString& path);

// The document as a PDF on its own page layout, its fonts embedded.
Result<QByteArray> pdfBytes(const PagedDocument& document);
// The document as ODF text (.odt) on the same page layout, page numbers in the footer.
Result<QByteArray> odtBytes(const PagedDocument& document);

// Writes the document to `path` through a temporary file that replaces `path` only once it is
// complete; on failure the message names the file and the reason, and `path` is as it was.
Status exportDocument(const PagedDocument& document, const QString& path, DocumentFormat format);

}  // namespace sorvel2
