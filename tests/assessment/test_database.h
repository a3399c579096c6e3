#pragma once

#include <string>

#include "ch_item.h"
#include "db_arrays.h"

namespace sorvel2::testing {

// A catalogue of 109 entries numbered in order; the entries the tests name carry their real
// symbols (S, Pb, Fe, H), the rest a two-letter placeholder.
inline Catalogue testCatalogue() {
    Catalogue catalogue;
    for (int k = 1; k <= CatalogueSize; ++k) {
        catalogue.push_back({k, "Xx", "Элемент " + std::to_string(k), 1.0 * k});
    }
    catalogue[0] = {1, "H", "Водород", 1.008};
    catalogue[15] = {16, "S", "Сера", 32.06};
    catalogue[25] = {26, "Fe", "Железо", 55.845};
    catalogue[81] = {82, "Pb", "Свинец", 207.2};
    return catalogue;
}

struct ElementData {
    std::int32_t chNum;
    std::array<std::int32_t, MediaCount> klOp;
    std::array<double, MediaCount> concentration;  // of variant 1
    std::array<double, MediaCount> pdk;
};

// A database of one variant and one location holding every given element.
inline DbArrays databaseOf(std::initializer_list<ElementData> elements, double mObr = 120,
                           double mIsp = 20, double mNak = 500, std::int32_t tk = 2000,
                           std::int32_t tn = 1990) {
    DbArrays ar;
    ar.NCh = static_cast<std::int32_t>(elements.size());
    ar.NVar = 1;
    ar.NMR = 1;
    SetLengthAr(ar);
    int j = 0;
    for (const ElementData& e : elements) {
        ar.ChNum[j] = e.chNum;
        for (int m = 0; m < MediaCount; ++m) {
            ar.KlOp[m][j] = e.klOp[m];
            ar.Cij[m][0][j] = e.concentration[m];
            ar.PDK[m][j] = e.pdk[m];
        }
        ar.ChMR[0][j] = 1;
        ++j;
    }
    ar.MObr[0] = mObr;
    ar.MIsp[0] = mIsp;
    ar.MNak[0] = mNak;
    ar.TK[0] = tk;
    ar.TN[0] = tn;
    ar.MestoR[0] = "Полигон 1";
    return ar;
}

// The two elements of the method's worked example: S (classes 1, 2, 3) and Pb (2, 1, 2).
inline DbArrays workedExample() {
    return databaseOf({{16, {1, 2, 3}, {0.02, 40, 0.5}, {0.01, 20, 1.0}},
                       {82, {2, 1, 2}, {0.5, 3, 0.1}, {0.1, 2, 0.05}}});
}

}  // namespace sorvel2::testing
