// Sorvel2: where the catalogue, the settings file and the file dialogs are, portable or
// installed, decided from the places of one run.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "sorvel2/mainwindow/app_paths.h"
#include "tests/support/case_names.h"
#include "tests/support/qt_printers.h"

using namespace sorvel2;
using sorvel2::testing::CaseNamed;

namespace {

// A scratch layout: a working folder, an installed tree <prefix>/bin and <prefix>/share/sorvel,
// the user's configuration folder, home and documents in it.
struct Layout {
    // Deletes the whole tree when the Layout goes out of scope, so no case sees the files of
    // another.
    QTemporaryDir root;
    AppPlaces places;

    // Makes folders but no files: whatever the resolver finds was put there by the case itself.
    Layout() {
        for (const char* folder :
             {"work", "prefix/bin", "prefix/share/sorvel", "config", "home/docs"}) {
            QDir(root.path()).mkpath(QString::fromLatin1(folder));
        }
        // The order is working folder, program folder, configuration, documents, home. They are
        // all plain strings, so a swapped pair would still compile. The shared data folder
        // prefix/share/sorvel is not among them; the resolver has to work it out from the places
        // it is given.
        places = {at("work"), at("prefix/bin"), at("config"), at("home/docs"), at("home")};
    }
    QString at(const QString& relative) const { return root.filePath(relative); }
    // Creates an empty file, since these tests depend on which files exist and not on their
    // contents. A failed ASSERT returns from touch alone, and the caller goes on.
    void touch(const QString& relative) const {
        QFile file(at(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
};

}  // namespace

class AppPathsTest : public ::testing::Test {};

// Paths are relative to the layout's root; resolveRow makes them absolute before it compares.
struct AppPathsResolveCase {
    const char* label;
    QStringList files;       // made in the layout before resolving; "-" removes
    QStringList unwritable;  // paths the program may not write
    bool portable;
    QString catalogue;  // "" when none is found
    // Where settings would be kept, whether or not the file exists yet: the first row expects
    // work/Sorvely.ini without creating it.
    QString settings;
    QString dialogs;
};

// The catalogue is looked for in the working folder, then beside the program, then in the shared
// folder. In a portable copy the settings sit beside the catalogue if they can be written there.
// An existing settings file is judged by itself: with "work" locked but work/Sorvely.ini writable,
// that file is used. With no such file the folder decides: with "prefix/bin" locked, the result is
// config/Sorvely.ini. Dialogs start in prefix/bin for portable copies, even when the catalogue
// came from "work".
const AppPathsResolveCase appPathsResolveCases[] = {
    {"working folder, as ./run and the tests prepare it", QStringList{"work/ChItems.itm"},
     QStringList{}, true, "work/ChItems.itm", "work/Sorvely.ini", "prefix/bin"},
    {"the working folder wins over the program's",
     QStringList{"work/ChItems.itm", "prefix/bin/ChItems.itm"}, QStringList{}, true,
     "work/ChItems.itm", "work/Sorvely.ini", "prefix/bin"},
    {"portable folder started from elsewhere",
     QStringList{"prefix/bin/ChItems.itm", "prefix/share/sorvel/ChItems.itm"}, QStringList{}, true,
     "prefix/bin/ChItems.itm", "prefix/bin/Sorvely.ini", "prefix/bin"},
    {"portable folder that may not be written", QStringList{"prefix/bin/ChItems.itm"},
     QStringList{"prefix/bin"}, true, "prefix/bin/ChItems.itm", "config/Sorvely.ini", "prefix/bin"},
    {"read-only settings file in a writable portable folder",
     QStringList{"work/ChItems.itm", "work/Sorvely.ini"}, QStringList{"work/Sorvely.ini"}, true,
     "work/ChItems.itm", "config/Sorvely.ini", "prefix/bin"},
    {"writable settings file in a read-only portable folder",
     QStringList{"work/ChItems.itm", "work/Sorvely.ini"}, QStringList{"work"}, true,
     "work/ChItems.itm", "work/Sorvely.ini", "prefix/bin"},
    {"installed", QStringList{"prefix/share/sorvel/ChItems.itm"}, QStringList{}, false,
     "prefix/share/sorvel/ChItems.itm", "config/Sorvely.ini", "home/docs"},
    {"installed, with a settings file in the working folder",
     QStringList{"prefix/share/sorvel/ChItems.itm", "work/Sorvely.ini"}, QStringList{}, false,
     "prefix/share/sorvel/ChItems.itm", "config/Sorvely.ini", "home/docs"},
    {"installed, the user has no documents folder",
     QStringList{"prefix/share/sorvel/ChItems.itm", "-home/docs"}, QStringList{}, false,
     "prefix/share/sorvel/ChItems.itm", "config/Sorvely.ini", "home"},
    {"no catalogue anywhere", QStringList{}, QStringList{}, false, "", "config/Sorvely.ini",
     "home/docs"},
};

class AppPathsResolveTest : public AppPathsTest,
                            public ::testing::WithParamInterface<AppPathsResolveCase> {};

// A row added to the table becomes a test of its own, with no change here.
INSTANTIATE_TEST_SUITE_P(Each, AppPathsResolveTest, ::testing::ValuesIn(appPathsResolveCases),
                         CaseNamed());

// The rows of the tables above and below, resolved with one system's rule.
void resolveRow(const AppPathsResolveCase& row, const FolderRule& rule) {
    // The names bind to the fields by position, so they must follow the declaration order of
    // AppPathsResolveCase, and a new field needs a new name here.
    const auto& [label, files, unwritable, portable, catalogue, settings, dialogs] = row;
    Layout layout;
    for (const QString& file : files) {
        // A leading dash is cut off and the rest removed as a folder: "-home/docs" deletes
        // home/docs, which the Layout constructor had made.
        if (file.startsWith('-')) {
            ASSERT_TRUE(QDir(layout.at(file.mid(1))).removeRecursively());
        } else
            layout.touch(file);
    }
    // Write protection is simulated by a set of paths, so file permissions and the user who runs
    // the tests play no part. The match is exact: locking "prefix/bin" does not lock
    // prefix/bin/Sorvely.ini, and a row that wants both must list both.
    QSet<QString> locked;
    for (const QString& path : unwritable) locked.insert(layout.at(path));

    // cleanPath folds "..", "." and doubled slashes, so a path the resolver put together from
    // parts still matches its entry in the locked set.
    const AppPaths paths = resolveAppPaths(
        layout.places, [&](const QString& path) { return !locked.contains(QDir::cleanPath(path)); },
        rule);

    ASSERT_EQ(paths.portable, portable);
    // A null QString compares equal to an empty one, so a row with "" accepts either.
    ASSERT_EQ(paths.catalogue, catalogue.isEmpty() ? QString() : layout.at(catalogue));
    ASSERT_EQ(paths.settings, layout.at(settings));
    ASSERT_EQ(paths.dialogFolder, layout.at(dialogs));
}

// The POSIX rule: a folder holding the catalogue is portable.
TEST_P(AppPathsResolveTest, Resolve) { resolveRow(GetParam(), common::posixFolderUse); }

// Windows: the installer puts the catalogue beside the programs, and a per-user install may write
// there; only the settings file the portable zip ships beside the programs makes a copy portable.
const AppPathsResolveCase appPathsResolveWithTheWindowsRuleCases[] = {
    {"installed per user: a writable folder without a settings file",
     QStringList{"prefix/bin/ChItems.itm"}, QStringList{}, false, "prefix/bin/ChItems.itm",
     "config/Sorvely.ini", "home/docs"},
    {"installed in Program Files: a folder the user may not write",
     QStringList{"prefix/bin/ChItems.itm"}, QStringList{"prefix/bin"}, false,
     "prefix/bin/ChItems.itm", "config/Sorvely.ini", "home/docs"},
    {"portable zip unpacked: the settings file beside the programs",
     QStringList{"prefix/bin/ChItems.itm", "prefix/bin/Sorvely.ini"}, QStringList{}, true,
     "prefix/bin/ChItems.itm", "prefix/bin/Sorvely.ini", "prefix/bin"},
    {"portable copy in a read-only folder: the user's settings",
     QStringList{"prefix/bin/ChItems.itm", "prefix/bin/Sorvely.ini"},
     QStringList{"prefix/bin", "prefix/bin/Sorvely.ini"}, true, "prefix/bin/ChItems.itm",
     "config/Sorvely.ini", "prefix/bin"},
    {"a working folder with a catalogue and no settings file is not portable",
     QStringList{"work/ChItems.itm", "prefix/bin/ChItems.itm", "prefix/bin/Sorvely.ini"},
     QStringList{}, false, "work/ChItems.itm", "config/Sorvely.ini", "home/docs"},
    {"a settings file without a catalogue is not a program folder",
     QStringList{"prefix/bin/Sorvely.ini", "prefix/share/sorvel/ChItems.itm"}, QStringList{}, false,
     "prefix/share/sorvel/ChItems.itm", "config/Sorvely.ini", "home/docs"},
};

class AppPathsResolveWithTheWindowsRuleTest
    : public AppPathsTest,
      public ::testing::WithParamInterface<AppPathsResolveCase> {};

INSTANTIATE_TEST_SUITE_P(Each, AppPathsResolveWithTheWindowsRuleTest,
                         ::testing::ValuesIn(appPathsResolveWithTheWindowsRuleCases), CaseNamed());

// The rule is applied to the folder where the catalogue was found first. With a bare catalogue in
// "work" and both files in prefix/bin, the copy is not portable, although prefix/bin alone would
// qualify.
TEST_P(AppPathsResolveWithTheWindowsRuleTest, ResolveWithTheWindowsRule) {
    resolveRow(GetParam(), common::windowsFolderUse);
}

// Covers settings that lie beside the catalogue of a portable copy but cannot be written, so they
// can serve as a starting point and not as the place to save.
struct AppPathsReadySettingsCase {
    const char* label;
    QStringList files;
    QStringList unwritable;
    QString ready;  // "" when there are none
};

// Three things must hold together: the copy is portable, the settings file exists, and it is
// locked. The fourth row drops the lock and the last one drops portability, since its catalogue is
// in the shared folder; both expect an empty path.
const AppPathsReadySettingsCase appPathsReadySettingsCases[] = {
    {"read-only folder with its settings made ready",
     QStringList{"prefix/bin/ChItems.itm", "prefix/bin/Sorvely.ini"},
     QStringList{"prefix/bin", "prefix/bin/Sorvely.ini"}, "prefix/bin/Sorvely.ini"},
    {"read-only settings file in a writable folder",
     QStringList{"work/ChItems.itm", "work/Sorvely.ini"}, QStringList{"work/Sorvely.ini"},
     "work/Sorvely.ini"},
    {"read-only folder without settings", QStringList{"prefix/bin/ChItems.itm"},
     QStringList{"prefix/bin"}, ""},
    {"settings the program may write are its own",
     QStringList{"work/ChItems.itm", "work/Sorvely.ini"}, QStringList{}, ""},
    {"installed: a settings file in the working folder is not the program's",
     QStringList{"prefix/share/sorvel/ChItems.itm", "work/Sorvely.ini"},
     QStringList{"work", "work/Sorvely.ini"}, ""},
};

class AppPathsReadySettingsTest : public AppPathsTest,
                                  public ::testing::WithParamInterface<AppPathsReadySettingsCase> {
};

INSTANTIATE_TEST_SUITE_P(Each, AppPathsReadySettingsTest,
                         ::testing::ValuesIn(appPathsReadySettingsCases), CaseNamed());

TEST_P(AppPathsReadySettingsTest, ReadySettings) {
    const QStringList& files = GetParam().files;
    const QStringList& unwritable = GetParam().unwritable;
    const QString& ready = GetParam().ready;
    Layout layout;
    // Every entry is created here; the leading dash of resolveRow has no meaning in this table.
    for (const QString& file : files) layout.touch(file);
    QSet<QString> locked;
    for (const QString& path : unwritable) locked.insert(layout.at(path));
    const AppPaths paths = resolveAppPaths(
        layout.places, [&](const QString& path) { return !locked.contains(QDir::cleanPath(path)); },
        common::posixFolderUse);
    ASSERT_EQ(paths.readySettings, ready.isEmpty() ? QString() : layout.at(ready));
    // Ready settings cannot be written, so the settings in use must have moved to the user's
    // configuration folder.
    if (!ready.isEmpty()) {
        ASSERT_EQ(paths.settings, layout.at("config/Sorvely.ini"));
    }
}

TEST_F(AppPathsTest, CatalogueMissingMessageNamesEveryPath) {
    Layout layout;
    QDir(layout.at("work")).mkdir("ChItems.itm");  // a folder of that name is no catalogue
    // With no catalogue file in any place, the search runs through to its end and records each
    // path it tried.
    const AppPaths paths = resolveAppPaths(
        layout.places, [](const QString&) { return true; }, common::posixFolderUse);
    // The order of the list is the search order, so this also fixes which place wins when several
    // hold a catalogue.
    ASSERT_EQ(paths.catalogueTried,
              (QStringList{layout.at("work/ChItems.itm"), layout.at("prefix/bin/ChItems.itm"),
                           layout.at("prefix/share/sorvel/ChItems.itm")}));
    // Lines are separated by "\n\r", in that order, and the paths follow one to a line. The usual
    // "\r\n" would fail this comparison.
    ASSERT_EQ(catalogueMissingMessage(paths),
              QStringLiteral("ОШИБКА !\n\rФайл ChItems.itm не найден.\n\rИскали:\n\r") +
                  paths.catalogueTried.join(QStringLiteral("\n\r")));
}

struct AppPathsExampleDatabaseCase {
    const char* label;
    QStringList files;
    QString example;  // "" when there is none
};

// The example is looked for beside the catalogue that was found, then in the shared folder. With
// example.dat in both "work" and prefix/share/sorvel, the one in "work" wins; without it, the
// shared one is taken even for a portable copy.
const AppPathsExampleDatabaseCase appPathsExampleDatabaseCases[] = {
    {"beside the catalogue in the working folder, as ./run prepares it",
     QStringList{"work/ChItems.itm", "work/example.dat", "prefix/share/sorvel/example.dat"},
     "work/example.dat"},
    {"beside the program in a portable folder",
     QStringList{"prefix/bin/ChItems.itm", "prefix/bin/example.dat"}, "prefix/bin/example.dat"},
    {"a portable folder without one: the installed example",
     QStringList{"work/ChItems.itm", "prefix/share/sorvel/example.dat"},
     "prefix/share/sorvel/example.dat"},
    {"installed", QStringList{"prefix/share/sorvel/ChItems.itm", "prefix/share/sorvel/example.dat"},
     "prefix/share/sorvel/example.dat"},
    {"none anywhere", QStringList{"work/ChItems.itm"}, ""},
};

class AppPathsExampleDatabaseTest
    : public AppPathsTest,
      public ::testing::WithParamInterface<AppPathsExampleDatabaseCase> {};

INSTANTIATE_TEST_SUITE_P(Each, AppPathsExampleDatabaseTest,
                         ::testing::ValuesIn(appPathsExampleDatabaseCases), CaseNamed());

TEST_P(AppPathsExampleDatabaseTest, ExampleDatabase) {
    const QStringList& files = GetParam().files;
    const QString& example = GetParam().example;
    Layout layout;
    for (const QString& file : files) layout.touch(file);
    // Everything counts as writable, because this table varies which files exist and nothing else.
    const AppPaths paths = resolveAppPaths(
        layout.places, [](const QString&) { return true; }, common::posixFolderUse);
    ASSERT_EQ(paths.example, example.isEmpty() ? QString() : layout.at(example));
}
