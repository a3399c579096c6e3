/*
 * Builds the benchmarks' input from formulas and a fixed seed, so that repeated runs measure the
 * same data. databaseWithLevels sizes the arrays and fills the elements; spreadLocations then
 * fills the locations of a database already sized.
 */
#include "bench/support/generated_database.h"

#include <random>
#include <string>

namespace sorvel2::bench {

Catalogue generatedCatalogue() {
    Catalogue catalogue;
    for (int k = 1; k <= CatalogueSize; ++k) {
        catalogue.push_back({k, k % 3 == 0 ? "X" : "Xy", "Элемент " + std::to_string(k), 1.0});
    }
    return catalogue;
}

DbArrays databaseWithLevels(int elements, int variants, int locations) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> level(0.5, 20.0);
    DbArrays ar;
    ar.NCh = elements;
    ar.NVar = variants;
    ar.NMR = locations;
    // The three counts must be set first, since the arrays are sized from them.
    SetLengthAr(ar);
    for (int j = 0; j < elements; ++j) {
        ar.ChNum[j] = j + 1;
        for (int m = 0; m < MediaCount; ++m) {
            ar.KlOp[m][j] = 1 + (j + m) % 4;
            // Cycles through 50 values: 0.001 for j = 0, 0.050 for j = 49, then 0.001 again for j
            // = 50.
            ar.PDK[m][j] = 0.001 * (1 + j % 50);
            for (int v = 0; v < variants; ++v) ar.Cij[m][v][j] = ar.PDK[m][j] * level(random);
        }
    }
    return ar;
}

void spreadLocations(DbArrays& ar) {
    for (int k = 0; k < ar.NMR; ++k) {
        ar.MObr[k] = 1000 + 37 * k;
        ar.MIsp[k] = 100 + 11 * (k % 13);
        // Falls by 40 per location, from 5000 at k = 0 to 1080 at k = 98, and would reach zero at
        // k = 125.
        ar.MNak[k] = 5000 - 40 * k;
        ar.TK[k] = 2020;
        ar.TN[k] = 2000 - k % 7;
        ar.MestoR[k] = "Полигон " + std::to_string(k + 1);
    }
}

}  // namespace sorvel2::bench
