/*
 * Turns emission masses and MPCs into a hazard index, the index into a category with its base zone
 * size, and a wind rose into one distance per direction. The functions keep no state between
 * calls, so a caller chains them: rowsToSum settles how many rows count, hazardIndex sums them,
 * UpdateCategory gives the size that correctByWind then takes as lo. Input that cannot be used
 * comes back as an Error whose text is ready to show to the user.
 */
#include "sorvel/core/Module1.h"

#include <cmath>
#include <string>

#include "sorvel/core/box_reading.h"

namespace sorvel {

namespace {

constexpr double MeanFrequency = 12.5;  // 100 % over eight directions
constexpr double HundredTolerance = 1e-9;

std::string rowName(std::size_t row) { return "Вещество " + std::to_string(row); }

// Row names of the boxes count from 1.
int rowNumber(std::size_t index) { return static_cast<int>(index) + 1; }

}  // namespace

// The order of the tests matters: 500 passes the last three and ends as "IV" only because that
// test comes last. NaN passes none and leaves an empty name with size 0.
HazardCategory UpdateCategory(double kop) {
    HazardCategory category;
    if (kop >= 1'000'000) category = {"I", 1500};
    if (kop < 1'000'000) category = {"II", 300};
    if (kop <= 10'000) category = {"III", 100};
    if (kop <= 1'000) category = {"IV", 50};
    return category;
}

// Comparing the double with whole numbers makes 2.5, a negative count and NaN match no row and
// give 0.
int shownRows(double Nv) {
    for (int rows = 1; rows <= MaxSubstances; ++rows)
        if (Nv == rows) return rows;
    return 0;
}

// Anything above 6, such as 6.5, gets the first message; 0, 2.5, negatives and NaN fall through to
// the second.
Result<int> rowsToSum(double Nv) {
    if (Nv > MaxSubstances)
        return boxError(CountBoxName,
                        "веществ может быть не больше шести: на экране всего шесть строк "
                        "веществ. Введите n от 1 до 6 и нажмите «параметры веществ».");
    if (const int rows = shownRows(Nv); rows > 0) return rows;
    return boxError(CountBoxName,
                    "в расчёт входят только строки веществ на экране, а их нет — n должно быть "
                    "целым числом от 1 до 6. Введите n и нажмите «параметры веществ».");
}

bool leadsToZone(double kop) { return kop > 0; }

double exponentFor(double pdk) {
    if (pdk > 0.5) return 0.9;
    if (pdk < 0.5) return 1.3;
    return 1;
}

Result<double> hazardIndex(std::span<const Substance> substances) {
    double kop = 0;
    for (std::size_t i = 0; i < substances.size(); ++i) {
        // The MPC test is negated so that NaN is refused together with zero and negatives; it must
        // precede the division.
        const auto [pdk, mv] = substances[i];
        // A non-positive MPC or a negative mass gives no meaningful term, even where two
        // negatives would make a positive ratio.
        if (!(pdk > 0))
            return Error{mpcBoxName(rowNumber(i)) +
                         ": ПДК должна быть больше нуля, ведь на неё делится масса выброса. "
                         "Введите положительное число."};
        if (mv < 0)
            return Error{massBoxName(rowNumber(i)) +
                         ": масса выброса не может быть отрицательной. "
                         "Введите число не меньше нуля."};
        // For example, an MPC of 0.01 and a mass of 3 give 300 ^ 1.3, about 1660.
        kop += std::pow(mv / pdk, exponentFor(pdk));
        // Tested after each term so that the message can name the row that broke the sum. It also
        // stops a NaN mass, which the test for negatives lets through.
        if (!std::isfinite(kop))
            return Error{rowName(i + 1) +
                         ": показатель опасности получается слишком большим для расчёта. "
                         "Проверьте массу выброса и ПДК."};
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

bool totalsHundred(double h) { return std::fabs(h - 100) <= HundredTolerance; }

int oppositeDirection(int k) {
    // С, Ю, В, З, СЗ, СВ, ЮЗ, ЮВ: north and south, east and west, north-west and south-east,
    // north-east and south-west.
    static constexpr std::array<int, Directions + 1> Opposite = {0, 2, 1, 4, 3, 8, 7, 6, 5};
    return k >= 1 && k <= Directions ? Opposite[static_cast<std::size_t>(k)] : 0;
}

// With From, k = 1 reads pw[2]; with Towards it reads pw[1]. k has to be 1..8, since Towards uses
// it as the index directly.
double frequencyTowards(const DirectionValues& pw, int k, WindConvention convention) {
    const int source = convention == WindConvention::From ? oppositeDirection(k) : k;
    return pw[static_cast<std::size_t>(source)];
}

Result<WindCorrection> correctByWind(double lo, const DirectionValues& pw,
                                     WindConvention convention) {
    WindCorrection correction;
    // The total is only reported: a rose that does not add up to 100 is still corrected.
    correction.h = frequencyTotal(pw);
    // The whole rose is checked before any distance is formed, so a negative entry is named by its
    // own direction even when From would use it for the opposite one.
    for (int k = 1; k <= Directions; ++k)
        if (pw[static_cast<std::size_t>(k)] < 0)
            return Error{
                frequencyBoxName(k) +
                ": повторяемость не может быть отрицательной. Введите число не меньше нуля."};
    for (int k = 1; k <= Directions; ++k) {
        const auto at = static_cast<std::size_t>(k);
        // With lo = 300 and a frequency of 25 the distance is 300 × 2 × 2 = 1200.
        correction.lw[at] = lo * 2 * (frequencyTowards(pw, k, convention) / MeanFrequency);
        if (!std::isfinite(correction.lw[at]))
            return Error{"Повторяемость ветра, направление «" + std::string(directionName(k)) +
                         "»: число слишком велико для расчёта."};
    }
    return correction;
}

}  // namespace sorvel
