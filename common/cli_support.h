#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// What happens around a command-line tool's work: the command line read, and every failure
// reported on one line of stderr with the exit code scripts rely on.
namespace common {

// A failure to report on one line of stderr; the command has written nothing.
struct CommandFailure {
    std::string message;
};

// Makes `app` speak Russian: its --help, its --version and its errors. Called on the tool's
// App before any command or option is added, which take their groups and help from it; the tool
// then needs one of its commands.
void setUpCommandLine(CLI::App& app, std::string_view program, std::string_view version);

// "program: message" on stderr; returns the exit code of a failed command, 1.
int reportFailure(std::string_view program, const std::string& message);

// The exit code when the program must stop here: 0 after --help or --version, 2 for a command
// line it does not understand, told on one line of stderr that names the option or argument at
// fault and the help to read. Nothing when the command is to run.
std::optional<int> parseCommandLine(CLI::App& app, int argc, char** argv, std::string_view program);

// Runs the command; a CommandFailure, exhausted memory or another exception becomes its message
// on stderr and exit code 1, a UsageFailure (common/cli_output.h) its message and exit code 2.
int runCommand(std::string_view program, const std::function<int()>& command);

}  // namespace common
