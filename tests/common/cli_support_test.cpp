/*
 * Checks two helpers of a command-line tool: one runs a command and turns whatever it throws into
 * a single stderr line with exit code 1, the other parses the arguments and answers whether to go
 * on or which code to stop with. Both tests walk a table of cases. For the length of each case
 * they swap the buffers of std::cout and std::cerr, which the whole process shares.
 */
#include "common/cli_support.h"

#include <gtest/gtest.h>

#include <iostream>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace common {
namespace {

// What a call wrote to stdout and stderr, taken from the streams while it runs.
class CapturedStreams {
  public:
    // The initialisers take the buffers of out_ and err_, so those two must stay declared before
    // oldOut_ and oldErr_: members are built in declaration order.
    CapturedStreams()
        : oldOut_(std::cout.rdbuf(out_.rdbuf())), oldErr_(std::cerr.rdbuf(err_.rdbuf())) {}
    // Puts the old buffers back while out_ and err_ still exist; otherwise the global streams
    // would keep pointers to destroyed buffers.
    ~CapturedStreams() {
        std::cout.rdbuf(oldOut_);
        std::cerr.rdbuf(oldErr_);
    }
    CapturedStreams(const CapturedStreams&) = delete;
    CapturedStreams& operator=(const CapturedStreams&) = delete;

    std::string out() const { return out_.str(); }
    std::string err() const { return err_.str(); }

  private:
    std::ostringstream out_;
    std::ostringstream err_;
    std::streambuf* oldOut_;
    std::streambuf* oldErr_;
};

struct CommandCase {
    const char* what;
    std::function<int()> command;
    int exitCode;
    std::string err;
};

TEST(CliSupport, EveryFailureOfTheCommandIsOneLineOnStderrAndExitCodeOne) {
    const CommandCase cases[] = {
        {"success", [] { return 0; }, 0, ""},
        {"its own exit code", [] { return 3; }, 3, ""},
        {"a failure it reports",
         []() -> int { throw CommandFailure{"Файл «a.json»: это не текст JSON."}; }, 1,
         "tool: Файл «a.json»: это не текст JSON.\n"},
        {"memory exhausted", []() -> int { throw std::bad_alloc(); }, 1,
         "tool: Недостаточно памяти.\n"},
        {"another exception", []() -> int { throw std::runtime_error("сбой"); }, 1, "tool: сбой\n"},
    };
    for (const auto& c : cases) {
        CapturedStreams streams;
        EXPECT_EQ(runCommand("tool", c.command), c.exitCode) << c.what;
        EXPECT_EQ(streams.err(), c.err) << c.what;
        EXPECT_EQ(streams.out(), "") << c.what;
    }
}

struct ParseCase {
    std::vector<std::string> arguments;
    // Empty when the program should go on to its command, otherwise the exit code.
    std::optional<int> stop;
    const char* out;  // a part of what is printed there
    const char* err;
};

TEST(CliSupport, HelpVersionAndBadCommandLinesStopWithTheirExitCodes) {
    const ParseCase cases[] = {
        {{"calc", "a.json"}, std::nullopt, "", ""},
        {{"--help"}, 0, "Usage", ""},
        {{"--version"}, 0, "tool 1.0", ""},
        {{"calc", "a.json", "--no-such-option"}, 2, "", "(--help lists the options)"},
        {{}, 2, "", "tool: "},
    };
    for (const auto& c : cases) {
        CLI::App app{"A tool."};
        app.name("tool");
        app.set_version_flag("--version", "tool 1.0");
        app.require_subcommand(1);
        std::string file;
        app.add_subcommand("calc", "Calculate.")->add_option("file", file)->required();
        std::vector<std::string> words = {"tool"};
        words.insert(words.end(), c.arguments.begin(), c.arguments.end());
        std::vector<char*> argv;
        // The pointers lead into the strings of words, so that list must be complete before the
        // first one is taken: a later insertion could move the strings.
        for (auto& word : words) argv.push_back(word.data());

        CapturedStreams streams;
        const auto stop = parseCommandLine(app, static_cast<int>(argv.size()), argv.data(), "tool");
        const std::string line = words.size() > 1 ? words[1] : "(nothing)";
        EXPECT_EQ(stop, c.stop) << line;
        // An empty expected part is found at position 0 of any output, so only non-empty parts
        // constrain what was printed.
        EXPECT_NE(streams.out().find(c.out), std::string::npos) << line << ": " << streams.out();
        EXPECT_NE(streams.err().find(c.err), std::string::npos) << line << ": " << streams.err();
        if (!c.stop) {
            EXPECT_EQ(file, "a.json");
        }
    }
}

}  // namespace
}  // namespace common
