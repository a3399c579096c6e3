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
    data.categoryCalculated = state.categoryCalculated;
    if (state.categoryCalculated) data.substances = substanceRows(state.substances);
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

}  // namespace sorvel
