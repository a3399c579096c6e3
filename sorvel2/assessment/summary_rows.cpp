/*
 * Assesses each variant at each location and answers questions about the outcome.
 * visitSummaryCases runs the calculation and passes on one case at a time; summaryRows is a
 * visitor of it that packs the cases into a table, with failure messages kept apart by FailureLog.
 * The table's look-ups rest on the visiting order: a row's number follows from its variant and
 * location, and failures are recorded by ascending row. Reserve and percentage are worked out on
 * demand from the two masses.
 */
#include "sorvel2/assessment/summary_rows.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_map>

#include "sorvel2/assessment/assessment.h"

namespace sorvel2 {

namespace {

// Collects the failures, storing each distinct message once.
class FailureLog {
  public:
    // Keeps a reference, so the table must outlive the log.
    explicit FailureLog(SummaryTable& table) : table_(table) {}

    // Rows must come in ascending order, because errorOf searches the failures by bisection.
    // Messages A, A, B for rows 0, 1, 4 give the texts {A, B} and the failures (0,0), (1,0),
    // (4,1).
    void add(std::size_t row, const std::string& message) {
        // The size is read before the text is appended, so it is the index a new message will get;
        // a known message keeps its earlier index.
        auto [place, isNew] =
            index_.try_emplace(message, static_cast<std::uint32_t>(table_.errorTexts.size()));
        if (isNew) table_.errorTexts.push_back(message);
        table_.failures.emplace_back(static_cast<std::uint32_t>(row), place->second);
    }

  private:
    SummaryTable& table_;
    std::unordered_map<std::string, std::uint32_t> index_;
};

Verdict verdictOf(const LocationMasses& masses) {
    // Compared exactly, as the report compares them.
    if (masses.MObsh < masses.MRazm) return Verdict::Below;
    if (masses.MObsh > masses.MRazm) return Verdict::Above;
    return Verdict::Equal;
}

// Stands in both masses until a calculation succeeds, so arithmetic on a failed case yields NaN
// and not a plausible number.
constexpr double NoValue = std::numeric_limits<double>::quiet_NaN();

// Each verdict's words, in the order of the enumeration.
struct VerdictWords {
    std::string_view text;   // as the summary shows it
    std::string_view token;  // as the command line's CSV writes it
};
constexpr std::array<VerdictWords, 4> Verdicts{{
    {"не превышает допустимый объем размещения", "below"},
    {"на грани превышения допустимого объема размещения", "equal"},
    {"превышает допустимый объем размещения", "above"},
    {"расчет не выполнен", "error"},
}};

const VerdictWords& wordsOf(Verdict verdict) {
    // A value beyond the enumeration takes the last entry, the words for a failed case, instead of
    // reading past the array.
    return Verdicts[std::min(static_cast<std::size_t>(verdict), Verdicts.size() - 1)];
}

}  // namespace

std::string_view verdictText(Verdict verdict) { return wordsOf(verdict).text; }

std::string_view verdictToken(Verdict verdict) { return wordsOf(verdict).token; }

// The view points into errorTexts, so it holds only while the table's texts are left unchanged.
std::string_view SummaryTable::errorOf(std::size_t row) const {
    const auto found = std::lower_bound(failures.begin(), failures.end(), row,
                                        [](const std::pair<std::uint32_t, std::uint32_t>& f,
                                           std::size_t r) { return f.first < r; });
    // The search stops at the first failure not before the row, which may belong to a later one:
    // with failures at rows 4 and 9, row 6 finds 9 and gets an empty text.
    if (found == failures.end() || found->first != row) return {};
    return errorTexts[found->second];
}

SummaryCase SummaryTable::caseAt(std::size_t row) const {
    const SummaryRow& r = rows[row];
    // Locations count from 1 and names from 0. The row must exist; it is not checked here.
    return SummaryCase{r.variant, r.location,  locationNames[r.location - 1u], r.MObsh, r.MRazm,
                       r.verdict, errorOf(row)};
}

std::size_t SummaryTable::firstRowOf(int variant) const {
    // With 5 locations, variant 3 begins at row 10. This holds because each variant has a row for
    // every location, failed or not.
    return static_cast<std::size_t>(variant - 1) * locationCount();
}

std::optional<SummaryTable> summaryRows(const DbArrays& ar, const Catalogue& catalogue,
                                        const SummaryProgress& progress) {
    SummaryTable table;
    // The same limits as in visitSummaryCases, so that the number of names equals the number of
    // rows per variant.
    const int locations = std::clamp(ar.NMR, 0, MaxLocations);
    for (int k = 0; k < locations; ++k) {
        const auto at = static_cast<std::size_t>(k);
        // A location without a name gets an empty one, which keeps the list aligned with the
        // location numbers.
        table.locationNames.push_back(at < ar.MestoR.size() ? ar.MestoR[at] : std::string());
    }
    const std::size_t total =
        static_cast<std::size_t>(std::max(ar.NVar, 0)) * table.locationCount();
    table.rows.reserve(total);
    FailureLog failures(table);
    const bool finished = visitSummaryCases(ar, catalogue, [&](const SummaryCase& one) {
        // Progress is asked at the first location of variants 1, 65, 129 and so on, before that
        // case is stored.
        const bool variantStarts = one.location == 1 && one.variant % 64 == 1;
        if (progress && variantStarts && !progress(table.rows.size(), total)) return false;
        // Must come before the push_back: the size is then still the number of the row about to be
        // added. The message is copied because the case holds only a view of it.
        if (one.verdict == Verdict::Failed) failures.add(table.rows.size(), std::string(one.error));
        table.rows.push_back(SummaryRow{one.MObsh, one.MRazm, one.variant,
                                        static_cast<std::uint16_t>(one.location), one.verdict});
        return true;
    });
    // A cancelled run discards the rows gathered so far.
    if (!finished) return std::nullopt;
    // The closing report of completion; its answer is ignored, as nothing is left to cancel.
    if (progress) progress(total, total);
    return table;
}

bool visitSummaryCases(const DbArrays& ar, const Catalogue& catalogue,
                       const SummaryCaseVisitor& visit) {
    const int locations = std::clamp(ar.NMR, 0, MaxLocations);
    for (int v = 1; v <= ar.NVar; ++v) {
        // A failure here doesn't end the visit: the error is passed to each location of the
        // variant, so the cases still come out in full number.
        const Result<VariantLevels> levels = calculateLevels(ar, v, catalogue);
        for (int k = 1; k <= locations; ++k) {
            const auto at = static_cast<std::size_t>(k - 1);
            // Starts out as failed without masses; only a successful calculation below replaces
            // these values.
            SummaryCase one{
                v,       k,       at < ar.MestoR.size() ? ar.MestoR[at] : std::string_view(),
                NoValue, NoValue, Verdict::Failed,
                {}};
            // The levels are read only if they were calculated; otherwise their error becomes the
            // result for this location.
            const Result<LocationMasses> masses =
                levels ? calculateMasses(ar, v, k, levels->KPon) : levels.error();
            if (masses) {
                one.MObsh = masses->MObsh;
                one.MRazm = masses->MRazm;
                one.verdict = verdictOf(*masses);
            } else {
                one.error = masses.error().message;
            }
            if (!visit(one)) return false;
        }
    }
    return true;
}

namespace {

// Masses of 30 and 40 give 75. The zero test keeps a division by zero from producing infinity or
// NaN.
std::optional<double> percent(double MObsh, double MRazm, Verdict verdict) {
    if (verdict == Verdict::Failed || MRazm == 0.0) return std::nullopt;
    return MObsh / MRazm * 100.0;
}

}  // namespace

// For a failed case from visitSummaryCases this is NaN, so callers look at the verdict first.
double reserveOf(const SummaryRow& row) { return row.MRazm - row.MObsh; }
double reserveOf(const SummaryCase& one) { return one.MRazm - one.MObsh; }

std::optional<double> percentOf(const SummaryRow& row) {
    return percent(row.MObsh, row.MRazm, row.verdict);
}

std::optional<double> percentOf(const SummaryCase& one) {
    return percent(one.MObsh, one.MRazm, one.verdict);
}

}  // namespace sorvel2
