#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <optional>

#include "sorvel/documents/zone_figure.h"

// The zone figure written to a file: one routine paints it, each format is a device for it.
namespace sorvel {

enum class FigureFormat { Png, Svg, Pdf };

// By the file's suffix, in any case: ".png", ".svg", ".pdf".
std::optional<FigureFormat> figureFormatFor(const QString& path);

inline constexpr int FigurePngWidth = 1600;
inline constexpr int FigurePngHeight = 1000;
inline constexpr int FigureSvgWidth = 1200;
inline constexpr int FigureSvgHeight = 750;

// The figure in a format, `size` large (pixels for PNG, SVG units; a PDF is landscape A4);
// empty when it cannot be painted.
QByteArray figureBytes(const ZoneFigure& figure, FigureFormat format, const QString& decimalPoint,
                       QSize size = {});

// Writes a temporary file beside `path` and renames it over `path`, so a failure leaves what
// was there. Returns an empty string, or a message that names the file and the fault.
QString writeFigure(const ZoneFigure& figure, const QString& path, FigureFormat format,
                    const QString& decimalPoint);

}  // namespace sorvel
