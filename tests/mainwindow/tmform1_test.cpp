// Sorvel2: the main window: its menu, the start-up step and "Загрузить Базу Данных...".
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <map>

#include "sorvel2/data/database_file.h"
#include "tests/mainwindow/test_data.h"
#include "tests/mainwindow/window_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/form_controls.h"

using namespace sorvel2;
using namespace sorvel2::testing;

// The tests share one order of work. Files go into folder() before start(), because the start-up
// step reads them, and dialog answers are queued in prompts before the key press that asks for
// them. Messages and dialog requests are recorded, so a test can check both their text and how
// many there were.
class TMForm1Test : public WindowFixture {};

TEST_F(TMForm1Test, WindowAtStart) {
    writeCatalogue(folder());
    Session& s = start();
    ASSERT_EQ(s.window.windowTitle(),
              QStringLiteral("Расчет допустимого объема размещения отходов"));
    ASSERT_EQ(s.window.size(), QSize(588, 400));
    ASSERT_EQ(control<QLabel>(s.window, "Image1").pixmap().size(), QSize(343, 244));
    // The visible picture shows that the window itself is on screen. Without that, the two checks
    // for hidden controls below would pass for any child of a hidden window.
    ASSERT_TRUE(control<QLabel>(s.window, "Image1").isVisible());
    ASSERT_TRUE(!control<QPlainTextEdit>(s.window, "MView").isVisible());
    ASSERT_TRUE(!control<QWidget>(s.window, "PName1").isVisible());
    ASSERT_TRUE(control<QPlainTextEdit>(s.window, "MView").isReadOnly());
    // QFontInfo describes the font that was really matched, so a proportional substitute for the
    // requested font fails here.
    ASSERT_TRUE(QFontInfo(control<QPlainTextEdit>(s.window, "MView").font()).fixedPitch());
    ASSERT_EQ(control<QWidget>(s.window, "PName1").height(), 24);
}

// One expected menu entry. The name selects the action in the test's map, and the other fields are
// compared with it exactly.
struct TMForm1MenuItemsCase {
    const char* label;
    QString name;
    QString caption;
    QString hint;
    QKeySequence shortcut;
};

// N1 and N2 are the two menus, which have no shortcut and so expect an empty QKeySequence; the
// other rows are commands inside the menus.
const TMForm1MenuItemsCase tmForm1MenuItemsCases[] = {
    {"N1", "N1", "Файл", "Для расчета воспользуяся этим пунктом меню", QKeySequence()},
    {"N11", "N11", "Расчет", "Выполняет необходимые расчеты", QKeySequence(Qt::Key_F5)},
    {"N12", "N12", "Сохранить расчет...",
     "Сохраняет созданный файл расчитанных результатов на диск", QKeySequence(Qt::Key_F2)},
    {"N14", "N14", "Выход", "Выход из программы", QKeySequence(Qt::ALT | Qt::Key_X)},
    {"N2", "N2", "База Данных", "Для ввода новых данных воспользуйся этим пунктом меню",
     QKeySequence()},
    {"N21", "N21", "Создать Базу Данных...", "Ввести данные в файл на диске",
     QKeySequence(Qt::CTRL | Qt::Key_F3)},
    {"N23", "N23", "Загрузить Базу Данных...", "Загрузить данные из файла на диске",
     QKeySequence(Qt::Key_F3)},
    {"N24", "N24", "Редактировать Базу Данных...", "Изменяет уже существующие данные ни диске",
     QKeySequence(Qt::Key_F4)},
};

class TMForm1MenuItemsTest : public TMForm1Test,
                             public ::testing::WithParamInterface<TMForm1MenuItemsCase> {};

INSTANTIATE_TEST_SUITE_P(Each, TMForm1MenuItemsTest, ::testing::ValuesIn(tmForm1MenuItemsCases),
                         CaseNamed());

// Builds the window directly, without files and without showing it, so captions, hints and
// shortcuts have to be in place after construction alone.
TEST_P(TMForm1MenuItemsTest, MenuItems) {
    const QString& name = GetParam().name;
    const QString& caption = GetParam().caption;
    const QString& hint = GetParam().hint;
    const QKeySequence& shortcut = GetParam().shortcut;
    Sorvel2Session session;
    prompts::testing::ScriptedPrompts prompts;
    // The session and prompts are declared first because the window is given both; locals are
    // destroyed in reverse order, so they outlive it.
    TMForm1 window(session, prompts);
    // A QMenu is not a QAction, so N1 and N2 are represented by their menuAction(), which carries
    // the title, hint and shortcut.
    const std::map<QString, QAction*> actions{{"N1", control<QMenu>(window, "N1").menuAction()},
                                              {"N11", &control<QAction>(window, "N11")},
                                              {"N12", &control<QAction>(window, "N12")},
                                              {"N14", &control<QAction>(window, "N14")},
                                              {"N2", control<QMenu>(window, "N2").menuAction()},
                                              {"N21", &control<QAction>(window, "N21")},
                                              {"N23", &control<QAction>(window, "N23")},
                                              {"N24", &control<QAction>(window, "N24")}};
    // at() throws for a name that is not in the map, so a new table row without an entry here
    // fails instead of passing on a null pointer.
    QAction* action = actions.at(name);
    ASSERT_EQ(action->text(), caption);
    ASSERT_EQ(action->statusTip(), hint);
    ASSERT_EQ(action->shortcut(), shortcut);
    // The separator has no row in the table, so it is checked along with every case.
    ASSERT_TRUE(control<QAction>(window, "N13").isSeparator());
}

TEST_F(TMForm1Test, MenuHintInStatusBar) {
    writeCatalogue(folder());
    Session& s = start();
    // The pointer resting on an item, as the platform reports it.
    auto hover = [](QWidget* widget, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // sendEvent() delivers the move before it returns, so the status bar can be read straight
        // after a hover.
        QApplication::sendEvent(widget, &move);
    };
    QMenuBar* bar = &control<QMenuBar>(s.window, "MainMenu1");
    // A closed menu's title is hovered through the menu bar, at the centre of the area the bar
    // gives to its action.
    hover(bar, bar->actionGeometry(control<QMenu>(s.window, "N2").menuAction()).center());
    ASSERT_EQ(control<QStatusBar>(s.window, "MStatusBar1").currentMessage(),
              QStringLiteral("Для ввода новых данных воспользуйся этим пунктом меню"));
    // Items inside a menu have a place on screen only once the menu is open, so N1 is opened with
    // a click before its N14 entry is hovered.
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->actionGeometry(control<QMenu>(s.window, "N1").menuAction()).center());
    // The popup is a window of its own and may appear later than the click; hovering waits until
    // it is exposed, and a timeout fails the test.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control<QMenu>(s.window, "N1")));
    hover(
        &control<QMenu>(s.window, "N1"),
        control<QMenu>(s.window, "N1").actionGeometry(&control<QAction>(s.window, "N14")).center());
    ASSERT_EQ(control<QStatusBar>(s.window, "MStatusBar1").currentMessage(),
              QStringLiteral("Выход из программы"));
    // An open popup grabs mouse and keyboard input, so it is closed before the test ends.
    control<QMenu>(s.window, "N1").close();
}

TEST_F(TMForm1Test, StartWithoutSettingsFile) {
    writeCatalogue(folder());
    Session& s = start();
    // A first start says that no database is loaded, as every start without one does.
    ASSERT_EQ(s.prompts.messageTexts(), QStringList{MissingDatabaseMessage});
    ASSERT_EQ(menu(), (MenuState{false, false, false}));
    // Creating, loading and leaving need no database, so these commands stay enabled while the
    // ones in MenuState are off.
    ASSERT_TRUE(control<QAction>(s.window, "N21").isEnabled() &&
                control<QAction>(s.window, "N23").isEnabled() &&
                control<QAction>(s.window, "N14").isEnabled());
    ASSERT_FALSE(s.session.DbLoaded());
    ASSERT_EQ(s.session.Ar(), DbArrays{});
    // The catalogue is read in full even though no database follows it.
    ASSERT_EQ(static_cast<int>(s.session.ChCatalogue().size()), CatalogueSize);
    // Starting alone must not create the settings file; LoadCommand covers the case where it is
    // written.
    ASSERT_FALSE(QFile::exists(path("Sorvely.ini")));
}

// One start with a well-formed settings file. When hasKey is false the key is left out, which
// differs from a key that is present but empty.
struct TMForm1StartWithSettingsFileCase {
    const char* label;
    bool hasKey;
    QString key;   // "$DIR/" stands for the working directory
    QString file;  // "good", "broken" or "absent"
    bool loads;
};

const TMForm1StartWithSettingsFileCase tmForm1StartWithSettingsFileCases[] = {
    {"default database", true, "$DIR/db.dat", "good", true},
    {"name relative to working dir", true, "db.dat", "good", true},
    {"Cyrillic name", true, "$DIR/база данных.dat", "good", true},
    {"no DataBase key", false, "", "absent", false},
    {"empty DataBase key", true, "", "absent", false},
    {"named file deleted", true, "$DIR/db.dat", "absent", false},
    {"named file broken", true, "$DIR/db.dat", "broken", false},
};

class TMForm1StartWithSettingsFileTest
    : public TMForm1Test,
      public ::testing::WithParamInterface<TMForm1StartWithSettingsFileCase> {};

INSTANTIATE_TEST_SUITE_P(Each, TMForm1StartWithSettingsFileTest,
                         ::testing::ValuesIn(tmForm1StartWithSettingsFileCases), CaseNamed());

TEST_P(TMForm1StartWithSettingsFileTest, StartWithSettingsFile) {
    const bool hasKey = GetParam().hasKey;
    QString key = GetParam().key;
    const QString& file = GetParam().file;
    const bool loads = GetParam().loads;
    // With folder() at /tmp/t, "$DIR/db.dat" becomes "/tmp/t/db.dat", while "db.dat" has no marker
    // and stays relative.
    key.replace(QStringLiteral("$DIR"), folder());
    writeCatalogue(folder());
    writeSettings(folder(), hasKey ? std::optional(key) : std::nullopt);
    // absoluteFilePath() returns an absolute key unchanged and places a relative one in the
    // folder, so one line serves both kinds of row.
    if (file == "good") writeDatabaseFile(QDir(folder()).absoluteFilePath(key), workedExample());
    // The text ends in "x.5" where a number is expected, so the file exists and can be opened but
    // cannot be read as a database. The row's key is absolute, so it serves as the path directly.
    if (file == "broken") writeBytes(key, "  2    1  1   16 x.5");

    Session& s = start();
    // The session keeps the name just as the settings gave it, even when loading fails: "db.dat"
    // is not made absolute, and a missing key gives an empty name.
    ASSERT_EQ(s.session.DbFileName(), key.toStdString());
    ASSERT_EQ(s.session.DbLoaded(), loads);
    // The first and last flags follow the loaded database. The middle one stays false in both
    // outcomes, as nothing has been calculated yet.
    ASSERT_EQ(menu(), (MenuState{loads, false, loads}));
    if (loads) {
        ASSERT_EQ(s.prompts.messageTexts(), QStringList());
        ASSERT_TRUE(sameMeaningfulContent(s.session.Ar(), workedExample()));
    } else if (file == "broken") {
        // A file that exists but cannot be read gives a single error naming it, not the message
        // for a missing database.
        ASSERT_EQ(s.prompts.messages.size(), 1);
        ASSERT_EQ(s.prompts.messages[0].kind, prompts::MessageKind::Error);
        ASSERT_TRUE(s.prompts.messages[0].text.contains(key))
            << qPrintable(s.prompts.messages[0].text);
        // Values read before the bad number must not remain in the session.
        ASSERT_EQ(s.session.Ar(), DbArrays{});
    } else {
        ASSERT_EQ(s.prompts.messageTexts(), QStringList{MissingDatabaseMessage});
        ASSERT_EQ(s.session.Ar(), DbArrays{});
    }
}

// Settings files edited by hand or copied from elsewhere: none may crash the start-up or load
// anything but a database file.
struct TMForm1StartWithOddSettingsFileCase {
    const char* label;
    QByteArray settings;  // "$DIR" stands for the working directory
    QString outcome;      // "loads", "missing" or "error"
    QString database;     // the file that loads, in the working directory
};

// The first row passes its length, 16, because its text starts with a zero byte and would
// otherwise be taken as empty. The 10,000-character name is longer than file systems allow, so it
// counts as missing. In the unquoted row QSettings splits the value at the comma, into "$DIR/a"
// and "b.dat", and the program has to join the parts again to find the file.
const TMForm1StartWithOddSettingsFileCase tmForm1StartWithOddSettingsFileCases[] = {
    {"not INI at all", QByteArray("\x00\xff\xfe[[[=\n\x1a==]]\r\n\x98", 16), "missing", ""},
    {"empty file", QByteArray(), "missing", ""},
    {"names a folder", QByteArray("[Location]\nDataBase=$DIR\n"), "missing", ""},
    {"names a device", QByteArray("[Location]\nDataBase=/dev/zero\n"), "error", ""},
    {"path of 10,000 characters", "[Location]\nDataBase=$DIR/" + QByteArray(10000, 'a') + "\n",
     "missing", ""},
    {"name with commas, quoted", QByteArray("[Location]\nDataBase=\"$DIR/a,b, c.dat\"\n"), "loads",
     "a,b, c.dat"},
    {"name with commas, unquoted", QByteArray("[Location]\nDataBase=$DIR/a,b.dat\n"), "loads",
     "a,b.dat"},
};

class TMForm1StartWithOddSettingsFileTest
    : public TMForm1Test,
      public ::testing::WithParamInterface<TMForm1StartWithOddSettingsFileCase> {};

INSTANTIATE_TEST_SUITE_P(Each, TMForm1StartWithOddSettingsFileTest,
                         ::testing::ValuesIn(tmForm1StartWithOddSettingsFileCases), CaseNamed());

TEST_P(TMForm1StartWithOddSettingsFileTest, StartWithOddSettingsFile) {
    // A copy, because replace() below changes the array in place.
    QByteArray settings = GetParam().settings;
    const QString& outcome = GetParam().outcome;
    const QString& database = GetParam().database;
    writeCatalogue(folder());
    // Only the rows that load name a database, so the others start with no such file in the
    // folder.
    if (!database.isEmpty()) writeDatabaseFile(path(database), workedExample());
    // replace() also leaves the expanded text in settings, so the last check compares the file
    // with the bytes really written, not with the "$DIR" template.
    writeBytes(path("Sorvely.ini"), settings.replace("$DIR", folder().toUtf8()));

    Session& s = start();
    ASSERT_EQ(s.session.DbLoaded(), outcome == "loads");
    ASSERT_EQ(menu(), (MenuState{outcome == "loads", false, outcome == "loads"}));
    if (outcome == "loads") {
        ASSERT_EQ(s.prompts.messageTexts(), QStringList());
        ASSERT_EQ(s.session.DbFileName(), path(database).toStdString());
        ASSERT_TRUE(sameMeaningfulContent(s.session.Ar(), workedExample()));
        return;
    }
    ASSERT_EQ(s.session.Ar(), DbArrays{});
    if (outcome == "missing") {
        ASSERT_EQ(s.prompts.messageTexts(), QStringList{MissingDatabaseMessage});
    } else {
        // A device exists, so it is not reported as missing; reading it has to end in an error
        // although /dev/zero never runs out of data.
        ASSERT_EQ(s.prompts.messages.size(), 1);
        ASSERT_EQ(s.prompts.messages[0].kind, prompts::MessageKind::Error);
        ASSERT_TRUE(s.prompts.messages[0].text.contains("/dev/zero"))
            << qPrintable(s.prompts.messages[0].text);
    }
    ASSERT_EQ(readBytes(path("Sorvely.ini")), settings);  // read, never rewritten
}

TEST_F(TMForm1Test, MissingCatalogueEndsProgram) {
    // The database and the settings are both good, so the absent catalogue is the only reason for
    // nothing to load.
    writeDatabaseFile(path("db.dat"), workedExample());
    writeSettings(folder(), path("db.dat"));
    Session& s = start();
    // The message names every place looked at: the working directory, beside the program, and
    // the installed data folder.
    const QString programDir = QCoreApplication::applicationDirPath();
    // The order matters, since the joined list is compared as one text. cleanPath() resolves the
    // "..": a program in /opt/x/bin gives /opt/x/share/sorvel/ChItems.itm.
    const QStringList tried{QDir::current().filePath("ChItems.itm"), programDir + "/ChItems.itm",
                            QDir::cleanPath(programDir + "/../share/sorvel/ChItems.itm")};
    ASSERT_EQ(s.prompts.messageTexts(),
              QStringList{QStringLiteral("ОШИБКА !\n\rФайл ChItems.itm не найден.\n\rИскали:\n\r") +
                          tried.join("\n\r")});
    ASSERT_FALSE(s.window.isVisible());
    // The name stays empty although the settings hold one, which shows that the start-up step
    // ended before taking it over.
    ASSERT_EQ(s.session.DbFileName(), std::string());
    ASSERT_EQ(s.session.Ar(), DbArrays{});
}

TEST_F(TMForm1Test, ShortCatalogueSkipsStartup) {
    // One byte short cuts into the last entry only, so the catalogue is expected to hold
    // CatalogueSize - 1 entries below.
    writeCatalogue(folder(), CatalogueFileSize - 1);
    writeDatabaseFile(path("db.dat"), workedExample());
    writeSettings(folder(), path("db.dat"));
    Session& s = start();
    // Unlike a missing catalogue, a short one leaves the window open, but the database named in
    // the settings is not loaded.
    ASSERT_TRUE(s.window.isVisible());
    ASSERT_EQ(s.prompts.messages.size(), 1);
    ASSERT_EQ(s.prompts.messages[0].kind, prompts::MessageKind::Error);
    ASSERT_TRUE(s.prompts.messages[0].text.contains(QStringLiteral("ChItems.itm")));
    ASSERT_EQ(static_cast<int>(s.session.ChCatalogue().size()), CatalogueSize - 1);
    ASSERT_EQ(menu(), (MenuState{false, false, false}));
    ASSERT_EQ(s.session.DbFileName(), std::string());
    ASSERT_EQ(s.session.Ar(), DbArrays{});
}

TEST_F(TMForm1Test, StartupRunsOnce) {
    writeCatalogue(folder());
    // The named file does not exist, so each run of the start-up step would add a message. A
    // single message at the end therefore proves a single run.
    writeSettings(folder(), path("gone.dat"));
    Session& s = start();
    s.window.hide();
    s.window.show();
    QCoreApplication::processEvents();
    // Calling the handler directly repeats the activation even if showing the window again did not
    // bring one.
    s.window.FormActivate();
    ASSERT_EQ(s.prompts.messageTexts(), QStringList{MissingDatabaseMessage});
}

TEST_F(TMForm1Test, LoadCommand) {
    writeCatalogue(folder());
    // A Cyrillic name goes into the settings file and comes back at the next start.
    const QString db = path("база данных.dat");
    writeDatabaseFile(db, workedExample());
    // This start leaves no message behind, so the empty list checked after F3 speaks for the load
    // command alone.
    Session& s = startWithoutDatabase();
    s.prompts.openAnswers = {db};
    press(Qt::Key_F3);
    ASSERT_EQ(s.prompts.openRequests.size(), 1);
    const prompts::FileDialogRequest& asked = s.prompts.openRequests[0];
    ASSERT_EQ(asked.title, QStringLiteral("Загрузка Файла Базы Данных"));
    ASSERT_EQ(asked.filter, QStringLiteral("Файлы Баз Данных (*.dat)"));
    ASSERT_EQ(asked.defaultSuffix, QStringLiteral("dat"));
    // The dialog opens in the program's own folder, not in the working directory where the test
    // keeps its files.
    ASSERT_EQ(asked.folder, QCoreApplication::applicationDirPath());
    ASSERT_EQ(s.prompts.messageTexts(), QStringList());
    ASSERT_TRUE(sameMeaningfulContent(s.session.Ar(), workedExample()));
    ASSERT_EQ(s.session.DbFileName(), db.toStdString());
    // Read back through QSettings, so the Cyrillic path has to survive the encoding used in the
    // file.
    ASSERT_EQ(storedDefaultDatabase(folder()), std::optional(db));
    ASSERT_EQ(menu(), (MenuState{true, false, true}));

    // The next start loads the same file.
    Session& next = start();
    ASSERT_EQ(next.prompts.messageTexts(), QStringList());
    ASSERT_TRUE(sameMeaningfulContent(next.session.Ar(), workedExample()));
    ASSERT_EQ(menu(), (MenuState{true, false, true}));
}

TEST_F(TMForm1Test, LoadWithUnwritableSettingsFile) {
    writeCatalogue(folder());
    // A folder with this name stops the file from being created whatever rights the test runs
    // with, which read-only permissions would not do for root.
    ASSERT_TRUE(QDir(folder()).mkdir("Sorvely.ini"));  // where the settings file would go
    const QString db = path("db.dat");
    writeDatabaseFile(db, workedExample());
    Session& s = startWithoutDatabase();
    ASSERT_EQ(s.prompts.messageTexts(), QStringList());
    s.prompts.openAnswers = {db};
    press(Qt::Key_F3);
    // The database is loaded all the same; the user learns that it will not come back.
    ASSERT_TRUE(sameMeaningfulContent(s.session.Ar(), workedExample()));
    ASSERT_EQ(s.session.DbFileName(), db.toStdString());
    ASSERT_EQ(menu(), (MenuState{true, false, true}));
    // Only the failed write is reported, and as an error, although the load itself succeeded.
    ASSERT_EQ(s.prompts.messages.size(), 1);
    ASSERT_EQ(s.prompts.messages[0].kind, prompts::MessageKind::Error);
    ASSERT_TRUE(s.prompts.messages[0].text.contains("не записан"))
        << qPrintable(s.prompts.messages[0].text);
    // The obstacle must still be there: the program may not replace the folder with a file.
    ASSERT_TRUE(QFileInfo(path("Sorvely.ini")).isDir());
}

// What the user does when asked again after naming a file that does not exist; an empty answer
// means cancelling.
struct TMForm1LoadMissingNameCase {
    const char* label;
    QString secondAnswer;
};

const TMForm1LoadMissingNameCase tmForm1LoadMissingNameCases[] = {
    {"then cancel", ""},
    {"then a good file", "other.dat"},
};

class TMForm1LoadMissingNameTest
    : public TMForm1Test,
      public ::testing::WithParamInterface<TMForm1LoadMissingNameCase> {};

INSTANTIATE_TEST_SUITE_P(Each, TMForm1LoadMissingNameTest,
                         ::testing::ValuesIn(tmForm1LoadMissingNameCases), CaseNamed());

TEST_P(TMForm1LoadMissingNameTest, LoadMissingName) {
    const QString& secondAnswer = GetParam().secondAnswer;
    writeCatalogue(folder());
    writeDatabaseFile(path("db.dat"), workedExample());
    // This database differs from the one loaded at the start, so the arrays show which of the two
    // the session holds.
    writeDatabaseFile(path("other.dat"), otherDatabase());
    writeSettings(folder(), path("db.dat"));
    const QByteArray settingsBefore = readBytes(path("Sorvely.ini"));
    Session& s = start();
    // Two answers are queued because the command asks again after a missing name. A null QString
    // stands for a cancelled dialog.
    s.prompts.openAnswers = {path("nowhere.dat"),
                             secondAnswer.isEmpty() ? QString() : path(secondAnswer)};
    press(Qt::Key_F3);
    // The second request shows that the missing name led back to the dialog instead of ending the
    // command.
    ASSERT_EQ(s.prompts.openRequests.size(), 2);
    ASSERT_EQ(s.prompts.messageTexts(),
              QStringList{QStringLiteral("Укажите правильно имя файла, файл\r\n") +
                          path("nowhere.dat") + QStringLiteral("\r\nне найден")});
    if (secondAnswer.isEmpty()) {
        ASSERT_EQ(s.session.DbFileName(), path("db.dat").toStdString());
        // Cancelling must leave the file as it was byte for byte, not merely with the same value.
        ASSERT_EQ(readBytes(path("Sorvely.ini")), settingsBefore);
        ASSERT_TRUE(sameMeaningfulContent(s.session.Ar(), workedExample()));
    } else {
        ASSERT_EQ(s.session.DbFileName(), path("other.dat").toStdString());
        ASSERT_EQ(storedDefaultDatabase(folder()), std::optional(path("other.dat")));
        ASSERT_TRUE(sameMeaningfulContent(s.session.Ar(), otherDatabase()));
    }
}

// Well-formed up to a concentration written with a comma.
const QByteArray commaInANumber("  1    1  1   16      0,500000");
// No database at all, which once loaded as an empty one and became the default.
const QByteArray zeros(1 << 20, '\0');

// One unreadable file and the state it meets: with databaseBefore a database is loaded at the
// start, otherwise the session is empty.
struct TMForm1LoadBrokenFileChangesNothingCase {
    const char* label;
    bool databaseBefore;
    QByteArray broken;
};

// Both kinds of content run against both states, because a failed load has to preserve a loaded
// database as well as an empty session.
const TMForm1LoadBrokenFileChangesNothingCase tmForm1LoadBrokenFileChangesNothingCases[] = {
    {"comma, over a loaded database", true, commaInANumber},
    {"comma, on first run", false, commaInANumber},
    {"zeros, over a loaded database", true, zeros},
    {"zeros, on first run", false, zeros},
};

class TMForm1LoadBrokenFileChangesNothingTest
    : public TMForm1Test,
      public ::testing::WithParamInterface<TMForm1LoadBrokenFileChangesNothingCase> {};

INSTANTIATE_TEST_SUITE_P(Each, TMForm1LoadBrokenFileChangesNothingTest,
                         ::testing::ValuesIn(tmForm1LoadBrokenFileChangesNothingCases),
                         CaseNamed());

TEST_P(TMForm1LoadBrokenFileChangesNothingTest, LoadBrokenFileChangesNothing) {
    const bool databaseBefore = GetParam().databaseBefore;
    const QByteArray& broken = GetParam().broken;
    writeCatalogue(folder());
    if (databaseBefore) {
        writeDatabaseFile(path("db.dat"), workedExample());
        writeSettings(folder(), path("db.dat"));
    }
    writeBytes(path("broken.dat"), broken);
    // Taken before the start, so the later comparison covers the start-up step as well as the
    // failed load.
    const QByteArray settingsBefore = readBytes(path("Sorvely.ini"));
    Session& s = databaseBefore ? start() : startWithoutDatabase();
    // A copy taken after the start and before F3. It is compared with full equality, so a single
    // value left over from the broken file fails the test.
    const DbArrays arBefore = s.session.Ar();
    const MenuState menuBefore = menu();
    s.prompts.openAnswers = {path("broken.dat")};
    press(Qt::Key_F3);
    ASSERT_EQ(s.prompts.messages.size(), 1);
    ASSERT_EQ(s.prompts.messages[0].kind, prompts::MessageKind::Error);
    ASSERT_TRUE(s.prompts.messages[0].text.contains(path("broken.dat")))
        << qPrintable(s.prompts.messages[0].text);
    ASSERT_EQ(s.session.Ar(), arBefore);
    // The broken file must not become the current database, or later work would be tied to its
    // name.
    ASSERT_EQ(s.session.DbFileName(),
              databaseBefore ? path("db.dat").toStdString() : std::string());
    ASSERT_EQ(readBytes(path("Sorvely.ini")), settingsBefore);
    ASSERT_EQ(menu(), menuBefore);
}

TEST_F(TMForm1Test, ShortcutsDoNothingWhileDisabled) {
    writeCatalogue(folder());
    writeDatabaseFile(path("db.dat"), workedExample());
    // The database file exists, but no settings name it, so the session starts empty and the three
    // commands are disabled.
    Session& s = start();
    // A modal dialog would hold up the test in its own event loop, so one that opens against
    // expectation is rejected and shows up in answered().
    ModalAnswer noDialog([](QDialog* dialog) { dialog->reject(); }, 300);
    // By the menu table these keys are calculating, saving and editing, in that order.
    for (const int key : {Qt::Key_F5, Qt::Key_F2, Qt::Key_F4}) press(key);
    // The wait is longer than the 300 given to noDialog, so its result is settled before it is
    // checked.
    QTest::qWait(350);
    ASSERT_FALSE(noDialog.answered());
    // Saving would have left a request here and editing a wizard caption below, so each key has a
    // trace of its own to look for.
    ASSERT_EQ(s.prompts.saveRequests.size(), 0);
    ASSERT_EQ(s.wizard.captions, QStringList());

    // Once a database is loaded, F4 reaches the wizard, which is cancelled.
    s.prompts.openAnswers = {path("db.dat")};
    press(Qt::Key_F3);
    s.wizard.answers = {false};
    press(Qt::Key_F4);
    // Exactly one caption: the F4 pressed while the command was disabled was dropped, not kept for
    // later.
    ASSERT_EQ(s.wizard.captions, QStringList{QStringLiteral("Редактирование Базы Данных")});
}

TEST_F(TMForm1Test, ExitClosesWindow) {
    writeCatalogue(folder());
    Session& s = start();
    // Alt+X is the shortcut of N14, so the test takes the same way out as a user at the keyboard.
    press(Qt::Key_X, Qt::AltModifier);
    ASSERT_FALSE(s.window.isVisible());
}
