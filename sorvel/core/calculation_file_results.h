#pragma once

#include "calculation.h"
#include "json_fields.h"

// The "results" block of the calculation file: the calculations the windows last ran, with the
// time of each and the values it read. A result that its own recorded values do not give is a
// fault of the file; results of the first files, which recorded no values, are kept only where
// the file's boxes give them.
namespace sorvel::calculation_results {

json_fields::Json toJson(const SorvelCalculation& calculation);  // empty when nothing ran

// Reads the block into `calculation`, whose boxes are read already; throws ContentFault.
void read(const json_fields::Json& root, SorvelCalculation& calculation);

}  // namespace sorvel::calculation_results
