/*
 * Holds one small database twice, as the text of its file and as filled arrays, so that reading
 * and writing can be checked against a known pair. Both describe the same values and have to be
 * changed together.
 */
#pragma once

#include <string>

#include "db_arrays.h"

namespace sorvel2::fixtures {

// Its file, as UTF-8 text: 294 bytes once encoded in Windows-1251.
inline const std::string WorkedExampleFileText =
    "  2    1  1"
    "   26   29"
    "      0.500000     12.750000      0.004000"
    "      0.020000      3.500000      0.001000"
    "  3  3  3      0.300000     25.000000      0.040000"
    "  2  3  2      1.000000      3.000000      0.002000"
    "   1   0"
    "   1250.500000    300.000000  15000.000000  2000  1990                Полигон 1";

// The two-element database whose file is the 294-byte worked example.
inline DbArrays workedExample() {
    DbArrays ar;
    ar.NCh = 2;
    ar.NVar = 1;
    ar.NMR = 1;
    // Sizes the arrays from the counts set above, so it has to come before the rows are filled.
    SetLengthAr(ar);
    ar.ChNum = {26, 29};
    // The first index is the medium, the second the variant: medium 0 has 0.5 for element 26 and
    // 0.02 for element 29.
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
    ar.MObr[0] = 1250.5;
    ar.MIsp[0] = 300;
    ar.MNak[0] = 15000;
    ar.TK[0] = 2000;
    ar.TN[0] = 1990;
    ar.MestoR[0] = "Полигон 1";
    return ar;
}

}  // namespace sorvel2::fixtures
