#pragma once

#include <string>

#include "sorvel2/data/ch_item.h"
#include "sorvel2/data/db_arrays.h"

namespace sorvel2::testing {

// A database with its arrays sized for these counts, every value zero and every name empty.
DbArrays sizedDatabase(int elements, int variants, int locations);

// What a placement location is, short of which elements it holds.
struct LocationData {
    std::string name;
    double mObr;  // waste formed, t/year
    double mIsp;  // waste used, t/year
    double mNak;  // waste accumulated, t
    int tk;       // year the accumulation ends
    int tn;       // year it began
};
// Makes location `k` (0-based) of `ar` what `location` says.
void setLocation(DbArrays& ar, int k, const LocationData& location);

// A catalogue of 109 entries, Num = position. H (1), S (16), Fe (26), Cu (29), Cd (48) and
// Pb (82) carry their real symbols and names; the rest have made-up two-letter symbols and the
// name "Элемент <number>". The atomic weight of each is twice its number.
Catalogue testCatalogue();

// The method's worked example: S (16, hazard classes 1, 2, 3) and Pb (82, classes 2, 1, 2), one
// variant, one location "Полигон 1" holding both, with МОбр 120, МИсп 20, МНак 500 over
// 1990..2000. Its report is workedExampleReport().
DbArrays workedExample();

// The database file's own example, Fe (26) and Cu (29) with Cu absent from its one location:
// the database behind FileFormatExampleText.
DbArrays fileFormatExample();
// The file of fileFormatExample() as UTF-8 text: 294 bytes once encoded in Windows-1251.
extern const std::string FileFormatExampleText;

// Three elements (Cd, Fe, Cu) under two variants; Fe at location 1 "Отвал", Cd and Cu at
// location 2 "Шламонакопитель".
DbArrays otherDatabase();

// Four variants × four locations of S (16) and Pb (82) that give every kind of summary row:
//  variant 1 the worked example's levels, variant 2 ten times as high, variant 3 so far below
//  the ПДК that the summed level for groundwater is negative (every location fails alike),
//  variant 4 exactly at the ПДК (reducing coefficients 1);
//  location 1 the worked example's masses (МОбщ 150), location 2 МОбщ 0 (verdict "equal"),
//  location 3 equal years (fails), location 4 a negative МОбщ (-10).
DbArrays summaryDatabase();

}  // namespace sorvel2::testing
