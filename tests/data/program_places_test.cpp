// Where the command-line tools find the element catalogue: beside themselves, else in the
// installed data folder, with every path looked at named when neither holds it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "sorvel2/data/program_places.h"
#include "tests/support/temp_folder.h"

namespace sorvel2 {
namespace {

namespace fs = std::filesystem;

// An installed tree in a folder of its own: <root>/usr/bin and <root>/usr/share/sorvel.
class InstalledTree : public ::testing::Test {
  protected:
    // The folders start out without a catalogue, so each test places the files it needs itself.
    // Every path lies under root_, which gives each test a tree apart from the others.
    void SetUp() override {
        fs::create_directories(bin());
        fs::create_directories(data());
    }

    fs::path bin() const { return root_.path() / "usr" / "bin"; }
    fs::path data() const { return root_.path() / "usr" / "share" / "sorvel"; }
    // One byte is enough, because these tests compare paths and never read a catalogue's content.
    static void touch(const fs::path& path) { testing::writeBytes(path.string(), "x"); }

    testing::TempFolder root_;
};

// Paths compare element by element, so a result that still held ".." or an empty last element
// would not equal the expected one. The second case ends in a slash and the fourth passes through
// "..": "/usr/local/bin/../bin" must give "/usr/local/share/sorvel".
TEST(InstalledDataFolder, IsShareSorvelBesideTheProgramsFolder) {
    const struct {
        fs::path program;
        fs::path data;
    } cases[] = {
        {"/usr/bin", "/usr/share/sorvel"},
        {"/opt/sorvel/bin/", "/opt/sorvel/share/sorvel"},
        {"/tmp/root/usr/bin", "/tmp/root/usr/share/sorvel"},
        {"/usr/local/bin/../bin", "/usr/local/share/sorvel"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(installedDataFolder(c.program), c.data) << c.program;
    }
}

TEST_F(InstalledTree, BesideTheProgramComesFirst) {
    touch(bin() / "ChItems.itm");
    touch(data() / "ChItems.itm");
    const FileSearch search = findCatalogueFor(bin());
    ASSERT_TRUE(search.found);
    EXPECT_EQ(*search.found, bin() / "ChItems.itm");
    // Both folders hold the file here, so one entry in `tried` shows that the search stops at the
    // first hit.
    EXPECT_EQ(search.tried.size(), 1u);
}

TEST_F(InstalledTree, TheInstalledDataFolderIsTheFallback) {
    touch(data() / "ChItems.itm");
    const FileSearch search = findCatalogueFor(bin());
    ASSERT_TRUE(search.found);
    EXPECT_EQ(*search.found, data() / "ChItems.itm");
}

TEST_F(InstalledTree, NothingFoundNamesEveryPathTried) {
    // A folder of that name is not a catalogue.
    fs::create_directory(bin() / "ChItems.itm");
    const FileSearch search = findCatalogueFor(bin());
    EXPECT_FALSE(search.found);
    // An ASSERT, since the lines below index both entries.
    ASSERT_EQ(search.tried.size(), 2u);
    EXPECT_EQ(search.tried[0], bin() / "ChItems.itm");
    EXPECT_EQ(search.tried[1], data() / "ChItems.itm");
    // Each path goes on a line of its own after two blanks, and no line break follows the last
    // one.
    const std::string message = describeTried("Не найден; искали:", search.tried);
    EXPECT_EQ(message, "Не найден; искали:\n  " + search.tried[0].string() + "\n  " +
                           search.tried[1].string());
}

TEST(RunningProgramFolder, IsTheFolderOfThisTestProgram) {
    // The null argument leaves the function without a program path from the caller. The test's own
    // executable, with or without ".exe", marks the right folder.
    const fs::path folder = runningProgramFolder(nullptr);
    EXPECT_TRUE(fs::exists(folder / "places_tests") || fs::exists(folder / "places_tests.exe"))
        << folder;
}

}  // namespace
}  // namespace sorvel2
