#pragma once

#include <string>
#include <vector>

namespace sorvel2::testing {

struct ProgramRun {
    int status = -1;  // exit status, or -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// Runs `program` with `args` and no shell between, capturing its standard output and error.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args);

}  // namespace sorvel2::testing
