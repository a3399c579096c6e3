// The window programs' command line speaks Russian only, and follows the tools' exit codes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sorvel_version.h"
#include "tests/support/program_run.h"

namespace sorvel2 {
namespace {

using namespace testing;

// The words Qt's own help and errors are written in.
const char* const QtWords[] = {"Usage",    "Options",        "Arguments",
                               "Displays", "Unknown option", "help-all"};

// Runs both window programs as separate processes and tells three outcomes apart by exit status: 0
// for help and version, 1 when the output cannot be written, 2 for a command line not understood.
TEST(WindowProgramsCommandLine, HelpVersionAndMistakesInRussian) {
    for (const std::string& program : {std::string(SORVEL2_PROGRAM), std::string(SORVEL_PROGRAM)}) {
        // The program's name without its folder, and on Windows without its ".exe".
        const std::string name = std::filesystem::path(program).stem().string();
        SCOPED_TRACE(name);
        const ProgramRun help = runProgram(program, {"--help"});
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.err, "");
        // With start position 0, rfind can match nowhere but at the very beginning, so a result of
        // 0 means the text starts this way.
        EXPECT_EQ(help.out.rfind("Использование: " + name + " [ПАРАМЕТРЫ]", 0), 0u) << help.out;
        EXPECT_NE(
            help.out.find("\nПараметры:\n  -h, --help          Показать эту справку и выйти\n"),
            std::string::npos)
            << help.out;
        for (const char* word : QtWords) EXPECT_EQ(help.out.find(word), std::string::npos) << word;

        for (const char* flag : {"-V", "--version", "-v"}) {
            const ProgramRun version = runProgram(program, {flag});
            EXPECT_EQ(version.status, 0) << flag;
            // Adjacent literals are joined before + is applied, so name is followed by one string
            // made of a space, the version and a newline.
            EXPECT_EQ(version.out.rfind(name + " " SORVEL_VERSION "\n", 0), 0u) << version.out;
            EXPECT_NE(version.out.find("GPLv3+"), std::string::npos) << version.out;
            EXPECT_NE(version.out.find("https://sorvel.org/"), std::string::npos) << version.out;
        }
        for (const char* flag : {"--help", "--version"}) {
            // Writes to /dev/full fail with ENOSPC, which stands in for a full disk; the failure
            // must reach the exit status and not be lost with the output.
            const ProgramRun full = runProgram(program, {flag}, {"", "/dev/full"});
            EXPECT_EQ(full.status, 1) << flag;
            EXPECT_EQ(full.err, name +
                                    ": Не удалось вывести результат в стандартный вывод: нет места "
                                    "на диске.\n");
        }
        // -platform offscreen is Qt's own option and lets the program start without a display; the
        // error has to name --xyz.
        const ProgramRun unknown = runProgram(program, {"--xyz", "-platform", "offscreen"});
        EXPECT_EQ(unknown.status, 2);
        EXPECT_NE(unknown.err.find(name + ": Неизвестный параметр «--xyz». Справка: " + name +
                                   " --help\n"),
                  std::string::npos)
            << unknown.err;
        for (const char* word : QtWords)
            EXPECT_EQ(unknown.err.find(word), std::string::npos) << word;
    }
}

}  // namespace
}  // namespace sorvel2
