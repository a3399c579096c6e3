#pragma once

#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace sorvel2::testing {

// Runs the built sorvel2-cli with `args`, capturing its standard output and error.
inline ProgramRun runCli(const std::vector<std::string>& args) {
    return runProgram(SORVEL2_CLI, args);
}

}  // namespace sorvel2::testing
