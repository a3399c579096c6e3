/*
 * Sizes, copies and compares the databases held in DbArrays. The counts NCh, NVar and NMR drive it
 * all: they have to be set before SetLengthAr, which sizes the arrays from them, and they bound
 * the loops that copy and compare. Ar2ToAr and sameMeaningfulContent walk the same ranges, so
 * slots past the counts are neither copied nor compared.
 */
#include "sorvel2/data/db_arrays.h"

#include "sorvel2/data/cp1251.h"

namespace sorvel2 {

const char* mediumName(Medium m) {
    switch (m) {
        case Medium::Groundwater:
            return "Подземные воды";
        case Medium::Soil:
            return "Почва";
        case Medium::Air:
            return "Атмосферный воздух";
    }
    // Reached only by a value outside the three enumerators, such as a cast integer; it gets an
    // empty text, not a null pointer.
    return "";
}

void SetLengthAr(DbArrays& ar) {
    // A negative count would turn into a huge unsigned size here, so the counts must be 0 or more
    // on entry.
    const auto elements = static_cast<std::size_t>(ar.NCh);
    const auto variants = static_cast<std::size_t>(ar.NVar);
    ar.ChNum.assign(elements, 0);
    for (int m = 0; m < MediaCount; ++m) {
        // assign drops old values as well as resizing: NVar 3 and NCh 2 give each medium three
        // rows of two zeros, whatever was there before.
        ar.Cij[m].assign(variants, std::vector<double>(elements, 0.0));
        ar.KlOp[m].assign(elements, 0);
        ar.PDK[m].assign(elements, 0.0);
    }
    clearLocationSlots(ar);
}

void clearLocationSlots(DbArrays& ar) {
    ar.MObr.assign(MaxLocations, 0.0);
    ar.MIsp.assign(MaxLocations, 0.0);
    ar.MNak.assign(MaxLocations, 0.0);
    ar.TK.assign(MaxLocations, 0);
    ar.TN.assign(MaxLocations, 0);
    ar.MestoR.assign(MaxLocations, std::string());
}

void Ar2ToAr(const DbArrays& ar2, DbArrays& ar) {
    // The counts go first because SetLengthAr reads them. It also zeroes the arrays of ar, so ar2
    // must be a different object.
    ar.NVar = ar2.NVar;
    ar.NMR = ar2.NMR;
    ar.NCh = ar2.NCh;
    SetLengthAr(ar);
    for (int j = 0; j < ar.NCh; ++j) ar.ChNum[j] = ar2.ChNum[j];
    for (int m = 0; m < MediaCount; ++m) {
        for (int v = 0; v < ar.NVar; ++v) {
            for (int j = 0; j < ar.NCh; ++j) ar.Cij[m][v][j] = ar2.Cij[m][v][j];
        }
        for (int j = 0; j < ar.NCh; ++j) {
            ar.KlOp[m][j] = ar2.KlOp[m][j];
            ar.PDK[m][j] = ar2.PDK[m][j];
        }
    }
    for (int k = 0; k < ar.NMR; ++k) {
        for (int j = 0; j < ar.NCh; ++j) ar.ChMR[k][j] = ar2.ChMR[k][j];
    }
    copyLocations(ar2, ar, ar.NMR);
}

void copyLocations(const DbArrays& from, DbArrays& to, int count) {
    for (int k = 0; k < count; ++k) {
        to.MObr[k] = from.MObr[k];
        to.MIsp[k] = from.MIsp[k];
        to.MNak[k] = from.MNak[k];
        to.TK[k] = from.TK[k];
        to.TN[k] = from.TN[k];
        // A name over the limit is shortened, so the copy then compares as different from its
        // source.
        to.MestoR[k] = firstCharacters(from.MestoR[k], MaxStoredNameLength);
    }
}

bool sameMeaningfulContent(const DbArrays& a, const DbArrays& b) {
    // Equal counts let the bounds of a serve for b in every loop below.
    if (a.NCh != b.NCh || a.NVar != b.NVar || a.NMR != b.NMR) return false;
    for (int j = 0; j < a.NCh; ++j) {
        if (a.ChNum[j] != b.ChNum[j]) return false;
    }
    for (int m = 0; m < MediaCount; ++m) {
        for (int v = 0; v < a.NVar; ++v) {
            for (int j = 0; j < a.NCh; ++j) {
                // Exact comparison without tolerance; a NaN makes a database differ even from
                // itself.
                if (a.Cij[m][v][j] != b.Cij[m][v][j]) return false;
            }
        }
        for (int j = 0; j < a.NCh; ++j) {
            if (a.KlOp[m][j] != b.KlOp[m][j] || a.PDK[m][j] != b.PDK[m][j]) return false;
        }
    }
    for (int k = 0; k < a.NMR; ++k) {
        for (int j = 0; j < a.NCh; ++j) {
            if (a.ChMR[k][j] != b.ChMR[k][j]) return false;
        }
        if (a.MObr[k] != b.MObr[k] || a.MIsp[k] != b.MIsp[k] || a.MNak[k] != b.MNak[k] ||
            a.TK[k] != b.TK[k] || a.TN[k] != b.TN[k] || a.MestoR[k] != b.MestoR[k]) {
            return false;
        }
    }
    return true;
}

}  // namespace sorvel2
