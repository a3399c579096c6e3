/*
 * Lays a report out on pages and writes them to a file by path and format. Both writers go through
 * reportPages, so an overwritten file and a new one get their figures from the same callback.
 */
#include "sorvel/documents/report_files.h"

#include "common/documents/text_document.h"
#include "common/window_text/window_text.h"
#include "sorvel/documents/zone_figure_art.h"
#include "sorvel/documents/zone_figure_painter.h"

namespace sorvel {

std::optional<ReportFormat> reportFormatFor(const QString& path) {
    const auto format = common::formatOfExtension(window_text::toUtf8(path));
    // Any other outcome of the lookup becomes nullopt, so a caller gets PDF, ODT or nothing.
    if (format == ReportFormat::Pdf || format == ReportFormat::Odt) return format;
    return std::nullopt;
}

documents::PagedDocument reportPages(const documents::Document& document,
                                     const QString& decimalPoint) {
    return documents::pagedDocument(
        document,
        [decimalPoint](const documents::FigureArt& art, QPainter& painter, const QRectF& target) {
            // Art of another type fails the cast, and this callback then paints nothing for it.
            if (const auto* zone = dynamic_cast<const ZoneFigureArt*>(&art))
                paintZoneFigure(painter, target, zone->figure, decimalPoint);
        });
}

QString writeReport(const documents::Document& document, const QString& path, ReportFormat format,
                    const QString& decimalPoint) {
    const common::Status written =
        documents::exportDocument(reportPages(document, decimalPoint), path, format);
    return written ? QString() : window_text::toQString(written.error().message);
}

common::Status writeNewReport(const documents::Document& document, const std::string& path,
                              ReportFormat format, const QString& decimalPoint) {
    return documents::createDocumentFile(reportPages(document, decimalPoint), path, format);
}

}  // namespace sorvel
