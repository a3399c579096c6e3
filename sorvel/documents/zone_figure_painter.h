#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

#include "sorvel/documents/zone_figure.h"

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

// Numbers in the figure are written with `decimalPoint`, the regional separator.
void paintZoneFigure(QPainter& painter, const QRectF& target, const ZoneFigure& figure,
                     const QString& decimalPoint);

}  // namespace sorvel
