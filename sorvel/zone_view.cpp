/*
 * Paints a ZoneDrawing, given in twips, over the widget. setDrawing stores a copy and asks for a
 * repaint, and paintEvent converts the geometry to pixels each time it runs.
 */
#include "zone_view.h"

#include <QPainter>

#include "controls.h"

namespace sorvel {

namespace {

const QColor OutlineColour(192, 0, 0);

}  // namespace

ZoneView::ZoneView(QWidget* parent) : QWidget(parent) {
    // Mouse events go to what lies beneath, as if this widget were not there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ZoneView::setDrawing(const ZoneDrawing& drawing) {
    drawing_ = drawing;
    update();
}

void ZoneView::paintEvent(QPaintEvent*) {
    const TwipScale scale(*this);
    // Both corners are scaled, not the width, so edges at the same twips meet at the same point.
    const auto rect = [&](const TwipRect& r) {
        return QRectF(scale.point(r.left, r.top), scale.point(r.left + r.width, r.top + r.height));
    };
    const auto line = [&](const TwipLine& l) {
        return QLineF(scale.point(l.from.x, l.from.y), scale.point(l.to.x, l.to.y));
    };

    QPainter painter(this);
    // The zone first, so the site and the axes stay visible over its hatch.
    painter.setPen(QPen(Qt::blue, 0, Qt::DotLine));
    painter.setBrush(QBrush(Qt::white, Qt::DiagCrossPattern));
    painter.drawRect(rect(drawing_.zone));

    painter.setPen(QPen(Qt::black, 0));
    // Without this the site would be filled with the zone's hatch.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect(drawing_.site));
    for (const auto& mark : drawing_.marks) painter.drawLine(line(mark));

    if (drawing_.outlineVisible) {
        // Turned on only here, for the outline; the shapes above are drawn without smoothing.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(OutlineColour, 0));
        for (const auto& side : drawing_.outline) painter.drawLine(line(side));
    }
}

}  // namespace sorvel
