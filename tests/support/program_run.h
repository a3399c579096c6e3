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

// Where a run's standard streams come from and go.
struct ProgramStreams {
    std::string input;       // the bytes on its standard input (empty: none)
    std::string outputFile;  // a file its standard output goes to ("/dev/full"); empty: captured
};
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                      const ProgramStreams& streams);

}  // namespace sorvel2::testing
