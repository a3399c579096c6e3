#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "background_work.h"
#include "summary_rows.h"

class QPagedPaintDevice;

namespace sorvel2 {

// What the printed table shows: the rows in the order of the window, under a heading.
struct SummaryPrintout {
    QString heading;
    const SummaryTable* table = nullptr;
    std::vector<std::uint32_t> rows;
};

// Paints the table on A4 landscape pages of `device` (PDF writer or printer), the column heads
// on every page and "Страница n из m" at its foot. False when `progress` cancelled it.
bool paintSummaryPages(QPagedPaintDevice& device, const SummaryPrintout& printout,
                       const WorkProgress& progress = {});

}  // namespace sorvel2
