// Saves that fail on a real Windows file system: a target that another program holds open, a
// read-only target, and a Cyrillic folder and name that must arrive as they were typed.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "common/platform.h"
#include "sorvel2/data/database_file.h"
#include "tests/hardening/hostile_text.h"
#include "tests/hardening/save_faults.h"
#include "tests/support/temp_folder.h"

using namespace sorvel2;
using common::createNewFile;
using common::pathFromUtf8;
using common::replaceFileContents;
using common::Status;
using sorvel2::testing::contains;
using sorvel2::testing::readBytes;
using sorvel2::testing::SaveFaults;
using sorvel2::testing::writeBytes;

namespace {

// Another program's handle on `path` that shares nothing, as an editor that keeps its file open.
class HeldOpen {
  public:
    // OPEN_EXISTING opens a file but does not create one, so the test has to write the file first.
    // If the open fails, handle_ holds INVALID_HANDLE_VALUE and held() returns false.
    explicit HeldOpen(const std::string& path)
        : handle_(::CreateFileW(pathFromUtf8(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    // CreateFileW reports failure with INVALID_HANDLE_VALUE, not with a null handle, so that is
    // the value to compare with before closing.
    ~HeldOpen() {
        if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
    }
    // A copy would own the same handle, and the second destructor would close it again.
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;
    bool held() const { return handle_ != INVALID_HANDLE_VALUE; }

  private:
    HANDLE handle_;
};

}  // namespace

TEST_F(SaveFaults, AFileThatAnotherProgramHoldsOpenIsKeptAndTheMessageSaysSo) {
    const std::string target = folder_.file("base.dat");
    writeBytes(target, "old contents");
    // Stays alive to the end of the test, so the target is still locked during the save and the
    // checks. That is also why the old contents are not read back here: a second open would be
    // refused as well.
    const HeldOpen other(target);
    ASSERT_TRUE(other.held());
    const Status saved = replaceFileContents(target, "new contents");
    ASSERT_FALSE(saved.ok());
    EXPECT_TRUE(contains(saved.error().message, "файл занят другой программой"))
        << saved.error().message;
    EXPECT_TRUE(contains(saved.error().message, "не изменено")) << saved.error().message;
    // One exact listing proves two things: the target is still there, and the failed save cleaned
    // up after itself.
    EXPECT_EQ(folder_.listing(), std::vector<std::string>{"base.dat"}) << "a temporary file left";
}

TEST_F(SaveFaults, AReadOnlyFileIsKeptAndTheMessageSaysWhy) {
    const std::string target = folder_.file("base.dat");
    writeBytes(target, "old contents");
    ASSERT_TRUE(::SetFileAttributesW(pathFromUtf8(target).c_str(), FILE_ATTRIBUTE_READONLY));
    // The result is stored and the attribute cleared before the first assertion, because a failed
    // ASSERT leaves the test at once and the file would stay read-only.
    const Status saved = replaceFileContents(target, "new contents");
    ::SetFileAttributesW(pathFromUtf8(target).c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_FALSE(saved.ok());
    EXPECT_TRUE(contains(saved.error().message, "нет доступа")) << saved.error().message;
    EXPECT_EQ(readBytes(target), "old contents");
    EXPECT_EQ(folder_.listing(), std::vector<std::string>{"base.dat"}) << "a temporary file left";
}

TEST_F(SaveFaults, CyrillicFoldersAndNamesArriveAsTyped) {
    const std::string folder = folder_.file("Документы");
    ASSERT_TRUE(std::filesystem::create_directory(pathFromUtf8(folder)));
    const struct {
        std::string name;
        std::string bytes;
    } files[] = {
        {"Полигон №1.dat", "database"},
        {"отчёт «Ёлка».txt", "report"},
    };
    for (const auto& file : files) {
        // The path is joined as UTF-8 bytes. For the wide-character lookup below it goes through
        // pathFromUtf8.
        const std::string path = folder + "\\" + file.name;
        // The first save creates the file, the second replaces an existing one, and createNewFile
        // must then refuse the taken name. Reading file.bytes back shows that the refusal changed
        // nothing.
        ASSERT_TRUE(replaceFileContents(path, "first").ok()) << file.name;
        ASSERT_TRUE(replaceFileContents(path, file.bytes).ok()) << file.name;
        EXPECT_FALSE(createNewFile(path, "again").ok()) << file.name;
        // Looked up through the wide-character API, under the very name given.
        const DWORD attributes = ::GetFileAttributesW(pathFromUtf8(path).c_str());
        EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES) << file.name;
        EXPECT_EQ(readBytes(path), file.bytes) << file.name;
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(pathFromUtf8(folder))) {
        names.push_back(common::utf8FromPath(entry.path().filename()));
    }
    // The directory order is unspecified. Sorting compares UTF-8 bytes: "П" is D0 9F and "о" is D0
    // BE, so "Полигон" comes before "отчёт".
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Полигон №1.dat", "отчёт «Ёлка».txt"}));
}
