#include "sorvel/documents/zone_figure_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <optional>

#include "common/window_text/window_text.h"
#include "sorvel/core/regional_number.h"

namespace sorvel {

using window_text::figureFont;

namespace {

// Each part is told apart by its line and fill as well as by its colour, so the figure reads
// the same printed in black and white.
const QColor ZoneColour(30, 70, 200);
const QColor OutlineColour(192, 0, 0);
const QColor GuideColour(150, 150, 150);
// Light enough for the rings and their figures to show through, as a sparse dot pattern did.
const QColor RoseFill(0, 0, 0, 48);

constexpr double WideRatio = 1.25;  // from this width per height the chart stands beside the map
constexpr double MapShare = 0.62;
// Room between the outermost line and the map's edge, in text heights, for the labels at the
// vertices and the direction names.
constexpr double LabelRoom = 7.5;
// The direction whose name stands in the map's top left corner, above the north arrow.
constexpr int NorthWest = 5;

// Widths are multiples of one unit, so the lines keep their proportions on a small image and on a
// page of many dots.
struct Pens {
    double unit;  // the thinnest line, in target units
    QPen site() const { return QPen(Qt::black, 2 * unit, Qt::SolidLine); }
    QPen zone() const { return QPen(ZoneColour, 1.5 * unit, Qt::DashLine); }
    QPen hatch() const { return QPen(ZoneColour, unit); }
    double hatchSpacing() const { return 8 * unit; }
    QPen outline() const {
        return QPen(OutlineColour, 2.5 * unit, Qt::DashDotLine, Qt::RoundCap, Qt::RoundJoin);
    }
    QPen guide() const { return QPen(GuideColour, unit, Qt::DotLine); }
    QPen text() const { return QPen(Qt::black, unit); }
};

// A text height of 24 gives a unit of 2, and so a site border 4 wide. Below 12 the unit stays at
// 1, so that lines do not fade out.
Pens pensFor(const FigureLayout& layout) { return {std::max(1.0, layout.fontPixels / 12)}; }

// The part of a line inside a rectangle (Liang–Barsky), or nothing. The map's lines are cut
// here rather than by the painter's clip: an SVG written by Qt keeps no clip, and a line drawn
// past the map's frame would run across the wind rose there.
std::optional<QLineF> insideOf(const QRectF& box, const QLineF& line) {
    const double dx = line.dx();
    const double dy = line.dy();
    double from = 0;
    double to = 1;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {line.x1() - box.left(), box.right() - line.x1(), line.y1() - box.top(),
                        box.bottom() - line.y1()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            from = std::max(from, t);
        else
            to = std::min(to, t);
    }
    if (from > to) return std::nullopt;
    return QLineF(line.pointAt(from), line.pointAt(to));
}

void drawLineInside(QPainter& painter, const QRectF& box, const QLineF& line) {
    if (line.isNull()) return;
    if (const auto part = insideOf(box, line)) painter.drawLine(*part);
}

// A closed outline as its sides, each cut to the box.
void drawPolygonInside(QPainter& painter, const QRectF& box, const QPolygonF& polygon) {
    for (qsizetype i = 0; i < polygon.size(); ++i)
        drawLineInside(painter, box, QLineF(polygon[i], polygon[(i + 1) % polygon.size()]));
}

// The zone's hatching as lines of its own rather than a pattern brush: an SVG has no Qt
// patterns, and a pattern brush reaches it as a fill that refers to nothing.
void hatchRect(QPainter& painter, const QRectF& box, const QRectF& inside, const Pens& pens) {
    painter.save();
    painter.setPen(pens.hatch());
    // Lines x + y = c rise to the right, as "/" does on the screen.
    const double first = box.left() + box.top() + pens.hatchSpacing() / 2;
    for (double c = first; c < box.right() + box.bottom(); c += pens.hatchSpacing()) {
        const double fromX = std::max(box.left(), c - box.bottom());
        const double toX = std::min(box.right(), c - box.top());
        if (fromX < toX)
            drawLineInside(painter, inside,
                           QLineF(QPointF(fromX, c - fromX), QPointF(toX, c - toX)));
    }
    painter.restore();
}

// The zone: hatched inside a dashed border, all of it cut to `inside`.
void paintZoneRect(QPainter& painter, const QRectF& box, const QRectF& inside, const Pens& pens) {
    hatchRect(painter, box, inside, pens);
    painter.setPen(pens.zone());
    painter.setBrush(Qt::NoBrush);
    drawPolygonInside(painter, inside, QPolygonF(box));
}

QString number(double value, const QString& decimalPoint) {
    // The separator is passed down from the caller rather than read here, so that a figure can be
    // painted for a given one.
    return window_text::toQString(formatRegional(value, window_text::toUtf8(decimalPoint)));
}

// A computed value as a document rounds it: six significant digits, never an exponent.
QString rounded(double value, const QString& decimalPoint) {
    return window_text::toQString(
        common::formatSignificantFor(value, 6, {window_text::toUtf8(decimalPoint), ""}));
}

QString metres(double value, const QString& decimalPoint) {
    return rounded(value, decimalPoint) + QStringLiteral(" м");
}

QString name(int k) { return window_text::toQString(directionName(k)); }

// A text centred on a point, with a white backing so lines under it do not cross it.
void drawTextAt(QPainter& painter, QPointF at, const QString& text, bool backed) {
    // Measured in the painter's current font, so the caller sets the font, and the pen for the
    // text, beforehand. The added 0.3 of the height is a small margin at the sides.
    const QFontMetricsF metrics(painter.font());
    QRectF box(0, 0, metrics.horizontalAdvance(text) + metrics.height() * 0.3, metrics.height());
    box.moveCenter(at);
    if (backed) painter.fillRect(box, Qt::white);
    painter.drawText(box, Qt::AlignCenter, text);
}

// Out from the vertex along its direction; east and west labels sit above the axis, so they
// keep clear of the direction names at the map's edge.
QPointF labelOffset(int k, const FigureLayout& layout, const QString& text) {
    const double f = layout.fontPixels;
    const auto d = directionVector(k);
    // An exact test is enough, as directionVector returns a literal zero for east and west.
    if (d.y == 0) {
        // Half the text's width is added so that the label starts clear of the vertex however long
        // the number is. With f = 10 and a text 40 wide, the east label moves by (26, -13). The
        // font has to be the one paintOutline draws with.
        const double half = QFontMetricsF(figureFont(f)).horizontalAdvance(text) / 2;
        return {d.x * (half + 0.6 * f), -1.3 * f};
    }
    // The y part changes sign because target y grows downwards. With f = 10, north-east moves by
    // about (15.6, -15.6).
    return {d.x * 2.2 * f, -d.y * 2.2 * f};
}

QPolygonF outlinePolygon(const FigureLayout& layout, const ZoneFigure& figure) {
    QPolygonF polygon;
    // Taken around the compass. In the order of k the polygon would jump from north straight to
    // south and cross itself.
    for (int k : OutlineRing)
        polygon << layout.toTarget(figure.vertices[static_cast<std::size_t>(k)]);
    return polygon;
}

QRectF squareAround(const FigureLayout& layout, double half) {
    // The north-west corner comes first: it is the top left one in the target, so the rectangle
    // has a positive width and height.
    const QPointF a = layout.toTarget({-half, half});
    const QPointF b = layout.toTarget({half, -half});
    return QRectF(a, b);
}

void paintAxes(QPainter& painter, const FigureLayout& layout, const Pens& pens) {
    painter.setPen(pens.guide());
    for (int k = 1; k <= Directions; ++k) {
        const auto d = directionVector(k);
        const double far = 2 * layout.map.width() / layout.pixelsPerMetre;
        drawLineInside(painter, layout.map,
                       QLineF(layout.toTarget({}), layout.toTarget({d.x * far, d.y * far})));
    }
}

void paintZoneAndSite(QPainter& painter, const FigureLayout& layout, const ZoneFigure& figure,
                      const Pens& pens) {
    paintZoneRect(painter, squareAround(layout, figure.zoneHalf), layout.map, pens);
    const QRectF site = squareAround(layout, figure.siteHalf);
    painter.fillRect(site.intersected(layout.map), Qt::white);
    painter.setPen(pens.site());
    drawPolygonInside(painter, layout.map, QPolygonF(site));
}

void paintOutline(QPainter& painter, const FigureLayout& layout, const ZoneFigure& figure,
                  const Pens& pens, const QString& decimalPoint) {
    if (!figure.hasOutline) return;
    painter.setPen(pens.outline());
    drawPolygonInside(painter, layout.map, outlinePolygon(layout, figure));
    painter.setPen(Qt::NoPen);
    painter.setBrush(OutlineColour);
    const double dot = pens.unit * 3;
    for (int k = 1; k <= Directions; ++k) {
        const QPointF vertex = layout.toTarget(figure.vertices[static_cast<std::size_t>(k)]);
        if (layout.map.adjusted(dot, dot, -dot, -dot).contains(vertex))
            painter.drawEllipse(vertex, dot, dot);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pens.text());
    painter.setFont(figureFont(layout.fontPixels));
    for (int k = 1; k <= Directions; ++k) {
        const auto at = static_cast<std::size_t>(k);
        const QString text = metres(figure.distances[at], decimalPoint);
        drawTextAt(painter, layout.toTarget(figure.vertices[at]) + labelOffset(k, layout, text),
                   text, true);
    }
}

// Each name at the edge of the map in its own direction: north at the top, north-east in the
// top right corner, and so on.
Qt::Alignment nameAlignment(int k) {
    const auto d = directionVector(k);
    const Qt::Alignment h = d.x > 0 ? Qt::AlignRight : d.x < 0 ? Qt::AlignLeft : Qt::AlignHCenter;
    const Qt::Alignment v = d.y > 0 ? Qt::AlignTop : d.y < 0 ? Qt::AlignBottom : Qt::AlignVCenter;
    return h | v;
}

QRectF namesFrame(const FigureLayout& layout) {
    const double inset = layout.fontPixels * 0.4;
    return layout.map.adjusted(inset, inset, -inset, -inset);
}

void paintDirectionNames(QPainter& painter, const FigureLayout& layout) {
    painter.setPen(Qt::black);
    painter.setFont(figureFont(layout.fontPixels, true));
    for (int k = 1; k <= Directions; ++k)
        painter.drawText(namesFrame(layout), nameAlignment(k), name(k));
}

// The arrow's parts, measured in the face the names are written in.
struct NorthArrow {
    QRectF box;  // its white backing, the letter included
    QRectF letter;
    QPointF tip;
    QPointF tail;
};

NorthArrow northArrow(const FigureLayout& layout, const QFontMetricsF& names) {
    const double f = layout.fontPixels;
    const QRectF above = directionNameBox(layout, NorthWest, names);
    const double letterWidth = names.horizontalAdvance(QStringLiteral("С")) + names.height() * 0.3;
    const double half = std::max(1.2 * f, letterWidth / 2 + 0.1 * f);
    NorthArrow arrow;
    const double top = above.bottom() + 0.3 * f;
    const double x = std::max(layout.map.left() + 2 * f, above.left() + half);
    arrow.letter = QRectF(x - letterWidth / 2, top + 0.1 * f, letterWidth, names.height());
    arrow.tip = QPointF(x, arrow.letter.bottom() + 0.2 * f);
    arrow.tail = arrow.tip + QPointF(0, 3.5 * f);
    arrow.box = QRectF(QPointF(x - half, top), QPointF(x + half, arrow.tail.y() + 0.5 * f));
    return arrow;
}

void paintNorthArrow(QPainter& painter, const FigureLayout& layout, const Pens& pens) {
    const double f = layout.fontPixels;
    const QFont font = figureFont(f, true);
    const NorthArrow arrow = northArrow(layout, QFontMetricsF(font, painter.device()));
    painter.fillRect(arrow.box, Qt::white);
    painter.setPen(QPen(Qt::black, pens.unit * 1.5));
    painter.drawLine(arrow.tip, arrow.tail);
    painter.setBrush(Qt::black);
    const QPointF tip = arrow.tip;
    painter.drawPolygon(
        QPolygonF({tip, tip + QPointF(-0.6 * f, 1.4 * f), tip + QPointF(0.6 * f, 1.4 * f)}));
    painter.setBrush(Qt::NoBrush);
    painter.setFont(font);
    painter.drawText(arrow.letter, Qt::AlignCenter, QStringLiteral("С"));
}

// A bar of two halves, black and white, with its length written under its ends.
void paintScaleBar(QPainter& painter, const FigureLayout& layout, const Pens& pens,
                   const QString& decimalPoint) {
    // The map's width in pixels over pixels per metre is the span in metres. A span that allows no
    // length gives 0, and no bar is drawn.
    const double length = scaleBarLength(layout.map.width() / layout.pixelsPerMetre);
    if (!(length > 0)) return;
    const double f = layout.fontPixels;
    const double width = length * layout.pixelsPerMetre;
    const QPointF start(layout.map.left() + 1.5 * f, layout.map.bottom() - 3.2 * f);
    // The patch reaches one text height past the left end and two past the right one, where half
    // of the length's label sticks out.
    painter.fillRect(QRectF(start - QPointF(f, 1.2 * f), QSizeF(width + 3 * f, 3 * f)), Qt::white);
    const QRectF bar(start, QSizeF(width, 0.45 * f));
    painter.setPen(QPen(Qt::black, pens.unit));
    painter.setBrush(Qt::white);
    painter.drawRect(bar);
    painter.setBrush(Qt::black);
    // The white bar is already there, so only its left half is painted over in black.
    painter.drawRect(QRectF(bar.topLeft(), QSizeF(width / 2, bar.height())));
    painter.setBrush(Qt::NoBrush);
    painter.setFont(figureFont(0.9 * f));
    drawTextAt(painter, bar.bottomLeft() + QPointF(0, 0.8 * f), QStringLiteral("0"), false);
    drawTextAt(painter, bar.bottomRight() + QPointF(0, 0.8 * f), metres(length, decimalPoint),
               false);
}

void paintMap(QPainter& painter, const FigureLayout& layout, const ZoneFigure& figure,
              const QString& decimalPoint) {
    const Pens pens = pensFor(layout);
    painter.save();
    // Set before anything is drawn, as the guide lines are longer than the map on purpose.
    painter.setClipRect(layout.map);
    painter.fillRect(layout.map, Qt::white);
    // From the back to the front: guides, zone and site, outline with its labels, then the names,
    // the arrow and the scale bar, which stay readable over the rest.
    paintAxes(painter, layout, pens);
    paintZoneAndSite(painter, layout, figure, pens);
    paintOutline(painter, layout, figure, pens, decimalPoint);
    paintDirectionNames(painter, layout);
    paintNorthArrow(painter, layout, pens);
    paintScaleBar(painter, layout, pens, decimalPoint);
    painter.restore();
    // Drawn after the restore has lifted the clip, which would cut off the outer half of the
    // frame's line.
    painter.setPen(QPen(Qt::black, pens.unit));
    painter.drawRect(layout.map);
}

// Indexed by k, with an unused entry at 0, in the same order as the cases of directionVector.
const char* const ShortNames[] = {"", "С", "Ю", "В", "З", "СЗ", "СВ", "ЮЗ", "ЮВ"};

void paintRose(QPainter& painter, const FigureLayout& layout, const ZoneFigure& figure,
               const QString& decimalPoint) {
    const Pens pens = pensFor(layout);
    const double f = layout.fontPixels;
    painter.setPen(Qt::black);
    painter.setFont(figureFont(f, true));
    // Which way the frequencies point, so a station's rose is not read the other way round.
    painter.drawText(layout.rose, Qt::AlignTop | Qt::AlignHCenter,
                     figure.convention == WindConvention::From
                         ? QStringLiteral("Роза ветров, % (откуда дует ветер)")
                         : QStringLiteral("Роза ветров, % (куда дует ветер)"));
    const QRectF chart = layout.rose.adjusted(0, 1.5 * f, 0, 0);
    const QPointF centre = chart.center();
    const double radius = std::min(chart.width(), chart.height()) / 2 - 2.6 * f;
    if (!(radius > 0)) return;
    const auto rings = roseRings(figure.frequencies);
    const double limit = rings.back();
    const auto along = [&](int k, double percent) {
        const auto d = directionVector(k);
        const double r = percent / limit * radius;
        return centre + QPointF(d.x * r, -d.y * r);
    };

    painter.setFont(figureFont(0.8 * f));
    for (double ring : rings) {
        painter.setPen(pens.guide());
        const double r = ring / limit * radius;
        painter.drawEllipse(centre, r, r);
        painter.setPen(GuideColour.darker(150));
        drawTextAt(painter, centre + QPointF(r * 0.92, r * 0.38), number(ring, decimalPoint),
                   false);
    }
    painter.setPen(pens.guide());
    for (int k = 1; k <= Directions; ++k) painter.drawLine(centre, along(k, limit));

    QPolygonF rose;
    for (int k : OutlineRing) rose << along(k, figure.frequencies[static_cast<std::size_t>(k)]);
    painter.setPen(QPen(Qt::black, 1.5 * pens.unit));
    // A plain translucent fill: every reader shows it alike.
    painter.setBrush(RoseFill);
    painter.drawPolygon(rose);
    painter.setBrush(Qt::NoBrush);

    // Each direction's name with the frequency it was read with.
    painter.setPen(Qt::black);
    painter.setFont(figureFont(0.9 * f));
    for (int k = 1; k <= Directions; ++k)
        drawTextAt(painter, along(k, limit * (1 + 1.6 * f / radius)),
                   QString::fromUtf8(ShortNames[k]) + u' ' +
                       number(figure.frequencies[static_cast<std::size_t>(k)], decimalPoint),
                   false);
}

// The calculation the figure shows: when it ran and the category whose zone it took.
QString subtitle(const ZoneFigure& figure, const QString& decimalPoint) {
    QStringList parts;
    if (!figure.calculatedAt.empty())
        parts << QStringLiteral("Расчёт от ") + window_text::toQString(figure.calculatedAt);
    if (!figure.category.category.empty())
        parts << QStringLiteral("категория опасности ") +
                     window_text::toQString(figure.category.category) + QStringLiteral(" (КОП ") +
                     rounded(figure.category.kop, decimalPoint) + QStringLiteral(")");
    return parts.join(QStringLiteral(", "));
}

// None keeps the row and its text but draws no sample, for a zone without a wind correction.
struct LegendEntry {
    enum class Sample { Site, Zone, Outline, None } sample;
    QString text;
};

void paintSample(QPainter& painter, LegendEntry::Sample sample, const QRectF& box,
                 const Pens& pens) {
    switch (sample) {
        case LegendEntry::Sample::Site:
            painter.setPen(pens.site());
            painter.setBrush(Qt::white);
            painter.drawRect(box);
            break;
        case LegendEntry::Sample::Zone:
            paintZoneRect(painter, box, box, pens);
            break;
        case LegendEntry::Sample::Outline:
            painter.setPen(pens.outline());
            painter.drawLine(QPointF(box.left(), box.center().y()),
                             QPointF(box.right(), box.center().y()));
            break;
        case LegendEntry::Sample::None:
            break;
    }
    painter.setBrush(Qt::NoBrush);
}

void paintLegend(QPainter& painter, const FigureLayout& layout, const ZoneFigure& figure,
                 const QString& decimalPoint) {
    const Pens pens = pensFor(layout);
    const double f = layout.fontPixels;
    const LegendEntry entries[] = {
        {LegendEntry::Sample::Site, QStringLiteral("Промплощадка")},
        {LegendEntry::Sample::Zone,
         QStringLiteral("Нормативная СЗЗ: ") + metres(figure.lo, decimalPoint)},
        figure.hasOutline
            ? LegendEntry{LegendEntry::Sample::Outline, QStringLiteral("СЗЗ с учётом ветра")}
            : LegendEntry{LegendEntry::Sample::None,
                          QStringLiteral("СЗЗ с учётом ветра не рассчитана")},
    };
    painter.setFont(figureFont(f));
    double y = layout.legend.top() + 0.5 * f;
    for (const auto& entry : entries) {
        // The sample takes 3 text heights after a margin of half a one, so the text starts at 4.5
        // and its width less 5 leaves half a height free on the right.
        const QRectF sample(layout.legend.left() + 0.5 * f, y, 3 * f, 1.2 * f);
        paintSample(painter, entry.sample, sample, pens);
        painter.setPen(Qt::black);
        painter.drawText(
            QRectF(sample.right() + f, y - 0.3 * f, layout.legend.width() - 5 * f, 1.8 * f),
            Qt::AlignLeft | Qt::AlignVCenter, entry.text);
        // Three rows at this pitch end about 6.4 text heights down, within the 7 that figureLayout
        // keeps for the legend beside the map.
        y += 2.2 * f;
    }
}

}  // namespace

QPointF FigureLayout::toTarget(MetrePoint p) const {
    // The middle of the site is the middle of the map. The y term is subtracted because north is
    // up while target y grows downwards.
    const QPointF centre = map.center();
    return {centre.x() + p.x * pixelsPerMetre, centre.y() - p.y * pixelsPerMetre};
}

FigureLayout figureLayout(const ZoneFigure& figure, const QRectF& target) {
    FigureLayout layout;
    layout.fontPixels = std::max(7.0, std::min(target.width(), target.height()) / 48);
    const double f = layout.fontPixels;
    const QRectF inner = target.adjusted(f, f, -f, -f);
    layout.title = QRectF(inner.topLeft(), QSizeF(inner.width(), 2.2 * f));
    layout.subtitle = QRectF(layout.title.bottomLeft(), QSizeF(inner.width(), 1.4 * f));
    const QRectF body = inner.adjusted(0, 4 * f, 0, 0);
    const bool wide = body.width() >= WideRatio * body.height();
    const double side = wide ? std::min(body.height(), body.width() * MapShare)
                             : std::min(body.width(), body.height() * MapShare);
    layout.map = QRectF(body.topLeft(), QSizeF(side, side));
    const double legendHeight = 7 * f;
    QRectF panel = wide ? QRectF(QPointF(layout.map.right() + f, body.top()), body.bottomRight())
                        : QRectF(QPointF(body.left(), layout.map.bottom() + f), body.bottomRight());
    if (wide) {
        layout.rose = QRectF(panel.topLeft(), QSizeF(panel.width(), panel.height() - legendHeight));
        layout.legend = QRectF(QPointF(panel.left(), layout.rose.bottom()), panel.bottomRight());
    } else {
        const double legendWidth = std::min(panel.width() / 2, 22 * f);
        layout.rose = QRectF(panel.topLeft(), QSizeF(panel.width() - legendWidth, panel.height()));
        layout.legend = QRectF(QPointF(layout.rose.right(), panel.top()), panel.bottomRight());
    }
    layout.pixelsPerMetre = std::max(side / 2 - LabelRoom * f, f) / figure.outermost;
    return layout;
}

QRectF directionNameBox(const FigureLayout& layout, int k, const QFontMetricsF& names) {
    return names.boundingRect(namesFrame(layout), static_cast<int>(nameAlignment(k)), name(k));
}

QRectF northArrowBox(const FigureLayout& layout, const QFontMetricsF& names) {
    return northArrow(layout, names).box;
}

void paintZoneFigure(QPainter& painter, const QRectF& target, const ZoneFigure& figure,
                     const QString& decimalPoint) {
    const FigureLayout layout = figureLayout(figure, target);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(target, Qt::white);
    painter.setPen(Qt::black);
    painter.setFont(figureFont(1.4 * layout.fontPixels, true));
    painter.drawText(layout.title, Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Санитарно-защитная зона"));
    painter.setFont(figureFont(layout.fontPixels));
    painter.drawText(layout.subtitle, Qt::AlignLeft | Qt::AlignVCenter,
                     subtitle(figure, decimalPoint));
    paintMap(painter, layout, figure, decimalPoint);
    paintRose(painter, layout, figure, decimalPoint);
    paintLegend(painter, layout, figure, decimalPoint);
    painter.restore();
}

}  // namespace sorvel
