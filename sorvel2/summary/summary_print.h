#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "background_work.h"
#include "summary_rows.h"

class QPagedPaintDevice;
class QPageLayout;

namespace sorvel2 {

// What the printed table shows: the rows in the order of the window, under a heading.
struct SummaryPrintout {
    QString heading;
    const SummaryTable* table = nullptr;
    std::vector<std::uint32_t> rows;
};

// A4 landscape with 15 mm margins: the table's pages.
QPageLayout summaryPageLayout();

// Paints the table on A4 landscape pages of `device` (PDF writer or printer), the column heads
// on every page and "Страница n из m" at its foot. False when `progress` cancelled it or the
// device would not begin or take a new page.
bool paintSummaryPages(QPagedPaintDevice& device, const SummaryPrintout& printout,
                       const WorkProgress& progress = {});

}  // namespace sorvel2
