// Where the file dialogs open, decided from made-up folders: which exist, which may be written.
#include "common/dialog_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

using common::DialogFolders;

namespace {

// `Writable` is this set less "/usr/share/sorvel", a folder that exists but cannot be written. A
// path found in neither set stands for a folder that is gone.
const std::set<std::string> Folders = {"/home/u/Документы", "/home/u/work", "/usr/share/sorvel",
                                       "/home/u/reports"};
const std::set<std::string> Writable = {"/home/u/Документы", "/home/u/work", "/home/u/reports"};

// The made-up folders as an absolute path names them: on Windows with a drive.
std::string withoutDrive(const std::string& folder) {
    // `rfind` with position 0 matches only at the very start, so "C:/home/u/work" becomes
    // "/home/u/work" and a path without the drive passes unchanged.
    return folder.rfind("C:", 0) == 0 ? folder.substr(2) : folder;
}

// The writable test goes in before the existence test. Both lambdas have the same signature, so
// swapping them would still compile and only change the answers.
DialogFolders folders() {
    return DialogFolders(
        "/home/u/Документы",
        [](const std::string& f) { return Writable.count(withoutDrive(f)) > 0; },
        [](const std::string& f) { return Folders.count(withoutDrive(f)) > 0; });
}

}  // namespace

TEST(DialogFolders, FirstDialogOfAKindOpensBesideTheCurrentFileOnlyWhenItMayBeWritten) {
    // Only the first case has a current file in a writable folder; the others must all fall back
    // to the documents folder, each for a reason of its own.
    const struct {
        const char* name;
        std::string currentFile;
        std::string expected;
    } cases[] = {
        {"a database in the user's own folder", "/home/u/work/завод.dat", "/home/u/work"},
        {"the installed example, read-only", "/usr/share/sorvel/example.dat", "/home/u/Документы"},
        {"a file whose folder is gone", "/home/u/gone/a.dat", "/home/u/Документы"},
        {"no current file", "", "/home/u/Документы"},
        {"a bare file name", "a.dat", "/home/u/Документы"},
    };
    // `folders()` builds a new object for each case, so nothing remembered in one can decide the
    // next.
    for (const auto& c : cases) {
        EXPECT_EQ(folders().folderFor(common::ReportFiles, c.currentFile), c.expected) << c.name;
    }
}

TEST(DialogFolders, EachKindRemembersTheFolderLastChosenForIt) {
    DialogFolders f = folders();
    f.remember(common::ExportFiles, "/home/u/reports/отчет.pdf");
    EXPECT_EQ(f.folderFor(common::ExportFiles, "/home/u/work/a.dat"), "/home/u/reports");
    EXPECT_EQ(f.folderFor(common::ReportFiles, "/home/u/work/a.dat"), "/home/u/work")
        << "another kind keeps its own rule";
    f.remember(common::ExportFiles, "/home/u/work/b.odt");
    EXPECT_EQ(f.folderFor(common::ExportFiles, "/usr/share/sorvel/example.dat"), "/home/u/work");

    // Neither an empty path nor a bare file name has a folder part, so "/home/u/work" from the
    // call before them must survive both.
    f.remember(common::ExportFiles, "");
    f.remember(common::ExportFiles, "no-folder.pdf");
    EXPECT_EQ(f.folderFor(common::ExportFiles, ""), "/home/u/work")
        << "a path without a folder is not remembered";
}

TEST(DialogFolders, ARememberedFolderThatIsGoneGivesWayToTheUsualRule) {
    DialogFolders f = folders();
    // "/media/usb" is in neither set, so the answer has to come from the current file, and without
    // one from the documents folder.
    f.remember(common::DatabaseFiles, "/media/usb/base.dat");
    EXPECT_EQ(f.folderFor(common::DatabaseFiles, "/home/u/work/a.dat"), "/home/u/work");
    EXPECT_EQ(f.folderFor(common::DatabaseFiles, ""), "/home/u/Документы");
}

TEST(DialogFolders, RestoresWhatTheSettingsKeptAndSkipsWhatIsNoFolderPath) {
    // A path from the root is absolute on POSIX; Windows wants a drive too.
    const auto absolute = [](const std::string& path) {
        // Where "/home/u/work" does not count as absolute it becomes "C:/home/u/work", and
        // `withoutDrive` takes the drive off again when the sets are asked.
        return std::filesystem::path(path).is_absolute() ? path : "C:" + path;
    };
    DialogFolders saved = folders();
    saved.remember(common::DatabaseFiles, absolute("/home/u/work/a.dat"));
    saved.remember(common::ReportFiles, absolute("/home/u/reports/r.txt"));

    DialogFolders next = folders();
    std::map<std::string, std::string> kept = saved.remembered();
    // A relative path and an empty key join the good entries; the maps compare equal below only if
    // `restore` drops both.
    kept["export"] = "relative/folder";
    kept[""] = absolute("/home/u/work");
    next.restore(kept);
    EXPECT_EQ(next.remembered(), saved.remembered());
    EXPECT_EQ(next.folderFor(common::ReportFiles, ""), absolute("/home/u/reports"));
}
