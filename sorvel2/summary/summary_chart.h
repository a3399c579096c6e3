#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <QWidget>

#include "sorvel2/assessment/summary_rows.h"

class QPainter;

namespace sorvel2 {

// Paints, for variant `variant` (from 1) of `table`, each location's МОбщ beside its МРазм as
// bars into `target`: the one routine behind the window's chart and its PNG and SVG files. The
// axis is linear, or logarithmic so that one large location does not flatten the others; its
// labels are in the user's locale ("2 000 000").
void paintSummaryChart(QPainter& painter, const QRectF& target, const SummaryTable& table,
                       int variant, bool logarithmic = false);

// What the chart painted into `target` tells of the location under `point`: its name, МОбщ,
// МРазм and verdict; empty away from the bars.
QString summaryChartToolTip(const QRectF& target, const SummaryTable& table, int variant,
                            bool logarithmic, const QPointF& point, const QFont& font);

// The chart of one variant in the summary window; a tooltip names the values of each bar.
class SummaryChart : public QWidget {
    Q_OBJECT

  public:
    explicit SummaryChart(QWidget* parent = nullptr);

    // Shows `variant` of `table`, which must outlive the chart's use of it; 0 shows nothing.
    void showVariant(const SummaryTable* table, int variant);
    int variant() const { return variant_; }
    void setLogarithmic(bool logarithmic);
    bool logarithmic() const { return logarithmic_; }
    // The tooltip the chart shows with the pointer at `point`.
    QString toolTipAt(const QPointF& point) const;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    const SummaryTable* table_ = nullptr;
    int variant_ = 0;
    bool logarithmic_ = false;
};

}  // namespace sorvel2
