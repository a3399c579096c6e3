/*
 * Supplies the databases for the document tests and calculates every variant and location in them.
 * testDatabases builds its list once and keeps it for the whole run; calculatedCases walks that
 * list and returns results that point back into it. The generated database comes from a fixed
 * seed, so its numbers depend on the order of the random draws.
 */
#include "tests/documents/report_cases.h"

#include <random>

#include "sorvel2/assessment/assessment.h"
#include "sorvel2/data/database_file.h"
#include "tests/support/example_databases.h"

namespace sorvel2::testing {

DbArrays generatedDatabase(int variants, int locations) {
    // All draws share this one generator: adding, removing or moving a draw changes every number
    // after it.
    std::mt19937 random(2026);
    std::uniform_real_distribution<double> level(0.1, 30.0);
    std::uniform_int_distribution<int> hazardClass(1, 4);
    std::bernoulli_distribution present(2.0 / 3.0);
    DbArrays ar = sizedDatabase(MaxElements, variants, locations);
    for (int j = 0; j < MaxElements; ++j) {
        const auto at = static_cast<std::size_t>(j);
        ar.ChNum[at] = j + 1;
        for (int m = 0; m < MediaCount; ++m) {
            ar.KlOp[m][at] = hazardClass(random);
            // The limits run from 0.002 to 0.074 and repeat every 37 elements: j = 36 gives 0.074,
            // j = 37 gives 0.002 again. The concentrations are multiples of them, so they fall on
            // both sides of the limit.
            ar.PDK[m][at] = 0.002 * (1 + j % 37);
            for (int v = 0; v < variants; ++v) ar.Cij[m][v][at] = ar.PDK[m][at] * level(random);
        }
    }
    for (int k = 0; k < locations; ++k) {
        // The numbers differ by location: k = 0 gets 900, 50 times 0 and 4000, k = 2 gets 1502,
        // 100 and 3980.
        setLocation(ar, k,
                    {"Отвал № " + std::to_string(k + 1), 900.0 + 301 * k, 50.0 * k, 4000 - 10.0 * k,
                     2020, 2000 - k});
        for (int j = 0; j < MaxElements; ++j) ar.ChMR[k][j] = present(random) ? 1 : 0;
    }
    return ar;
}

const std::vector<NamedDatabase>& testDatabases() {
    // The list must not be rebuilt or changed, as each CalculatedCase holds a pointer to one of
    // its elements.
    static const std::vector<NamedDatabase> databases = [] {
        const CatalogueReading real = readCatalogue(SORVEL2_CATALOGUE_FILE);
        Result<DbArrays> example = readDatabase(SORVEL2_EXAMPLE_DB);
        std::vector<NamedDatabase> made;
        // An example that cannot be read is left out, and the other two databases still serve.
        if (example) made.push_back({"example", std::move(example).value(), real.items});
        made.push_back({"summary", summaryDatabase(), testCatalogue()});
        made.push_back({"generated", generatedDatabase(2, 3), real.items});
        return made;
    }();
    return databases;
}

std::vector<CalculatedCase> calculatedCases() {
    std::vector<CalculatedCase> cases;
    for (const NamedDatabase& database : testDatabases()) {
        // Calculate takes variants and locations counted from 1, and the case names show the same
        // numbers.
        for (int v = 1; v <= database.ar.NVar; ++v) {
            for (int k = 1; k <= database.ar.NMR; ++k) {
                Result<AssessmentResults> results =
                    Calculate(database.ar, v, k, database.catalogue);
                if (!results) continue;
                cases.push_back(
                    {database.name + " v" + std::to_string(v) + " l" + std::to_string(k), &database,
                     v, k, std::move(results).value()});
            }
        }
    }
    return cases;
}

}  // namespace sorvel2::testing
