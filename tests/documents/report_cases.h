#pragma once

#include <string>
#include <vector>

#include "sorvel2/data/assessment_results.h"
#include "sorvel2/data/ch_item.h"
#include "sorvel2/data/db_arrays.h"

// The databases the documents' tests run on: the bundled example with the real catalogue, the
// database that gives every kind of summary row, and a generated one with all 109 elements.
namespace sorvel2::testing {

struct NamedDatabase {
    std::string name;
    DbArrays ar;
    Catalogue catalogue;
};

// One variant × location of a database that can be calculated, with its results.
struct CalculatedCase {
    std::string name;  // "example v2 l3"
    const NamedDatabase* database;
    int variant;
    int location;
    AssessmentResults results;
};

const std::vector<NamedDatabase>& testDatabases();
// Every case of every test database that calculates; failing ones are left out.
std::vector<CalculatedCase> calculatedCases();

// 109 elements with hazard classes 1 to 4 (soil class 4 included), levels from a tenth to
// thirty times the ПДК, `variants` variants and `locations` locations, each holding about two
// thirds of the elements: always the same numbers.
DbArrays generatedDatabase(int variants, int locations);

}  // namespace sorvel2::testing
