#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "common/result.h"
#include "document_model.h"
#include "paged_document.h"

namespace sorvel2 {

using common::Error;
using common::Result;
using common::Status;
using common::success;

enum class DocumentFormat { Pdf, Odt, Xlsx, Text };

// The format a file name's extension names (".pdf", ".odt", ".xlsx" or ".txt", in any case);
// nothing otherwise.
std::optional<DocumentFormat> documentFormatFor(const QString& path);

// The document as a PDF on its own page layout, its fonts embedded. A document handed over
// (one made for this file alone) is laid out in place, without copying its text.
Result<QByteArray> pdfBytes(PagedDocument document);
// The document as ODF text (.odt) on the same page layout, with the running heading above and
// the page numbers below every page.
Result<QByteArray> odtBytes(const PagedDocument& document);

// Writes the document as PDF or ODT to `path` through a temporary file that replaces `path`
// only once it is complete; on failure the message names the file and the reason, and `path`
// is as it was.
Status exportDocument(PagedDocument document, const QString& path, DocumentFormat format);

// The same for a spreadsheet of the document's tables (.xlsx).
Status exportWorkbook(const Document& document, const QString& path);

// The report's lines as a UTF-8 text file with LF line ends, each line whole.
Status exportTextLines(const std::vector<std::string>& lines, const QString& path);

}  // namespace sorvel2
