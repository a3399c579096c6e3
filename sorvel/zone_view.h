#pragma once

#include <QWidget>

#include "zone_drawing.h"

namespace sorvel {

// Paints Form2's drawing from its plain geometry; it lies under the window's controls and
// is cut off by the window's edges.
class ZoneView : public QWidget {
    Q_OBJECT
  public:
    explicit ZoneView(QWidget* parent = nullptr);

    const ZoneDrawing& drawing() const { return drawing_; }
    void setDrawing(const ZoneDrawing& drawing);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ZoneDrawing drawing_;
};

}  // namespace sorvel
