#pragma once

#include <array>
#include <span>
#include <string_view>

#include "common/result.h"

// The calculations of sorvel, apart from any window: the hazard index and category of an
// enterprise, its sanitary protection zone and the zone's correction by the wind rose.
namespace sorvel {

using common::Error;
using common::Result;

inline constexpr int MaxSubstances = 6;
inline constexpr int Directions = 8;

// Arrays of the windows are indexed from 1, as the rows and directions are numbered;
// index 0 is never used.
using SubstanceValues = std::array<double, MaxSubstances + 1>;
using DirectionValues = std::array<double, Directions + 1>;

struct HazardCategory {
    std::string_view name;  // "I" .. "IV"
    double zoneSize = 0;    // lp, metres
};

// The rule of UpdateCategory: four tests on kop, each standing alone, a later one that holds
// overwriting an earlier one. So 1 000 000 is "I", 10 000 is "III" and 1 000 is "IV".
HazardCategory UpdateCategory(double kop);

// "параметры веществ" shows rows only for a count of exactly 1 to 6.
int shownRows(double Nv);
// "расчёт" sums the rows on screen, so it takes only a count that shows rows: any other n is
// refused naming the count box. A fractional n would otherwise sum its whole part of hidden
// rows, and n = 0 would give an index of 0 for no substance at all.
Result<int> rowsToSum(double Nv);

// An index of 0 (every mass summed is 0) gives no zone: the category window does not go on to
// it, and sorvel-cli refuses it in the same words.
inline constexpr std::string_view ZeroIndexRefusal =
    "Показатель опасности КОП равен 0: массы выброса всех веществ в расчёте — нули. "
    "Санитарно-защитная зона по такому расчёту не определяется: введите массы выброса и нажмите "
    "«расчёт».";
bool leadsToZone(double kop);

// The exponent follows from the MPC alone: 0.9 above 0.5, 1 at exactly 0.5, 1.3 below.
double exponentFor(double pdk);

struct Substance {
    double pdk = 0;  // MPC
    double mv = 0;   // emission mass, tonnes per year
    bool operator==(const Substance&) const = default;
};

// kop = Σ (mv / pdk) ^ al over the given rows (row 1 first). Refuses, naming the box, an MPC
// of zero or below and a negative mass; naming the row, a sum too large for a double.
Result<double> hazardIndex(std::span<const Substance> substances);

// The directions in the order of the boxes, arrays and result labels.
std::string_view directionName(int k);  // k = 1..8: "Север", "Юг", ...

// What a frequency of direction k means. A station's wind rose gives the frequency of winds
// blowing from each direction, and the zone stretches to the side they blow to.
enum class WindConvention {
    Towards,  // the frequency of winds blowing towards direction k (the windows' first meaning)
    From,     // the frequency of winds blowing from direction k (a meteorological station's)
};

// The direction opposite k = 1..8: north and south, east and west, the diagonals crosswise.
int oppositeDirection(int k);

// The frequency that stretches the zone towards direction k: its own, or with From the one of
// the opposite direction (the wind from the north carries to the south).
double frequencyTowards(const DirectionValues& pw, int k, WindConvention convention);

struct WindCorrection {
    double h = 0;          // total of the frequencies, percent
    DirectionValues lw{};  // corrected zone distance per direction, metres
};

// h = pw(1) + ... + pw(8) in this order; lw(k) = lo × 2 × (p / 12.5) with p the frequency
// towards k: a direction with the mean frequency 12.5 % gets twice the base size. Refuses,
// naming the box, a negative frequency (its vertex would fall inside the site) and a distance
// too large for a double.
Result<WindCorrection> correctByWind(double lo, const DirectionValues& pw,
                                     WindConvention convention = WindConvention::Towards);

double frequencyTotal(const DirectionValues& pw);

// The sum is formed in binary, so decimal entries that total 100 may miss it in the last place;
// a total within 1e-9 of 100 counts as 100.
bool totalsHundred(double h);

}  // namespace sorvel
