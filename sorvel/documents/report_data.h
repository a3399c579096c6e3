#pragma once

#include <string>
#include <vector>

#include "sorvel/core/calculation_record.h"
#include "sorvel/documents/zone_figure.h"

// What the documents of a calculation say, as plain data: the numbers of the calculations the
// windows last ran while the boxes still hold what those read, and otherwise the reason why
// there are none.
namespace sorvel {

enum class RunState {
    NotCalculated,  // no "расчёт" yet, or none since a calculation file was opened
    Changed,        // boxes it read hold other values now
    Current,
};

struct ReportSubstance {
    int number = 0;
    std::string name;
    double pdk = 0;
    double mv = 0;
    double exponent = 0;
    double term = 0;  // (mv / pdk) ^ exponent
};

struct CategorySection {
    RunState state = RunState::NotCalculated;
    std::string calculatedAt;          // as shown, "01.03.2026 09:05"; empty when not recorded
    std::vector<std::string> changed;  // the boxes changed since, when Changed
    std::vector<ReportSubstance> substances;
    HazardResult result;
};

enum class WindState {
    Drawn,       // "c учётом ветра" has drawn the corrected zone
    NotHundred,  // the frequencies read do not total 100
    NotDrawn,    // "c учётом ветра" has not run since the last "расчёт"
};

struct ReportDirection {
    std::string name;
    double frequency = 0;
    double distance = 0;
};

struct ZoneSection {
    RunState state = RunState::NotCalculated;
    std::string calculatedAt;
    std::vector<std::string> changed;
    double zoneBase = 0;  // lo, metres
    double frequencyTotal = 0;
    WindState wind = WindState::NotDrawn;
    WindConvention convention = WindConvention::Towards;  // what the frequencies meant
    std::vector<ReportDirection> directions;  // frequency of each; the distance when Drawn
};

struct ReportData {
    ReportDetails details;
    CategorySection category;
    // Current only while the category is current too: the zone is made from the category.
    ZoneSection zone;
    bool hasFigure() const { return zone.state == RunState::Current; }
    ZoneFigure figure;  // when hasFigure()
};

ReportData reportData(const CalculationRecord& record);

// «Вещество 1, масса выброса», «Повторяемость ветра, направление «Юг»»
std::string quotedList(const std::vector<std::string>& names);

// The zone figure of the zone window's last calculation, for the figure window and the exports;
// `changed` names the boxes edited since, empty while it is current.
struct FigureState {
    RunState state = RunState::NotCalculated;
    std::vector<std::string> changed;
    ZoneFigure figure;  // unless NotCalculated
};

FigureState figureState(const CalculationRecord& record);

// Why a figure cannot be exported in this state ("" when it can): none before a calculation,
// and none of a calculation the boxes no longer match.
std::string figureRefusal(const FigureState& state);

}  // namespace sorvel
