#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sorvel2/data/ch_item.h"
#include "sorvel2/data/db_arrays.h"

namespace sorvel2 {

// How a case's total annual waste stands against its permissible volume, or that the case could
// not be assessed. The order is the order of danger, which sorting by verdict follows.
enum class Verdict : std::uint8_t { Below, Equal, Above, Failed };

// The verdict as the summary words it (spelled correctly, unlike the report's own sentence).
std::string_view verdictText(Verdict verdict);
// The verdict as one English word for programs that read sorvel2-cli's CSV: "below", "equal",
// "above" or "error".
std::string_view verdictToken(Verdict verdict);

// One variant × location. Kept to 24 bytes: a large database has about a million of them.
struct SummaryRow {
    double MObsh = 0.0;  // meaningless for a failed case
    double MRazm = 0.0;
    std::int32_t variant = 0;    // from 1
    std::uint16_t location = 0;  // from 1
    Verdict verdict = Verdict::Failed;
};
static_assert(sizeof(SummaryRow) <= 24, "a million rows must stay within 24 MB");

// One case as it is assessed, for those who write the cases out as they come.
struct SummaryCase {
    int variant = 0;   // from 1
    int location = 0;  // from 1
    std::string_view name;
    double MObsh = 0.0;  // meaningless for a failed case
    double MRazm = 0.0;
    Verdict verdict = Verdict::Failed;
    std::string_view error;  // why a failed case could not be assessed
};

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
    // Row `row` with its location's name and its error.
    SummaryCase caseAt(std::size_t row) const;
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

// Takes one case; returning false stops the visit.
using SummaryCaseVisitor = std::function<bool(const SummaryCase&)>;

// Assesses every case of `ar` in the summary's order and hands each to `visit` as soon as it is
// done, keeping none: the cases of a database of any size in the memory of one. False when
// `visit` stopped it. Every summary, in the window, the documents and the command line, is
// built on this one loop, so that they cannot differ on which cases there are.
bool visitSummaryCases(const DbArrays& ar, const Catalogue& catalogue,
                       const SummaryCaseVisitor& visit);

// МРазм − МОбщ: how much more waste the location could take, negative when above the limit.
double reserveOf(const SummaryRow& row);
double reserveOf(const SummaryCase& one);
// МОбщ as a percentage of МРазм; nothing when МРазм is 0 or the case failed.
std::optional<double> percentOf(const SummaryRow& row);
std::optional<double> percentOf(const SummaryCase& one);

}  // namespace sorvel2
