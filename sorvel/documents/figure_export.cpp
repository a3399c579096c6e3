/*
 * Renders the zone figure as PNG, SVG or PDF and writes it to a file. The three painters all draw
 * through paintZoneFigure and differ in the paint device and the rectangle they give it.
 * figureBytes collects the output in memory, and writeFigure passes on finished bytes, so a
 * rendering that fails leaves an existing file untouched.
 */
#include "sorvel/documents/figure_export.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "common/atomic_file.h"
#include "sorvel/documents/zone_figure_painter.h"

namespace sorvel {

namespace {

bool paintPng(QIODevice& device, const ZoneFigure& figure, const QString& decimalPoint,
              QSize size) {
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the background must be filled before painting.
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&image);
        paintZoneFigure(painter, image.rect(), figure, decimalPoint);
    }
    return image.save(&device, "PNG");
}

bool paintSvg(QIODevice& device, const ZoneFigure& figure, const QString& decimalPoint,
              QSize size) {
    QSvgGenerator generator;
    generator.setOutputDevice(&device);
    generator.setSize(size);
    generator.setResolution(96);
    // With a view box equal to the size, one drawing unit is one pixel of the stated size.
    generator.setViewBox(QRect(QPoint(), size));
    generator.setTitle(QStringLiteral("Санитарно-защитная зона"));
    QPainter painter;
    if (!painter.begin(&generator)) return false;
    paintZoneFigure(painter, QRectF(QPoint(), size), figure, decimalPoint);
    return painter.end();
}

bool paintPdf(QIODevice& device, const ZoneFigure& figure, const QString& decimalPoint) {
    QPdfWriter writer(&device);
    writer.setTitle(QStringLiteral("Санитарно-защитная зона"));
    // Set before the painter begins, since width() and height() below give the area left inside
    // the 10 mm margins.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                     QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    paintZoneFigure(painter, QRectF(0, 0, writer.width(), writer.height()), figure, decimalPoint);
    return painter.end();
}

}  // namespace

std::optional<FigureFormat> figureFormatFor(const QString& path) {
    // Only the part after the last dot counts, in upper or lower case: "szz.PNG" is Png, while
    // "szz" has no format.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"png") return FigureFormat::Png;
    if (suffix == u"svg") return FigureFormat::Svg;
    if (suffix == u"pdf") return FigureFormat::Pdf;
    return std::nullopt;
}

// An invalid size, such as QSize(), selects the format's own default, while QSize(0, 0) counts as
// valid and is used as given. PDF ignores the size, since its page is fixed at A4 landscape. Empty
// bytes mean that painting failed.
QByteArray figureBytes(const ZoneFigure& figure, FigureFormat format, const QString& decimalPoint,
                       QSize size) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool painted = false;
    switch (format) {
        case FigureFormat::Png:
            painted = paintPng(buffer, figure, decimalPoint,
                               size.isValid() ? size : QSize(FigurePngWidth, FigurePngHeight));
            break;
        case FigureFormat::Svg:
            painted = paintSvg(buffer, figure, decimalPoint,
                               size.isValid() ? size : QSize(FigureSvgWidth, FigureSvgHeight));
            break;
        case FigureFormat::Pdf:
            painted = paintPdf(buffer, figure, decimalPoint);
            break;
    }
    return painted ? buffer.data() : QByteArray();
}

QString writeFigure(const ZoneFigure& figure, const QString& path, FigureFormat format,
                    const QString& decimalPoint) {
    const QByteArray bytes = figureBytes(figure, format, decimalPoint);
    if (bytes.isEmpty())
        return QStringLiteral("Не удалось записать рисунок в файл «%1».").arg(path);
    // The program's own save: through links, keeping hard links, the reason in its words.
    const common::Status written = common::replaceFileContents(
        path.toUtf8().toStdString(), std::string_view(bytes.constData(), bytes.size()));
    if (!written) return QString::fromStdString(written.error().message);
    return {};
}

}  // namespace sorvel
