#pragma once

#include <string>
#include <vector>

#include "sorvel2/data/ch_item.h"
#include "sorvel2/data/db_arrays.h"

namespace sorvel2 {

// What the case dialog offers of a database: its variants, its locations with the symbols of the
// elements present at each, and the file name of the database.
struct CaseChoices {
    int variants = 0;                         // NVar
    int locations = 0;                        // NMR, as the file states it
    std::vector<std::string> locationNames;   // MestoR of the locations the database holds
    std::vector<std::string> elementSymbols;  // per location: "Pb,Cd"
    std::string databaseName;                 // the file name of DbFileName, without its folder
    bool operator==(const CaseChoices&) const = default;
};

// Symbols of the elements present at `location` (from 0), in the database's element order,
// joined by commas: "Pb,Cd". Each element is looked up by its catalogue number.
std::string presentElementSymbols(const DbArrays& ar, const Catalogue& catalogue, int location);

// The choices of `ar`, whose file is `dbFileName` (UTF-8 path).
CaseChoices caseChoicesOf(const DbArrays& ar, const Catalogue& catalogue,
                          const std::string& dbFileName);

}  // namespace sorvel2
