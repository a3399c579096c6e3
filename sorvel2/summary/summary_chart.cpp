/*
 * Draws one variant of the summary table as paired bars, two per location, with a value axis and a
 * legend. The widget only remembers a table and a variant; each repaint hands them to
 * paintSummaryChart, which works on any painter and rectangle. There the value range is settled
 * first, because the axis and the bars must map values to pixels through the same scale and plot
 * rectangle.
 */
#include "summary_chart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "summary_model.h"

namespace sorvel2 {

namespace {

const QColor ObshColour(0x2f, 0x5d, 0x9a);
const QColor RazmColour(0xb8, 0xc8, 0xdc);

// A step of 1, 2 or 5 times a power of ten that splits `span` into about five parts.
double tickStep(double span) {
    // A span of 12 gives rough 2.4 and power 1, so the step is 5.
    const double rough = span / 5.0;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough) return factor * power;
    }
    // Reached when rough is over five powers: a span of 37 gives 7.4, hence a step of 10.
    return 10.0 * power;
}

// The axis range, with both ends on multiples of the step. It must contain zero, where the bars
// start.
struct Scale {
    double low = 0.0;
    double high = 1.0;
    double step = 0.2;
};

Scale scaleFor(const SummaryTable& table, std::size_t first, std::size_t count) {
    // Starting both ends at zero keeps the zero line in range even when all values have one sign.
    double low = 0.0;
    double high = 0.0;
    for (std::size_t i = first; i < first + count; ++i) {
        const SummaryRow& row = table.rows[i];
        if (row.verdict == Verdict::Failed) continue;
        low = std::min({low, row.MObsh, row.MRazm});
        high = std::max({high, row.MObsh, row.MRazm});
    }
    // With no usable rows, or only zeros, the range becomes 0 to 1, so nothing later divides by
    // zero.
    if (high - low <= 0.0) high = low + 1.0;
    const double step = tickStep(high - low);
    // Rounds outwards: values from -3 to 12 give step 5 and an axis from -5 to 15.
    return {std::floor(low / step) * step, std::ceil(high / step) * step, step};
}

void drawLegend(QPainter& painter, const QRectF& area) {
    const QFontMetricsF metrics(painter.font());
    double x = area.right();
    const double h = metrics.height();
    const auto entry = [&](const QString& text, const QBrush& brush) {
        // Entries are laid out from the right edge leftwards, so the one drawn first ends up
        // rightmost.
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
}

void drawAxis(QPainter& painter, const QRectF& plot, const Scale& scale, double marginLeft) {
    const QFontMetricsF metrics(painter.font());
    const auto yOf = [&](double value) {
        return plot.bottom() - (value - scale.low) / (scale.high - scale.low) * plot.height();
    };
    // The half step of slack keeps the top line when repeated addition overshoots it by a rounding
    // error.
    for (double value = scale.low; value <= scale.high + scale.step / 2; value += scale.step) {
        const double y = yOf(value);
        painter.setPen(QPen(QColor(0xdd, 0xdd, 0xdd), 0));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(Qt::black);
        const QString label = QString::number(value, 'g', 6);
        painter.drawText(QRectF(plot.left() - marginLeft, y - metrics.height() / 2, marginLeft - 4,
                                metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, label);
    }
    painter.setPen(QPen(Qt::black, 0));
    painter.drawLine(QPointF(plot.left(), yOf(0)), QPointF(plot.right(), yOf(0)));
    painter.drawLine(plot.topLeft(), plot.bottomLeft());
}

}  // namespace

void paintSummaryChart(QPainter& painter, const QRectF& target, const SummaryTable& table,
                       int variant) {
    painter.save();
    painter.fillRect(target, Qt::white);
    const std::size_t count = table.locationCount();
    const std::size_t first = table.firstRowOf(variant);
    // An empty table or a variant outside it leaves just the white background. Past this check
    // count is nonzero and every row index below is valid.
    if (variant < 1 || count == 0 || first + count > table.rows.size()) {
        painter.restore();
        return;
    }
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const double line = metrics.height();

    const QRectF titleArea(target.left() + 6, target.top() + 4, target.width() - 12, line);
    painter.setPen(Qt::black);
    painter.drawText(
        titleArea, Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("Вариант %1: Мобщ и Мразм по местам расположения, т/год").arg(variant));
    drawLegend(painter, titleArea.translated(0, line + 2));

    const Scale scale = scaleFor(table, first, count);
    const double marginLeft = metrics.horizontalAdvance(QStringLiteral("-000000.0")) + 8;
    // Leaves two text lines above for the title and legend and one below for the location labels.
    // The minimum of 1 keeps the slot width positive in a tiny target.
    const QRectF plot(target.left() + marginLeft, target.top() + 2 * line + 14,
                      std::max(1.0, target.width() - marginLeft - 10),
                      std::max(1.0, target.height() - 3 * line - 22));
    drawAxis(painter, plot, scale, marginLeft);

    const double slot = plot.width() / static_cast<double>(count);
    // Two bars of 0.38 after a gap of 0.12 leave 0.12 on the right: in a slot of 100 they cover 12
    // to 50 and 50 to 88.
    const double bar = std::max(1.0, slot * 0.38);
    const auto yOf = [&](double value) {
        return plot.bottom() - (value - scale.low) / (scale.high - scale.low) * plot.height();
    };
    const auto drawBar = [&](double x, double value, const QColor& colour) {
        painter.setBrush(colour);
        painter.setPen(QPen(colour.darker(160), 0));
        // Clamping against zero puts the upper edge first for either sign: a negative bar hangs
        // down from the zero line.
        painter.drawRect(QRectF(QPointF(x, yOf(std::max(value, 0.0))),
                                QPointF(x + bar, yOf(std::min(value, 0.0)))));
    };
    // Names where each location has room for some of its name, else numbers, and those only
    // every so many locations, so that they never run into one another.
    const bool named = slot >= metrics.horizontalAdvance(QStringLiteral("00. Полиг"));
    const double labelWidth = metrics.horizontalAdvance(QString::number(count)) + 6;
    // A label 26 wide over slots of 10 gives 3, so locations 1, 4 and 7 are numbered.
    const std::size_t labelEvery =
        named ? 1
              : std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(labelWidth / slot)));
    for (std::size_t k = 0; k < count; ++k) {
        const SummaryRow& row = table.rows[first + k];
        const double left = plot.left() + slot * static_cast<double>(k) + slot * 0.12;
        // A failed row gets a cross instead of bars, as scaleFor left its values out of the range.
        if (row.verdict == Verdict::Failed) {
            painter.setPen(Qt::darkGray);
            painter.drawText(QRectF(left, plot.bottom() - line, 2 * bar, line), Qt::AlignCenter,
                             QStringLiteral("×"));
        } else {
            drawBar(left, row.MObsh, ObshColour);
            drawBar(left + bar, row.MRazm, RazmColour);
        }
        if (k % labelEvery == 0) {
            // Takes back the bar gap, so the label starts at the slot's edge and may use all the
            // slots up to the next label.
            const QRectF room(left - slot * 0.12, plot.bottom() + 2, slot * labelEvery, line);
            const QString label =
                named ? metrics.elidedText(locationLabel(table, static_cast<int>(k + 1)),
                                           Qt::ElideRight, room.width() - 4)
                      : QString::number(k + 1);
            painter.setPen(Qt::black);
            painter.drawText(room, (named ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop,
                             label);
        }
    }
    painter.restore();
}

SummaryChart::SummaryChart(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(160);
    // Qt then doesn't clear the background, so paintEvent must cover the whole widget, even
    // without a table.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SummaryChart::showVariant(const SummaryTable* table, int variant) {
    // Only the pointer is kept, so the table must outlive its display here; null blanks the chart.
    table_ = table;
    variant_ = variant;
    update();
}

void SummaryChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (table_) paintSummaryChart(painter, QRectF(rect()), *table_, variant_);
}

}  // namespace sorvel2
