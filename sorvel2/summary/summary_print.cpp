/*
 * Paints the summary as pages on a paged device. paintSummaryPages sets the page layout, opens the
 * painter, chooses the font and only then measures the page, since the line height and with it the
 * rows per page follow from that font. It then gives paintPage one slice of the printout's rows at
 * a time and reports progress before each page; a cancel or a refused page ends the painting
 * early.
 */
#include "summary_print.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <array>
#include <cmath>

#include "summary_model.h"
#include "window_text.h"

namespace sorvel2 {

namespace {

// Shares of the page width per column, in the window's column order.
constexpr std::array<double, SummaryColumnCount> ColumnShares{0.07, 0.14, 0.10, 0.10,
                                                              0.10, 0.11, 0.38};

struct PageGeometry {
    QRectF area;
    double line = 0.0;
    int rowsPerPage = 1;
};

// With an area 1000 high and a font 19 high, a line is 23.75 and the page holds 42 lines, 38 of
// them for rows. The minimum of one row matters, because the page count is found by dividing by
// this number.
PageGeometry geometryOf(const QPainter& painter, const QRectF& area) {
    const QFontMetricsF metrics(painter.font());
    PageGeometry g;
    g.area = area;
    g.line = metrics.height() * 1.25;
    // Heading, column heads and the page number take four lines.
    g.rowsPerPage = std::max(1, static_cast<int>(area.height() / g.line) - 4);
    return g;
}

// The shares add up to 1, so the columns fill the area: at a width of 1000 the second starts at 70
// and is 140 wide. Text too long for its cell is cut with an ellipsis, and an invalid background
// fills nothing.
void drawRow(QPainter& painter, const PageGeometry& g, double y, const QStringList& cells,
             const QColor& background) {
    double x = g.area.left();
    if (background.isValid()) {
        painter.fillRect(QRectF(g.area.left(), y, g.area.width(), g.line), background);
    }
    for (int c = 0; c < SummaryColumnCount; ++c) {
        const double width = g.area.width() * ColumnShares[static_cast<std::size_t>(c)];
        // Matches the alignment in SummaryModel::data: location and verdict to the left, numbers
        // to the right.
        const bool left = c == 1 || c == SummaryColumnCount - 1;
        // A digit's width either side keeps a right-aligned number off the next column's text.
        const double pad = painter.fontMetrics().horizontalAdvance(QLatin1Char('0'));
        const QRectF cell(x + pad, y, width - 2 * pad, g.line);
        const QString text = painter.fontMetrics().elidedText(cells[c], Qt::ElideRight,
                                                              static_cast<int>(cell.width()));
        painter.drawText(cell, (left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, text);
        x += width;
    }
}

QStringList headCells() {
    QStringList cells;
    for (int c = 0; c < SummaryColumnCount; ++c) {
        cells << SummaryModel::columnTitle(static_cast<SummaryColumn>(c));
    }
    return cells;
}

QStringList rowCells(const SummaryTable& table, std::uint32_t row) {
    QStringList cells;
    for (int c = 0; c < SummaryColumnCount; ++c) {
        cells << summaryCellText(table, row, static_cast<SummaryColumn>(c));
    }
    return cells;
}

// One page: the heading, the column heads, the printout's rows `first` to `end` and `footer`.
void paintPage(QPainter& painter, const PageGeometry& g, const SummaryPrintout& printout,
               std::size_t first, std::size_t end, const QString& footer) {
    const QFont font = painter.font();
    double y = g.area.top();
    QFont bold = font;
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(QRectF(g.area.left(), y, g.area.width(), g.line),
                     Qt::AlignLeft | Qt::AlignVCenter, printout.heading);
    y += g.line;
    drawRow(painter, g, y, headCells(), QColor(0xe4, 0xe4, 0xe4));
    // The regular font comes back for the rows and stays set on return, so the next page starts
    // from it too.
    painter.setFont(font);
    y += g.line;
    for (std::size_t i = first; i < end; ++i) {
        const std::uint32_t row = printout.rows[i];
        drawRow(painter, g, y, rowCells(*printout.table, row),
                verdictColour(printout.table->rows[row].verdict));
        y += g.line;
    }
    painter.drawText(QRectF(g.area.left(), g.area.bottom() - g.line, g.area.width(), g.line),
                     Qt::AlignRight | Qt::AlignVCenter, footer);
}

}  // namespace

QPageLayout summaryPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

bool paintSummaryPages(QPagedPaintDevice& device, const SummaryPrintout& printout,
                       const WorkProgress& progress) {
    // The layout has to be in place before the painter begins, so that the first page has it.
    device.setPageLayout(summaryPageLayout());
    QPainter painter;
    if (!painter.begin(&device)) return false;
    painter.setFont(window_text::pointFont(window_text::SansFamily, 8));
    const QRect page = device.pageLayout().paintRectPixels(device.logicalDpiX());
    // The painter's origin is already the corner inside the margins, so only the size of the paint
    // rectangle is used.
    const PageGeometry g = geometryOf(painter, QRectF(0, 0, page.width(), page.height()));
    const std::size_t total = printout.rows.size();
    const auto perPage = static_cast<std::size_t>(g.rowsPerPage);
    // Rounds up: 100 rows at 38 a page make 3 pages, the last with rows 76 to 99. An empty
    // printout still gets one page with its headings.
    const std::size_t pages = std::max<std::size_t>(1, (total + perPage - 1) / perPage);
    for (std::size_t p = 0; p < pages; ++p) {
        if (progress && !progress(p, pages)) {
            painter.end();
            return false;
        }
        // A printer that refuses a page has failed; the pages after it would be lost.
        if (p > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        paintPage(painter, g, printout, p * perPage, std::min(total, (p + 1) * perPage),
                  QStringLiteral("Страница %1 из %2").arg(p + 1).arg(pages));
    }
    if (progress) progress(pages, pages);
    return painter.end();
}

}  // namespace sorvel2
