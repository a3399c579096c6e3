// Sorvel2: "Создать Базу Данных..." and "Редактировать Базу Данных..." with a scripted wizard.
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
#include "tests/qtest_main/qtest_classes.h"

using namespace sorvel2;
using namespace sorvel2::testing;

class TestDatabaseCommands : public WindowFixture {
    Q_OBJECT

  private slots:
    void createCommand_data();
    void createCommand();
    void createYesWithoutLoadedDatabaseMakesItUsable();
    void createNoWithoutLoadedDatabaseKeepsMenu();
    void createYesWhenSettingsCannotBeWritten();
    void createSaveFailure();
    void commandRunningOutOfMemory();
    void editCommand_data();
    void editCommand();
    void editSaveFailureKeepsDatabase();
    void editOfAFileThatCannotBeWrittenIsSavedAs();
    void editSavedAsIsGivenUpOnlyWhenTheUserSaysSo();
    void createYesThenEdit();
    void theDatabaseInUseIsTheFileAsWritten_data();
    void theDatabaseInUseIsTheFileAsWritten();
    void editSavesThroughLinks_data();
    void editSavesThroughLinks();
};

void TestDatabaseCommands::createCommand_data() {
    QTest::addColumn<bool>("wizardOk");
    QTest::addColumn<QStringList>("names");  // save dialog answers; "" cancels
    QTest::addColumn<bool>("makeDefault");
    QTest::addColumn<QString>("written");  // the file expected to be written, or ""
    QTest::newRow("wizard cancelled") << false << QStringList() << false << "";
    QTest::newRow("save dialog cancelled") << true << QStringList{""} << false << "";
    QTest::newRow("new file, No") << true << QStringList{"new.dat"} << false << "new.dat";
    QTest::newRow("new file, Yes") << true << QStringList{"new.dat"} << true << "new.dat";
    QTest::newRow("existing file, then new")
        << true << QStringList{"db.dat", "new.dat"} << false << "new.dat";
}

void TestDatabaseCommands::createCommand() {
    QFETCH(bool, wizardOk);
    QFETCH(QStringList, names);
    QFETCH(bool, makeDefault);
    QFETCH(QString, written);
    prepareDefaultDatabase(workedExample());
    const QByteArray dbBefore = readBytes(path("db.dat"));
    const QByteArray settingsBefore = readBytes(path("Sorvely.ini"));
    Session& s = start();
    const DbArrays arBefore = s.session.Ar();
    s.wizard.answers = {wizardOk};
    s.wizard.result = otherDatabase();
    for (const QString& name : names) s.prompts.saveAnswers << (name.isEmpty() ? name : path(name));
    if (!written.isEmpty()) s.prompts.yesNoAnswers = {makeDefault};

    press(Qt::Key_F3, Qt::ControlModifier);
    QCOMPARE(s.wizard.captions, QStringList{QStringLiteral("Соэдание Базы Данных")});
    QCOMPARE(s.wizard.dbLoadedWhenShown, QList<bool>{false});
    QVERIFY(s.session.DbLoaded());
    QCOMPARE(s.prompts.saveRequests.size(), static_cast<qsizetype>(names.size()));
    if (!names.isEmpty()) {
        QCOMPARE(s.prompts.saveRequests[0].title, QStringLiteral("Сохранение файла Базы Данных"));
        QCOMPARE(s.prompts.saveRequests[0].filter, QStringLiteral("Файлы Баз Данных (*.dat)"));
        QCOMPARE(s.prompts.saveRequests[0].defaultSuffix, QStringLiteral("dat"));
    }
    QCOMPARE(s.prompts.messageTexts(), names.contains("db.dat")
                                           ? QStringList{fileExistsMessage(path("db.dat"))}
                                           : QStringList());
    QCOMPARE(s.prompts.questions.size(), written.isEmpty() ? 0 : 1);
    if (!written.isEmpty()) {
        QCOMPARE(s.prompts.questions[0], QStringLiteral("Сделать эту Базу Данных умалчиваемой?"));
        QVERIFY(sameMeaningfulContent(readDatabaseFile(path(written)), otherDatabase()));
        QCOMPARE(s.session.NewDbFileName(), path(written).toStdString());
    } else {
        QVERIFY(!QFile::exists(path("new.dat")));
    }
    QCOMPARE(readBytes(path("db.dat")), dbBefore);
    // Yes makes the new database the default one, as loading it would.
    if (makeDefault)
        QCOMPARE(storedDefaultDatabase(folder()), std::optional<QString>(path("new.dat")));
    else
        QCOMPARE(readBytes(path("Sorvely.ini")), settingsBefore);
    QCOMPARE(menu(), (MenuState{true, false, true}));
    if (makeDefault) {
        QVERIFY(sameMeaningfulContent(s.session.Ar(), otherDatabase()));
        QCOMPARE(s.session.DbFileName(), path("new.dat").toStdString());
    } else {
        QCOMPARE(s.session.Ar(), arBefore);
        QCOMPARE(s.session.DbFileName(), path("db.dat").toStdString());
    }
}

void TestDatabaseCommands::createYesWithoutLoadedDatabaseMakesItUsable() {
    writeCatalogue(folder());
    Session& s = startWithoutDatabase();
    QCOMPARE(menu(), (MenuState{false, false, false}));
    s.wizard.answers = {true};
    s.wizard.result = workedExample();
    s.prompts.saveAnswers = {path("new.dat")};
    s.prompts.yesNoAnswers = {true};
    press(Qt::Key_F3, Qt::ControlModifier);
    QVERIFY(sameMeaningfulContent(s.session.Ar(), workedExample()));
    QCOMPARE(s.session.DbFileName(), path("new.dat").toStdString());
    QCOMPARE(menu(), (MenuState{true, false, true}));
    QCOMPARE(storedDefaultDatabase(folder()), std::optional<QString>(path("new.dat")));
    QCOMPARE(s.prompts.messageTexts(), QStringList());
    // "Расчет" now works on the new database without loading it by hand.
    QVERIFY(runCase(true));
    QCOMPARE(memoLines().mid(0, 3), workedExampleReportLines().mid(0, 3));
    QCOMPARE(menu(), (MenuState{true, true, true}));

    // The next start loads it.
    s_.reset();
    Session& again = start();
    QCOMPARE(again.session.DbFileName(), path("new.dat").toStdString());
    QVERIFY(sameMeaningfulContent(again.session.Ar(), workedExample()));
    QCOMPARE(menu(), (MenuState{true, false, true}));
}

void TestDatabaseCommands::createNoWithoutLoadedDatabaseKeepsMenu() {
    writeCatalogue(folder());
    Session& s = startWithoutDatabase();
    s.wizard.answers = {true};
    s.wizard.result = workedExample();
    s.prompts.saveAnswers = {path("new.dat")};
    s.prompts.yesNoAnswers = {false};
    press(Qt::Key_F3, Qt::ControlModifier);
    QVERIFY(QFile::exists(path("new.dat")));
    QCOMPARE(s.session.Ar(), DbArrays{});
    QCOMPARE(menu(), (MenuState{false, false, false}));
    QVERIFY(!QFile::exists(path("Sorvely.ini")));
}

void TestDatabaseCommands::createYesWhenSettingsCannotBeWritten() {
    writeCatalogue(folder());
    // A folder where the settings file should be: it cannot be written.
    QVERIFY(QDir(folder()).mkdir("Sorvely.ini"));
    Session& s = startWithoutDatabase();
    s.wizard.answers = {true};
    s.wizard.result = workedExample();
    s.prompts.saveAnswers = {path("new.dat")};
    s.prompts.yesNoAnswers = {true};
    press(Qt::Key_F3, Qt::ControlModifier);
    QCOMPARE(s.prompts.messages.size(), 1);
    QCOMPARE(s.prompts.messages[0].kind, prompts::MessageKind::Error);
    QVERIFY2(s.prompts.messages[0].text.contains(QStringLiteral("Файл настроек")),
             qPrintable(s.prompts.messages[0].text));
    // The database stays the current one all the same.
    QVERIFY(sameMeaningfulContent(s.session.Ar(), workedExample()));
    QCOMPARE(s.session.DbFileName(), path("new.dat").toStdString());
    QCOMPARE(menu(), (MenuState{true, false, true}));
}

void TestDatabaseCommands::createSaveFailure() {
    prepareDefaultDatabase(workedExample());
    Session& s = start();
    const DbArrays arBefore = s.session.Ar();
    s.wizard.answers = {true};
    s.wizard.result = otherDatabase();
    s.prompts.saveAnswers = {path("no such folder/new.dat")};
    press(Qt::Key_F3, Qt::ControlModifier);
    QCOMPARE(s.prompts.messages.size(), 1);
    QCOMPARE(s.prompts.messages[0].kind, prompts::MessageKind::Error);
    QCOMPARE(s.prompts.questions, QStringList());
    QCOMPARE(s.session.Ar(), arBefore);
    QCOMPARE(s.session.DbFileName(), path("db.dat").toStdString());
    // The next edit must open on the current database, not on an empty one.
    QVERIFY(s.session.DbLoaded());
}

void TestDatabaseCommands::commandRunningOutOfMemory() {
    prepareDefaultDatabase(workedExample());
    const QByteArray dbBefore = readBytes(path("db.dat"));
    Session& s = start();
    const DbArrays arBefore = s.session.Ar();
    s.wizard.runsOutOfMemory = true;
    press(Qt::Key_F3, Qt::ControlModifier);
    QCOMPARE(s.prompts.messages.size(), 1);
    QCOMPARE(s.prompts.messages[0].kind, prompts::MessageKind::Error);
    QVERIFY2(s.prompts.messages[0].text.contains("Не хватает памяти"),
             qPrintable(s.prompts.messages[0].text));
    QCOMPARE(s.session.Ar(), arBefore);
    QCOMPARE(readBytes(path("db.dat")), dbBefore);
    QVERIFY(s.window.isVisible());
    // The program goes on: the next edit opens on the current database.
    s.wizard.answers = {false};
    press(Qt::Key_F4);
    QCOMPARE(s.wizard.dbLoadedWhenShown, (QList<bool>{false, true}));
}

void TestDatabaseCommands::editCommand_data() {
    addFlagRows("wizardOk", {{"OK", true}, {"cancelled", false}});
}

void TestDatabaseCommands::editCommand() {
    QFETCH(bool, wizardOk);
    prepareDefaultDatabase(workedExample());
    const QByteArray dbBefore = readBytes(path("db.dat"));
    Session& s = start();
    s.wizard.answers = {wizardOk};
    s.wizard.result = otherDatabase();
    press(Qt::Key_F4);
    QCOMPARE(s.wizard.captions, QStringList{QStringLiteral("Редактирование Базы Данных")});
    QCOMPARE(s.wizard.dbLoadedWhenShown, QList<bool>{true});
    QCOMPARE(s.prompts.saveRequests.size(), 0);
    QCOMPARE(s.prompts.messageTexts(), QStringList());
    const DbArrays expected = wizardOk ? otherDatabase() : workedExample();
    QVERIFY(sameMeaningfulContent(s.session.Ar(), expected));
    if (wizardOk)
        QVERIFY(sameMeaningfulContent(readDatabaseFile(path("db.dat")), expected));
    else
        QCOMPARE(readBytes(path("db.dat")), dbBefore);
    QCOMPARE(menu(), (MenuState{true, false, true}));
}

// The file cannot take the edit after all (the disk is full): the failure is told, the file
// stays as it was, and the edit goes into another file instead of being lost.
void TestDatabaseCommands::editSaveFailureKeepsDatabase() {
    prepareDefaultDatabase(workedExample());
    const QByteArray dbBefore = readBytes(path("db.dat"));
    Session& s = start();
    s.wizard.answers = {true};
    s.wizard.result = otherDatabase();
    s.prompts.yesNoAnswers = {true};
    s.prompts.saveAnswers = {path("rescued.dat")};
    // The temporary file beside db.dat cannot be made; the one beside rescued.dat can.
    const auto makeTemporary = common::realFileSystemCalls().makeTemporary;
    common::fileSystemCalls().makeTemporary = [this, makeTemporary](const char* templ) {
        if (QString::fromLocal8Bit(templ).startsWith(path(".db.dat"))) {
            errno = ENOSPC;
            return -1;
        }
        return makeTemporary(templ);
    };
    const auto restore =
        qScopeGuard([] { common::fileSystemCalls() = common::realFileSystemCalls(); });
    press(Qt::Key_F4);
    QCOMPARE(s.prompts.messages.size(), 1);
    QCOMPARE(s.prompts.messages[0].kind, prompts::MessageKind::Error);
    QVERIFY2(s.prompts.messages[0].text.contains(QStringLiteral("нет места на диске")),
             qPrintable(s.prompts.messages[0].text));
    QCOMPARE(s.prompts.questions.size(), 1);
    QVERIFY2(s.prompts.questions[0].contains(QStringLiteral("«Сохранить как...»")),
             qPrintable(s.prompts.questions[0]));
    QCOMPARE(readBytes(path("db.dat")), dbBefore);
    QVERIFY(sameMeaningfulContent(readDatabaseFile(path("rescued.dat")), otherDatabase()));
    QVERIFY(sameMeaningfulContent(s.session.Ar(), otherDatabase()));
    QCOMPARE(s.session.DbFileName(), path("rescued.dat").toStdString());
}

void TestDatabaseCommands::editOfAFileThatCannotBeWrittenIsSavedAs() {
    prepareDefaultDatabase(workedExample());
    const QByteArray dbBefore = readBytes(path("db.dat"));
    Session& s = start();
    // As the installed example: the file may be read, not written (root would write it anyway).
    s.window.setWritableTest([this](const QString& p) { return p != path("db.dat"); });
    s.wizard.answers = {true};
    s.wizard.result = otherDatabase();
    s.prompts.yesNoAnswers = {true};
    s.prompts.saveAnswers = {path("db.dat"), path("моя копия.dat")};
    press(Qt::Key_F4);

    QCOMPARE(s.prompts.questions,
             QStringList{QStringLiteral("Файл Базы Данных\r\n") + path("db.dat") +
                         QStringLiteral("\r\nнедоступен для записи.\r\nСохранить измененную "
                                        "Базу Данных в другом файле («Сохранить как...»)?\r\n"
                                        "При ответе «Нет» изменения будут потеряны.")});
    QCOMPARE(s.prompts.saveRequests.size(), 2);
    QCOMPARE(s.prompts.saveRequests[0].title, QStringLiteral("Сохранение файла Базы Данных"));
    // The unwritable file itself is refused like any existing one.
    QCOMPARE(s.prompts.messageTexts(), QStringList{fileExistsMessage(path("db.dat"))});
    QCOMPARE(readBytes(path("db.dat")), dbBefore);
    QVERIFY(sameMeaningfulContent(readDatabaseFile(path("моя копия.dat")), otherDatabase()));
    QVERIFY(sameMeaningfulContent(s.session.Ar(), otherDatabase()));
    QCOMPARE(s.session.DbFileName(), path("моя копия.dat").toStdString());
    QCOMPARE(storedDefaultDatabase(folder()), std::optional(path("моя копия.dat")));
    QCOMPARE(menu(), (MenuState{true, false, true}));
}

void TestDatabaseCommands::editSavedAsIsGivenUpOnlyWhenTheUserSaysSo() {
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
    QCOMPARE(s.prompts.questions.size(), 2);
    QCOMPARE(s.prompts.saveRequests.size(), 1);
    QCOMPARE(readBytes(path("db.dat")), dbBefore);
    QCOMPARE(s.session.Ar(), arBefore);
    QCOMPARE(s.session.DbFileName(), path("db.dat").toStdString());
    QCOMPARE(QDir(folder()).entryList({"*.dat"}, QDir::Files), QStringList{"db.dat"});
}

void TestDatabaseCommands::createYesThenEdit() {
    prepareDefaultDatabase(workedExample());
    const QByteArray dbBefore = readBytes(path("db.dat"));
    Session& s = start();
    s.wizard.answers = {true, true};
    s.wizard.result = otherDatabase();
    s.prompts.saveAnswers = {path("new.dat")};
    s.prompts.yesNoAnswers = {true};
    press(Qt::Key_F3, Qt::ControlModifier);
    DbArrays edited = otherDatabase();
    edited.MestoR[1] = "Новый полигон";
    s.wizard.result = edited;
    press(Qt::Key_F4);
    QCOMPARE(s.wizard.dbLoadedWhenShown, (QList<bool>{false, true}));
    QVERIFY(sameMeaningfulContent(readDatabaseFile(path("new.dat")), edited));
    QVERIFY(sameMeaningfulContent(s.session.Ar(), edited));
    QCOMPARE(readBytes(path("db.dat")), dbBefore);
}

void TestDatabaseCommands::theDatabaseInUseIsTheFileAsWritten_data() {
    addFlagRows("create", {{"edited", false}, {"created and made the default", true}});
}

// The file keeps six decimals: a value with more must not give one result now and another once
// the file is opened again.
void TestDatabaseCommands::theDatabaseInUseIsTheFileAsWritten() {
    QFETCH(bool, create);
    prepareDefaultDatabase(workedExample());
    Session& s = start();
    DbArrays fine = otherDatabase();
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
    QCOMPARE(s.prompts.messageTexts(), QStringList());
    const DbArrays written = readDatabaseFile(file);
    QCOMPARE(written.Cij[2][0][1], 0.000003);
    QVERIFY(sameMeaningfulContent(s.session.Ar(), written));
    QVERIFY(runCase(true));
    const QStringList before = memoLines();

    s.prompts.openAnswers = {file};
    press(Qt::Key_F3);
    QVERIFY(runCase(true));
    QCOMPARE(memoLines(), before);
}

QTEST_CLASS(TestDatabaseCommands);
#include "database_commands_test.moc"

void TestDatabaseCommands::editSavesThroughLinks_data() {
    QTest::addColumn<bool>("symbolic");
    QTest::newRow("symbolic link") << true;
    QTest::newRow("hard link") << false;
}

// The database in use is a link to a file kept elsewhere: the edit goes into that file, and
// the link stays what it was (a symbolic link, or one of the file's names).
void TestDatabaseCommands::editSavesThroughLinks() {
    QFETCH(bool, symbolic);
    writeCatalogue(folder());
    QDir(folder()).mkdir(QStringLiteral("data"));
    const std::filesystem::path file = path("data/real.dat").toStdString();
    const std::filesystem::path link = path("db.dat").toStdString();
    writeDatabaseFile(path("data/real.dat"), workedExample());
    if (symbolic) {
        std::filesystem::create_symlink(file, link);
    } else {
        std::filesystem::create_hard_link(file, link);
    }
    writeSettings(folder(), path("db.dat"));
    Session& s = start();
    s.wizard.answers = {true};
    s.wizard.result = otherDatabase();
    press(Qt::Key_F4);
    QCOMPARE(s.prompts.messageTexts(), QStringList());
    QVERIFY(sameMeaningfulContent(readDatabaseFile(path("data/real.dat")), otherDatabase()));
    QCOMPARE(std::filesystem::is_symlink(link), symbolic);
    if (!symbolic) QCOMPARE(std::filesystem::hard_link_count(file), std::uintmax_t{2});
    QCOMPARE(readBytes(path("db.dat")), readBytes(path("data/real.dat")));
    QCOMPARE(QDir(path("data")).entryList(QDir::Files | QDir::Hidden), QStringList{"real.dat"});
}
