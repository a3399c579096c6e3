/*
 * Writes a zone figure to a file by handing the one painting routine a raster image, an SVG
 * generator or a PDF writer. The paint functions write to the QSaveFile that writeFigure opens,
 * and writeFigure commits it only when painting has succeeded. The caller gets an empty string or
 * a message to show.
 */
#include "figure_export.h"

#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include "zone_figure_painter.h"

namespace sorvel {

namespace {

bool paintPng(QIODevice& device, const ZoneFigure& figure, const QString& decimalPoint) {
    QImage image(FigurePngWidth, FigurePngHeight, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is saved; an image should not be read while
        // a painter is active on it.
        QPainter painter(&image);
        paintZoneFigure(painter, image.rect(), figure, decimalPoint);
    }
    return image.save(&device, "PNG");
}

bool paintSvg(QIODevice& device, const ZoneFigure& figure, const QString& decimalPoint) {
    QSvgGenerator generator;
    generator.setOutputDevice(&device);
    generator.setSize(QSize(FigureSvgWidth, FigureSvgHeight));
    // At 96 dots per inch the 1200 by 750 units come out as 317.5 by about 198.4 mm.
    generator.setResolution(96);
    generator.setViewBox(QRect(0, 0, FigureSvgWidth, FigureSvgHeight));
    generator.setTitle(QStringLiteral("Санитарно-защитная зона"));
    QPainter painter;
    if (!painter.begin(&generator)) return false;
    paintZoneFigure(painter, QRectF(0, 0, FigureSvgWidth, FigureSvgHeight), figure, decimalPoint);
    // The generator completes the document when painting ends, so this has to come before the
    // commit.
    return painter.end();
}

bool paintPdf(QIODevice& device, const ZoneFigure& figure, const QString& decimalPoint) {
    QPdfWriter writer(&device);
    writer.setTitle(QStringLiteral("Санитарно-защитная зона"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                     QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    // Width and height are those of the area inside the margins, 277 by 190 mm here, in the
    // writer's dots, so they are read after the page layout is set.
    paintZoneFigure(painter, QRectF(0, 0, writer.width(), writer.height()), figure, decimalPoint);
    return painter.end();
}

}  // namespace

std::optional<FigureFormat> figureFormatFor(const QString& path) {
    // Only the part after the last dot counts: "zone.v2.PNG" gives "png", and a name without a dot
    // gives no format.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"png") return FigureFormat::Png;
    if (suffix == u"svg") return FigureFormat::Svg;
    if (suffix == u"pdf") return FigureFormat::Pdf;
    return std::nullopt;
}

QString writeFigure(const ZoneFigure& figure, const QString& path, FigureFormat format,
                    const QString& decimalPoint) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Не удалось записать файл «%1»: %2").arg(path, file.errorString());
    bool painted = false;
    switch (format) {
        case FigureFormat::Png:
            painted = paintPng(file, figure, decimalPoint);
            break;
        case FigureFormat::Svg:
            painted = paintSvg(file, figure, decimalPoint);
            break;
        case FigureFormat::Pdf:
            painted = paintPdf(file, figure, decimalPoint);
            break;
    }
    if (!painted) {
        // Drops the temporary file, so what was at the path before stays.
        file.cancelWriting();
        return QStringLiteral("Не удалось записать рисунок в файл «%1».").arg(path);
    }
    if (!file.commit())
        return QStringLiteral("Не удалось записать файл «%1»: %2").arg(path, file.errorString());
    return {};
}

}  // namespace sorvel
