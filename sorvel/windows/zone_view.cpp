/*
 * Paints the zone, the site with its marks, and the outline from a ZoneDrawing held in twips, and
 * reports double clicks on that part of the window. setDrawing and setStale only store their value
 * and ask for a repaint; paintEvent does the scaling anew each time, so no pixel positions are
 * kept.
 */
#include "sorvel/windows/zone_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "sorvel/windows/controls.h"

namespace sorvel {

namespace {

const QColor OutlineColour(192, 0, 0);
const QColor StaleColour(0x90, 0x90, 0x90);

// The part of the window the drawing occupies, in twips: below the result labels and left of
// the buttons.
const QRectF DrawingArea(0, 2760, 5280, 4200);

}  // namespace

ZoneView::ZoneView(QWidget* parent) : QWidget(parent) {}

void ZoneView::setDrawing(const ZoneDrawing& drawing) {
    drawing_ = drawing;
    update();
    // Sent after the new drawing is stored, so a receiver that calls drawing() gets the new one.
    emit drawingChanged();
}

void ZoneView::setStale(bool stale) {
    if (stale == stale_) return;
    stale_ = stale;
    update();
}

void ZoneView::mouseDoubleClickEvent(QMouseEvent* event) {
    const TwipScale scale(*this);
    // The area runs from 2760 to 2760 + 4200 = 6960 twips down, so a double click at 2000 falls
    // through to the base class, which leaves it to the parent widget.
    const QRectF area(scale.point(DrawingArea.left(), DrawingArea.top()),
                      scale.point(DrawingArea.right(), DrawingArea.bottom()));
    if (area.contains(event->position())) {
        emit doubleClicked();
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void ZoneView::paintEvent(QPaintEvent*) {
    const TwipScale scale(*this);
    const auto rect = [&](const TwipRect& r) {
        return QRectF(scale.point(r.left, r.top), scale.point(r.left + r.width, r.top + r.height));
    };
    const auto line = [&](const TwipLine& l) {
        return QLineF(scale.point(l.from.x, l.from.y), scale.point(l.to.x, l.to.y));
    };

    QPainter painter(this);
    // The zone first, so the site and the axes stay visible over its hatch.
    painter.setPen(QPen(stale_ ? StaleColour : QColor(Qt::blue), 0, Qt::DotLine));
    painter.setBrush(
        QBrush(stale_ ? StaleColour.lighter(130) : QColor(Qt::white), Qt::DiagCrossPattern));
    painter.drawRect(rect(drawing_.zone));

    // Site and marks stay black even when stale. Width 0 is a cosmetic pen, one pixel wide at any
    // scale.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect(drawing_.site));
    for (const auto& mark : drawing_.marks) painter.drawLine(line(mark));

    if (drawing_.outlineVisible) {
        painter.setRenderHint(QPainter::Antialiasing);
        // Stale sides are dashed as well as grey, so the state does not hang on colour alone.
        painter.setPen(
            QPen(stale_ ? StaleColour : OutlineColour, 0, stale_ ? Qt::DashLine : Qt::SolidLine));
        for (const auto& side : drawing_.outline) painter.drawLine(line(side));
    }
}

}  // namespace sorvel
