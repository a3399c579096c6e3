/*
 * Connects saved calculations with the boxes: it lays a calculation out as box values and lists
 * the boxes whose values differ from those a run read. recordOf joins both sides into one record,
 * copying the runs unchanged, so that changedSince can later compare them with the boxes.
 */
#include "sorvel/core/calculation_record.h"

#include "sorvel/core/box_reading.h"

namespace sorvel {

BoxValues boxValuesOf(const SorvelCalculation& calculation) {
    BoxValues boxes;
    boxes.Nv = calculation.n;
    // Rows above n are copied too, since the boxes hold values there as well.
    for (std::size_t row = 1; row <= MaxSubstances; ++row) {
        boxes.pdk[row] = calculation.substances[row].pdk;
        boxes.mass[row] = calculation.substances[row].mass;
    }
    for (std::size_t k = 1; k <= Directions; ++k) boxes.frequencies[k] = calculation.frequencies[k];
    boxes.convention = calculation.convention;
    return boxes;
}

std::vector<std::string> changedSince(const HazardRun& run, const BoxValues& now) {
    std::vector<std::string> changed;
    if (now.Nv != run.n) changed.emplace_back(CountBoxName);
    // Only rows the run read are compared. For a run with n = 2, an edit in row 3 is no change;
    // raising n to 3 reports the count box alone.
    for (int row = 1; row <= run.n && row <= MaxSubstances; ++row) {
        const auto at = static_cast<std::size_t>(row);
        if (now.pdk[at] != run.substances[at].pdk) changed.push_back(mpcBoxName(row));
        if (now.mass[at] != run.substances[at].mv) changed.push_back(massBoxName(row));
    }
    return changed;
}

std::vector<std::string> changedSince(const ZoneRun& run, const BoxValues& now) {
    // Starts with the substances' changes, so the list names those boxes before the frequencies.
    auto changed = changedSince(run.category, now);
    for (int k = 1; k <= Directions; ++k) {
        const auto at = static_cast<std::size_t>(k);
        if (now.frequencies[at] != run.frequencies[at]) changed.push_back(frequencyBoxName(k));
    }
    if (now.convention != run.convention) changed.emplace_back(ConventionChoiceName);
    return changed;
}

CalculationRecord recordOf(const SorvelCalculation& calculation) {
    CalculationRecord record;
    record.details = calculation.details;
    for (std::size_t row = 1; row <= MaxSubstances; ++row)
        record.names[row] = calculation.substances[row].name;
    record.hazard = calculation.hazard;
    record.zone = calculation.zone;
    record.boxes = boxValuesOf(calculation);
    return record;
}

}  // namespace sorvel
