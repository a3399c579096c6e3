#include "summary_order.h"

#include <algorithm>
#include <limits>

namespace sorvel2 {

namespace {

constexpr double Missing = std::numeric_limits<double>::infinity();

// The value a column sorts by; Missing where the case has none.
double sortKey(const SummaryRow& row, SummaryColumn column) {
    const bool failed = row.verdict == Verdict::Failed;
    switch (column) {
        case SummaryColumn::Variant:
            return row.variant;
        case SummaryColumn::Location:
            return row.location;
        case SummaryColumn::MObsh:
            return failed ? Missing : row.MObsh;
        case SummaryColumn::MRazm:
            return failed ? Missing : row.MRazm;
        case SummaryColumn::Reserve:
            return failed ? Missing : reserveOf(row);
        case SummaryColumn::Percent:
            return percentOf(row).value_or(Missing);
        case SummaryColumn::Verdict:
            break;
    }
    return static_cast<double>(row.verdict);
}

// A key with its row, sorted as one plain value: far quicker than reaching into the rows.
struct Keyed {
    double key;
    std::uint32_t row;
};

}  // namespace

std::vector<std::uint32_t> sortedRows(const SummaryTable& table, SummaryColumn column,
                                      bool ascending) {
    std::vector<Keyed> keyed(table.rows.size());
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        keyed[i] = {sortKey(table.rows[i], column), static_cast<std::uint32_t>(i)};
    }
    if (ascending) {
        std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            return a.key < b.key || (a.key == b.key && a.row < b.row);
        });
    } else {
        std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            return a.key > b.key || (a.key == b.key && a.row < b.row);
        });
    }
    std::vector<std::uint32_t> order(keyed.size());
    std::transform(keyed.begin(), keyed.end(), order.begin(), [](const Keyed& k) { return k.row; });
    return order;
}

std::vector<std::uint32_t> filteredRows(const SummaryTable& table,
                                        const std::vector<std::uint32_t>& order,
                                        const SummaryFilter& filter) {
    std::vector<std::uint32_t> shown;
    std::copy_if(order.begin(), order.end(), std::back_inserter(shown),
                 [&](std::uint32_t row) { return filter.accepts(table.rows[row]); });
    shown.shrink_to_fit();
    return shown;
}

}  // namespace sorvel2
