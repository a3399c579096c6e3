#include <gtest/gtest.h>

#include <cerrno>
#include <new>

#include "common/atomic_file.h"
#include "temp_folder.h"

using namespace common;

namespace {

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
    const Status again = createNewFile(target_, "third");
    ASSERT_FALSE(again.ok());
    EXPECT_NE(again.error().message.find("уже существует"), std::string::npos);
    EXPECT_EQ(contents(), "second");
    EXPECT_EQ(filesInFolder(), 1);
}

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
             c.write = [](int fd, const char* data, unsigned long size) -> long {
                 if (size > 10) size = 10;
                 static bool once = false;
                 once = !once;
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
        if (saved.ok()) continue;
        EXPECT_NE(saved.error().message.find(step.expected), std::string::npos)
            << step.name << ": " << saved.error().message;
        EXPECT_NE(saved.error().message.find("не изменено"), std::string::npos) << step.name;
        EXPECT_EQ(contents(), old) << step.name;
        EXPECT_EQ(filesInFolder(), 1) << step.name << " left a temporary file";
    }
}

TEST_F(AtomicFile, FailedCreateLeavesNothing) {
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
                                               sink.write("half of it");
                                               throw std::bad_alloc();
                                           }),
                 std::bad_alloc);
    EXPECT_EQ(contents(), "first piece, second piece");
    EXPECT_EQ(filesInFolder(), 1) << "no temporary file left";
}
