#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sorvel2/assessment/summary_order.h"
#include "sorvel2/assessment/summary_rows.h"
#include "sorvel2/data/ch_item.h"
#include "sorvel2/data/db_arrays.h"
#include "sorvel2/documents/document_parts.h"

namespace sorvel2 {

// Hands the cases of a summary to `visit` in order; false when the visitor stopped it.
using SummaryCases = std::function<bool(const SummaryCaseVisitor& visit)>;

// What the summary's documents (printout, PDF, workbook) show: a title that says which cases
// they hold, the title block with the «УТВЕРЖДАЮ» block beside it, the running heading, the
// cases themselves and the signature block after them.
struct SummaryDocument {
    std::string title;  // "Сводка: место расположения «2. Отвал»; показано 3 из 6 случаев"
    std::vector<TitleField> titleFields;
    ApprovalBlock approval;
    std::vector<Signature> signatures;
    std::string runningHeading;
    std::size_t shown = 0;
    std::size_t total = 0;
    SummaryCases cases;
};

// Which summary the documents name: its database and when its cases were assessed.
struct SummarySource {
    std::string databaseFile;  // path; the documents show its file name
    std::string calculatedAt;  // "16.12.2026 09:30"
};

// The rows `shown` of `table` (in that order), as `filter` chose them from all its cases.
// The document refers to `table` and `shown`, which must outlive it.
SummaryDocument summaryDocument(const SummaryTable& table, const std::vector<std::uint32_t>& shown,
                                const SummaryFilter& filter, const SummarySource& source,
                                const ReportDetails& details);

// Every case of `ar`, assessed while the document is written and never held all at once. The
// document refers to `ar` and `catalogue`, which must outlive it.
SummaryDocument computedSummaryDocument(const DbArrays& ar, const Catalogue& catalogue,
                                        const SummarySource& source, const ReportDetails& details);

// "Сводка: место расположения «2. Отвал», оценка «превышает допустимый объем размещения»;
// показано 3 из 6 случаев"; "Сводка: все случаи; показано 6 из 6 случаев" without a filter.
std::string summaryTitle(const SummaryFilter& filter, const std::vector<std::string>& locationNames,
                         std::size_t shown, std::size_t total);

// "2. Отвал": a location as the summary names it.
std::string summaryLocationLabel(int location, const std::string& name);

}  // namespace sorvel2
