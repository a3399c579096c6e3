/*
 * Runs the whole calculation on plain data, in the order in which the windows do it. runCategory
 * produces a HazardRun, runZone takes its zone size and keeps a copy of it in a ZoneRun, and
 * withResults stores both in the calculation. calculate goes through withResults and reduces the
 * two runs to the results. A refusal at one step is returned at once, and the later steps do not
 * run.
 */
#include "sorvel/core/calculation.h"

#include <vector>

namespace sorvel {

SorvelCalculation defaultCalculation() {
    SorvelCalculation calculation;
    calculation.n = 3;
    // This table counts from 0 and the substances from 1, hence row - 1 below. All six rows are
    // filled although n starts at 3.
    const Substance rows[] = {{0.01, 3}, {0.8, 8}, {0.9, 7}, {0.7, 6}, {0.8, 1}, {0.7, 0.5}};
    for (int row = 1; row <= MaxSubstances; ++row) {
        const auto& [pdk, mass] = rows[row - 1];
        calculation.substances[static_cast<std::size_t>(row)] = {pdk, mass, {}};
    }
    // These add up to 100, so the starting inputs pass totalsHundred.
    calculation.frequencies = {0, 2.48, 1.52, 24, 9, 15, 20, 13, 15};
    return calculation;
}

namespace {

// Returns -1 on a non-digit, a value no valid field can have. The caller makes sure that at +
// count stays inside the text.
int digitsAt(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The month must already be 1..12, as it indexes the table. 2000 is a leap year and 1900 is not.
int daysIn(int month, int year) {
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : Days[month - 1];
}

}  // namespace

bool isCalculationTime(std::string_view text) {
    // A '0' here stands for a digit and other characters must match exactly. The loop checks only
    // the separators; digitsAt checks the digits.
    constexpr std::string_view Shape = "0000-00-00T00:00:00";
    if (text.size() != Shape.size()) return false;
    for (std::size_t i = 0; i < Shape.size(); ++i)
        if (Shape[i] != '0' && text[i] != Shape[i]) return false;
    const int year = digitsAt(text, 0, 4), month = digitsAt(text, 5, 2), day = digitsAt(text, 8, 2);
    const int hour = digitsAt(text, 11, 2), minute = digitsAt(text, 14, 2);
    const int second = digitsAt(text, 17, 2);
    // The month is tested before daysIn is reached, which keeps its table index in range. A -1
    // from digitsAt fails the lower bounds here and in the next line.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysIn(month, year)) return false;
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

std::string shownCalculationTime(std::string_view recorded) {
    // Text that is not a recorded time is passed through unchanged, which is also how an empty one
    // stays empty.
    if (!isCalculationTime(recorded)) return std::string(recorded);
    std::string shown;
    shown.append(recorded.substr(8, 2)).append(".").append(recorded.substr(5, 2)).append(".");
    shown.append(recorded.substr(0, 4)).append(" ").append(recorded.substr(11, 5));
    return shown;
}

HazardResult hazardResult(double kop) {
    const auto category = UpdateCategory(kop);
    return {kop, std::string(category.name), category.zoneSize};
}

Result<HazardRun> runCategory(int n, const SubstanceRows& substances, std::string calculatedAt) {
    const auto rows = rowsToSum(n);
    if (!rows.ok()) return rows.error();
    HazardRun run;
    run.calculatedAt = std::move(calculatedAt);
    run.n = rows.value();
    // Row 1 lands at index 0 here, as hazardIndex expects, so the row numbers in its refusals
    // match those on the window. Rows after n are neither summed nor kept in the run.
    std::vector<Substance> summed;
    for (int row = 1; row <= run.n; ++row) {
        const auto at = static_cast<std::size_t>(row);
        run.substances[at] = substances[at];
        summed.push_back(substances[at]);
    }
    const auto kop = hazardIndex(summed);
    if (!kop.ok()) return kop.error();
    run.result = hazardResult(kop.value());
    return run;
}

std::string_view conventionText(WindConvention convention) {
    return convention == WindConvention::From
               ? "повторяемость — направление, откуда дует ветер (данные метеостанции)"
               : "повторяемость — направление, куда дует ветер";
}

Result<ZoneRun> runZone(const HazardRun& category, const DirectionValues& frequencies,
                        std::string calculatedAt, WindConvention convention) {
    const auto wind = correctByWind(category.result.zoneSize, frequencies, convention);
    if (!wind.ok()) return wind.error();
    // The values follow the order of ZoneRun's fields. The false is windDrawn, which withResults
    // sets later from the frequency total.
    return ZoneRun{std::move(calculatedAt), category, frequencies,
                   wind.value().lw,         false,    convention};
}

namespace {

SubstanceRows substanceRows(const SorvelCalculation& calculation) {
    SubstanceRows rows{};
    for (int row = 1; row <= MaxSubstances; ++row) {
        const auto& input = calculation.substances[static_cast<std::size_t>(row)];
        rows[static_cast<std::size_t>(row)] = {input.pdk, input.mass};
    }
    return rows;
}

}  // namespace

// Works on its own copy of the calculation, so a refusal leaves the caller's inputs and earlier
// runs as they were.
Result<SorvelCalculation> withResults(SorvelCalculation calculation,
                                      const std::string& calculatedAt) {
    const auto hazard = runCategory(calculation.n, substanceRows(calculation), calculatedAt);
    if (!hazard.ok()) return hazard.error();
    // This has to come before runZone: UpdateCategory puts an index of 0 in category "IV" with 50
    // metres, which would otherwise yield a zone.
    if (!leadsToZone(hazard.value().result.kop)) return Error{std::string(ZeroIndexRefusal)};
    auto zone =
        runZone(hazard.value(), calculation.frequencies, calculatedAt, calculation.convention);
    if (!zone.ok()) return zone.error();
    zone.value().windDrawn = totalsHundred(frequencyTotal(calculation.frequencies));
    calculation.hazard = hazard.value();
    calculation.zone = zone.value();
    return calculation;
}

Result<SorvelResults> calculate(const SorvelCalculation& calculation) {
    // The time is left empty because SorvelResults does not carry it.
    const auto done = withResults(calculation, {});
    if (!done.ok()) return done.error();
    // Both optionals are set whenever withResults succeeds, so they can be dereferenced. The
    // reference points into done, which lives until the return.
    const ZoneRun& zone = *done.value().zone;
    SorvelResults results;
    results.hazard = done.value().hazard->result;
    results.frequencyTotal = frequencyTotal(zone.frequencies);
    results.convention = zone.convention;
    // Without a total of 100 the wind result stays unset, while the frequency total is still
    // reported.
    if (zone.windDrawn)
        results.wind =
            WindResult{zone.zoneBase(), zone.frequencies, zone.distances, zone.convention};
    return results;
}

}  // namespace sorvel
