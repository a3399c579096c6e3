#pragma once

#include <string>

namespace sorvel2::testing {

// The small database of the command-line tests' fixtures, and the bundled example.
inline const std::string SmallDb = SORVEL2_CLI_FIXTURES "/small.dat";
inline const std::string ExampleDb = SORVEL2_EXAMPLE_DB;

}  // namespace sorvel2::testing
