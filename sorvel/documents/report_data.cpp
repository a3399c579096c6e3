/*
 * Reduces a calculation record to what the report and the figure window may show. Both sections
 * start from stateOf(), which compares the boxes a run read with those of today, and figures are
 * filled in only while the two agree. reportData() then checks the zone against the category,
 * while figureState() and figureRefusal() serve the figure alone.
 */
#include "sorvel/documents/report_data.h"

#include <cmath>

namespace sorvel {

namespace {

// Rows and array indexes start at 1, and element 0 is not read. The last column is (mv / pdk) ^
// exponent: mv 2, pdk 0.5 and an exponent of 1 give 4.
std::vector<ReportSubstance> substanceRows(
    const HazardRun& run, const std::array<std::string, MaxSubstances + 1>& names) {
    std::vector<ReportSubstance> rows;
    for (int row = 1; row <= run.n; ++row) {
        const auto at = static_cast<std::size_t>(row);
        const auto& s = run.substances[at];
        const double exponent = exponentFor(s.pdk);
        rows.push_back({row, names[at], s.pdk, s.mv, exponent, std::pow(s.mv / s.pdk, exponent)});
    }
    return rows;
}

// Leaves `changed` untouched when there is no run; otherwise it holds the differing boxes, and an
// empty list means Current.
template <class Run>
RunState stateOf(const std::optional<Run>& run, std::vector<std::string>& changed,
                 const BoxValues& boxes) {
    if (!run) return RunState::NotCalculated;
    changed = changedSince(*run, boxes);
    return changed.empty() ? RunState::Current : RunState::Changed;
}

CategorySection categorySection(const CalculationRecord& record) {
    CategorySection section;
    section.state = stateOf(record.hazard, section.changed, record.boxes);
    if (section.state == RunState::NotCalculated) return section;
    // Set before the next test, so a changed section still tells when it was calculated, though it
    // carries no numbers.
    section.calculatedAt = shownCalculationTime(record.hazard->calculatedAt);
    if (section.state != RunState::Current) return section;
    section.substances = substanceRows(*record.hazard, record.names);
    section.result = record.hazard->result;
    return section;
}

ZoneSection zoneSection(const CalculationRecord& record) {
    ZoneSection section;
    section.state = stateOf(record.zone, section.changed, record.boxes);
    if (section.state == RunState::NotCalculated) return section;
    const ZoneRun& run = *record.zone;
    section.calculatedAt = shownCalculationTime(run.calculatedAt);
    if (section.state != RunState::Current) return section;
    section.zoneBase = run.zoneBase();
    section.frequencyTotal = frequencyTotal(run.frequencies);
    section.convention = run.convention;
    // A drawn zone wins before the total is looked at. Only without one does the total decide
    // between the two reasons for its absence.
    section.wind = run.windDrawn                            ? WindState::Drawn
                   : !totalsHundred(section.frequencyTotal) ? WindState::NotHundred
                                                            : WindState::NotDrawn;
    // Directions count from 1. Distances stay 0 until the wind has been drawn.
    for (int k = 1; k <= Directions; ++k) {
        const auto at = static_cast<std::size_t>(k);
        section.directions.push_back({std::string(directionName(k)), run.frequencies[at],
                                      run.windDrawn ? run.distances[at] : 0});
    }
    return section;
}

}  // namespace

// Two names give "«A», «B»"; an empty list gives an empty string.
std::string quotedList(const std::vector<std::string>& names) {
    std::string list;
    for (const auto& name : names) list += (list.empty() ? "«" : ", «") + name + "»";
    return list;
}

ReportData reportData(const CalculationRecord& record) {
    ReportData data;
    data.details = record.details;
    data.category = categorySection(record);
    data.zone = zoneSection(record);
    // A zone whose boxes match again, under a category calculated since for other values,
    // would be reported beside the wrong category.
    if (data.zone.state == RunState::Current && data.category.state != RunState::Current)
        data.zone = ZoneSection{RunState::Changed,
                                data.zone.calculatedAt,
                                data.category.changed,
                                0,
                                0,
                                WindState::NotDrawn,
                                WindConvention::Towards,
                                {}};
    // Comes after the zone may have been set to Changed, so a zone withdrawn there gets no figure.
    if (data.hasFigure()) data.figure = figureOf(*record.zone);
    return data;
}

FigureState figureState(const CalculationRecord& record) {
    FigureState state;
    state.state = stateOf(record.zone, state.changed, record.boxes);
    // Unlike the report, keeps the figure when boxes have changed; `changed` tells the caller that
    // it is out of date.
    if (record.zone) state.figure = figureOf(*record.zone);
    return state;
}

std::string figureRefusal(const FigureState& state) {
    switch (state.state) {
        case RunState::NotCalculated:
            return "Зона ещё не рассчитана: нажмите «расчёт» в окне категории опасности, затем "
                   "«расчёт» в окне «Расчёт СЗЗ».";
        case RunState::Changed:
            return "Исходные данные изменены после расчёта — нажмите «расчёт». Рисунок не "
                   "соответствует значениям в окнах: изменены поля " +
                   quotedList(state.changed) + ".";
        case RunState::Current:
            break;
    }
    return {};
}

}  // namespace sorvel
