// Saving a database (writeDatabase) and a report (createNewFile, under the report writer) with
// every step of the save failing in turn: the previous file must stay byte for byte, no
// temporary file may be left, and the message must say which file and what went wrong. The
// system calls are those of the platform the tests run on (POSIX or Windows).
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "sorvel2/assessment/report_file.h"
#include "sorvel2/data/cp1251.h"
#include "sorvel2/data/database_file.h"
#include "tests/hardening/hostile_text.h"
#include "tests/hardening/save_faults.h"
#include "tests/support/temp_folder.h"

using namespace sorvel2;
using common::createNewFile;
using common::FileSystemCalls;
using common::fileSystemCalls;
using common::realFileSystemCalls;
using common::Status;
using sorvel2::testing::contains;
using sorvel2::testing::readBytes;
using sorvel2::testing::sampleDatabase;
using sorvel2::testing::sampleReport;
using sorvel2::testing::sampleReportLines;
using sorvel2::testing::SaveFaults;
using sorvel2::testing::TempFolder;
using sorvel2::testing::writeBytes;

namespace {

// A disk with `budget` bytes left: writes succeed, shortened, until it is full.
void diskFullAfter(FileSystemCalls& calls, long budget) {
    // The counter sits behind a shared pointer because the stored function keeps its captures
    // constant and may be copied; every copy then draws on the same remaining bytes.
    auto left = std::make_shared<long>(budget);
    calls.write = [left](int fd, const char* data, unsigned long size) -> long {
        // Checked before the real call, so a budget of 0 fails on the very first write with
        // nothing on the disk.
        if (*left <= 0) {
            errno = ENOSPC;
            return -1;
        }
        // The request is cut to what is left: with a budget of 4096 and a first request of 10000
        // bytes, 4096 really reach the file and the next call gets ENOSPC. It goes to the real
        // call directly, since calls.write is this very function and would call itself. The cast
        // cannot wrap, because the budget is positive here.
        const long n = realFileSystemCalls().write(
            fd, data, std::min<unsigned long>(size, static_cast<unsigned long>(*left)));
        // A real failure returns -1, and subtracting that would enlarge the budget.
        if (n > 0) *left -= n;
        return n;
    };
}

// The calls differ in their parameters, so the replacement takes any arguments and ignores them.
// Nothing reaches the system; the caller sees only -1 and the chosen errno.
template <class Call>
void failWith(Call& call, int error) {
    call = [error](auto...) {
        errno = error;
        return -1;
    };
}

// Which kind of save reaches the fault. Replacing the database ends in a rename and creating a
// report ends in a link, so a fault in one of these never fires in the other, and that save would
// succeed where the test expects an error.
enum class Uses { Both, Replace, Create };

struct Fault {
    const char* name;
    // Changes only the calls it names and leaves them changed, so the table must hold the real
    // calls before the next fault goes in.
    std::function<void(FileSystemCalls&)> inject;
    const char* reason;  // what the message must say
    Uses uses = Uses::Both;
};

// `fileSize` must be the exact length of the file about to be saved: for 5000 bytes the "one byte
// short" row gets a budget of 4999, so everything but the last byte is written before the failure.
// A size too large by one would let that save succeed.
std::vector<Fault> everyFault(long fileSize) {
    return {
        {"no write permission in the folder",
         [](FileSystemCalls& c) { failWith(c.makeTemporary, EACCES); }, "нет доступа"},
        {"read-only disk", [](FileSystemCalls& c) { failWith(c.makeTemporary, EROFS); },
         "диск только для чтения"},
        {"no room even for an empty file",
         [](FileSystemCalls& c) { failWith(c.makeTemporary, ENOSPC); }, "нет места на диске"},
        {"disk full at the first byte", [](FileSystemCalls& c) { diskFullAfter(c, 0); },
         "нет места на диске"},
        {"disk full after 1 byte", [](FileSystemCalls& c) { diskFullAfter(c, 1); },
         "нет места на диске"},
        {"disk full after 4096 bytes", [](FileSystemCalls& c) { diskFullAfter(c, 4096); },
         "нет места на диске"},
        // Only the database is that long: its first pieces are written, then the disk is full.
        {"disk full after 300000 bytes", [](FileSystemCalls& c) { diskFullAfter(c, 300000); },
         "нет места на диске", Uses::Replace},
        {"disk full one byte short",
         [fileSize](FileSystemCalls& c) { diskFullAfter(c, fileSize - 1); }, "нет места на диске"},
        {"write makes no progress",
         [](FileSystemCalls& c) { c.write = [](int, const char*, unsigned long) { return 0L; }; },
         "нет места на диске"},
        {"write fails with an I/O error", [](FileSystemCalls& c) { failWith(c.write, EIO); },
         "ошибка ввода-вывода"},
        {"sync fails", [](FileSystemCalls& c) { failWith(c.sync, EIO); }, "сброс на диск"},
        {"close fails",
         [](FileSystemCalls& c) {
             // The descriptor is really closed before the error is reported, otherwise each run
             // would leak one, and Windows could refuse to delete the file while it is open. errno
             // is set afterwards so that the real close cannot overwrite it.
             c.close = [](int fd) {
                 realFileSystemCalls().close(fd);
                 errno = EIO;
                 return -1;
             };
         },
         "закрытие"},
        {"rename across file systems", [](FileSystemCalls& c) { failWith(c.rename, EXDEV); },
         "замена файла", Uses::Replace},
        {"rename refused", [](FileSystemCalls& c) { failWith(c.rename, EACCES); }, "нет доступа",
         Uses::Replace},
        {"link fails", [](FileSystemCalls& c) { failWith(c.link, EIO); }, "создание файла",
         Uses::Create},
        {"links not supported", [](FileSystemCalls& c) { failWith(c.link, EPERM); }, "нет доступа",
         Uses::Create},
    };
}

}  // namespace

TEST_F(SaveFaults, EveryFailingStepOfADatabaseSaveKeepsThePreviousFile) {
    const std::string target = folder_.file("base.dat");
    ASSERT_TRUE(writeDatabase(sampleDatabase(1.0), target).ok());
    const std::string previous = readBytes(target);
    const std::vector<std::string> before = folder_.listing();
    const DbArrays next = sampleDatabase(3.0, 1500);
    // Measured on the formatted bytes, since the budgets count what is written to the file.
    const long newSize = static_cast<long>(formatDatabase(next)->size());
    // If the file were no longer than 300000 bytes, the row with that budget would never run out
    // of room. Twice that length puts the failure before the middle.
    ASSERT_GT(newSize, 300000 + 300000) << "the disk must fill up in the middle of the file";

    for (const Fault& fault : everyFault(newSize)) {
        if (fault.uses == Uses::Create) continue;
        fault.inject(fileSystemCalls());
        const Status saved = writeDatabase(next, target);
        // Put back before any check or `continue`, so no fault carries over into the next row;
        // TearDown would do it only after the whole loop.
        fileSystemCalls() = realFileSystemCalls();

        EXPECT_FALSE(saved.ok()) << fault.name;
        // A save that succeeded has no error to read. The loop goes on, so one bad row does not
        // hide the others.
        if (saved.ok()) continue;
        const std::string& message = saved.error().message;
        EXPECT_TRUE(contains(message, target)) << fault.name << ": " << message;
        EXPECT_TRUE(contains(message, fault.reason)) << fault.name << ": " << message;
        // The message promises that the old content is unchanged, and the byte comparison below
        // holds it to that promise.
        EXPECT_TRUE(contains(message, "Прежнее содержимое файла не изменено"))
            << fault.name << ": " << message;
        EXPECT_EQ(readBytes(target), previous) << fault.name;
        EXPECT_EQ(folder_.listing(), before) << fault.name << " left a temporary file";
    }
    // And with the disk working again the save goes through.
    ASSERT_TRUE(writeDatabase(next, target).ok());
    EXPECT_EQ(readBytes(target), *formatDatabase(next));
    EXPECT_EQ(folder_.listing(), before);
}

TEST_F(SaveFaults, EveryFailingStepOfAReportSaveCreatesNothing) {
    // Another report beside the new one must not be touched either.
    const std::string neighbour = folder_.file("earlier report.txt");
    writeBytes(neighbour, "earlier report\r\n");
    const std::vector<std::string> before = folder_.listing();
    const std::vector<std::string> lines = sampleReportLines();
    const std::string report = *formatReportFile(lines);
    const std::string target = folder_.file("report.txt");
    // The report command's writer, and the creation of a new file underneath it.
    const std::pair<const char*, std::function<Status()>> savers[] = {
        {"writeReportFile", [&] { return writeReportFile(target, lines); }},
        {"createNewFile", [&] { return createNewFile(target, report); }},
    };

    // The target must not exist when a row starts, since both savers are to fail from the injected
    // fault and not from a name already taken.
    for (const auto& [saver, save] : savers) {
        // The 200 lines have more than 30 characters each, well over 4096 bytes in all, so that
        // budget still runs out inside the report.
        for (const Fault& fault : everyFault(static_cast<long>(report.size()))) {
            if (fault.uses == Uses::Replace) continue;
            fault.inject(fileSystemCalls());
            const Status saved = save();
            fileSystemCalls() = realFileSystemCalls();

            EXPECT_FALSE(saved.ok()) << saver << ", " << fault.name;
            if (saved.ok()) continue;
            const std::string& message = saved.error().message;
            EXPECT_TRUE(contains(message, target))
                << saver << ", " << fault.name << ": " << message;
            EXPECT_TRUE(contains(message, fault.reason))
                << saver << ", " << fault.name << ": " << message;
            EXPECT_FALSE(std::filesystem::exists(target)) << saver << ", " << fault.name;
            EXPECT_EQ(readBytes(neighbour), "earlier report\r\n") << saver << ", " << fault.name;
            EXPECT_EQ(folder_.listing(), before)
                << saver << ", " << fault.name << " left a temporary file";
        }
        ASSERT_TRUE(save().ok()) << saver;
        EXPECT_EQ(readBytes(target), report) << saver;
        // Frees the name for the next saver, whose rows expect no target and the same folder
        // listing as before.
        std::filesystem::remove(target);
    }
}

TEST_F(SaveFaults, AReportNameTakenWhileSavingIsNotOverwritten) {
    // Another program creates the file between the check and the link.
    const std::string target = folder_.file("report.txt");
    // The other file appears inside the link call itself, after any earlier look at the name, so
    // only the EEXIST from this step can reveal it. errno is set after writeBytes, which may
    // change it.
    fileSystemCalls().link = [target](const char*, const char*) {
        writeBytes(target, "written by someone else");
        errno = EEXIST;
        return -1;
    };
    const Status saved = createNewFile(target, sampleReport());
    fileSystemCalls() = realFileSystemCalls();
    ASSERT_FALSE(saved.ok());
    EXPECT_TRUE(contains(saved.error().message, "уже существует")) << saved.error().message;
    EXPECT_EQ(readBytes(target), "written by someone else");
    // The other program's file is the only one left, so the temporary file was removed on this
    // path too.
    EXPECT_EQ(folder_.listing(), std::vector<std::string>{"report.txt"});
}

TEST_F(SaveFaults, InterruptedAndShortWritesStillSaveTheWholeFile) {
    const std::string target = folder_.file("base.dat");
    // One count runs through both saves, so the second may start at any point of the cycle.
    auto calls = std::make_shared<int>(0);
    fileSystemCalls().write = [calls](int fd, const char* data, unsigned long size) -> long {
        // Calls 1, 4, 7 and so on are interrupted and the rest write at most 7 bytes. A 20-byte
        // buffer would go as interrupted, 7, 7, interrupted, 6. The saver has to repeat after
        // EINTR and move on by the returned count, or bytes would be lost or doubled.
        if (++*calls % 3 == 1) {
            errno = EINTR;
            return -1;
        }
        return realFileSystemCalls().write(fd, data, std::min<unsigned long>(size, 7));
    };
    const DbArrays ar = sampleDatabase(2.0);
    ASSERT_TRUE(writeDatabase(ar, target).ok());
    ASSERT_TRUE(createNewFile(folder_.file("report.txt"), sampleReport()).ok());
    fileSystemCalls() = realFileSystemCalls();
    EXPECT_EQ(readBytes(target), *formatDatabase(ar));
    EXPECT_EQ(readBytes(folder_.file("report.txt")), sampleReport());
    EXPECT_EQ(folder_.listing(), (std::vector<std::string>{"base.dat", "report.txt"}));
}

TEST_F(SaveFaults, UnusablePathsAreRefusedWithTheReason) {
    writeBytes(folder_.file("plain file"), "x");
    // The folder is not empty, so a save that removed or replaced it would be caught by the last
    // checks.
    std::filesystem::create_directories(folder_.path() / "folder" / "inside");
    const std::string longName = folder_.file(std::string(10000, 'a') + ".dat");
    // No call is swapped here: the errors come from the real file system. The two reasons are
    // separate because the database and report savers may word the same refusal differently, as
    // for a target that is a folder.
    struct Case {
        const char* what;
        std::string target;
        const char* databaseReason;
        const char* reportReason;
    } cases[] = {
        {"target is a folder", folder_.file("folder"), "это папка", "это папка, а не файл"},
        {"folder is a plain file", folder_.file("plain file") + "/base.dat", "папка не существует",
         "папка не существует"},
        {"folder missing", folder_.file("missing/base.dat"), "папка не существует",
         "папка не существует"},
        {"name of 10,000 characters", longName, "слишком длинное имя", "слишком длинное имя"},
    };
    // Taken after the setup, so it already includes the plain file and the folder.
    const std::vector<std::string> before = folder_.listing();
    for (const Case& c : cases) {
        const Status database = writeDatabase(sampleDatabase(1.0), c.target);
        EXPECT_FALSE(database.ok()) << c.what;
        if (database.ok()) continue;
        EXPECT_TRUE(contains(database.error().message, c.databaseReason))
            << c.what << ": " << database.error().message;
        const Status report = createNewFile(c.target, "report\r\n");
        EXPECT_FALSE(report.ok()) << c.what;
        if (report.ok()) continue;
        EXPECT_TRUE(contains(report.error().message, c.reportReason))
            << c.what << ": " << report.error().message;
        EXPECT_EQ(folder_.listing(), before) << c.what;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder_.path() / "folder" / "inside"));
    EXPECT_EQ(readBytes(folder_.file("plain file")), "x");
}
