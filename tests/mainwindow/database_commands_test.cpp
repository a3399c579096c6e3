// Sorvel2: "Создать Базу Данных..." and "Редактировать Базу Данных..." with a scripted wizard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTest>
#include <cerrno>
#include <filesystem>

#include "common/atomic_file.h"
#include "sorvel2/data/database_file.h"
#include "tests/mainwindow/test_data.h"
#include "tests/mainwindow/window_fixture.h"
#include "tests/support/case_names.h"

using namespace sorvel2;
using namespace sorvel2::testing;

// Runs the create (Ctrl+F3) and edit (F4) database commands through the real main window, with the
// wizard and the dialogs answered from lists filled beforehand. A test puts its files into
// folder(), starts a session, queues answers in s.wizard and s.prompts and presses the key, so the
// answers have to be in place before the key goes in. It then checks that the arrays in the
// session, the current file name, the files on disk and the menu agree with one another. Failed
// and cancelled commands are held to the same standard: what was current before stays current,
// except where the user has agreed to another file.
class DatabaseCommandsTest : public WindowFixture {};

// One scripted run of the create command. An empty names list means that the save dialog must not
// appear, while a list holding "" means that it appears once and is cancelled; names.size() is
// therefore also the expected number of save requests.
struct DatabaseCommandsCreateCommandCase {
    const char* label;
    bool wizardOk;
    QStringList names;  // save dialog answers; "" cancels
    // The answer to the question about the default database. It is queued only when a file is
    // expected to be written, so in the two cancelled rows it only selects the checks for an
    // unchanged session.
    bool makeDefault;
    QString written;  // the file expected to be written, or ""
};

// The last row goes twice round the save dialog: "db.dat" already exists and is refused with a
// message, then "new.dat" is accepted. That gives two save requests, one message and one question.
const DatabaseCommandsCreateCommandCase databaseCommandsCreateCommandCases[] = {
    {"wizard cancelled", false, QStringList(), false, ""},
    {"save dialog cancelled", true, QStringList{""}, false, ""},
    {"new file, No", true, QStringList{"new.dat"}, false, "new.dat"},
    {"new file, Yes", true, QStringList{"new.dat"}, true, "new.dat"},
    {"existing file, then new", true, QStringList{"db.dat", "new.dat"}, false, "new.dat"},
};

class DatabaseCommandsCreateCommandTest
    : public DatabaseCommandsTest,
      public ::testing::WithParamInterface<DatabaseCommandsCreateCommandCase> {};

INSTANTIATE_TEST_SUITE_P(Each, DatabaseCommandsCreateCommandTest,
                         ::testing::ValuesIn(databaseCommandsCreateCommandCases), CaseNamed());

TEST_P(DatabaseCommandsCreateCommandTest, CreateCommand) {
    const bool wizardOk = GetParam().wizardOk;
    const QStringList& names = GetParam().names;
    const bool makeDefault = GetParam().makeDefault;
    const QString& written = GetParam().written;
    prepareDefaultDatabase(workedExample());
    // Both snapshots are taken before start(), so a write during start-up would be noticed as well
    // as one made by the command.
    const QByteArray dbBefore = readBytes(path("db.dat"));
    const QByteArray settingsBefore = readBytes(path("Sorvely.ini"));
    Session& s = start();
    // Taken after start(), because the arrays hold the default database only once the session has
    // loaded it.
    const DbArrays arBefore = s.session.Ar();
    s.wizard.answers = {wizardOk};
    s.wizard.result = otherDatabase();
    // An empty name has to reach the dialog as it is, since it stands for a cancel; only real
    // names are put into the test folder.
    for (const QString& name : names) s.prompts.saveAnswers << (name.isEmpty() ? name : path(name));
    // The question comes after a successful write, so a run that writes nothing gets no answer
    // queued for it.
    if (!written.isEmpty()) s.prompts.yesNoAnswers = {makeDefault};

    press(Qt::Key_F3, Qt::ControlModifier);
    ASSERT_EQ(s.wizard.captions, QStringList{QStringLiteral("Соэдание Базы Данных")});
    // The new database is entered with the loaded flag off, although db.dat is loaded. The next
    // check shows that the flag is on again afterwards, whether the wizard was accepted or
    // cancelled.
    ASSERT_EQ(s.wizard.dbLoadedWhenShown, QList<bool>{false});
    ASSERT_TRUE(s.session.DbLoaded());
    ASSERT_EQ(s.prompts.saveRequests.size(), static_cast<qsizetype>(names.size()));
    if (!names.isEmpty()) {
        ASSERT_EQ(s.prompts.saveRequests[0].title, QStringLiteral("Сохранение файла Базы Данных"));
        ASSERT_EQ(s.prompts.saveRequests[0].filter, QStringLiteral("Файлы Баз Данных (*.dat)"));
        ASSERT_EQ(s.prompts.saveRequests[0].defaultSuffix, QStringLiteral("dat"));
    }
    // Only a choice of the existing db.dat produces a message; a cancel at either stage passes
    // silently.
    ASSERT_EQ(s.prompts.messageTexts(), names.contains("db.dat")
                                            ? QStringList{fileExistsMessage(path("db.dat"))}
                                            : QStringList());
    ASSERT_EQ(s.prompts.questions.size(), written.isEmpty() ? 0 : 1);
    if (!written.isEmpty()) {
        ASSERT_EQ(s.prompts.questions[0], QStringLiteral("Сделать эту Базу Данных умалчиваемой?"));
        ASSERT_TRUE(sameMeaningfulContent(readDatabaseFile(path(written)), otherDatabase()));
        // The name of the new file is recorded for both answers; DbFileName(), checked further
        // down, follows it only after Yes.
        ASSERT_EQ(s.session.NewDbFileName(), path(written).toStdString());
    } else {
        ASSERT_FALSE(QFile::exists(path("new.dat")));
    }
    // Holds in the row that picks db.dat in the save dialog too: an existing file is refused, not
    // overwritten.
    ASSERT_EQ(readBytes(path("db.dat")), dbBefore);
    // Yes makes the new database the default one, as loading it would.
    if (makeDefault) {
        ASSERT_EQ(storedDefaultDatabase(folder()), std::optional<QString>(path("new.dat")));
    } else {
        // Bytes are compared, not just the stored path, so that No may not even rewrite the
        // settings with equal values.
        ASSERT_EQ(readBytes(path("Sorvely.ini")), settingsBefore);
    }
    // In these tests the middle flag becomes true only after a calculation has been run, and the
    // outer two need a current database. After No they stay on because db.dat is still loaded.
    ASSERT_EQ(menu(), (MenuState{true, false, true}));
    if (makeDefault) {
        ASSERT_TRUE(sameMeaningfulContent(s.session.Ar(), otherDatabase()));
        ASSERT_EQ(s.session.DbFileName(), path("new.dat").toStdString());
    } else {
        // After No the new database exists only as a file, and the session goes on with the old
        // arrays under the old name.
        ASSERT_EQ(s.session.Ar(), arBefore);
        ASSERT_EQ(s.session.DbFileName(), path("db.dat").toStdString());
    }
}

// Starts with nothing loaded, so the outer menu flags have to be switched on by the create command
// itself. The test then follows the new database through a calculation and a restart.
TEST_F(DatabaseCommandsTest, CreateYesWithoutLoadedDatabaseMakesItUsable) {
    writeCatalogue(folder());
    Session& s = startWithoutDatabase();
    ASSERT_EQ(menu(), (MenuState{false, false, false}));
    s.wizard.answers = {true};
    s.wizard.result = workedExample();
    s.prompts.saveAnswers = {path("new.dat")};
    s.prompts.yesNoAnswers = {true};
    press(Qt::Key_F3, Qt::ControlModifier);
    ASSERT_TRUE(sameMeaningfulContent(s.session.Ar(), workedExample()));
    ASSERT_EQ(s.session.DbFileName(), path("new.dat").toStdString());
    ASSERT_EQ(menu(), (MenuState{true, false, true}));
    ASSERT_EQ(storedDefaultDatabase(folder()), std::optional<QString>(path("new.dat")));
    ASSERT_EQ(s.prompts.messageTexts(), QStringList());
    // "Расчет" now works on the new database without loading it by hand.
    ASSERT_TRUE(runCase(true));
    // Only the first three report lines are compared, which is enough to show that the calculation
    // ran on the created data.
    ASSERT_EQ(memoLines().mid(0, 3), workedExampleReportLines().mid(0, 3));
    ASSERT_EQ(menu(), (MenuState{true, true, true}));

    // The next start loads it.
    s_.reset();
    // The old session is gone, so the database can only come from the files: the settings name
    // new.dat and the arrays are read from it. The reference s must not be used from here on.
    Session& again = start();
    ASSERT_EQ(again.session.DbFileName(), path("new.dat").toStdString());
    ASSERT_TRUE(sameMeaningfulContent(again.session.Ar(), workedExample()));
    // The calculation belonged to the previous session, so the middle flag is off again.
    ASSERT_EQ(menu(), (MenuState{true, false, true}));
}

// The counterpart with No: the file is written, but the session stays empty and no settings file
// appears, since there is no default to store.
TEST_F(DatabaseCommandsTest, CreateNoWithoutLoadedDatabaseKeepsMenu) {
    writeCatalogue(folder());
    Session& s = startWithoutDatabase();
    s.wizard.answers = {true};
    s.wizard.result = workedExample();
    s.prompts.saveAnswers = {path("new.dat")};
    s.prompts.yesNoAnswers = {false};
    press(Qt::Key_F3, Qt::ControlModifier);
    ASSERT_TRUE(QFile::exists(path("new.dat")));
    // With no earlier database to fall back on, the arrays must equal freshly made ones; the
    // wizard's result may not leak into the session.
    ASSERT_EQ(s.session.Ar(), DbArrays{});
    ASSERT_EQ(menu(), (MenuState{false, false, false}));
    ASSERT_FALSE(QFile::exists(path("Sorvely.ini")));
}

TEST_F(DatabaseCommandsTest, CreateYesWhenSettingsCannotBeWritten) {
    writeCatalogue(folder());
    // A folder where the settings file should be: it cannot be written.
    ASSERT_TRUE(QDir(folder()).mkdir("Sorvely.ini"));
    Session& s = startWithoutDatabase();
    s.wizard.answers = {true};
    s.wizard.result = workedExample();
    s.prompts.saveAnswers = {path("new.dat")};
    s.prompts.yesNoAnswers = {true};
    press(Qt::Key_F3, Qt::ControlModifier);
    // Exactly one message: the database file itself was written without trouble, and only the
    // settings failed.
    ASSERT_EQ(s.prompts.messages.size(), 1);
    ASSERT_EQ(s.prompts.messages[0].kind, prompts::MessageKind::Error);
    ASSERT_TRUE(s.prompts.messages[0].text.contains(QStringLiteral("Файл настроек")))
        << qPrintable(s.prompts.messages[0].text);
    // The database stays the current one all the same.
    ASSERT_TRUE(sameMeaningfulContent(s.session.Ar(), workedExample()));
    ASSERT_EQ(s.session.DbFileName(), path("new.dat").toStdString());
    ASSERT_EQ(menu(), (MenuState{true, false, true}));
}

// A failed write ends the command before the question about the default, and the session must come
// out as it went in.
TEST_F(DatabaseCommandsTest, CreateSaveFailure) {
    prepareDefaultDatabase(workedExample());
    Session& s = start();
    const DbArrays arBefore = s.session.Ar();
    s.wizard.answers = {true};
    s.wizard.result = otherDatabase();
    // The parent folder does not exist, so the file cannot be created there.
    s.prompts.saveAnswers = {path("no such folder/new.dat")};
    press(Qt::Key_F3, Qt::ControlModifier);
    ASSERT_EQ(s.prompts.messages.size(), 1);
    ASSERT_EQ(s.prompts.messages[0].kind, prompts::MessageKind::Error);
    // Making a file that was not written the default would leave the next start with nothing to
    // load, so the question must not come up.
    ASSERT_EQ(s.prompts.questions, QStringList());
    ASSERT_EQ(s.session.Ar(), arBefore);
    ASSERT_EQ(s.session.DbFileName(), path("db.dat").toStdString());
    // The next edit must open on the current database, not on an empty one.
    ASSERT_TRUE(s.session.DbLoaded());
}

// Memory runs out inside the wizard, while the loaded flag is still off. The failure has to end as
// a message, with the window open and the flag put back.
TEST_F(DatabaseCommandsTest, CommandRunningOutOfMemory) {
    prepareDefaultDatabase(workedExample());
    const QByteArray dbBefore = readBytes(path("db.dat"));
    Session& s = start();
    const DbArrays arBefore = s.session.Ar();
    s.wizard.runsOutOfMemory = true;
    press(Qt::Key_F3, Qt::ControlModifier);
    ASSERT_EQ(s.prompts.messages.size(), 1);
    ASSERT_EQ(s.prompts.messages[0].kind, prompts::MessageKind::Error);
    ASSERT_TRUE(s.prompts.messages[0].text.contains("Не хватает памяти"))
        << qPrintable(s.prompts.messages[0].text);
    ASSERT_EQ(s.session.Ar(), arBefore);
    ASSERT_EQ(readBytes(path("db.dat")), dbBefore);
    ASSERT_TRUE(s.window.isVisible());
    // The program goes on: the next edit opens on the current database.
    s.wizard.answers = {false};
    press(Qt::Key_F4);
    // One entry for each time the wizard was shown: false from the create command that failed,
    // true from the edit after it. A second false would mean that the failure had left the flag
    // off.
    ASSERT_EQ(s.wizard.dbLoadedWhenShown, (QList<bool>{false, true}));
}

struct DatabaseCommandsEditCommandCase {
    const char* label;
    bool wizardOk;
};

// Both rows start from the same file and the same wizard result; only the answer differs, so a
// cancelled edit has a changed database at hand that must be dropped.
const DatabaseCommandsEditCommandCase databaseCommandsEditCommandCases[] = {
    {"OK", true},
    {"cancelled", false},
};

class DatabaseCommandsEditCommandTest
    : public DatabaseCommandsTest,
      public ::testing::WithParamInterface<DatabaseCommandsEditCommandCase> {};

INSTANTIATE_TEST_SUITE_P(Each, DatabaseCommandsEditCommandTest,
                         ::testing::ValuesIn(databaseCommandsEditCommandCases), CaseNamed());

// The edit command writes straight back into the current file, without a save dialog and without a
// question about the default.
TEST_P(DatabaseCommandsEditCommandTest, EditCommand) {
    const bool wizardOk = GetParam().wizardOk;
    prepareDefaultDatabase(workedExample());
    const QByteArray dbBefore = readBytes(path("db.dat"));
    Session& s = start();
    s.wizard.answers = {wizardOk};
    s.wizard.result = otherDatabase();
    press(Qt::Key_F4);
    ASSERT_EQ(s.wizard.captions, QStringList{QStringLiteral("Редактирование Базы Данных")});
    // Unlike create, edit shows the wizard with the loaded flag on, so that it opens on the
    // current data.
    ASSERT_EQ(s.wizard.dbLoadedWhenShown, QList<bool>{true});
    ASSERT_EQ(s.prompts.saveRequests.size(), 0);
    ASSERT_EQ(s.prompts.messageTexts(), QStringList());
    // After a cancel the expected content is the database loaded at start, not what the wizard
    // held.
    const DbArrays expected = wizardOk ? otherDatabase() : workedExample();
    ASSERT_TRUE(sameMeaningfulContent(s.session.Ar(), expected));
    if (wizardOk) {
        ASSERT_TRUE(sameMeaningfulContent(readDatabaseFile(path("db.dat")), expected));
    } else {
        // A cancelled edit must not rewrite the file even with the same content, hence the
        // comparison of bytes.
        ASSERT_EQ(readBytes(path("db.dat")), dbBefore);
    }
    ASSERT_EQ(menu(), (MenuState{true, false, true}));
}

// The file cannot take the edit after all (the disk is full): the failure is told, the file
// stays as it was, and the edit goes into another file instead of being lost.
TEST_F(DatabaseCommandsTest, EditSaveFailureKeepsDatabase) {
    prepareDefaultDatabase(workedExample());
    const QByteArray dbBefore = readBytes(path("db.dat"));
    Session& s = start();
    s.wizard.answers = {true};
    s.wizard.result = otherDatabase();
    // Yes accepts saving into another file, and the next answer names that file.
    s.prompts.yesNoAnswers = {true};
    s.prompts.saveAnswers = {path("rescued.dat")};
    // The temporary file beside db.dat cannot be made; the one beside rescued.dat can.
    const auto makeTemporary = common::realFileSystemCalls().makeTemporary;
    // The hook is set after start(), so only the edit meets it. A template that starts with
    // ".db.dat" in the test folder fails, while one for rescued.dat does not match and goes on to
    // the real call.
    common::fileSystemCalls().makeTemporary = [this, makeTemporary](const char* templ) {
        if (QString::fromLocal8Bit(templ).startsWith(path(".db.dat"))) {
            // The caller learns the reason from errno, and the message checked below has to name
            // the full disk, so errno must be set before -1 is returned.
            errno = ENOSPC;
            return -1;
        }
        return makeTemporary(templ);
    };
    // The table of calls is shared by the whole process, and a failed ASSERT returns at once. The
    // guard restores it on that path too; otherwise later tests would call a lambda holding a
    // pointer to a fixture that is gone.
    const auto restore =
        qScopeGuard([] { common::fileSystemCalls() = common::realFileSystemCalls(); });
    press(Qt::Key_F4);
    ASSERT_EQ(s.prompts.messages.size(), 1);
    ASSERT_EQ(s.prompts.messages[0].kind, prompts::MessageKind::Error);
    ASSERT_TRUE(s.prompts.messages[0].text.contains(QStringLiteral("нет места на диске")))
        << qPrintable(s.prompts.messages[0].text);
    ASSERT_EQ(s.prompts.questions.size(), 1);
    ASSERT_TRUE(s.prompts.questions[0].contains(QStringLiteral("«Сохранить как...»")))
        << qPrintable(s.prompts.questions[0]);
    // The write goes by way of a temporary file, so a failure to make that one leaves db.dat
    // untouched.
    ASSERT_EQ(readBytes(path("db.dat")), dbBefore);
    ASSERT_TRUE(sameMeaningfulContent(readDatabaseFile(path("rescued.dat")), otherDatabase()));
    ASSERT_TRUE(sameMeaningfulContent(s.session.Ar(), otherDatabase()));
    // The session moves to the file that took the edit, so the arrays in memory and the current
    // file name still belong together.
    ASSERT_EQ(s.session.DbFileName(), path("rescued.dat").toStdString());
}

TEST_F(DatabaseCommandsTest, EditOfAFileThatCannotBeWrittenIsSavedAs) {
    prepareDefaultDatabase(workedExample());
    const QByteArray dbBefore = readBytes(path("db.dat"));
    Session& s = start();
    // As the installed example: the file may be read, not written (root would write it anyway).
    s.window.setWritableTest([this](const QString& p) { return p != path("db.dat"); });
    s.wizard.answers = {true};
    s.wizard.result = otherDatabase();
    s.prompts.yesNoAnswers = {true};
    // The first answer is the unwritable file itself and is refused; the second one is taken. So
    // there are two save requests and one message, but the question is asked only once.
    s.prompts.saveAnswers = {path("db.dat"), path("моя копия.dat")};
    press(Qt::Key_F4);

    ASSERT_EQ(s.prompts.questions,
              QStringList{QStringLiteral("Файл Базы Данных\r\n") + path("db.dat") +
                          QStringLiteral("\r\nнедоступен для записи.\r\nСохранить измененную "
                                         "Базу Данных в другом файле («Сохранить как...»)?\r\n"
                                         "При ответе «Нет» изменения будут потеряны.")});
    ASSERT_EQ(s.prompts.saveRequests.size(), 2);
    ASSERT_EQ(s.prompts.saveRequests[0].title, QStringLiteral("Сохранение файла Базы Данных"));
    // The unwritable file itself is refused like any existing one.
    ASSERT_EQ(s.prompts.messageTexts(), QStringList{fileExistsMessage(path("db.dat"))});
    ASSERT_EQ(readBytes(path("db.dat")), dbBefore);
    ASSERT_TRUE(sameMeaningfulContent(readDatabaseFile(path("моя копия.dat")), otherDatabase()));
    ASSERT_TRUE(sameMeaningfulContent(s.session.Ar(), otherDatabase()));
    ASSERT_EQ(s.session.DbFileName(), path("моя копия.dat").toStdString());
    // The stored default follows the edit as well, so the next start opens the copy and not the
    // old db.dat.
    ASSERT_EQ(storedDefaultDatabase(folder()), std::optional(path("моя копия.dat")));
    ASSERT_EQ(menu(), (MenuState{true, false, true}));
}

// Cancelling the save dialog is not taken as giving up the edit; only No to the question is.
TEST_F(DatabaseCommandsTest, EditSavedAsIsGivenUpOnlyWhenTheUserSaysSo) {
    prepareDefaultDatabase(workedExample());
    const QByteArray dbBefore = readBytes(path("db.dat"));
    Session& s = start();
    s.window.setWritableTest([this](const QString& p) { return p != path("db.dat"); });
    const DbArrays arBefore = s.session.Ar();
    s.wizard.answers = {true};
    s.wizard.result = otherDatabase();
    // Yes, then the dialog cancelled: the question comes again, and only No gives the edit up.
    s.prompts.yesNoAnswers = {true, false};
    s.prompts.saveAnswers = {QString()};
    press(Qt::Key_F4);
    // The course is Yes, dialog cancelled, question again, No: two questions and one save request.
    ASSERT_EQ(s.prompts.questions.size(), 2);
    ASSERT_EQ(s.prompts.saveRequests.size(), 1);
    ASSERT_EQ(readBytes(path("db.dat")), dbBefore);
    ASSERT_EQ(s.session.Ar(), arBefore);
    ASSERT_EQ(s.session.DbFileName(), path("db.dat").toStdString());
    // No other .dat file may be left behind by the abandoned attempt.
    ASSERT_EQ(QDir(folder()).entryList({"*.dat"}, QDir::Files), QStringList{"db.dat"});
}

// After Yes the created file is the current one, so the following edit has to land in new.dat and
// not in the database loaded at start.
TEST_F(DatabaseCommandsTest, CreateYesThenEdit) {
    prepareDefaultDatabase(workedExample());
    const QByteArray dbBefore = readBytes(path("db.dat"));
    Session& s = start();
    s.wizard.answers = {true, true};
    s.wizard.result = otherDatabase();
    s.prompts.saveAnswers = {path("new.dat")};
    s.prompts.yesNoAnswers = {true};
    press(Qt::Key_F3, Qt::ControlModifier);
    DbArrays edited = otherDatabase();
    // One changed text tells the second write from the first; without it, an edit that wrote
    // nothing would pass.
    edited.MestoR[1] = "Новый полигон";
    s.wizard.result = edited;
    press(Qt::Key_F4);
    ASSERT_EQ(s.wizard.dbLoadedWhenShown, (QList<bool>{false, true}));
    ASSERT_TRUE(sameMeaningfulContent(readDatabaseFile(path("new.dat")), edited));
    ASSERT_TRUE(sameMeaningfulContent(s.session.Ar(), edited));
    ASSERT_EQ(readBytes(path("db.dat")), dbBefore);
}

// Selects which command brings the database into use. The requirement is the same for both: the
// session works with what the file holds, not with what the wizard returned.
struct DatabaseCommandsTheDatabaseInUseIsTheFileAsWrittenCase {
    const char* label;
    bool create;
};

const DatabaseCommandsTheDatabaseInUseIsTheFileAsWrittenCase
    databaseCommandsTheDatabaseInUseIsTheFileAsWrittenCases[] = {
        {"edited", false},
        {"created and made the default", true},
};

class DatabaseCommandsTheDatabaseInUseIsTheFileAsWrittenTest
    : public DatabaseCommandsTest,
      public ::testing::WithParamInterface<DatabaseCommandsTheDatabaseInUseIsTheFileAsWrittenCase> {
};

INSTANTIATE_TEST_SUITE_P(
    Each, DatabaseCommandsTheDatabaseInUseIsTheFileAsWrittenTest,
    ::testing::ValuesIn(databaseCommandsTheDatabaseInUseIsTheFileAsWrittenCases), CaseNamed());

// The file keeps six decimals: a value with more must not give one result now and another once
// the file is opened again.
TEST_P(DatabaseCommandsTheDatabaseInUseIsTheFileAsWrittenTest, TheDatabaseInUseIsTheFileAsWritten) {
    const bool create = GetParam().create;
    prepareDefaultDatabase(workedExample());
    Session& s = start();
    DbArrays fine = otherDatabase();
    // The seventh decimal is lost in the file, where 0.0000035 becomes 0.000003. Measured against
    // the 0.000001 set next, that is 3.5 times before writing and 3 times after, so a calculation
    // on unrounded data could show it.
    fine.Cij[2][0][1] = 0.0000035;  // air, variant 1, the element present at location 1
    fine.PDK[2][1] = 0.000001;
    s.wizard.answers = {true};
    s.wizard.result = fine;
    const QString file = create ? path("new.dat") : path("db.dat");
    if (create) {
        s.prompts.saveAnswers = {file};
        s.prompts.yesNoAnswers = {true};
        press(Qt::Key_F3, Qt::ControlModifier);
    } else {
        press(Qt::Key_F4);
    }
    ASSERT_EQ(s.prompts.messageTexts(), QStringList());
    const DbArrays written = readDatabaseFile(file);
    ASSERT_EQ(written.Cij[2][0][1], 0.000003);
    // The session is compared with what was read back from the file; comparing it with fine would
    // miss the rounding.
    ASSERT_TRUE(sameMeaningfulContent(s.session.Ar(), written));
    ASSERT_TRUE(runCase(true));
    const QStringList before = memoLines();

    // Loads the same file by hand and calculates again. The report must match the one made right
    // after saving, line for line.
    s.prompts.openAnswers = {file};
    press(Qt::Key_F3);
    ASSERT_TRUE(runCase(true));
    ASSERT_EQ(memoLines(), before);
}

struct DatabaseCommandsEditSavesThroughLinksCase {
    const char* label;
    bool symbolic;
};

// The links need separate rows because they break differently: a symbolic link can be replaced by
// a plain file, a hard link can be parted from its other name.
const DatabaseCommandsEditSavesThroughLinksCase databaseCommandsEditSavesThroughLinksCases[] = {
    {"symbolic link", true},
    {"hard link", false},
};

class DatabaseCommandsEditSavesThroughLinksTest
    : public DatabaseCommandsTest,
      public ::testing::WithParamInterface<DatabaseCommandsEditSavesThroughLinksCase> {};

INSTANTIATE_TEST_SUITE_P(Each, DatabaseCommandsEditSavesThroughLinksTest,
                         ::testing::ValuesIn(databaseCommandsEditSavesThroughLinksCases),
                         CaseNamed());

// The database in use is a link to a file kept elsewhere: the edit goes into that file, and
// the link stays what it was (a symbolic link, or one of the file's names).
TEST_P(DatabaseCommandsEditSavesThroughLinksTest, EditSavesThroughLinks) {
    const bool symbolic = GetParam().symbolic;
    writeCatalogue(folder());
    QDir(folder()).mkdir(QStringLiteral("data"));
    const std::filesystem::path file = path("data/real.dat").toStdString();
    const std::filesystem::path link = path("db.dat").toStdString();
    // The file is written before the link is made, since a hard link can only be given to a file
    // that exists.
    writeDatabaseFile(path("data/real.dat"), workedExample());
    if (symbolic) {
        std::filesystem::create_symlink(file, link);
    } else {
        std::filesystem::create_hard_link(file, link);
    }
    // The settings name the link, so the session knows the database as db.dat and has to find the
    // real file by itself.
    writeSettings(folder(), path("db.dat"));
    Session& s = start();
    s.wizard.answers = {true};
    s.wizard.result = otherDatabase();
    press(Qt::Key_F4);
    ASSERT_EQ(s.prompts.messageTexts(), QStringList());
    ASSERT_TRUE(sameMeaningfulContent(readDatabaseFile(path("data/real.dat")), otherDatabase()));
    // is_symlink looks at the link itself, not at its target, so it turns false if saving put a
    // plain file in its place.
    ASSERT_EQ(std::filesystem::is_symlink(link), symbolic);
    if (!symbolic) {
        // Both names must still belong to one file. Renaming a new file over db.dat would part
        // them and bring the count down to 1.
        ASSERT_EQ(std::filesystem::hard_link_count(file), std::uintmax_t{2});
    }
    ASSERT_EQ(readBytes(path("db.dat")), readBytes(path("data/real.dat")));
    // Hidden files are listed too, because a leftover temporary file with a leading dot would
    // otherwise go unseen.
    ASSERT_EQ(QDir(path("data")).entryList(QDir::Files | QDir::Hidden), QStringList{"real.dat"});
}
