/*
 * Builds small databases in memory, and a catalogue of elements, as fixed input for tests. Each
 * database begins with sizedDatabase, which has to come before any value is written because it
 * gives the arrays their size. Levels are then indexed by medium, variant and element position,
 * limits and classes by medium and element position. Location data goes in through setLocation,
 * while the marks in ChMR are written separately. The functions return by value, so a test may
 * change its database without affecting another.
 */
#include "tests/support/example_databases.h"

#include <array>
#include <map>
#include <utility>

namespace sorvel2::testing {

// The counts must be set before SetLengthAr, which takes only ar and so has its sizes from them.
DbArrays sizedDatabase(int elements, int variants, int locations) {
    DbArrays ar;
    ar.NCh = elements;
    ar.NVar = variants;
    ar.NMR = locations;
    SetLengthAr(ar);
    return ar;
}

// k must be below the location count given to sizedDatabase. ChMR is left untouched, so callers
// mark the elements themselves.
void setLocation(DbArrays& ar, int k, const LocationData& location) {
    const auto at = static_cast<std::size_t>(k);
    ar.MestoR[at] = location.name;
    ar.MObr[at] = location.mObr;
    ar.MIsp[at] = location.mIsp;
    ar.MNak[at] = location.mNak;
    ar.TK[at] = location.tk;
    ar.TN[at] = location.tn;
}

Catalogue testCatalogue() {
    const std::map<int, std::pair<std::string, std::string>> known{
        {1, {"H", "Водород"}}, {16, {"S", "Сера"}},    {26, {"Fe", "Железо"}},
        {29, {"Cu", "Медь"}},  {48, {"Cd", "Кадмий"}}, {82, {"Pb", "Свинец"}},
    };
    Catalogue items;
    for (int num = 1; num <= CatalogueSize; ++num) {
        // The made-up symbol comes from num % 26: 3 gives "Qd", and so does 29 until its real
        // symbol replaces it. Symbols repeat every 26 numbers, so only the number identifies an
        // entry.
        ChItem item{num, "Q" + std::string(1, static_cast<char>('a' + num % 26)),
                    "Элемент " + std::to_string(num), num * 2.0};
        if (auto it = known.find(num); it != known.end()) {
            item.Sym = it->second.first;
            item.Name = it->second.second;
        }
        items.push_back(item);
    }
    return items;
}

DbArrays workedExample() {
    DbArrays ar = sizedDatabase(2, 1, 1);
    ar.ChNum = {16, 82};
    // These tables have one row per element, so the loop swaps the indexes: c[0][1] = 40 goes to
    // Cij[1][0][0].
    const double c[2][MediaCount] = {{0.02, 40, 0.5}, {0.5, 3, 0.1}};
    const double pdk[2][MediaCount] = {{0.01, 20, 1.0}, {0.1, 2, 0.05}};
    const int klOp[2][MediaCount] = {{1, 2, 3}, {2, 1, 2}};
    for (int j = 0; j < 2; ++j) {
        for (int m = 0; m < MediaCount; ++m) {
            ar.Cij[m][0][j] = c[j][m];
            ar.PDK[m][j] = pdk[j][m];
            ar.KlOp[m][j] = klOp[j][m];
        }
        ar.ChMR[0][j] = 1;
    }
    setLocation(ar, 0, {"Полигон 1", 120, 20, 500, 2000, 1990});
    return ar;
}

// The pieces join without line breaks: 11 + 10 + 42 + 42 + 51 + 51 + 8 + 79 = 294 characters. The
// padding is part of the text, so a changed value must keep its width.
const std::string FileFormatExampleText =
    "  2    1  1"
    "   26   29"
    "      0.500000     12.750000      0.004000"
    "      0.020000      3.500000      0.001000"
    "  3  3  3      0.300000     25.000000      0.040000"
    "  2  3  2      1.000000      3.000000      0.002000"
    "   1   0"
    "   1250.500000    300.000000  15000.000000  2000  1990                Полигон 1";

// The values repeat FileFormatExampleText by hand, so both must change together. The text lists
// levels by element, the arrays by medium: its 0.5, 12.75, 0.004 become the first entries of three
// rows.
DbArrays fileFormatExample() {
    DbArrays ar = sizedDatabase(2, 1, 1);
    ar.ChNum = {26, 29};
    ar.Cij[0][0] = {0.5, 0.02};
    ar.Cij[1][0] = {12.75, 3.5};
    ar.Cij[2][0] = {0.004, 0.001};
    ar.KlOp[0] = {3, 2};
    ar.KlOp[1] = {3, 3};
    ar.KlOp[2] = {3, 2};
    ar.PDK[0] = {0.3, 1.0};
    ar.PDK[1] = {25.0, 3.0};
    ar.PDK[2] = {0.04, 0.002};
    ar.ChMR[0][0] = 1;
    ar.ChMR[0][1] = 0;
    setLocation(ar, 0, {"Полигон 1", 1250.5, 300, 15000, 2000, 1990});
    return ar;
}

DbArrays otherDatabase() {
    DbArrays ar = sizedDatabase(3, 2, 2);
    ar.ChNum = {48, 26, 29};
    for (int m = 0; m < MediaCount; ++m) {
        for (int j = 0; j < 3; ++j) {
            ar.PDK[m][j] = 1.0 + j;
            ar.KlOp[m][j] = 1 + j;
            // For example, m = 2, v = 1, j = 2 gives 0.5 * 2 + 2 + 2 = 5.
            for (int v = 0; v < 2; ++v) ar.Cij[m][v][j] = 0.5 * (v + 1) + j + m;
        }
    }
    setLocation(ar, 0, {"Отвал", 100, 10, 1000, 2010, 2000});
    setLocation(ar, 1, {"Шламонакопитель", 200, 10, 1000, 2010, 2000});
    ar.ChMR[0] = {};
    // The second index is the position in ChNum, not the element's number: 1 means 26 here.
    ar.ChMR[0][1] = 1;
    ar.ChMR[1][0] = 1;
    ar.ChMR[1][2] = 1;
    return ar;
}

DbArrays summaryDatabase() {
    DbArrays ar = sizedDatabase(2, 4, 4);
    ar.ChNum = {16, 82};
    const std::array<std::array<int, 2>, 3> klOp{{{1, 2}, {2, 1}, {3, 2}}};
    const std::array<std::array<double, 2>, 3> pdk{{{0.01, 0.1}, {20, 2}, {1.0, 0.05}}};
    const std::array<std::array<double, 2>, 3> example{{{0.02, 0.5}, {40, 3}, {0.5, 0.1}}};
    const std::array<double, 4> factor{1.0, 10.0, 0.0, 1.0};
    for (int m = 0; m < MediaCount; ++m) {
        for (int j = 0; j < 2; ++j) {
            ar.KlOp[m][j] = klOp[m][j];
            ar.PDK[m][j] = pdk[m][j];
            ar.Cij[m][0][j] = example[m][j] * factor[0];
            ar.Cij[m][1][j] = example[m][j] * factor[1];
            ar.Cij[m][2][j] = pdk[m][j] / 10;
            // The limit itself is copied, not computed, so level and limit are exactly equal.
            ar.Cij[m][3][j] = pdk[m][j];
        }
    }
    // The years matter as differences: 120 - 20 + 500 / (2000 - 1990) = 150 for the first location
    // and 10 - 30 + 100 / 10 = -10 for the last, while the third has a difference of 0.
    const std::array<LocationData, 4> locations{{
        {"Полигон 1", 120, 20, 500, 2000, 1990},
        {"Карьер \"Север\", уч. 2", 20, 20, 0, 2001, 2000},
        {"Отвал 3", 50, 10, 100, 2005, 2005},
        {"Шламонакопитель 4", 10, 30, 100, 2010, 2000},
    }};
    for (int k = 0; k < 4; ++k) {
        setLocation(ar, k, locations[static_cast<std::size_t>(k)]);
        ar.ChMR[k][0] = 1;
        // 82 is marked only at the second and fourth locations, so the first holds 16 alone,
        // unlike workedExample.
        ar.ChMR[k][1] = k % 2;
    }
    return ar;
}

}  // namespace sorvel2::testing
