/*
 * Draws two bars, MObsh and MRazm, for each location of one variant, and answers which location
 * lies under the mouse. layoutChart turns the variant's rows into a value range, a linear or
 * logarithmic scale and the rectangles of the chart. Painting and tooltips both call it with the
 * same font size, so a point is matched to the bars as they were drawn. The free functions keep no
 * state; the SummaryChart widget holds a table pointer, a variant and the scale choice, and passes
 * them on for painting and for tooltips.
 */
#include "sorvel2/summary/summary_chart.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLocale>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "common/window_text/window_text.h"
#include "sorvel2/summary/summary_model.h"

namespace sorvel2 {

using window_text::toQString;

namespace {

const QColor ObshColour(0x2f, 0x5d, 0x9a);
const QColor RazmColour(0xb8, 0xc8, 0xdc);

// A step of 1, 2 or 5 times a power of ten that splits `span` into about five parts.
double tickStep(double span) {
    const double rough = span / 5.0;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough) return factor * power;
    }
    return 10.0 * power;
}

// The axis: its ends, the values of its ticks, and how a value maps onto it.
struct Scale {
    double low = 0.0;
    double high = 1.0;
    bool logarithmic = false;
    std::vector<double> ticks;
    int decimals = 0;  // of the tick labels

    // Where `value` lies from 0 (low) to 1 (high); nothing for a value a logarithmic axis
    // cannot show.
    std::optional<double> fraction(double value) const {
        if (!logarithmic) return (value - low) / (high - low);
        if (value <= 0.0) return std::nullopt;
        return (std::log10(value) - std::log10(low)) / (std::log10(high) - std::log10(low));
    }
};

// Starting at zero keeps low at or below 0 and high at or above it, so a linear axis includes the
// zero line the bars stand on. A smallestPositive of 0 means no positive value was found.
struct ValueRange {
    double low = 0.0;
    double high = 0.0;
    double smallestPositive = 0.0;
};

ValueRange rangeOf(const SummaryTable& table, std::size_t first, std::size_t count) {
    ValueRange range;
    for (std::size_t i = first; i < first + count; ++i) {
        const SummaryRow& row = table.rows[i];
        // Failed rows carry no bars, so their numbers must not stretch the axis.
        if (row.verdict == Verdict::Failed) continue;
        for (const double value : {row.MObsh, row.MRazm}) {
            range.low = std::min(range.low, value);
            range.high = std::max(range.high, value);
            if (value > 0 && (range.smallestPositive == 0 || value < range.smallestPositive))
                range.smallestPositive = value;
        }
    }
    return range;
}

Scale linearScale(const ValueRange& range) {
    double low = range.low;
    double high = range.high;
    // With no rows to show or nothing but zeros, the axis runs from 0 to 1; a zero span would
    // break tickStep and the division in fraction.
    if (high - low <= 0.0) high = low + 1.0;
    const double step = tickStep(high - low);
    // The ends move outward to whole steps: values from 0 to 700 with a step of 200 give an axis
    // from 0 to 800.
    Scale scale{std::floor(low / step) * step, std::ceil(high / step) * step, false, {}, 0};
    // The half step of slack keeps the last tick when repeated addition lands slightly above
    // scale.high. A tick within half a step of zero is set to exactly 0, so a rounding residue
    // doesn't reach its label.
    for (double value = scale.low; value <= scale.high + step / 2; value += step) {
        scale.ticks.push_back(std::abs(value) < step / 2 ? 0.0 : value);
    }
    // Enough decimals to tell the ticks apart: a step of 200 needs none, 0.2 needs one and 0.05
    // needs two.
    scale.decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step)));
    return scale;
}

// Powers of ten from a decade below the smallest positive value to above the largest: an axis
// starting at the smallest value's own decade would leave its bar a stub, or none at all for a
// value that is a power of ten.
Scale logarithmicScale(const ValueRange& range) {
    // Without positive values the axis falls back to 1 as its smallest value and spans 0.1 to 1.
    const double smallest = range.smallestPositive > 0 ? range.smallestPositive : 1.0;
    const double largest = std::max(range.high, smallest);
    // Values from 0.5 to 300 give bottom -2 and top 3, an axis from 0.01 to 1000 whose labels have
    // two decimals.
    int bottom = static_cast<int>(std::floor(std::log10(smallest))) - 1;
    int top = static_cast<int>(std::ceil(std::log10(largest)));
    if (top <= bottom) top = bottom + 1;
    Scale scale{std::pow(10.0, bottom), std::pow(10.0, top), true, {}, std::max(0, -bottom)};
    // At most about eight labelled decades, so that the labels never crowd.
    const int every = std::max(1, (top - bottom + 7) / 8);
    for (int e = bottom; e <= top; e += every) scale.ticks.push_back(std::pow(10.0, e));
    return scale;
}

QString tickLabel(double value, int decimals) {
    // The user's own digit grouping and decimal sign: "2 000 000", "0,5".
    return QLocale().toString(value, 'f', decimals);
}

// Where everything of the chart goes inside `target`.
struct ChartLayout {
    QRectF title;
    QRectF plot;
    double slot = 0.0;
    double bar = 0.0;
    std::size_t first = 0;
    std::size_t count = 0;
    Scale scale;
    double marginLeft = 0.0;

    // Screen y grows downward, hence the subtraction from the bottom. A value the logarithmic axis
    // can't show lands on the bottom edge; bars for such values are filtered out before drawing.
    double yOf(double value) const {
        return plot.bottom() - scale.fraction(value).value_or(0.0) * plot.height();
    }
    // A slot is split into a 12% gap, two bars of 38% and another 12% gap: a slot of 100 pixels
    // has bars at 12 to 50 and 50 to 88.
    double barLeft(std::size_t k) const {
        return plot.left() + slot * static_cast<double>(k) + slot * 0.12;
    }
};

QFont chartFont(QFont font) {
    font.setPixelSize(11);
    return font;
}

std::optional<ChartLayout> layoutChart(const QFontMetricsF& metrics, const QRectF& target,
                                       const SummaryTable& table, int variant, bool logarithmic) {
    const std::size_t count = table.locationCount();
    const std::size_t first = table.firstRowOf(variant);
    // Gives no layout for an empty table or for a variant whose rows are not all there, so the
    // callers can index `count` rows from `first` without further checks.
    if (variant < 1 || count == 0 || first + count > table.rows.size()) return std::nullopt;
    ChartLayout chart;
    chart.first = first;
    chart.count = count;
    const ValueRange range = rangeOf(table, first, count);
    chart.scale = logarithmic ? logarithmicScale(range) : linearScale(range);
    // The scale has to be ready before the rectangles, as the widest tick label sets the left
    // margin and so the plot's width. Of the extra 10 pixels, 4 separate the labels from the axis.
    for (const double tick : chart.scale.ticks) {
        chart.marginLeft = std::max(
            chart.marginLeft, metrics.horizontalAdvance(tickLabel(tick, chart.scale.decimals)));
    }
    chart.marginLeft += 10;
    const double line = metrics.height();
    chart.title = QRectF(target.left() + 6, target.top() + 4, target.width() - 12, line);
    // Above the plot there is room for the title and legend lines, below it for one line of
    // location labels. The lower bounds of 1 keep the divisions by plot width and slot valid in a
    // tiny window.
    chart.plot = QRectF(target.left() + chart.marginLeft, target.top() + 2 * line + 14,
                        std::max(1.0, target.width() - chart.marginLeft - 10),
                        std::max(1.0, target.height() - 3 * line - 22));
    chart.slot = chart.plot.width() / static_cast<double>(count);
    chart.bar = std::max(1.0, chart.slot * 0.38);
    return chart;
}

// Entries are laid out from the right edge leftward, so the one added first stands rightmost. The
// remark about hidden values takes whatever width is left of them.
void drawLegend(QPainter& painter, const QRectF& area, bool hiddenValues) {
    const QFontMetricsF metrics(painter.font());
    double x = area.right();
    const double h = metrics.height();
    const auto entry = [&](const QString& text, const QBrush& brush) {
        x -= metrics.horizontalAdvance(text) + 4;
        painter.setPen(Qt::black);
        painter.drawText(QPointF(x, area.top() + metrics.ascent()), text);
        x -= h + 4;
        painter.setBrush(brush);
        painter.drawRect(QRectF(x, area.top() + 2, h, h - 4));
        x -= 16;
    };
    entry(QStringLiteral("Мразм"), QBrush(RazmColour));
    entry(QStringLiteral("Мобщ"), QBrush(ObshColour));
    if (hiddenValues) {
        painter.setPen(Qt::darkGray);
        painter.drawText(QRectF(area.left(), area.top(), x - area.left(), h),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("значения ≤ 0 на этой шкале не показаны"));
    }
}

void drawAxis(QPainter& painter, const ChartLayout& chart) {
    const QFontMetricsF metrics(painter.font());
    const QRectF& plot = chart.plot;
    for (const double value : chart.scale.ticks) {
        const double y = chart.yOf(value);
        painter.setPen(QPen(QColor(0xdd, 0xdd, 0xdd), 0));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(plot.left() - chart.marginLeft, y - metrics.height() / 2,
                                chart.marginLeft - 4, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, tickLabel(value, chart.scale.decimals));
    }
    painter.setPen(QPen(Qt::black, 0));
    const double base = chart.scale.logarithmic ? plot.bottom() : chart.yOf(0);
    painter.drawLine(QPointF(plot.left(), base), QPointF(plot.right(), base));
    painter.drawLine(plot.topLeft(), plot.bottomLeft());
}

// Names where each location has room for some of its name, else numbers, and those only every
// so many locations, so that they never run into one another.
void drawLocationLabels(QPainter& painter, const ChartLayout& chart, const SummaryTable& table) {
    const QFontMetricsF metrics(painter.font());
    const bool named = chart.slot >= metrics.horizontalAdvance(QStringLiteral("00. Полиг"));
    const double labelWidth = metrics.horizontalAdvance(QString::number(chart.count)) + 6;
    // When the slots are too narrow for names, numbers are thinned by their width: a 24-pixel
    // label over 6-pixel slots gives every fourth, 1, 5, 9 and so on.
    const std::size_t every =
        named ? 1
              : std::max<std::size_t>(1,
                                      static_cast<std::size_t>(std::ceil(labelWidth / chart.slot)));
    painter.setPen(Qt::black);
    for (std::size_t k = 0; k < chart.count; k += every) {
        // Taking off the gap that barLeft adds gives the slot's own left edge.
        const double left = chart.barLeft(k) - chart.slot * 0.12;
        const QRectF room(left, chart.plot.bottom() + 2, chart.slot * every, metrics.height());
        const QString label =
            named ? metrics.elidedText(locationLabel(table, static_cast<int>(k + 1)),
                                       Qt::ElideRight, room.width() - 4)
                  : QString::number(k + 1);
        painter.drawText(room, (named ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop, label);
    }
}

QString massText(double value) {
    return QLocale().toString(value, 'f', 6) + QStringLiteral(" т/год");
}

}  // namespace

// Draws the axis before the bars so that they cover the grid lines, and the legend after them
// because only then is it known whether a value was left out. The painter's state is restored on
// both ways out.
void paintSummaryChart(QPainter& painter, const QRectF& target, const SummaryTable& table,
                       int variant, bool logarithmic) {
    painter.save();
    painter.fillRect(target, Qt::white);
    painter.setFont(chartFont(painter.font()));
    const QFontMetricsF metrics(painter.font());
    const std::optional<ChartLayout> laid =
        layoutChart(metrics, target, table, variant, logarithmic);
    if (!laid) {
        painter.restore();
        return;
    }
    const ChartLayout& chart = *laid;
    painter.setPen(Qt::black);
    QString title =
        QStringLiteral("Вариант %1: Мобщ и Мразм по местам расположения, т/год").arg(variant);
    if (logarithmic) title += QStringLiteral(" (логарифмическая шкала)");
    painter.drawText(chart.title, Qt::AlignLeft | Qt::AlignVCenter, title);
    drawAxis(painter, chart);

    bool hiddenValues = false;
    const auto drawBar = [&](double x, double value, const QColor& colour) {
        if (logarithmic && value <= 0) {
            hiddenValues = true;
            return;
        }
        // On a linear axis bars start at the zero line, so a negative value hangs below it; min
        // and max below keep the rectangle's corners in order.
        const double base = logarithmic ? chart.plot.bottom() : chart.yOf(0);
        const double top = chart.yOf(value);
        painter.setBrush(colour);
        painter.setPen(QPen(colour.darker(160), 0));
        painter.drawRect(
            QRectF(QPointF(x, std::min(base, top)), QPointF(x + chart.bar, std::max(base, top))));
    };
    for (std::size_t k = 0; k < chart.count; ++k) {
        const SummaryRow& row = table.rows[chart.first + k];
        const double left = chart.barLeft(k);
        // A failed location shows a cross across the width of both bars instead of its numbers,
        // and doesn't count as a hidden value.
        if (row.verdict == Verdict::Failed) {
            painter.setPen(Qt::darkGray);
            painter.drawText(QRectF(left, chart.plot.bottom() - metrics.height(), 2 * chart.bar,
                                    metrics.height()),
                             Qt::AlignCenter, QStringLiteral("×"));
            continue;
        }
        drawBar(left, row.MObsh, ObshColour);
        drawBar(left + chart.bar, row.MRazm, RazmColour);
    }
    drawLegend(painter, chart.title.translated(0, metrics.height() + 2), hiddenValues);
    drawLocationLabels(painter, chart, table);
    painter.restore();
}

QString summaryChartToolTip(const QRectF& target, const SummaryTable& table, int variant,
                            bool logarithmic, const QPointF& point, const QFont& font) {
    const QFontMetricsF metrics(chartFont(font));
    const std::optional<ChartLayout> chart =
        layoutChart(metrics, target, table, variant, logarithmic);
    // The hit area reaches below the plot to cover the location labels, so hovering over a name
    // works as well.
    if (!chart || !chart->plot.adjusted(0, 0, 0, metrics.height() + 2).contains(point)) return {};
    // Being inside the area means x is not left of the plot, so the cast gets no negative number.
    // A point exactly on the right edge gives k equal to count and is turned away.
    const auto k = static_cast<std::size_t>((point.x() - chart->plot.left()) / chart->slot);
    if (k >= chart->count) return {};
    const SummaryRow& row = table.rows[chart->first + k];
    QString text =
        locationLabel(table, static_cast<int>(k + 1)) + QStringLiteral("\nВариант %1").arg(variant);
    if (row.verdict == Verdict::Failed) {
        return text + QStringLiteral("\n") + toQString(verdictText(row.verdict)) +
               QStringLiteral(": ") + toQString(table.errorOf(chart->first + k));
    }
    return text + QStringLiteral("\nМобщ: ") + massText(row.MObsh) + QStringLiteral("\nМразм: ") +
           massText(row.MRazm) + QStringLiteral("\nОценка: ") + toQString(verdictText(row.verdict));
}

SummaryChart::SummaryChart(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(160);
    // Qt then skips erasing the background, so paintEvent must fill the whole widget itself, even
    // when there is no table.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Only the pointer is kept, so the table must stay alive while it is shown. Null leaves the chart
// blank and without tooltips; after a change to the table's contents, a repaint has to be
// requested again.
void SummaryChart::showVariant(const SummaryTable* table, int variant) {
    table_ = table;
    variant_ = variant;
    update();
}

void SummaryChart::setLogarithmic(bool logarithmic) {
    logarithmic_ = logarithmic;
    update();
}

QString SummaryChart::toolTipAt(const QPointF& point) const {
    if (!table_) return {};
    return summaryChartToolTip(QRectF(rect()), *table_, variant_, logarithmic_, point, font());
}

// Where there is nothing to tell, a tip still on screen is hidden and the event is marked ignored.
// Events other than tooltips go to QWidget.
bool SummaryChart::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = toolTipAt(help->pos());
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, this);
        }
        return true;
    }
    return QWidget::event(event);
}

void SummaryChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (table_) paintSummaryChart(painter, QRectF(rect()), *table_, variant_, logarithmic_);
}

}  // namespace sorvel2
