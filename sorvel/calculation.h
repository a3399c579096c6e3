#pragma once

#include <array>
#include <optional>
#include <string>

#include "Module1.h"
#include "common/result.h"

// One calculation of sorvel as plain data: what the user entered on both windows and the
// results the windows showed. The windows, the calculation file, the documents and sorvel-cli
// all speak in these terms.
namespace sorvel {

struct SubstanceInput {
    double pdk = 0;    // MPC
    double mass = 0;   // emission mass, tonnes per year
    std::string name;  // optional, UTF-8; the windows have no box for it
};

struct HazardResult {
    double kop = 0;
    std::string category;  // "I" .. "IV"
    double zoneSize = 0;   // lp, metres
};

// The zone corrected by the wind: only ever formed from frequencies totalling 100.
struct WindResult {
    double zoneBase = 0;            // lo, metres: the zone size the correction started from
    DirectionValues frequencies{};  // pw used, percent
    DirectionValues distances{};    // lw, metres
};

struct SorvelCalculation {
    int n = 3;  // substances summed, 1..6
    // Rows and directions are indexed from 1, as on the windows; index 0 is never used.
    std::array<SubstanceInput, MaxSubstances + 1> substances{};
    DirectionValues frequencies{};

    // What the windows showed: the index after Form1's "расчёт", and the corrected zone while
    // "c учётом ветра" has drawn it since Form2's last "расчёт". Absent when not shown.
    std::optional<HazardResult> hazard;
    std::optional<WindResult> wind;
};

// The results that the windows' buttons produce for the entered values.
struct SorvelResults {
    HazardResult hazard;
    double frequencyTotal = 0;
    std::optional<WindResult> wind;  // only when the frequencies total 100
};

// The inputs the windows start with.
SorvelCalculation defaultCalculation();

HazardResult hazardResult(double kop);

// Form1's "расчёт", then Form2's "расчёт" and "c учётом ветра", from the same core functions.
Result<SorvelResults> calculate(const SorvelCalculation& calculation);

}  // namespace sorvel
