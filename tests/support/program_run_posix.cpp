/*
 * Runs a program with posix_spawn and passes its standard streams through files in a temporary
 * folder. The input is written in full before the start and the output is read after the exit, so
 * no pipe can fill up and leave parent and child waiting for each other.
 */
#include "tests/support/program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "tests/support/temp_folder.h"

extern char** environ;

namespace sorvel2::testing {

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args) {
    return runProgram(program, args, ProgramStreams{});
}

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                      const ProgramStreams& streams) {
    TempFolder capture("program_run");
    const std::string inPath = capture.file("stdin");
    writeBytes(inPath, streams.input);
    const std::string outPath =
        streams.outputFile.empty() ? capture.file("stdout") : streams.outputFile;
    const std::string errPath = capture.file("stderr");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    // A caller's outputFile is opened as it stands, neither created nor emptied; the capture file
    // is made here.
    posix_spawn_file_actions_addopen(
        &actions, 1, outPath.c_str(),
        streams.outputFile.empty() ? O_WRONLY | O_CREAT | O_TRUNC : O_WRONLY, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `all`, which must stay unchanged until the spawn has
    // copied them.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    ProgramRun result;
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int wstatus = 0;
        ::waitpid(pid, &wstatus, 0);
        // A program ended by a signal has no exit status to report.
        result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    if (streams.outputFile.empty()) result.out = readBytes(outPath);
    result.err = readBytes(errPath);
    return result;
}

}  // namespace sorvel2::testing
