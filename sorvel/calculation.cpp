/*
 * Computes the results for entered values without touching a widget. calculate takes the rows to
 * sum, forms the hazard index, turns it into a category and base zone through hazardResult, then
 * corrects that zone by the wind. The first step that fails ends the run and its error goes to the
 * caller unchanged.
 */
#include "calculation.h"

#include <vector>

namespace sorvel {

SorvelCalculation defaultCalculation() {
    SorvelCalculation calculation;
    calculation.n = 3;
    const Substance rows[] = {{0.01, 3}, {0.8, 8}, {0.9, 7}, {0.7, 6}, {0.8, 1}, {0.7, 0.5}};
    for (int row = 1; row <= MaxSubstances; ++row) {
        const auto& [pdk, mass] = rows[row - 1];
        calculation.substances[static_cast<std::size_t>(row)] = {pdk, mass, {}};
    }
    // Index 0 is a filler. The eight directions add up to 100 (2.48 + 1.52 + 24 + 9 + 15 + 20 + 13
    // + 15), the total a wind result needs.
    calculation.frequencies = {0, 2.48, 1.52, 24, 9, 15, 20, 13, 15};
    return calculation;
}

HazardResult hazardResult(double kop) {
    const auto category = UpdateCategory(kop);
    return {kop, std::string(category.name), category.zoneSize};
}

Result<SorvelResults> calculate(const SorvelCalculation& calculation) {
    const auto rows = rowsToSum(calculation.n);
    if (!rows.ok()) return rows.error();
    std::vector<Substance> substances;
    for (int row = 1; row <= rows.value(); ++row) {
        const auto& input = calculation.substances[static_cast<std::size_t>(row)];
        substances.push_back({input.pdk, input.mass});
    }
    const auto kop = hazardIndex(substances);
    if (!kop.ok()) return kop.error();

    SorvelResults results;
    results.hazard = hazardResult(kop.value());
    const auto wind = correctByWind(results.hazard.zoneSize, calculation.frequencies);
    if (!wind.ok()) return wind.error();
    results.frequencyTotal = wind.value().h;
    // Another total is not an error: wind stays empty and frequencyTotal tells the caller why.
    if (totalsHundred(results.frequencyTotal))
        results.wind =
            WindResult{results.hazard.zoneSize, calculation.frequencies, wind.value().lw};
    return results;
}

}  // namespace sorvel
