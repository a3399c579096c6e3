// Sorvel2: the current database named in the status bar, the recently loaded databases in
// "База Данных", and the warning for a database file that ends early.
#include <gtest/gtest.h>

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>
#include <QTest>

#include "sorvel2/data/database_file.h"
#include "tests/mainwindow/test_data.h"
#include "tests/mainwindow/window_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/form_controls.h"

using namespace sorvel2;
using namespace sorvel2::testing;

// Checks how the window keeps track of databases: the name in the status bar, the list of recent
// files and the warning about a file that is cut short. The list lives in two places, the menu and
// the [RecentDatabases] group of Sorvely.ini, and the helpers read both so that tests can compare
// them. Databases enter the list through load(), which answers the open dialog and presses F3. The
// helpers that use s_ need a started session, and the files and settings a start depends on have
// to be written before it.
class DatabaseNameAndRecentTest : public WindowFixture {
  protected:
    // Reads the menu of the session that s_ holds now, so after a restart it shows the new
    // window's list.
    QStringList recentCaptions() const {
        QStringList captions;
        for (QAction* item :
             control<RecentDatabasesMenu>(s_->window, "recentDatabasesMenu").items())
            captions << item->text();
        return captions;
    }
    // Opens the settings file anew at each call, so it sees what was really stored. Empty entries
    // are skipped, and the order follows the key numbers.
    QStringList storedRecent() const {
        QSettings settings(path("Sorvely.ini"), QSettings::IniFormat);
        QStringList paths;
        settings.beginGroup("RecentDatabases");
        // The keys count from 1, File1 being the newest.
        for (int i = 1; i <= 5; ++i) {
            const QString value = settings.value(QStringLiteral("File%1").arg(i)).toString();
            if (!value.isEmpty()) paths << value;
        }
        return paths;
    }
    void load(const QString& file) {
        // Replaces the queued answers, so nothing left from an earlier load can be picked up.
        s_->prompts.openAnswers = {file};
        press(Qt::Key_F3);
    }
    // A portable folder on every system: the catalogue and a settings file beside it, as the
    // Windows zip ships it, so that the recent list is kept in the folder's Sorvely.ini.
    void makePortableFolder() {
        writeCatalogue(folder());
        // An existing settings file is left alone; an empty one is enough to mark the place.
        if (!QFileInfo::exists(path("Sorvely.ini"))) writeBytes(path("Sorvely.ini"), {});
    }
    // "a.dat" (the worked example), then "b.dat" (the other database) loaded.
    Session& startWithTwoLoaded() {
        makePortableFolder();
        writeDatabaseFile(path("a.dat"), workedExample());
        writeDatabaseFile(path("b.dat"), otherDatabase());
        Session& s = startWithoutDatabase();
        // The order matters to the callers: b.dat is loaded last, so it is current and first in
        // the list, and a.dat is second.
        load(path("a.dat"));
        load(path("b.dat"));
        return s;
    }
    // The ampersand makes the digit the item's key: number 2 with a.dat gives "&2 " and then the
    // full path. The path is appended after arg() has run, so a percent sign in a folder name is
    // not taken for a placeholder.
    static QString caption(int number, const QString& file) {
        return QStringLiteral("&%1 ").arg(number) + QDir::toNativeSeparators(file);
    }
};

TEST_F(DatabaseNameAndRecentTest, StatusBarNamesTheCurrentDatabase) {
    prepareDefaultDatabase(workedExample());
    writeDatabaseFile(path("второй.dat"), otherDatabase());
    Session& s = start();
    // Looked up once and used to the end, so the checks also show that one label is updated in
    // place.
    QLabel* name = &control<QLabel>(s.window, "databaseNameLabel");
    ASSERT_TRUE(name->isVisible());
    ASSERT_EQ(name->parentWidget(), &control<QStatusBar>(s.window, "MStatusBar1"));
    // The label shows the bare file name, and the full path is left to the tooltip.
    ASSERT_EQ(name->text(), QStringLiteral("db.dat"));
    ASSERT_EQ(name->toolTip(), QDir::toNativeSeparators(path("db.dat")));

    load(path("второй.dat"));
    ASSERT_EQ(name->text(), QStringLiteral("второй.dat"));
    ASSERT_EQ(name->toolTip(), QDir::toNativeSeparators(path("второй.dat")));

    s.wizard.answers = {true};
    s.wizard.result = workedExample();
    s.prompts.saveAnswers = {path("new.dat")};
    s.prompts.yesNoAnswers = {true};
    press(Qt::Key_F3, Qt::ControlModifier);
    ASSERT_EQ(name->text(), QStringLiteral("new.dat"));

    // No leaves the current database, and its name, as they were.
    s.wizard.answers = {true};
    s.prompts.saveAnswers = {path("other.dat")};
    s.prompts.yesNoAnswers = {false};
    press(Qt::Key_F3, Qt::ControlModifier);
    ASSERT_EQ(name->text(), QStringLiteral("new.dat"));

    // An edit writes back into the current file, so the name must not change.
    s.wizard.answers = {true};
    press(Qt::Key_F4);
    ASSERT_EQ(name->text(), QStringLiteral("new.dat"));
    // A menu hint in the status bar does not hide the name.
    control<QStatusBar>(s.window, "MStatusBar1").showMessage(QStringLiteral("Выход из программы"));
    // A status bar message covers ordinary widgets but not permanent ones, so this fails if the
    // label is added as an ordinary one.
    ASSERT_TRUE(name->isVisible());
    ASSERT_EQ(s.window.windowTitle(),
              QStringLiteral("Расчет допустимого объема размещения отходов"));
}

struct DatabaseNameAndRecentRecentListCase {
    const char* label;
    QStringList loaded;    // in the order loaded
    QStringList expected;  // the list, newest first
};

// In the third row the list is c, b, a when "a" is loaded again; it moves to the front and gives
// a, c, b. In the last row seven loads leave the five newest, and "a" and "b" drop out.
const DatabaseNameAndRecentRecentListCase databaseNameAndRecentRecentListCases[] = {
    {"one", QStringList{"a"}, QStringList{"a"}},
    {"newest first", QStringList{"a", "b", "c"}, QStringList{"c", "b", "a"}},
    {"a second load moves it up, once", QStringList{"a", "b", "c", "a"},
     QStringList{"a", "c", "b"}},
    {"five at most", QStringList{"a", "b", "c", "d", "e", "f", "g"},
     QStringList{"g", "f", "e", "d", "c"}},
};

class DatabaseNameAndRecentRecentListTest
    : public DatabaseNameAndRecentTest,
      public ::testing::WithParamInterface<DatabaseNameAndRecentRecentListCase> {};

INSTANTIATE_TEST_SUITE_P(Each, DatabaseNameAndRecentRecentListTest,
                         ::testing::ValuesIn(databaseNameAndRecentRecentListCases), CaseNamed());

TEST_P(DatabaseNameAndRecentRecentListTest, RecentList) {
    const QStringList& loaded = GetParam().loaded;
    const QStringList& expected = GetParam().expected;
    makePortableFolder();
    // All the files hold the same database, since only their names and order matter here.
    for (const QString& n : loaded) writeDatabaseFile(path(n + ".dat"), workedExample());
    Session& s = startWithoutDatabase();
    ASSERT_TRUE(recentCaptions().isEmpty());
    for (const QString& n : loaded) load(path(n + ".dat"));
    ASSERT_EQ(s.prompts.messageTexts(), QStringList());
    QStringList captions;
    QStringList paths;
    // The caption numbers start at 1, so expected[0] becomes item "&1 ". Captions and stored paths
    // are built from one list, which ties the menu to the settings file.
    for (int i = 0; i < expected.size(); ++i) {
        captions << caption(i + 1, path(expected[i] + ".dat"));
        paths << path(expected[i] + ".dat");
    }
    ASSERT_EQ(recentCaptions(), captions);
    ASSERT_EQ(storedRecent(), paths);
    // The default database's key is the load command's, untouched by the list.
    ASSERT_EQ(storedDefaultDatabase(folder()),
              std::optional<QString>(path(loaded.last() + ".dat")));

    // The next start offers the same list.
    start();
    ASSERT_EQ(recentCaptions(), captions);
}

TEST_F(DatabaseNameAndRecentTest, RecentItemLoadsAsTheLoadCommand) {
    Session& s = startWithTwoLoaded();
    ASSERT_TRUE(sameMeaningfulContent(s.session.Ar(), otherDatabase()));
    // The number is the item's key while "База Данных" is open.
    control<QMenu>(s.window, "N2").popup(s.window.mapToGlobal(QPoint(20, 20)));
    // The key must not be sent before the menu is on screen, or it could get lost.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control<QMenu>(s.window, "N2")));
    // b.dat was loaded last and is item 1, so key 2 picks a.dat.
    QTest::keyClick(&control<QMenu>(s.window, "N2"), Qt::Key_2);
    // Waits for the menu to close before looking at the result of the choice.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(!control<QMenu>(s.window, "N2").isVisible()); }));
    ASSERT_TRUE(sameMeaningfulContent(s.session.Ar(), workedExample()));
    ASSERT_EQ(s.session.DbFileName(), path("a.dat").toStdString());
    ASSERT_EQ(storedDefaultDatabase(folder()), std::optional<QString>(path("a.dat")));
    ASSERT_EQ(control<QLabel>(s.window, "databaseNameLabel").text(), QStringLiteral("a.dat"));
    // Choosing a recent item counts as a load, so the two change places.
    ASSERT_EQ(recentCaptions(),
              (QStringList{caption(1, path("a.dat")), caption(2, path("b.dat"))}));
    ASSERT_EQ(s.prompts.messageTexts(), QStringList());
    // The two requests come from the two loads at the start of the test.
    ASSERT_EQ(s.prompts.openRequests.size(), 2);  // no dialog for a recent item
}

// A recent file that has disappeared costs one message and its place in the list; the current
// database is not affected.
TEST_F(DatabaseNameAndRecentTest, RecentItemOfAGoneFileIsRemoved) {
    Session& s = startWithTwoLoaded();
    const DbArrays before = s.session.Ar();
    ASSERT_TRUE(QFile::remove(path("a.dat")));
    // Index 1 is the second item, a.dat, whose file has just been removed.
    control<RecentDatabasesMenu>(s.window, "recentDatabasesMenu").items().at(1)->trigger();
    ASSERT_EQ(s.prompts.messages.size(), 1);
    ASSERT_TRUE(s.prompts.messages[0].text.contains(path("a.dat")))
        << qPrintable(s.prompts.messages[0].text);
    ASSERT_EQ(s.session.Ar(), before);
    ASSERT_EQ(s.session.DbFileName(), path("b.dat").toStdString());
    ASSERT_EQ(recentCaptions(), QStringList{caption(1, path("b.dat"))});
    // The entry must leave the settings as well, or the next start would offer it again.
    ASSERT_EQ(storedRecent(), QStringList{path("b.dat")});
    ASSERT_EQ(storedDefaultDatabase(folder()), std::optional<QString>(path("b.dat")));
}

struct DatabaseNameAndRecentRecentListReadWithSuspicionCase {
    const char* label;
    QString section;  // the [RecentDatabases] lines; %1 is the folder
    QStringList expected;
};

const DatabaseNameAndRecentRecentListReadWithSuspicionCase
    databaseNameAndRecentRecentListReadWithSuspicionCases[] = {
        {"good", "Version=1\nFile1=%1/a.dat\nFile2=%1/b.dat", QStringList{"a.dat", "b.dat"}},
        {"another version", "Version=2\nFile1=%1/a.dat", QStringList{}},
        {"no version", "File1=%1/a.dat", QStringList{}},
        {"duplicates, empties and relative paths left out",
         "Version=1\nFile1=%1/a.dat\nFile2=\nFile3=b.dat\nFile4=%1/a.dat\nFile5=%1/c.dat",
         QStringList{"a.dat", "c.dat"}},
        {"beyond five left out",
         "Version=1\nFile1=%1/a.dat\nFile2=%1/b.dat\nFile3=%1/c.dat\nFile4=%1/d.dat\n"
         "File5=%1/e.dat\nFile6=%1/f.dat",
         QStringList{"a.dat", "b.dat", "c.dat", "d.dat", "e.dat"}},
};

class DatabaseNameAndRecentRecentListReadWithSuspicionTest
    : public DatabaseNameAndRecentTest,
      public ::testing::WithParamInterface<DatabaseNameAndRecentRecentListReadWithSuspicionCase> {};

INSTANTIATE_TEST_SUITE_P(Each, DatabaseNameAndRecentRecentListReadWithSuspicionTest,
                         ::testing::ValuesIn(databaseNameAndRecentRecentListReadWithSuspicionCases),
                         CaseNamed());

TEST_P(DatabaseNameAndRecentRecentListReadWithSuspicionTest, RecentListReadWithSuspicion) {
    const QString& section = GetParam().section;
    const QStringList& expected = GetParam().expected;
    makePortableFolder();
    // Only a.dat is created, yet other names are expected in the menu: the list is shown without
    // checking that the files exist.
    writeDatabaseFile(path("a.dat"), workedExample());
    // One arg() call fills in the folder at each %1 of the section. a.dat is also the default
    // database here, and loading it at start must not add it to the list, since two rows expect an
    // empty one.
    writeBytes(path("Sorvely.ini"), ("[Location]\nDataBase=" + path("a.dat") +
                                     "\n[RecentDatabases]\n" + section.arg(folder()) + "\n")
                                        .toUtf8());
    start();
    QStringList captions;
    for (int i = 0; i < expected.size(); ++i) captions << caption(i + 1, path(expected[i]));
    ASSERT_EQ(recentCaptions(), captions);
}

// Tests the list class by itself, without a window or a settings file.
TEST_F(DatabaseNameAndRecentTest, RecentCoreKeepsFiveNewestFirst) {
    RecentDatabases recent;
    // An empty path is ignored instead of taking up a place.
    recent.add("");
    ASSERT_TRUE(recent.paths().empty());
    // Adding /a again puts it ahead of /b, so after /c, /d and /e the list is /e, /d, /c, /a, /b.
    // Then /f pushes out /b, although /b was first added later than /a.
    for (const char* p : {"/a", "/b", "/a", "/c", "/d", "/e", "/f"}) recent.add(p);
    ASSERT_EQ(recent.paths(), (std::vector<std::string>{"/f", "/e", "/d", "/c", "/a"}));
    recent.remove("/d");
    // Removing a path that is not in the list changes nothing.
    recent.remove("/zzz");
    ASSERT_EQ(recent.paths(), (std::vector<std::string>{"/f", "/e", "/c", "/a"}));
}

// A short file can be met at start or through the load command, and both ways have to give the
// same single warning.
struct DatabaseNameAndRecentEarlyEndIsWarnedAboutCase {
    const char* label;
    bool atStart;
};

const DatabaseNameAndRecentEarlyEndIsWarnedAboutCase
    databaseNameAndRecentEarlyEndIsWarnedAboutCases[] = {
        {"the default database at start", true},
        {"the load command", false},
};

class DatabaseNameAndRecentEarlyEndIsWarnedAboutTest
    : public DatabaseNameAndRecentTest,
      public ::testing::WithParamInterface<DatabaseNameAndRecentEarlyEndIsWarnedAboutCase> {};

INSTANTIATE_TEST_SUITE_P(Each, DatabaseNameAndRecentEarlyEndIsWarnedAboutTest,
                         ::testing::ValuesIn(databaseNameAndRecentEarlyEndIsWarnedAboutCases),
                         CaseNamed());

TEST_P(DatabaseNameAndRecentEarlyEndIsWarnedAboutTest, EarlyEndIsWarnedAbout) {
    const bool atStart = GetParam().atStart;
    makePortableFolder();
    writeDatabaseFile(path("whole.dat"), workedExample());
    const QByteArray whole = readBytes(path("whole.dat"));
    const QString cut = path("cut.dat");
    // Keeps the first 35 bytes, so the data breaks off at a known place that the message has to
    // name.
    writeBytes(cut, whole.left(35));
    // The settings have to name the short file before start(), because the warning is given while
    // the session starts.
    if (atStart) writeSettings(folder(), cut);
    Session& s = atStart ? start() : startWithoutDatabase();
    if (!atStart) {
        ASSERT_EQ(s.prompts.messages.size(), 0);
        load(cut);
    }
    ASSERT_EQ(s.prompts.messages.size(), 1);
    const QString text = s.prompts.messages[0].text;
    // A warning and not an error, because the file is still loaded.
    ASSERT_EQ(s.prompts.messages[0].kind, prompts::MessageKind::Warning);
    ASSERT_TRUE(text.contains(cut)) << qPrintable(text);
    // The position reported is the length of the shortened file, and the value named next is where
    // the data ran out.
    ASSERT_TRUE(text.contains(QStringLiteral("в байте 35"))) << qPrintable(text);
    ASSERT_TRUE(text.contains(QStringLiteral("«концентрация, вариант 1, элемент 1, Почва»")))
        << qPrintable(text);
    // It loads as before: what the file holds, and zeros for the rest.
    ASSERT_EQ(s.session.Ar(), *parseDatabase(whole.left(35).toStdString()));
    // One value that the 35 bytes still hold and one that reads as zero, which shows that the cut
    // really falls inside the data.
    ASSERT_TRUE(s.session.Ar().Cij[0][0][0] != 0.0);
    ASSERT_EQ(s.session.Ar().Cij[1][0][0], 0.0);
    ASSERT_EQ(menu(), (MenuState{true, false, true}));
    ASSERT_EQ(control<QLabel>(s.window, "databaseNameLabel").text(), QStringLiteral("cut.dat"));

    // An empty file too.
    writeBytes(path("empty.dat"), QByteArray());
    load(path("empty.dat"));
    // The count includes the first warning, so the empty file adds exactly one.
    ASSERT_EQ(s.prompts.messages.size(), 2);
    ASSERT_TRUE(s.prompts.messages[1].text.contains(QStringLiteral("в байте 0")))
        << qPrintable(s.prompts.messages[1].text);
    // The empty file replaces the shortened database too: nothing of the previous one may remain
    // in the arrays.
    ASSERT_EQ(s.session.Ar().NCh, 0);
}
