#pragma once

#include <array>
#include <string>

#include "db_arrays.h"

namespace sorvel2::testing {

// Four variants × four locations of S (16) and Pb (82) that give every kind of summary row:
//  variant 1 the worked example's levels, variant 2 ten times as high, variant 3 so far below
//  the ПДК that the summed level for groundwater is negative (every location fails alike),
//  variant 4 exactly at the ПДК (reducing coefficients 1);
//  location 1 the worked example's masses (МОбщ 150), location 2 МОбщ 0 (verdict "equal"),
//  location 3 equal years (fails), location 4 a negative МОбщ (-10).
inline DbArrays summaryDatabase() {
    DbArrays ar;
    ar.NCh = 2;
    ar.NVar = 4;
    ar.NMR = 4;
    SetLengthAr(ar);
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
            ar.Cij[m][3][j] = pdk[m][j];
        }
    }
    const std::array<double, 4> mObr{120, 20, 50, 10};
    const std::array<double, 4> mIsp{20, 20, 10, 30};
    const std::array<double, 4> mNak{500, 0, 100, 100};
    const std::array<int, 4> tk{2000, 2001, 2005, 2010};
    const std::array<int, 4> tn{1990, 2000, 2005, 2000};
    const std::array<const char*, 4> names{"Полигон 1", "Карьер \"Север\", уч. 2", "Отвал 3",
                                           "Шламонакопитель 4"};
    for (int k = 0; k < 4; ++k) {
        ar.MObr[k] = mObr[k];
        ar.MIsp[k] = mIsp[k];
        ar.MNak[k] = mNak[k];
        ar.TK[k] = tk[k];
        ar.TN[k] = tn[k];
        ar.MestoR[k] = names[k];
        ar.ChMR[k][0] = 1;
        ar.ChMR[k][1] = k % 2;
    }
    return ar;
}

}  // namespace sorvel2::testing
