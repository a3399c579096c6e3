#pragma once

#include <string>

namespace sorvel2::testing {

// The two command-line tools as built.
inline const std::string Sorvel2Cli = SORVEL2_CLI;
inline const std::string SorvelCli = SORVEL_CLI;

}  // namespace sorvel2::testing
