#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "sorvel/core/calculation.h"

// What the documents are made from: the calculations the windows last ran and the boxes as they
// are now. Whether a calculation still belongs to the boxes is a plain comparison of the values
// it read with the values the boxes hold; the documents print its results only while nothing it
// read has changed.
namespace sorvel {

// The boxes as "расчёт" would read them now. A box whose text is not a number holds no value,
// and so differs from every value a calculation read.
struct BoxValues {
    double Nv = 0;  // n as "параметры веществ" last took it
    std::array<std::optional<double>, MaxSubstances + 1> pdk{};
    std::array<std::optional<double>, MaxSubstances + 1> mass{};
    std::array<std::optional<double>, Directions + 1> frequencies{};
    WindConvention convention = WindConvention::Towards;
};

// The boxes of a saved calculation: every one a number, n as saved.
BoxValues boxValuesOf(const SorvelCalculation& calculation);

// The boxes whose values differ from what the calculation read, named as the messages name
// them ("Вещество 2, масса выброса"); empty while the calculation is current. The zone window's
// calculation read the substances too, through the category it took.
std::vector<std::string> changedSince(const HazardRun& run, const BoxValues& now);
std::vector<std::string> changedSince(const ZoneRun& run, const BoxValues& now);

// The zone window's choice between "откуда" and "куда", named as the changed boxes are.
inline constexpr std::string_view ConventionChoiceName = "Смысл повторяемости ветра";

struct CalculationRecord {
    ReportDetails details;
    std::array<std::string, MaxSubstances + 1> names{};  // by row, from 1; may be empty
    std::optional<HazardRun> hazard;  // the category window's last "расчёт"
    std::optional<ZoneRun> zone;      // the zone window's last "расчёт"
    BoxValues boxes;
};

// A saved calculation as the documents see it: its boxes are the file's values.
CalculationRecord recordOf(const SorvelCalculation& calculation);

}  // namespace sorvel
