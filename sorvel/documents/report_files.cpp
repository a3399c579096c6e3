#include "report_files.h"

#include <QFileInfo>
#include <QSaveFile>

#include "odt_file.h"
#include "report_pages.h"

namespace sorvel {

std::optional<ReportFormat> reportFormatFor(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"pdf") return ReportFormat::Pdf;
    if (suffix == u"odt") return ReportFormat::Odt;
    return std::nullopt;
}

QByteArray reportBytes(const doc::Document& document, ReportFormat format,
                       const QString& decimalPoint) {
    return format == ReportFormat::Pdf ? pdfBytes(document, decimalPoint)
                                       : odtBytes(document, decimalPoint);
}

QString writeReport(const doc::Document& document, const QString& path, ReportFormat format,
                    const QString& decimalPoint) {
    const QByteArray bytes = reportBytes(document, format, decimalPoint);
    if (bytes.isEmpty())
        return QStringLiteral("Не удалось построить отчёт для файла «%1».").arg(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("Не удалось записать файл «%1»: %2").arg(path, file.errorString());
    return {};
}

}  // namespace sorvel
