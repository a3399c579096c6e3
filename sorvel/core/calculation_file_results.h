#pragma once

#include "sorvel/core/calculation.h"
#include "sorvel/core/json_fields.h"

// The "results" block of the calculation file: the calculations the windows last ran, with the
// time of each and the values it read. A result that its own recorded values do not give is a
// fault of the file; results of the first files, which recorded no values, are kept only where
// the file's boxes give them.
namespace sorvel::calculation_results {

// Empty when nothing ran; `withConvention`: the zone says what its frequencies meant.
json_fields::Json toJson(const SorvelCalculation& calculation, bool withConvention);

// Reads the block into `calculation`, whose boxes are read already; throws ContentFault.
// Without `withConvention` (version 1) the zone's frequencies mean "куда дует ветер".
void read(const json_fields::Json& root, SorvelCalculation& calculation, bool withConvention);

}  // namespace sorvel::calculation_results
