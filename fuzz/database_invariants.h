/*
 * Tests a database against its own counts: the counts come first, then the arrays sized by them,
 * then the values inside. The first broken rule aborts through check, so later lines may index by
 * the counts without asking again.
 */
#pragma once

#include <cmath>
#include <cstddef>

#include "fuzz/fuzz_checks.h"
#include "sorvel2/data/db_arrays.h"

namespace sorvel2::fuzz {

// What every database handed to the program must hold, however it was made: counts within the
// limits, arrays sized by them, finite numbers, and names in UTF-8.
inline void checkDatabaseShape(const DbArrays& ar) {
    check(ar.NCh >= 0 && ar.NCh <= MaxElements, "NCh within 0..109");
    check(ar.NMR >= 0 && ar.NMR <= MaxLocations, "NMR within 0..100");
    check(ar.NVar >= 0, "NVar not negative");
    // Converted only after the range check, since a negative count would turn into a huge unsigned
    // size.
    const auto nch = static_cast<std::size_t>(ar.NCh);
    check(ar.ChNum.size() == nch, "ChNum sized by NCh");
    for (int m = 0; m < MediaCount; ++m) {
        check(ar.Cij[m].size() == static_cast<std::size_t>(ar.NVar), "Cij sized by NVar");
        for (const auto& row : ar.Cij[m]) {
            check(row.size() == nch, "Cij row sized by NCh");
            for (double x : row) check(std::isfinite(x), "concentration finite");
        }
        check(ar.KlOp[m].size() == nch && ar.PDK[m].size() == nch, "KlOp, PDK sized by NCh");
        for (double x : ar.PDK[m]) check(std::isfinite(x), "PDK finite");
    }
    // These keep their full length whatever NMR is, and it is proved here before the loop below
    // indexes them.
    check(ar.MObr.size() == MaxLocations && ar.MIsp.size() == MaxLocations &&
              ar.MNak.size() == MaxLocations && ar.TK.size() == MaxLocations &&
              ar.TN.size() == MaxLocations && ar.MestoR.size() == MaxLocations,
          "location arrays have 100 slots");
    // Only the slots in use are examined: with NMR = 3, slots 0 to 2.
    for (int k = 0; k < ar.NMR; ++k) {
        check(std::isfinite(ar.MObr[k]) && std::isfinite(ar.MIsp[k]) && std::isfinite(ar.MNak[k]),
              "masses finite");
        check(isValidUtf8(ar.MestoR[k]), "name is UTF-8", ar.MestoR[k]);
    }
}

}  // namespace sorvel2::fuzz
