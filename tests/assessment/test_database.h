/*
 * Builds small databases in memory for the tests. databaseOf sizes the arrays for one variant and
 * one location, copies each element's numbers into its own column and then fills in the location,
 * whose defaults suit tests that care just about elements.
 */
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "sorvel2/data/db_arrays.h"
#include "tests/support/example_databases.h"

namespace sorvel2::testing {

// One element's numbers; each array runs water, soil, air.
struct ElementData {
    std::int32_t chNum;
    std::array<std::int32_t, MediaCount> klOp;
    std::array<double, MediaCount> concentration;  // of variant 1
    std::array<double, MediaCount> pdk;
};

// A database of one variant and one location "Полигон 1" holding every given element.
inline DbArrays databaseOf(std::initializer_list<ElementData> elements, double mObr = 120,
                           double mIsp = 20, double mNak = 500, std::int32_t tk = 2000,
                           std::int32_t tn = 1990) {
    DbArrays ar = sizedDatabase(static_cast<int>(elements.size()), 1, 1);
    int j = 0;
    for (const ElementData& e : elements) {
        ar.ChNum[j] = e.chNum;
        for (int m = 0; m < MediaCount; ++m) {
            ar.KlOp[m][j] = e.klOp[m];
            ar.Cij[m][0][j] = e.concentration[m];
            ar.PDK[m][j] = e.pdk[m];
        }
        // Only 1 marks an element as present.
        ar.ChMR[0][j] = 1;
        ++j;
    }
    setLocation(ar, 0, {"Полигон 1", mObr, mIsp, mNak, tk, tn});
    return ar;
}

}  // namespace sorvel2::testing
