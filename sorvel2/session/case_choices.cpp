/*
 * Gathers what the case dialog lists from a database and the element catalogue. caseChoicesOf
 * walks the locations and asks presentElementSymbols for the symbols of each, so names and symbols
 * stay paired by index.
 */
#include "sorvel2/session/case_choices.h"

#include <algorithm>

#include "common/platform.h"

namespace sorvel2 {

std::string presentElementSymbols(const DbArrays& ar, const Catalogue& catalogue, int location) {
    std::string symbols;
    if (location < 0 || location >= MaxLocations) return symbols;
    // The count is capped by the numbers held and by the model limit; a negative NCh skips the
    // loop.
    const int elements = std::min<int>({ar.NCh, static_cast<int>(ar.ChNum.size()), MaxElements});
    for (int i = 0; i < elements; ++i) {
        if (ar.ChMR[location][i] != 1) continue;
        // Every catalogue entry carrying the number counts, as the catalogue is not checked
        // for duplicates.
        for (const ChItem& item : catalogue) {
            if (item.Num == ar.ChNum[i]) symbols += item.Sym + ",";
        }
    }
    if (!symbols.empty()) symbols.pop_back();
    return symbols;
}

CaseChoices caseChoicesOf(const DbArrays& ar, const Catalogue& catalogue,
                          const std::string& dbFileName) {
    CaseChoices choices;
    choices.variants = ar.NVar;
    choices.locations = ar.NMR;
    // With NMR 5 and three names held, both lists get three entries while `locations` still says
    // 5.
    const int held = std::clamp<int>(ar.NMR, 0, static_cast<int>(ar.MestoR.size()));
    for (int k = 0; k < held; ++k) {
        choices.locationNames.push_back(ar.MestoR[k]);
        choices.elementSymbols.push_back(presentElementSymbols(ar, catalogue, k));
    }
    choices.databaseName = common::utf8FromPath(common::pathFromUtf8(dbFileName).filename());
    return choices;
}

}  // namespace sorvel2
