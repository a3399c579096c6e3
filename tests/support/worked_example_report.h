#pragma once

#include <string>
#include <vector>

namespace sorvel2::testing {

// The caption of workedExample()'s report for variant 1 and location 1.
extern const std::string WorkedExampleCaption;

// The report of workedExample() for variant 1 and location 1, unwrapped, line for line as the
// user reads it: fixed text worked out from the method, not from the code under test.
std::vector<std::string> workedExampleReport();

}  // namespace sorvel2::testing
