/*
 * Turns substance data into a hazard index, a category and distances by wind direction.
 * hazardIndex adds one term per substance and stops at the first row it cannot compute.
 * UpdateCategory grades such a sum, and correctByWind scales a base distance by each direction's
 * frequency. Nothing here keeps state between calls, and bad input comes back as a Checked failure
 * whose text names the row or direction.
 */
#include "Module1.h"

#include <cmath>
#include <string>

namespace sorvel {

namespace {

constexpr double MeanFrequency = 12.5;  // 100 % over eight directions
constexpr double HundredTolerance = 1e-9;

std::string rowName(std::size_t row) { return "Вещество " + std::to_string(row); }

}  // namespace

// Later tests overwrite earlier ones, so their order matters: 5'000 is first set to II and then to
// III, while exactly 1'000 ends as IV.
HazardCategory UpdateCategory(double kop) {
    HazardCategory category;
    if (kop >= 1'000'000) category = {"I", 1500};
    if (kop < 1'000'000) category = {"II", 300};
    if (kop <= 10'000) category = {"III", 100};
    if (kop <= 1'000) category = {"IV", 50};
    return category;
}

// Matches whole numbers only: 3 gives 3, but 2.5 and 7 give 0.
int shownRows(double Nv) {
    for (int rows = 1; rows <= MaxSubstances; ++rows)
        if (Nv == rows) return rows;
    return 0;
}

int summedRows(double Nv) {
    // The negated test also sends NaN to 0. Together with the upper limit below, it leaves only
    // small values for the cast, so 2.5 gives 2.
    if (!(Nv >= 1)) return 0;
    if (Nv >= MaxSubstances) return MaxSubstances;
    return static_cast<int>(std::floor(Nv));
}

double exponentFor(double pdk) {
    if (pdk > 0.5) return 0.9;
    if (pdk < 0.5) return 1.3;
    return 1;
}

Checked<double> hazardIndex(std::span<const Substance> substances) {
    double kop = 0;
    for (std::size_t i = 0; i < substances.size(); ++i) {
        const auto [pdk, mv] = substances[i];
        const auto row = rowName(i + 1);
        // Must come before the division.
        if (pdk == 0)
            return Checked<double>::failure(
                row +
                ", ПДК: значение равно нулю, а на ПДК делится масса выброса. "
                "Введите ПДК, отличную от нуля.");
        const double ratio = mv / pdk;
        // A negative base with exponent 0.9 or 1.3 would make std::pow return NaN.
        if (ratio < 0)
            return Checked<double>::failure(
                row +
                ": отношение массы выброса к ПДК отрицательно, и его нельзя возвести в "
                "степень. Проверьте знаки массы выброса и ПДК.");
        // Mass 2 with pdk 0.5 gives ratio 4 and exponent 1, so it adds 4.
        kop += std::pow(ratio, exponentFor(pdk));
        // Tested after each term so that the message names the row where the sum overflowed.
        if (!std::isfinite(kop))
            return Checked<double>::failure(
                row +
                ": показатель опасности получается слишком большим для расчёта. "
                "Проверьте массу выброса и ПДК.");
    }
    return kop;
}

std::string_view directionName(int k) {
    static constexpr std::array<std::string_view, Directions + 1> names = {
        "",          "Север",     "Юг", "Восток", "Запад", "Северо-запад", "Северо-восток",
        "Юго-запад", "Юго-восток"};
    return k >= 1 && k <= Directions ? names[static_cast<std::size_t>(k)] : std::string_view();
}

double frequencyTotal(const DirectionValues& pw) {
    double h = 0;
    for (int k = 1; k <= Directions; ++k) h += pw[static_cast<std::size_t>(k)];
    return h;
}

// The tolerance absorbs rounding from adding eight decimal fractions.
bool totalsHundred(double h) { return std::fabs(h - 100) <= HundredTolerance; }

Checked<WindCorrection> correctByWind(double lo, const DirectionValues& pw) {
    WindCorrection correction;
    correction.h = frequencyTotal(pw);
    for (int k = 1; k <= Directions; ++k) {
        const auto at = static_cast<std::size_t>(k);
        // With lo 300, a frequency of 12.5 gives 600 and 25 gives 1200.
        correction.lw[at] = lo * 2 * (pw[at] / MeanFrequency);
        if (!std::isfinite(correction.lw[at]))
            return Checked<WindCorrection>::failure("Повторяемость ветра, направление «" +
                                                    std::string(directionName(k)) +
                                                    "»: число слишком велико для расчёта.");
    }
    return correction;
}

}  // namespace sorvel
