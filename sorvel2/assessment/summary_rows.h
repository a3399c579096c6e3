#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ch_item.h"
#include "db_arrays.h"

namespace sorvel2 {

// How a case's total annual waste stands against its permissible volume, or that the case could
// not be assessed. The order is the order of danger, which sorting by verdict follows.
enum class Verdict : std::uint8_t { Below, Equal, Above, Failed };

// The verdict in the report's own words.
std::string_view verdictText(Verdict verdict);

// One variant × location. Kept to 24 bytes: a large database has about a million of them.
struct SummaryRow {
    double MObsh = 0.0;  // meaningless for a failed case
    double MRazm = 0.0;
    std::int32_t variant = 0;    // from 1
    std::uint16_t location = 0;  // from 1
    Verdict verdict = Verdict::Failed;
};
static_assert(sizeof(SummaryRow) <= 24, "a million rows must stay within 24 MB");

// Every case of one database, variant by variant, locations in order within a variant, so the
// case (v, k) is row (v − 1) × NMR + (k − 1). The texts of failed cases are kept apart, each
// text once: a fault of a variant fails every location of it with one message.
struct SummaryTable {
    std::vector<SummaryRow> rows;
    std::vector<std::string> locationNames;  // of locations 1..NMR
    std::vector<std::string> errorTexts;
    // (row, index into errorTexts) of every failed row, by row.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> failures;

    // Why row `row` could not be assessed; empty for a row that was.
    std::string_view errorOf(std::size_t row) const;
    // Where the rows of variant `variant` (from 1) begin and how many there are.
    std::size_t firstRowOf(int variant) const;
    std::size_t locationCount() const { return locationNames.size(); }
};

// Called now and then with the cases done and the cases in all; returning false cancels.
using SummaryProgress = std::function<bool(std::size_t done, std::size_t total)>;

// Assesses every variant at every location of `ar`, as "Расчет" would assess each. The levels
// depend on the variant only, so each variant's are computed once. Nothing when cancelled.
std::optional<SummaryTable> summaryRows(const DbArrays& ar, const Catalogue& catalogue,
                                        const SummaryProgress& progress = {});

// МРазм − МОбщ: how much more waste the location could take, negative when above the limit.
double reserveOf(const SummaryRow& row);
// МОбщ as a percentage of МРазм; nothing when МРазм is 0 or the case failed.
std::optional<double> percentOf(const SummaryRow& row);

}  // namespace sorvel2
