/*
 * Turns a snapshot of the two windows into the plain data that the report prints. calculationState
 * gathers the rows, the index and the zone results and notes whether the boxes still give the
 * index shown; reportData then decides from that state what may be reported and, for the wind
 * part, which reason to give instead.
 */
#include "report_data.h"

#include <cmath>

namespace sorvel {

namespace {

std::vector<ReportSubstance> substanceRows(const std::vector<NamedSubstance>& substances) {
    std::vector<ReportSubstance> rows;
    int number = 0;
    for (const auto& s : substances) {
        const double exponent = exponentFor(s.pdk);
        rows.push_back({++number, s.name, s.pdk, s.mv, exponent, std::pow(s.mv / s.pdk, exponent)});
    }
    return rows;
}

// The first reason that applies wins: a zone never computed, then a size from another category,
// then the frequencies, then a correction not yet run. The sizes are compared exactly.
WindStatus windStatus(const CalculationState& state, double zoneSize) {
    if (!state.zoneCalculated) return WindStatus::ZoneNotCalculated;
    if (state.zone.lo != zoneSize) return WindStatus::CategoryChanged;
    if (!totalsHundred(frequencyTotal(state.zone.pw))) return WindStatus::NotHundred;
    if (!state.zone.windCorrected) return WindStatus::NotCorrected;
    return WindStatus::Corrected;
}

}  // namespace

ReportData reportData(const CalculationState& state) {
    ReportData data;
    data.inputsChanged = state.categoryCalculated && state.inputsChanged;
    // Never true together with inputsChanged. The index, category and size below are filled in
    // either way, so a reader has to look at these flags first.
    data.categoryCalculated = state.categoryCalculated && !state.inputsChanged;
    if (data.categoryCalculated) data.substances = substanceRows(state.substances);
    data.kop = state.kop;
    const auto category = UpdateCategory(state.kop);
    data.category = std::string(category.name);
    data.zoneSize = category.zoneSize;
    data.zoneLo = state.zone.lo;
    data.frequencyTotal = frequencyTotal(state.zone.pw);
    data.wind = windStatus(state, category.zoneSize);
    if (data.wind == WindStatus::Corrected)
        for (int k = 1; k <= Directions; ++k) {
            const auto at = static_cast<std::size_t>(k);
            data.directions.push_back(
                {std::string(directionName(k)), state.zone.pw[at], state.zone.lw[at]});
        }
    return data;
}

CalculationState calculationState(const SorvelCalculation& calculation, double zoneLo,
                                  const DirectionValues& zonePw) {
    CalculationState state;
    if (calculation.hazard) {
        state.categoryCalculated = true;
        state.kop = calculation.hazard->kop;
        std::vector<Substance> summed;
        // Rows count from 1, and the second bound keeps the index within the table if n is larger.
        for (int row = 1; row <= calculation.n && row <= MaxSubstances; ++row) {
            const auto& input = calculation.substances[static_cast<std::size_t>(row)];
            state.substances.push_back({input.name, input.pdk, input.mass});
            summed.push_back({input.pdk, input.mass});
        }
        // A box edited after "расчёт" would print rows that do not give the index shown.
        const auto kop = hazardIndex(summed);
        // An index that cannot be computed counts as changed, and its value is then not read. The
        // comparison is exact, so the smallest difference counts too.
        state.inputsChanged = !kop.ok() || kop.value() != state.kop;
    }
    state.zoneCalculated = zoneLo > 0;
    state.zone.lo = zoneLo;
    state.zone.pw = zonePw;
    // Without a correction the distances stay zero and windCorrected stays false.
    if (calculation.wind) {
        state.zone.windCorrected = true;
        state.zone.lw = calculation.wind->distances;
    }
    return state;
}

}  // namespace sorvel
