#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "sorvel2/assessment/summary_rows.h"

namespace sorvel2 {

// The columns of the summary, in the order they are shown.
enum class SummaryColumn { Variant, Location, MObsh, MRazm, Reserve, Percent, Verdict };
inline constexpr int SummaryColumnCount = 7;

// Row numbers of a SummaryTable in the order one column puts them. Ties keep the table's own
// order (variant, then location) in both directions, and cases without a value for the column
// (failed ones, a percentage of a zero МРазм) come last going up and first going down.
std::vector<std::uint32_t> sortedRows(const SummaryTable& table, SummaryColumn column,
                                      bool ascending);

// Which rows to show: every verdict and location when a field is empty.
struct SummaryFilter {
    std::optional<Verdict> verdict;
    std::optional<int> location;  // from 1

    bool accepts(const SummaryRow& row) const {
        return (!verdict || row.verdict == *verdict) && (!location || row.location == *location);
    }
};

// The rows of `order` that `filter` accepts, in the same order.
std::vector<std::uint32_t> filteredRows(const SummaryTable& table,
                                        const std::vector<std::uint32_t>& order,
                                        const SummaryFilter& filter);

}  // namespace sorvel2
