#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

#include "report_data.h"

class QPagedPaintDevice;
class QTextDocument;

// The report of a calculation as one document; the preview, the printer and the PDF file are
// its outlets.
namespace sorvel {

// Numbers are written with `decimalPoint`, the regional separator, as the windows show them.
std::unique_ptr<QTextDocument> reportDocument(const ReportData& data, const ZoneFigure& figure,
                                              const QDateTime& madeAt, const QString& decimalPoint);

// Writes the document as a PDF through a temporary file renamed over `path`. Returns an empty
// string, or a message naming the file and the fault.
QString writeReportPdf(QTextDocument& document, const QString& path);

}  // namespace sorvel
