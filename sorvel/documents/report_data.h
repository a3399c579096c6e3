#pragma once

#include <string>
#include <vector>

#include "calculation.h"
#include "zone_figure.h"

// What the report of a calculation says, as plain data from the windows' state: the numbers
// the windows computed and, where those numbers are out of date, the reason instead.
namespace sorvel {

struct NamedSubstance {
    std::string name;  // may be empty
    double pdk = 0;
    double mv = 0;
};

// The state of both windows that the report is made from.
struct CalculationState {
    bool categoryCalculated = false;         // "расчёт" on the category window has run
    bool inputsChanged = false;              // its boxes no longer give the index it showed
    std::vector<NamedSubstance> substances;  // the rows that its last "расчёт" summed
    double kop = 0;
    bool zoneCalculated = false;  // "расчёт" on the zone window has run
    ZoneResults zone;
};

struct ReportSubstance {
    int number = 0;
    std::string name;
    double pdk = 0;
    double mv = 0;
    double exponent = 0;
    double term = 0;  // (mv / pdk) ^ exponent
};

enum class WindStatus {
    Corrected,  // the corrected distances are current
    ZoneNotCalculated,
    CategoryChanged,  // the zone was computed for a size that the category no longer gives
    NotHundred,       // the frequencies read by "расчёт" do not total 100
    NotCorrected,     // "c учётом ветра" has not run since the last "расчёт"
};

struct ReportDirection {
    std::string name;
    double frequency = 0;
    double distance = 0;
};

struct ReportData {
    bool categoryCalculated = false;
    bool inputsChanged = false;  // then no substance, index or category is reported
    std::vector<ReportSubstance> substances;
    double kop = 0;
    std::string category;
    double zoneSize = 0;  // from the category, metres
    WindStatus wind = WindStatus::ZoneNotCalculated;
    double zoneLo = 0;                        // the size the zone window computed with
    double frequencyTotal = 0;                // of the frequencies read by the zone window
    std::vector<ReportDirection> directions;  // only when the wind status is Corrected
};

ReportData reportData(const CalculationState& state);

// The report's view of the windows: their snapshot, and the zone size and frequencies that the
// zone window's last "расчёт" took (a size of 0 before the first one).
CalculationState calculationState(const SorvelCalculation& calculation, double zoneLo,
                                  const DirectionValues& zonePw);

}  // namespace sorvel
