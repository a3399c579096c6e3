#pragma once

#include <QRectF>
#include <QWidget>

#include "summary_rows.h"

class QPainter;

namespace sorvel2 {

// Paints, for variant `variant` (from 1) of `table`, each location's МОбщ beside its МРазм as
// bars into `target`: the one routine behind the window's chart and its PNG and SVG files.
void paintSummaryChart(QPainter& painter, const QRectF& target, const SummaryTable& table,
                       int variant);

// The chart of one variant in the summary window.
class SummaryChart : public QWidget {
    Q_OBJECT

  public:
    explicit SummaryChart(QWidget* parent = nullptr);

    // Shows `variant` of `table`, which must outlive the chart's use of it; 0 shows nothing.
    void showVariant(const SummaryTable* table, int variant);
    int variant() const { return variant_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const SummaryTable* table_ = nullptr;
    int variant_ = 0;
};

}  // namespace sorvel2
