#pragma once

#include "sorvel2/data/ch_item.h"
#include "sorvel2/data/db_arrays.h"

namespace sorvel2::bench {

// The 109 catalogue entries with made-up names and weights.
Catalogue generatedCatalogue();

// `elements` elements with hazard classes, ПДК and, per component and variant, levels from half
// to twenty times the ПДК (the same numbers on every call), and `locations` empty locations.
DbArrays databaseWithLevels(int elements, int variants, int locations);

// Named "Полигон k", with masses spread so that some cases fall below the limit and others
// above it; no element is marked present.
void spreadLocations(DbArrays& ar);

}  // namespace sorvel2::bench
