#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "zone_document_model.h"

// The report written to a file, as PDF or as ODF text.
namespace sorvel {

enum class ReportFormat { Pdf, Odt };

// By the file's suffix, in any case: ".pdf", ".odt".
std::optional<ReportFormat> reportFormatFor(const QString& path);

// The document's bytes in the format; empty when it cannot be made.
QByteArray reportBytes(const doc::Document& document, ReportFormat format,
                       const QString& decimalPoint);

// Writes a temporary file beside `path` and renames it over `path`, so a failure leaves what
// was there. Returns an empty string, or a message that names the file and the fault.
QString writeReport(const doc::Document& document, const QString& path, ReportFormat format,
                    const QString& decimalPoint);

}  // namespace sorvel
