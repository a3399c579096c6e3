// Saves that fail on a real POSIX file system: a full and a read-only disk (a small tmpfs in a
// private mount namespace), a folder without write permission, and the permissions a replaced
// file keeps.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "sorvel2/data/database_file.h"
#include "tests/hardening/hostile_text.h"
#include "tests/hardening/save_faults.h"
#include "tests/support/temp_folder.h"

using namespace sorvel2;
using common::createNewFile;
using common::Status;
using sorvel2::testing::contains;
using sorvel2::testing::readBytes;
using sorvel2::testing::sampleDatabase;
using sorvel2::testing::SaveFaults;
using sorvel2::testing::writeBytes;

TEST_F(SaveFaults, AReplacedDatabaseKeepsItsPermissions) {
    const std::string target = folder_.file("base.dat");
    writeBytes(target, "old");
    ::chmod(target.c_str(), 0640);
    ASSERT_TRUE(writeDatabase(sampleDatabase(1.0), target).ok());
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// The same faults from a real file system.

namespace {

constexpr int Unsupported = 77;

// Runs `body` in a child process, which may change what only it should see: its own mounts, its
// own user. The body returns what went wrong (empty when nothing did) or exits with Unsupported.
struct ChildOutcome {
    bool supported = true;
    std::string failures;
};

ChildOutcome inChild(const std::function<std::string()>& body) {
    int channel[2];
    if (::pipe(channel) != 0) return {false, "no pipe"};
    const pid_t pid = ::fork();
    if (pid < 0) return {false, "no fork"};
    if (pid == 0) {
        ::close(channel[0]);
        const std::string failures = body();
        if (!failures.empty()) (void)!::write(channel[1], failures.data(), failures.size());
        ::_exit(failures.empty() ? 0 : 1);
    }
    ::close(channel[1]);
    ChildOutcome outcome;
    char buffer[4096];
    for (long n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        outcome.failures.append(buffer, n);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == Unsupported) return {false, outcome.failures};
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) outcome.failures += "\nthe child crashed";
    return outcome;
}

// A private mount namespace with a small tmpfs over `folder`; exits Unsupported where the system
// does not allow it (no CAP_SYS_ADMIN), so that nothing outside this process ever sees it.
void mountSmallDisk(const std::string& folder) {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=32k") != 0) {
        ::_exit(Unsupported);
    }
}

std::string expectFailure(const Status& status, const char* what, const std::string& reason) {
    if (status.ok()) return std::string(what) + ": succeeded\n";
    if (!contains(status.error().message, reason)) {
        return std::string(what) + ": " + status.error().message + "\n";
    }
    return {};
}

}  // namespace

TEST_F(SaveFaults, ARealFullDiskAndARealReadOnlyDisk) {
    const std::string folder = folder_.path().string();
    const ChildOutcome outcome = inChild([&] {
        mountSmallDisk(folder);
        std::string failures;
        const std::string target = folder + "/base.dat";
        const DbArrays small = sampleDatabase(1.0);
        if (!writeDatabase(small, target).ok()) return std::string("the first save failed");
        const std::string previous = readBytes(target);
        DbArrays big = sampleDatabase(2.0);
        big.NVar = 60;  // about 31 kB, more than the disk has left
        SetLengthAr(big);
        big.ChNum = small.ChNum;

        failures += expectFailure(writeDatabase(big, target), "database, disk full", "нет места");
        failures += expectFailure(createNewFile(folder + "/report.txt", std::string(40000, 'r')),
                                  "report, disk full", "нет места");
        if (readBytes(target) != previous) failures += "disk full: the database changed\n";
        if (folder_.listing() != std::vector<std::string>{"base.dat"})
            failures += "disk full: leftovers\n";

        // A file with another name is written in place: the room is taken before a byte of
        // it changes, so a full disk leaves both names as they were.
        if (::link(target.c_str(), (folder + "/other.dat").c_str()) != 0)
            return failures + "cannot make a hard link\n";
        // About 18 kB: its temporary file fits beside the old one, but not a second copy.
        DbArrays medium = big;
        medium.NVar = 34;
        SetLengthAr(medium);
        medium.ChNum = small.ChNum;
        failures += expectFailure(writeDatabase(medium, target), "hard link, disk full",
                                  "(запись на место): нет места");
        if (readBytes(target) != previous || readBytes(folder + "/other.dat") != previous)
            failures += "disk full: a hard-linked database changed\n";
        if (folder_.listing() != std::vector<std::string>{"base.dat", "other.dat"})
            failures += "disk full, hard link: leftovers\n";
        ::unlink((folder + "/other.dat").c_str());

        if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
            return failures + "cannot remount read-only\n";
        }
        failures +=
            expectFailure(writeDatabase(small, target), "database, read-only", "только для чтения");
        failures += expectFailure(createNewFile(folder + "/report.txt", "report"),
                                  "report, read-only", "только для чтения");
        if (readBytes(target) != previous) failures += "read-only: the database changed\n";
        return failures;
    });
    if (!outcome.supported) GTEST_SKIP() << "no private mounts here; the injected faults cover it";
    EXPECT_EQ(outcome.failures, "");
    EXPECT_TRUE(folder_.listing().empty()) << "the small disk was this child's alone";
}

TEST_F(SaveFaults, ARealFolderWithoutWritePermission) {
    const std::string target = folder_.file("base.dat");
    ASSERT_TRUE(writeDatabase(sampleDatabase(1.0), target).ok());
    const std::string previous = readBytes(target);
    ::chmod(folder_.path().c_str(), 0555);
    // Permission bits do not stop root, so the save runs as an ordinary user.
    const ChildOutcome outcome = inChild([&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(Unsupported);
        }
        return expectFailure(writeDatabase(sampleDatabase(2.0), target), "database",
                             "нет доступа") +
               expectFailure(createNewFile(folder_.file("report.txt"), "report"), "report",
                             "нет доступа");
    });
    ::chmod(folder_.path().c_str(), 0755);
    if (!outcome.supported) GTEST_SKIP() << "cannot drop root here; the injected faults cover it";
    EXPECT_EQ(outcome.failures, "");
    EXPECT_EQ(readBytes(target), previous);
    EXPECT_EQ(folder_.listing(), std::vector<std::string>{"base.dat"});
}
