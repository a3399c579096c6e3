#pragma once

#include <QColor>
#include <QLocale>
#include <QString>
#include <cstddef>
#include <functional>

#include "sorvel2/assessment/summary_order.h"
#include "sorvel2/documents/summary_cases.h"

class QPagedPaintDevice;
class QPageLayout;

namespace sorvel2 {

// Told now and then how many pages are done of how many; returning false stops the pages.
using PagesProgress = std::function<bool(std::size_t done, std::size_t total)>;

// A4 landscape with 15 mm margins: the summary's pages.
QPageLayout summaryPageLayout();

// Paints the summary's pages on `device` (PDF writer or printer): the title block and the
// title that says which cases are shown on the first page, then the table, its column heads
// repeated on every page; the running heading above and "Страница N из M" below every page.
// Column heads, location names and the reasons of failed cases wrap within their columns;
// the numbers follow `locale`. False when `progress` stopped it or the device would not begin
// or take a new page.
bool paintSummaryPages(QPagedPaintDevice& device, const SummaryDocument& summary,
                       const QLocale& locale = QLocale(), const PagesProgress& progress = {});

// What the summary's table calls a column: "Мобщ, т/год".
QString summaryColumnTitle(SummaryColumn column);
// What the cell of `column` says for a case, numbers in `locale`'s form; a failed case's
// verdict names the reason.
QString summaryCellText(const SummaryCase& one, SummaryColumn column,
                        const QLocale& locale = QLocale());
// A number of a number column as the summary shows it in `locale`: the variant whole, the
// percentage with two decimals, the masses with six.
QString summaryNumberText(SummaryColumn column, double value, const QLocale& locale = QLocale());
// The colour a verdict is marked with, always beside the verdict's words.
QColor verdictColour(Verdict verdict);

}  // namespace sorvel2
