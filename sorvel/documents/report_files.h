#pragma once

#include <QString>
#include <optional>

#include "common/documents/document_files.h"
#include "common/documents/document_model.h"

// The report laid out with its figure painter and written to a file, as PDF or as ODF text.
namespace sorvel {

using ReportFormat = documents::DocumentFormat;

// By the file's suffix, in any case: ".pdf", ".odt"; nothing for any other name.
std::optional<ReportFormat> reportFormatFor(const QString& path);

// The report on its pages, its figures drawn with numbers written with `decimalPoint`.
documents::PagedDocument reportPages(const documents::Document& document,
                                     const QString& decimalPoint);

// Writes a temporary file beside `path` and renames it over `path`, so a failure leaves what
// was there. Returns an empty string, or a message that names the file and the fault.
QString writeReport(const documents::Document& document, const QString& path, ReportFormat format,
                    const QString& decimalPoint);

// The same for a new file: refused when `path` exists.
common::Status writeNewReport(const documents::Document& document, const std::string& path,
                              ReportFormat format, const QString& decimalPoint);

}  // namespace sorvel
