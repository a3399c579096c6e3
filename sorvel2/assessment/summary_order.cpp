#include "sorvel2/assessment/summary_order.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <numeric>
#include <utility>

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

// The key as an unsigned number that orders as the double does (-0 counted as +0), turned
// round for a descending order.
std::uint64_t orderedBits(double key, bool ascending) {
    const auto bits = std::bit_cast<std::uint64_t>(key + 0.0);
    constexpr std::uint64_t Sign = std::uint64_t{1} << 63;
    const std::uint64_t up = (bits & Sign) ? ~bits : bits | Sign;
    return ascending ? up : ~up;
}

constexpr int DigitBits = 11;
constexpr int Passes = (64 + DigitBits - 1) / DigitBits;
constexpr std::size_t Buckets = std::size_t{1} << DigitBits;

std::size_t digitOf(std::uint64_t key, int pass) {
    return static_cast<std::size_t>(key >> (pass * DigitBits)) & (Buckets - 1);
}

// A least-significant-digit radix sort of the row numbers: stable, so ties keep the table's
// order. The keys are looked up by row number rather than carried along, which keeps the extra
// memory to 16 bytes a row; that costs a cache miss per look-up, so it pays only for keys whose
// high digits most rows share (small integers, a percentage that depends on the variant alone).
std::vector<std::uint32_t> radixSorted(const SummaryTable& table, SummaryColumn column,
                                       bool ascending) {
    const std::size_t count = table.rows.size();
    std::vector<std::uint64_t> keys(count);
    std::vector<std::array<std::uint32_t, Buckets>> histograms(Passes);
    for (std::size_t i = 0; i < count; ++i) {
        keys[i] = orderedBits(sortKey(table.rows[i], column), ascending);
        for (int pass = 0; pass < Passes; ++pass) ++histograms[pass][digitOf(keys[i], pass)];
    }
    std::vector<std::uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0u);
    std::vector<std::uint32_t> next(count);
    for (int pass = 0; pass < Passes; ++pass) {
        auto& counts = histograms[static_cast<std::size_t>(pass)];
        // A digit that every key shares moves nothing.
        if (std::find(counts.begin(), counts.end(), count) != counts.end()) continue;
        std::uint32_t start = 0;
        for (std::uint32_t& bucket : counts) start += std::exchange(bucket, start);
        for (const std::uint32_t row : order) next[counts[digitOf(keys[row], pass)]++] = row;
        order.swap(next);
    }
    return order;
}

// A key with its row, sorted as one plain value: for keys of many distinct values this beats
// the radix sort's look-ups, at the same 16 bytes a row.
struct Keyed {
    std::uint64_t key;
    std::uint32_t row;
};

std::vector<std::uint32_t> comparisonSorted(const SummaryTable& table, SummaryColumn column,
                                            bool ascending) {
    std::vector<Keyed> keyed(table.rows.size());
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        keyed[i] = {orderedBits(sortKey(table.rows[i], column), ascending),
                    static_cast<std::uint32_t>(i)};
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.key < b.key || (a.key == b.key && a.row < b.row);
    });
    std::vector<std::uint32_t> order(keyed.size());
    std::transform(keyed.begin(), keyed.end(), order.begin(), [](const Keyed& k) { return k.row; });
    return order;
}

}  // namespace

std::vector<std::uint32_t> sortedRows(const SummaryTable& table, SummaryColumn column,
                                      bool ascending) {
    switch (column) {
        case SummaryColumn::MObsh:
        case SummaryColumn::MRazm:
        case SummaryColumn::Reserve:
            return comparisonSorted(table, column, ascending);
        default:
            return radixSorted(table, column, ascending);
    }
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
