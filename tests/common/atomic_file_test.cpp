/*
 * Checks that saving a file either puts the complete new contents under its name or reports an
 * error and keeps the old contents, with no temporary file left. A test makes one step fail by
 * putting a lambda into the shared table that fileSystemCalls() returns; TearDown puts the real
 * calls back, since the table outlives the test. Later tests run four ways of saving through one
 * signature, so links are checked alike for them. The last test drives the notes of temporary
 * files that tell an interruption what to remove.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <new>
#include <vector>

#include "common/atomic_file.h"
#include "common/interrupted_writes.h"
#include "tests/support/temp_folder.h"

using namespace common;

namespace {

// Gives a test its own folder and a target path in it that does not exist yet; counting the
// folder's entries is how a leftover temporary file shows.
class AtomicFile : public ::testing::Test {
  protected:
    void TearDown() override { fileSystemCalls() = realFileSystemCalls(); }
    std::string contents() const { return sorvel2::testing::readBytes(target_); }
    long filesInFolder() const { return static_cast<long>(folder_.entries()); }
    sorvel2::testing::TempFolder folder_;
    std::string target_ = folder_.file("report.txt");
};

}  // namespace

TEST_F(AtomicFile, ReplaceAndCreateNew) {
    ASSERT_TRUE(replaceFileContents(target_, "first").ok());
    ASSERT_TRUE(replaceFileContents(target_, "second").ok());
    EXPECT_EQ(contents(), "second");
    // The target exists by now, so creating it must fail and leave "second" in place, where
    // replacing would have gone through.
    const Status again = createNewFile(target_, "third");
    ASSERT_FALSE(again.ok());
    EXPECT_NE(again.error().message.find("уже существует"), std::string::npos);
    EXPECT_EQ(contents(), "second");
    EXPECT_EQ(filesInFolder(), 1);
}

// Breaks one step of the save at a time and requires the same outcome: an error that names the
// cause and says the file is unchanged, the old bytes, and a single entry in the folder.
TEST_F(AtomicFile, EveryFailingStepLeavesTheOldFileAndNoTemporary) {
    const std::string old = "previous contents, kept byte for byte";
    struct Step {
        const char* name;
        void (*breakIt)(FileSystemCalls&);
        const char* expected;
    } steps[] = {
        {"temporary file",
         [](FileSystemCalls& c) {
             c.makeTemporary = [](const char*) {
                 errno = EACCES;
                 return -1;
             };
         },
         "нет доступа"},
        {"disk full after 10 bytes",
         [](FileSystemCalls& c) {
             // Trace for the 1000 bytes saved below: the first call is cut to 10 and really writes
             // them, a short write; the second returns -1 with ENOSPC. So the failure comes when
             // part of the new contents is already written.
             c.write = [](int fd, const char* data, unsigned long size) -> long {
                 if (size > 10) size = 10;
                 // Flips on each call to alternate success and failure; after two calls it is
                 // false again, ready for another run.
                 static bool once = false;
                 once = !once;
                 // Goes to the real table because fileSystemCalls().write is this lambda now, and
                 // calling it would recurse.
                 if (once) return realFileSystemCalls().write(fd, data, size);
                 errno = ENOSPC;
                 return -1;
             };
         },
         "нет места на диске"},
        {"sync",
         [](FileSystemCalls& c) {
             c.sync = [](int) {
                 errno = EIO;
                 return -1;
             };
         },
         "сброс на диск"},
        {"rename",
         [](FileSystemCalls& c) {
             c.rename = [](const char*, const char*) {
                 // EXDEV is what rename gives for names on two different file systems; by this
                 // step the temporary file is written, and it still has to be removed.
                 errno = EXDEV;
                 return -1;
             };
         },
         "замена файла"},
    };
    for (const Step& step : steps) {
        fileSystemCalls() = realFileSystemCalls();
        EXPECT_TRUE(replaceFileContents(target_, old).ok()) << step.name;
        step.breakIt(fileSystemCalls());
        const Status saved = replaceFileContents(target_, std::string(1000, 'n'));
        fileSystemCalls() = realFileSystemCalls();
        EXPECT_FALSE(saved.ok()) << step.name;
        // A save that succeeded has no error to read, so the message checks are skipped for it.
        if (saved.ok()) continue;
        EXPECT_NE(saved.error().message.find(step.expected), std::string::npos)
            << step.name << ": " << saved.error().message;
        EXPECT_NE(saved.error().message.find("не изменено"), std::string::npos) << step.name;
        EXPECT_EQ(contents(), old) << step.name;
        EXPECT_EQ(filesInFolder(), 1) << step.name << " left a temporary file";
    }
}

TEST_F(AtomicFile, FailedCreateLeavesNothing) {
    // createNewFile depends on link, which, unlike rename, fails when the name is taken; here it
    // fails for another reason, and neither the new name nor a temporary file may remain.
    fileSystemCalls().link = [](const char*, const char*) {
        errno = EIO;
        return -1;
    };
    EXPECT_FALSE(createNewFile(target_, "text").ok());
    EXPECT_EQ(filesInFolder(), 0);
}

TEST_F(AtomicFile, StreamedPiecesMakeTheFileAndAProducerThatThrowsLeavesNothing) {
    ASSERT_TRUE(replaceFileContents(target_, "old").ok());
    ASSERT_TRUE(replaceFileContents(target_, [](ByteSink& sink) {
                    sink.write("first piece, ");
                    sink.write("");
                    sink.write("second piece");
                }).ok());
    EXPECT_EQ(contents(), "first piece, second piece");

    // The writer's exception passes through: there is no result to read.
    EXPECT_THROW((void)replaceFileContents(target_,
                                           [](ByteSink& sink) {
                                               // Bytes have been handed over before the throw, so
                                               // there is unfinished output to clear away while the
                                               // exception passes through.
                                               sink.write("half of it");
                                               throw std::bad_alloc();
                                           }),
                 std::bad_alloc);
    EXPECT_EQ(contents(), "first piece, second piece");
    EXPECT_EQ(filesInFolder(), 1) << "no temporary file left";
}

namespace {

namespace fs = std::filesystem;
using sorvel2::testing::readBytes;
using sorvel2::testing::writeBytes;

// Each way of replacing a file, as the programs use them.
struct Writer {
    const char* name;
    std::function<Status(const std::string& path, const std::string& bytes)> write;
};

std::vector<Writer> replacingWriters() {
    return {
        {"replaceFileContents",
         [](const std::string& p, const std::string& b) { return replaceFileContents(p, b); }},
        {"replaceFileContents, streamed",
         [](const std::string& p, const std::string& b) {
             return replaceFileContents(p, [&](ByteSink& sink) { sink.write(b); });
         }},
        {"replaceFileThrough",
         [](const std::string& p, const std::string& b) {
             // Here the callback gets a path and writes that file itself, reporting through a
             // Status, which suits code that can write to a named file but not to a sink.
             return replaceFileThrough(p, [&](const std::string& file) -> Status {
                 writeBytes(file, b);
                 return success();
             });
         }},
        {"replaceFile",
         [](const std::string& p, const std::string& b) -> Status {
             if (const auto fault = replaceFile(p, b)) return Error{fault->step};
             return success();
         }},
    };
}

// Sorted, because directory_iterator gives entries in no particular order and the tests compare
// whole lists.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// Saving through a symbolic link saves the file it leads to: the link stays a link, the
// temporary file is made beside the file, and nothing is left in either folder.
TEST_F(AtomicFile, SavingThroughSymbolicLinksWritesTheirFile) {
    const fs::path links = folder_.path() / "links";
    const fs::path data = folder_.path() / "data";
    fs::create_directories(links);
    fs::create_directories(data);
    struct Case {
        const char* what;
        std::function<void()> make;
        bool targetExisted;
    } cases[] = {
        {"an absolute link", [&] { fs::create_symlink(data / "base.dat", links / "base.dat"); },
         true},
        {"a relative link into another folder",
         [&] { fs::create_symlink("../data/base.dat", links / "base.dat"); }, true},
        {"a link to a link",
         [&] {
             // Two hops: links/base.dat leads to data/middle.dat, and that leads to base.dat
             // beside it. Both links must survive the save.
             fs::create_symlink("base.dat", data / "middle.dat");
             fs::create_symlink(data / "middle.dat", links / "base.dat");
         },
         true},
        {"a link to a file not yet there",
         [&] { fs::create_symlink(data / "base.dat", links / "base.dat"); }, false},
    };
    for (const Writer& writer : replacingWriters()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(writer.name) + ", " + c.what);
            // Four writers by four cases make sixteen runs, and each starts from two empty folders
            // so that nothing of the run before is seen.
            fs::remove_all(links);
            fs::remove_all(data);
            fs::create_directories(links);
            fs::create_directories(data);
            if (c.targetExisted) writeBytes((data / "base.dat").string(), "old");
            c.make();
            const std::vector<std::string> dataBefore = {"base.dat"};
            ASSERT_TRUE(writer.write((links / "base.dat").string(), "new").ok());
            EXPECT_TRUE(fs::is_symlink(links / "base.dat"));
            EXPECT_EQ(readBytes((data / "base.dat").string()), "new");
            EXPECT_EQ(namesIn(links), std::vector<std::string>{"base.dat"});
            std::vector<std::string> expected = {"base.dat"};
            // If the save had replaced middle.dat by an ordinary file, this would be false, the
            // name would be absent from expected, and the comparison below would fail.
            if (fs::is_symlink(data / "middle.dat")) expected.push_back("middle.dat");
            EXPECT_EQ(namesIn(data), expected);
        }
    }
}

// A file with other hard links keeps them: every name shows the new contents, and it is the
// same file, with its permissions, as before.
TEST_F(AtomicFile, SavingAFileWithHardLinksKeepsEveryName) {
    for (const Writer& writer : replacingWriters()) {
        SCOPED_TRACE(writer.name);
        fs::remove_all(folder_.path());
        fs::create_directories(folder_.path() / "other");
        const fs::path name = folder_.path() / "base.dat";
        const fs::path other = folder_.path() / "other" / "copy.dat";
        // Longer than "new", so a save that wrote in place without cutting the file would leave
        // the old tail and fail the comparison.
        writeBytes(name.string(), "old contents, longer than the new");
        fs::create_hard_link(name, other);
        fs::permissions(name, fs::perms::owner_read | fs::perms::owner_write);
        ASSERT_TRUE(writer.write(name.string(), "new").ok());
        EXPECT_EQ(readBytes(name.string()), "new");
        EXPECT_EQ(readBytes(other.string()), "new");
        // Two names for one file. Moving a new file over base.dat would drop its count to 1 and
        // leave copy.dat with the old bytes.
        EXPECT_EQ(fs::hard_link_count(name), 2u);
        EXPECT_EQ(fs::status(name).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        // Longer again: the file grows in place.
        ASSERT_TRUE(writer.write(other.string(), std::string(100000, 'x')).ok());
        EXPECT_EQ(readBytes(name.string()), std::string(100000, 'x'));
        EXPECT_EQ(namesIn(folder_.path()), (std::vector<std::string>{"base.dat", "other"}));
        EXPECT_EQ(namesIn(folder_.path() / "other"), std::vector<std::string>{"copy.dat"});
    }
}

TEST_F(AtomicFile, ALoopOfLinksIsRefusedAndANewFileNeverGoesThroughALink) {
    // a.dat leads to b.dat and back, so following the links has no end and the save must stop with
    // an error.
    fs::create_symlink("b.dat", folder_.path() / "a.dat");
    fs::create_symlink("a.dat", folder_.path() / "b.dat");
    const Status looped = replaceFileContents(folder_.file("a.dat"), "new");
    ASSERT_FALSE(looped.ok());
    EXPECT_NE(looped.error().message.find("чтение символической ссылки"), std::string::npos)
        << looped.error().message;
    EXPECT_EQ(namesIn(folder_.path()), (std::vector<std::string>{"a.dat", "b.dat"}));

    // A file that must be new is never written through a link, even one that leads nowhere.
    writeBytes(folder_.file("target.txt"), "keep");
    fs::create_symlink("target.txt", folder_.path() / "link.txt");
    fs::create_symlink("nowhere.txt", folder_.path() / "dangling.txt");
    for (const char* name : {"link.txt", "dangling.txt"}) {
        // Even for dangling.txt the answer is "already exists": the name is taken by the link
        // itself, whether or not its target is there.
        const Status created = createNewFile(folder_.file(name), "new");
        ASSERT_FALSE(created.ok()) << name;
        EXPECT_NE(created.error().message.find("уже существует"), std::string::npos) << name;
    }
    EXPECT_EQ(readBytes(folder_.file("target.txt")), "keep");
    EXPECT_FALSE(fs::exists(folder_.path() / "nowhere.txt"));
}

// What an interruption removes: the temporary files being written at that moment, and only
// those; a file whose writer has finished with it is not touched.
TEST_F(AtomicFile, AnInterruptionRemovesOnlyTheTemporaryFilesBeingWritten) {
    const std::string writing = folder_.file(".base.dat.AbC123");
    const std::string finished = folder_.file(".report.txt.XyZ789");
    writeBytes(writing, "half");
    writeBytes(finished, "whole");
    const int busy = noteTemporaryFile(writing);
    const int done = noteTemporaryFile(finished);
    ASSERT_GE(busy, 0);
    ASSERT_GE(done, 0);
    // Forgotten before the removal, so this file must survive; the other is still noted and must
    // go.
    forgetTemporaryFile(done);
    removeNotedTemporaryFiles();
    forgetTemporaryFile(busy);
    EXPECT_FALSE(fs::exists(writing));
    EXPECT_TRUE(fs::exists(finished));
    // A save in progress is noted: removed under it, as by a signal arriving now, its file
    // cannot take the target's place, and nothing is left.
    bool removedWhileWriting = false;
    const Status saved = replaceFileContents(target_, [&](ByteSink& sink) {
        removeNotedTemporaryFiles();
        // Looked at inside the callback, since afterwards the save's own cleanup could hide
        // whether the removal worked.
        removedWhileWriting = folder_.listing() == std::vector<std::string>{".report.txt.XyZ789"};
        // A removed file that is still open can be written on POSIX, so this call need not show
        // the loss; the save has to report it at the end.
        sink.write("lost");
    });
    EXPECT_FALSE(saved.ok());
    EXPECT_TRUE(removedWhileWriting);
    removeNotedTemporaryFiles();
    EXPECT_EQ(folder_.listing(), std::vector<std::string>{".report.txt.XyZ789"});
}
