#pragma once

#include <algorithm>

#include "sorvel2/data/db_arrays.h"

namespace wizard_test {

// The database `ar` without its element `removed` (0-based): what the wizard must give back
// after that element was removed on the first page. The presence flags of the elements after it
// move one column left in every location.
inline sorvel2::DbArrays withoutElement(sorvel2::DbArrays ar, int removed) {
    --ar.NCh;
    ar.ChNum.erase(ar.ChNum.begin() + removed);
    for (int m = 0; m < sorvel2::MediaCount; ++m) {
        for (auto& variant : ar.Cij[m]) variant.erase(variant.begin() + removed);
        ar.KlOp[m].erase(ar.KlOp[m].begin() + removed);
        ar.PDK[m].erase(ar.PDK[m].begin() + removed);
    }
    for (auto& location : ar.ChMR) {
        std::copy(location.begin() + removed + 1, location.end(), location.begin() + removed);
        location.back() = 0;
    }
    return ar;
}

}  // namespace wizard_test
