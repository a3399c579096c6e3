// Writes of sorvel2-cli that do not end as planned: interrupted by a signal in the middle of a
// long document, or stopped by a full disk. Either way nothing is left beside the output, and a
// full disk is named as such, once.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "sorvel2/data/database_file.h"
#include "tests/cli/cli_run.h"

namespace sorvel2 {
namespace {

using testing::runCli;
using testing::TempFolder;

// Enough cases for a PDF of thousands of pages: seconds of writing.
std::string writeLargeDatabase(const TempFolder& folder) {
    DbArrays ar;
    ar.NCh = 3;
    ar.NVar = 3000;
    ar.NMR = 99;
    SetLengthAr(ar);
    for (int j = 0; j < ar.NCh; ++j) {
        ar.ChNum[j] = j + 1;
        for (int m = 0; m < MediaCount; ++m) {
            ar.KlOp[m][j] = 2;
            ar.PDK[m][j] = 1.0;
            for (int v = 0; v < ar.NVar; ++v) ar.Cij[m][v][j] = 0.5 + v % 7;
        }
    }
    for (int k = 0; k < ar.NMR; ++k) {
        ar.MObr[k] = 100 + k;
        ar.MNak[k] = 1000;
        ar.TK[k] = 2020;
        ar.TN[k] = 2000;
        ar.MestoR[k] = "Место " + std::to_string(k + 1);
        for (int j = 0; j < ar.NCh; ++j) ar.ChMR[k][j] = 1;
    }
    const std::string path = folder.file("large.dat");
    EXPECT_TRUE(writeDatabase(ar, path).ok());
    return path;
}

pid_t start(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // As from a terminal, whatever the test runner ignores.
        for (const int s : {SIGINT, SIGTERM, SIGHUP}) ::signal(s, SIG_DFL);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return child;
}

// Whether the folder holds a hidden temporary file, waiting up to 30 s for one to appear.
bool temporaryFileAppears(const TempFolder& folder) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < until) {
        for (const std::string& name : folder.listing()) {
            if (name.rfind(".out.pdf.", 0) == 0) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST(CliInterruptions, EachSignalDuringALongWriteRemovesTheTemporaryFile) {
    TempFolder folder;
    const std::string database = writeLargeDatabase(folder);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(::strsignal(signal));
        const pid_t cli = start({SORVEL2_CLI, "summary", database, "--output",
                                 folder.file("out.pdf"), "--catalogue", SORVEL2_CATALOGUE_FILE});
        ASSERT_TRUE(temporaryFileAppears(folder)) << "the PDF was never begun";
        ::kill(cli, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(cli, &status, 0), cli);
        // Ended by the signal, as the shell expects of an interrupted command.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(folder.listing(), std::vector<std::string>{"large.dat"});
    }
}

// Runs `body` in a child with a small tmpfs of its own over `folder`; false where the system
// allows no private mounts.
bool onASmallDisk(const std::string& folder, const std::function<std::string()>& body,
                  std::string& failures) {
    int channel[2];
    if (::pipe(channel) != 0) return false;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=16k") != 0) {
            ::_exit(2);
        }
        const std::string found = body();
        if (!found.empty()) (void)!::write(channel[1], found.data(), found.size());
        ::_exit(0);
    }
    ::close(channel[1]);
    char buffer[4096];
    for (long n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) failures.append(buffer, n);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 2);
}

TEST(CliInterruptions, AFullDiskIsNamedOnceForEveryDocument) {
    TempFolder source;
    const std::string database = writeLargeDatabase(source);
    TempFolder disk;
    const std::string folder = disk.path().string();
    std::string failures;
    const bool mounted = onASmallDisk(
        folder,
        [&] {
            struct Case {
                const char* what;
                std::vector<std::string> args;
                std::string output;
            } cases[] = {
                {"summary PDF",
                 {"summary", database, "--output", folder + "/s.pdf"},
                 folder + "/s.pdf"},
                {"summary workbook",
                 {"summary", database, "--output", folder + "/s.xlsx"},
                 folder + "/s.xlsx"},
                {"report workbook",
                 {"report", SORVEL2_EXAMPLE_DB, "--variant", "1", "--location", "1", "--output",
                  folder + "/r.xlsx"},
                 folder + "/r.xlsx"},
                {"summary CSV",
                 {"summary", database, "--output", folder + "/s.csv"},
                 folder + "/s.csv"},
            };
            // Most of the disk is taken, so that even the small report does not fit.
            testing::writeBytes(folder + "/filler", std::string(12 * 1024, 'x'));
            std::string found;
            for (Case& c : cases) {
                c.args.insert(c.args.end(), {"--catalogue", SORVEL2_CATALOGUE_FILE});
                const testing::ProgramRun run = runCli(c.args);
                const std::string expected = "sorvel2-cli: Не удалось записать файл «" + c.output +
                                             "»: нет места на диске.\n";
                if (run.status != 1 || run.err != expected) {
                    found += std::string(c.what) + ": status " + std::to_string(run.status) + ", " +
                             run.err + "\n";
                }
                if (disk.listing() != std::vector<std::string>{"filler"}) {
                    found += std::string(c.what) + ": leftovers\n";
                }
            }
            return found;
        },
        failures);
    if (!mounted) GTEST_SKIP() << "no private mounts here";
    EXPECT_EQ(failures, "");
}

}  // namespace
}  // namespace sorvel2
