#pragma once

#include <QWidget>

#include "sorvel/core/zone_drawing.h"

namespace sorvel {

// Paints Form2's drawing from its plain geometry; it lies under the window's controls and
// is cut off by the window's edges. Only a double click reaches it: single clicks pass to the
// window under it.
class ZoneView : public QWidget {
    Q_OBJECT
  public:
    explicit ZoneView(QWidget* parent = nullptr);

    const ZoneDrawing& drawing() const { return drawing_; }
    void setDrawing(const ZoneDrawing& drawing);
    // The zone and the outline drawn grey while they belong to other values.
    bool stale() const { return stale_; }
    void setStale(bool stale);

  signals:
    void drawingChanged();
    // A double click on the drawing itself, not on the window's upper part with the boxes.
    void doubleClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    ZoneDrawing drawing_;
    bool stale_ = false;
};

}  // namespace sorvel
