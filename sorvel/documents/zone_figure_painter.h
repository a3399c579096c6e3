#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

#include "sorvel/documents/zone_figure.h"

class QFontMetricsF;
class QPainter;

// The one routine that draws the zone figure, for the window, PNG, SVG, PDF and the printer.
namespace sorvel {

// Where the parts of the figure lie in a target rectangle, and how metres map onto it.
struct FigureLayout {
    QRectF title;
    QRectF subtitle;  // the calculation it shows
    QRectF map;       // a square around the site's middle, with room for labels around the lines
    QRectF rose;      // the wind-rose chart
    QRectF legend;
    double pixelsPerMetre = 0;
    double fontPixels = 0;

    QPointF toTarget(MetrePoint p) const;
};

FigureLayout figureLayout(const ZoneFigure& figure, const QRectF& target);

// Where the name of direction k (1..8) stands at the map's edge, and the north arrow with its
// letter in the top left corner, for names written with `names`: the arrow stands below the
// north-west name, so that neither covers the other whatever the face measures.
QRectF directionNameBox(const FigureLayout& layout, int k, const QFontMetricsF& names);
QRectF northArrowBox(const FigureLayout& layout, const QFontMetricsF& names);

// Numbers in the figure are written with `decimalPoint`, the regional separator.
void paintZoneFigure(QPainter& painter, const QRectF& target, const ZoneFigure& figure,
                     const QString& decimalPoint);

}  // namespace sorvel
