// Sorvel2: the main window: its menu, the start-up step and "Загрузить Базу Данных...".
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
#include "tests/qtest_main/qtest_classes.h"

using namespace sorvel2;
using namespace sorvel2::testing;

class TestTMForm1 : public WindowFixture {
    Q_OBJECT

  private slots:
    void windowAtStart();
    void menuItems_data();
    void menuItems();
    void menuHintInStatusBar();
    void startWithoutSettingsFile();
    void startWithSettingsFile_data();
    void startWithSettingsFile();
    void startWithOddSettingsFile_data();
    void startWithOddSettingsFile();
    void missingCatalogueEndsProgram();
    void shortCatalogueSkipsStartup();
    void startupRunsOnce();
    void loadCommand();
    void loadWithUnwritableSettingsFile();
    void loadMissingName_data();
    void loadMissingName();
    void loadBrokenFileChangesNothing_data();
    void loadBrokenFileChangesNothing();
    void shortcutsDoNothingWhileDisabled();
    void exitClosesWindow();
};

void TestTMForm1::windowAtStart() {
    writeCatalogue(folder());
    Session& s = start();
    QCOMPARE(s.window.windowTitle(),
             QStringLiteral("Расчет допустимого объема размещения отходов"));
    QCOMPARE(s.window.size(), QSize(588, 400));
    QCOMPARE(s.window.Image1->pixmap().size(), QSize(343, 244));
    QVERIFY(s.window.Image1->isVisible());
    QVERIFY(!s.window.MView->isVisible());
    QVERIFY(!s.window.PName1->isVisible());
    QVERIFY(s.window.MView->isReadOnly());
    QVERIFY(QFontInfo(s.window.MView->font()).fixedPitch());
    QCOMPARE(s.window.PName1->height(), 24);
}

void TestTMForm1::menuItems_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::newRow("N1") << "N1"
                        << "Файл"
                        << "Для расчета воспользуяся этим пунктом меню" << QKeySequence();
    QTest::newRow("N11") << "N11"
                         << "Расчет"
                         << "Выполняет необходимые расчеты" << QKeySequence(Qt::Key_F5);
    QTest::newRow("N12") << "N12"
                         << "Сохранить расчет..."
                         << "Сохраняет созданный файл расчитанных результатов на диск"
                         << QKeySequence(Qt::Key_F2);
    QTest::newRow("N14") << "N14"
                         << "Выход"
                         << "Выход из программы" << QKeySequence(Qt::ALT | Qt::Key_X);
    QTest::newRow("N2") << "N2"
                        << "База Данных"
                        << "Для ввода новых данных воспользуйся этим пунктом меню"
                        << QKeySequence();
    QTest::newRow("N21") << "N21"
                         << "Создать Базу Данных..."
                         << "Ввести данные в файл на диске" << QKeySequence(Qt::CTRL | Qt::Key_F3);
    QTest::newRow("N23") << "N23"
                         << "Загрузить Базу Данных..."
                         << "Загрузить данные из файла на диске" << QKeySequence(Qt::Key_F3);
    QTest::newRow("N24") << "N24"
                         << "Редактировать Базу Данных..."
                         << "Изменяет уже существующие данные ни диске" << QKeySequence(Qt::Key_F4);
}

void TestTMForm1::menuItems() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(QKeySequence, shortcut);
    Sorvel2Session session;
    prompts::testing::ScriptedPrompts prompts;
    TMForm1 window(session, prompts);
    const std::map<QString, QAction*> actions{{"N1", window.N1->menuAction()},
                                              {"N11", window.N11},
                                              {"N12", window.N12},
                                              {"N14", window.N14},
                                              {"N2", window.N2->menuAction()},
                                              {"N21", window.N21},
                                              {"N23", window.N23},
                                              {"N24", window.N24}};
    QAction* action = actions.at(name);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->statusTip(), hint);
    QCOMPARE(action->shortcut(), shortcut);
    QVERIFY(window.N13->isSeparator());
}

void TestTMForm1::menuHintInStatusBar() {
    writeCatalogue(folder());
    Session& s = start();
    // The pointer resting on an item, as the platform reports it.
    auto hover = [](QWidget* widget, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    };
    QMenuBar* bar = s.window.MainMenu1;
    hover(bar, bar->actionGeometry(s.window.N2->menuAction()).center());
    QCOMPARE(s.window.MStatusBar1->currentMessage(),
             QStringLiteral("Для ввода новых данных воспользуйся этим пунктом меню"));
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->actionGeometry(s.window.N1->menuAction()).center());
    QVERIFY(QTest::qWaitForWindowExposed(s.window.N1));
    hover(s.window.N1, s.window.N1->actionGeometry(s.window.N14).center());
    QCOMPARE(s.window.MStatusBar1->currentMessage(), QStringLiteral("Выход из программы"));
    s.window.N1->close();
}

void TestTMForm1::startWithoutSettingsFile() {
    writeCatalogue(folder());
    Session& s = start();
    // A first start says that no database is loaded, as every start without one does.
    QCOMPARE(s.prompts.messageTexts(), QStringList{MissingDatabaseMessage});
    QCOMPARE(menu(), (MenuState{false, false, false}));
    QVERIFY(s.window.N21->isEnabled() && s.window.N23->isEnabled() && s.window.N14->isEnabled());
    QVERIFY(!s.session.DbLoaded());
    QCOMPARE(s.session.Ar(), DbArrays{});
    QCOMPARE(static_cast<int>(s.session.ChCatalogue().size()), CatalogueSize);
    QVERIFY(!QFile::exists(path("Sorvely.ini")));
}

void TestTMForm1::startWithSettingsFile_data() {
    QTest::addColumn<bool>("hasKey");
    QTest::addColumn<QString>("key");   // "$DIR/" stands for the working directory
    QTest::addColumn<QString>("file");  // "good", "broken" or "absent"
    QTest::addColumn<bool>("loads");
    QTest::newRow("default database") << true << "$DIR/db.dat"
                                      << "good" << true;
    QTest::newRow("name relative to working dir") << true << "db.dat"
                                                  << "good" << true;
    QTest::newRow("Cyrillic name") << true << "$DIR/база данных.dat"
                                   << "good" << true;
    QTest::newRow("no DataBase key") << false << ""
                                     << "absent" << false;
    QTest::newRow("empty DataBase key") << true << ""
                                        << "absent" << false;
    QTest::newRow("named file deleted") << true << "$DIR/db.dat"
                                        << "absent" << false;
    QTest::newRow("named file broken") << true << "$DIR/db.dat"
                                       << "broken" << false;
}

void TestTMForm1::startWithSettingsFile() {
    QFETCH(bool, hasKey);
    QFETCH(QString, key);
    QFETCH(QString, file);
    QFETCH(bool, loads);
    key.replace(QStringLiteral("$DIR"), folder());
    writeCatalogue(folder());
    writeSettings(folder(), hasKey ? std::optional(key) : std::nullopt);
    if (file == "good") writeDatabaseFile(QDir(folder()).absoluteFilePath(key), workedExample());
    if (file == "broken") writeBytes(key, "  2    1  1   16 x.5");

    Session& s = start();
    QCOMPARE(s.session.DbFileName(), key.toStdString());
    QCOMPARE(s.session.DbLoaded(), loads);
    QCOMPARE(menu(), (MenuState{loads, false, loads}));
    if (loads) {
        QCOMPARE(s.prompts.messageTexts(), QStringList());
        QVERIFY(sameMeaningfulContent(s.session.Ar(), workedExample()));
    } else if (file == "broken") {
        QCOMPARE(s.prompts.messages.size(), 1);
        QCOMPARE(s.prompts.messages[0].kind, prompts::MessageKind::Error);
        QVERIFY2(s.prompts.messages[0].text.contains(key), qPrintable(s.prompts.messages[0].text));
        QCOMPARE(s.session.Ar(), DbArrays{});
    } else {
        QCOMPARE(s.prompts.messageTexts(), QStringList{MissingDatabaseMessage});
        QCOMPARE(s.session.Ar(), DbArrays{});
    }
}

// Settings files edited by hand or copied from elsewhere: none may crash the start-up or load
// anything but a database file.
void TestTMForm1::startWithOddSettingsFile_data() {
    QTest::addColumn<QByteArray>("settings");  // "$DIR" stands for the working directory
    QTest::addColumn<QString>("outcome");      // "loads", "missing" or "error"
    QTest::addColumn<QString>("database");     // the file that loads, in the working directory
    QTest::newRow("not INI at all")
        << QByteArray("\x00\xff\xfe[[[=\n\x1a==]]\r\n\x98", 16) << "missing"
        << "";
    QTest::newRow("empty file") << QByteArray() << "missing"
                                << "";
    QTest::newRow("names a folder") << QByteArray("[Location]\nDataBase=$DIR\n") << "missing"
                                    << "";
    QTest::newRow("names a device") << QByteArray("[Location]\nDataBase=/dev/zero\n") << "error"
                                    << "";
    QTest::newRow("path of 10,000 characters")
        << "[Location]\nDataBase=$DIR/" + QByteArray(10000, 'a') + "\n"
        << "missing"
        << "";
    // As the program writes such a name: quoted.
    QTest::newRow("name with commas, quoted")
        << QByteArray("[Location]\nDataBase=\"$DIR/a,b, c.dat\"\n") << "loads"
        << "a,b, c.dat";
    // Typed by hand: INI reads a list, which is joined back.
    QTest::newRow("name with commas, unquoted")
        << QByteArray("[Location]\nDataBase=$DIR/a,b.dat\n") << "loads"
        << "a,b.dat";
}

void TestTMForm1::startWithOddSettingsFile() {
    QFETCH(QByteArray, settings);
    QFETCH(QString, outcome);
    QFETCH(QString, database);
    writeCatalogue(folder());
    if (!database.isEmpty()) writeDatabaseFile(path(database), workedExample());
    writeBytes(path("Sorvely.ini"), settings.replace("$DIR", folder().toUtf8()));

    Session& s = start();
    QCOMPARE(s.session.DbLoaded(), outcome == "loads");
    QCOMPARE(menu(), (MenuState{outcome == "loads", false, outcome == "loads"}));
    if (outcome == "loads") {
        QCOMPARE(s.prompts.messageTexts(), QStringList());
        QCOMPARE(s.session.DbFileName(), path(database).toStdString());
        QVERIFY(sameMeaningfulContent(s.session.Ar(), workedExample()));
        return;
    }
    QCOMPARE(s.session.Ar(), DbArrays{});
    if (outcome == "missing") {
        QCOMPARE(s.prompts.messageTexts(), QStringList{MissingDatabaseMessage});
    } else {
        QCOMPARE(s.prompts.messages.size(), 1);
        QCOMPARE(s.prompts.messages[0].kind, prompts::MessageKind::Error);
        QVERIFY2(s.prompts.messages[0].text.contains("/dev/zero"),
                 qPrintable(s.prompts.messages[0].text));
    }
    QCOMPARE(readBytes(path("Sorvely.ini")), settings);  // read, never rewritten
}

void TestTMForm1::missingCatalogueEndsProgram() {
    writeDatabaseFile(path("db.dat"), workedExample());
    writeSettings(folder(), path("db.dat"));
    Session& s = start();
    // The message names every place looked at: the working directory, beside the program, and
    // the installed data folder.
    const QString programDir = QCoreApplication::applicationDirPath();
    const QStringList tried{QDir::current().filePath("ChItems.itm"), programDir + "/ChItems.itm",
                            QDir::cleanPath(programDir + "/../share/sorvel/ChItems.itm")};
    QCOMPARE(s.prompts.messageTexts(),
             QStringList{QStringLiteral("ОШИБКА !\n\rФайл ChItems.itm не найден.\n\rИскали:\n\r") +
                         tried.join("\n\r")});
    QVERIFY(!s.window.isVisible());
    QCOMPARE(s.session.DbFileName(), std::string());
    QCOMPARE(s.session.Ar(), DbArrays{});
}

void TestTMForm1::shortCatalogueSkipsStartup() {
    writeCatalogue(folder(), CatalogueFileSize - 1);
    writeDatabaseFile(path("db.dat"), workedExample());
    writeSettings(folder(), path("db.dat"));
    Session& s = start();
    QVERIFY(s.window.isVisible());
    QCOMPARE(s.prompts.messages.size(), 1);
    QCOMPARE(s.prompts.messages[0].kind, prompts::MessageKind::Error);
    QVERIFY(s.prompts.messages[0].text.contains(QStringLiteral("ChItems.itm")));
    QCOMPARE(static_cast<int>(s.session.ChCatalogue().size()), CatalogueSize - 1);
    QCOMPARE(menu(), (MenuState{false, false, false}));
    QCOMPARE(s.session.DbFileName(), std::string());
    QCOMPARE(s.session.Ar(), DbArrays{});
}

void TestTMForm1::startupRunsOnce() {
    writeCatalogue(folder());
    writeSettings(folder(), path("gone.dat"));
    Session& s = start();
    s.window.hide();
    s.window.show();
    QCoreApplication::processEvents();
    s.window.FormActivate();
    QCOMPARE(s.prompts.messageTexts(), QStringList{MissingDatabaseMessage});
}

void TestTMForm1::loadCommand() {
    writeCatalogue(folder());
    // A Cyrillic name goes into the settings file and comes back at the next start.
    const QString db = path("база данных.dat");
    writeDatabaseFile(db, workedExample());
    Session& s = startWithoutDatabase();
    s.prompts.openAnswers = {db};
    press(Qt::Key_F3);
    QCOMPARE(s.prompts.openRequests.size(), 1);
    const prompts::FileDialogRequest& asked = s.prompts.openRequests[0];
    QCOMPARE(asked.title, QStringLiteral("Загрузка Файла Базы Данных"));
    QCOMPARE(asked.filter, QStringLiteral("Файлы Баз Данных (*.dat)"));
    QCOMPARE(asked.defaultSuffix, QStringLiteral("dat"));
    QCOMPARE(asked.folder, QCoreApplication::applicationDirPath());
    QCOMPARE(s.prompts.messageTexts(), QStringList());
    QVERIFY(sameMeaningfulContent(s.session.Ar(), workedExample()));
    QCOMPARE(s.session.DbFileName(), db.toStdString());
    QCOMPARE(storedDefaultDatabase(folder()), std::optional(db));
    QCOMPARE(menu(), (MenuState{true, false, true}));

    // The next start loads the same file.
    Session& next = start();
    QCOMPARE(next.prompts.messageTexts(), QStringList());
    QVERIFY(sameMeaningfulContent(next.session.Ar(), workedExample()));
    QCOMPARE(menu(), (MenuState{true, false, true}));
}

void TestTMForm1::loadWithUnwritableSettingsFile() {
    writeCatalogue(folder());
    QVERIFY(QDir(folder()).mkdir("Sorvely.ini"));  // where the settings file would go
    const QString db = path("db.dat");
    writeDatabaseFile(db, workedExample());
    Session& s = startWithoutDatabase();
    QCOMPARE(s.prompts.messageTexts(), QStringList());
    s.prompts.openAnswers = {db};
    press(Qt::Key_F3);
    // The database is loaded all the same; the user learns that it will not come back.
    QVERIFY(sameMeaningfulContent(s.session.Ar(), workedExample()));
    QCOMPARE(s.session.DbFileName(), db.toStdString());
    QCOMPARE(menu(), (MenuState{true, false, true}));
    QCOMPARE(s.prompts.messages.size(), 1);
    QCOMPARE(s.prompts.messages[0].kind, prompts::MessageKind::Error);
    QVERIFY2(s.prompts.messages[0].text.contains("не записан"),
             qPrintable(s.prompts.messages[0].text));
    QVERIFY(QFileInfo(path("Sorvely.ini")).isDir());
}

void TestTMForm1::loadMissingName_data() {
    QTest::addColumn<QString>("secondAnswer");
    QTest::newRow("then cancel") << "";
    QTest::newRow("then a good file") << "other.dat";
}

void TestTMForm1::loadMissingName() {
    QFETCH(QString, secondAnswer);
    writeCatalogue(folder());
    writeDatabaseFile(path("db.dat"), workedExample());
    writeDatabaseFile(path("other.dat"), otherDatabase());
    writeSettings(folder(), path("db.dat"));
    const QByteArray settingsBefore = readBytes(path("Sorvely.ini"));
    Session& s = start();
    s.prompts.openAnswers = {path("nowhere.dat"),
                             secondAnswer.isEmpty() ? QString() : path(secondAnswer)};
    press(Qt::Key_F3);
    QCOMPARE(s.prompts.openRequests.size(), 2);
    QCOMPARE(s.prompts.messageTexts(),
             QStringList{QStringLiteral("Укажите правильно имя файла, файл\r\n") +
                         path("nowhere.dat") + QStringLiteral("\r\nне найден")});
    if (secondAnswer.isEmpty()) {
        QCOMPARE(s.session.DbFileName(), path("db.dat").toStdString());
        QCOMPARE(readBytes(path("Sorvely.ini")), settingsBefore);
        QVERIFY(sameMeaningfulContent(s.session.Ar(), workedExample()));
    } else {
        QCOMPARE(s.session.DbFileName(), path("other.dat").toStdString());
        QCOMPARE(storedDefaultDatabase(folder()), std::optional(path("other.dat")));
        QVERIFY(sameMeaningfulContent(s.session.Ar(), otherDatabase()));
    }
}

void TestTMForm1::loadBrokenFileChangesNothing_data() {
    QTest::addColumn<bool>("databaseBefore");
    QTest::addColumn<QByteArray>("broken");
    // Well-formed up to a concentration written with a comma.
    const QByteArray comma("  1    1  1   16      0,500000");
    // No database at all, which once loaded as an empty one and became the default.
    const QByteArray zeros(1 << 20, '\0');
    QTest::newRow("comma, over a loaded database") << true << comma;
    QTest::newRow("comma, on first run") << false << comma;
    QTest::newRow("zeros, over a loaded database") << true << zeros;
    QTest::newRow("zeros, on first run") << false << zeros;
}

void TestTMForm1::loadBrokenFileChangesNothing() {
    QFETCH(bool, databaseBefore);
    QFETCH(QByteArray, broken);
    writeCatalogue(folder());
    if (databaseBefore) {
        writeDatabaseFile(path("db.dat"), workedExample());
        writeSettings(folder(), path("db.dat"));
    }
    writeBytes(path("broken.dat"), broken);
    const QByteArray settingsBefore = readBytes(path("Sorvely.ini"));
    Session& s = databaseBefore ? start() : startWithoutDatabase();
    const DbArrays arBefore = s.session.Ar();
    const MenuState menuBefore = menu();
    s.prompts.openAnswers = {path("broken.dat")};
    press(Qt::Key_F3);
    QCOMPARE(s.prompts.messages.size(), 1);
    QCOMPARE(s.prompts.messages[0].kind, prompts::MessageKind::Error);
    QVERIFY2(s.prompts.messages[0].text.contains(path("broken.dat")),
             qPrintable(s.prompts.messages[0].text));
    QCOMPARE(s.session.Ar(), arBefore);
    QCOMPARE(s.session.DbFileName(), databaseBefore ? path("db.dat").toStdString() : std::string());
    QCOMPARE(readBytes(path("Sorvely.ini")), settingsBefore);
    QCOMPARE(menu(), menuBefore);
}

void TestTMForm1::shortcutsDoNothingWhileDisabled() {
    writeCatalogue(folder());
    writeDatabaseFile(path("db.dat"), workedExample());
    Session& s = start();
    ModalAnswer noDialog([](QDialog* dialog) { dialog->reject(); }, 300);
    for (const int key : {Qt::Key_F5, Qt::Key_F2, Qt::Key_F4}) press(key);
    QTest::qWait(350);
    QVERIFY(!noDialog.answered());
    QCOMPARE(s.prompts.saveRequests.size(), 0);
    QCOMPARE(s.wizard.captions, QStringList());

    // Once a database is loaded, F4 reaches the wizard, which is cancelled.
    s.prompts.openAnswers = {path("db.dat")};
    press(Qt::Key_F3);
    s.wizard.answers = {false};
    press(Qt::Key_F4);
    QCOMPARE(s.wizard.captions, QStringList{QStringLiteral("Редактирование Базы Данных")});
}

void TestTMForm1::exitClosesWindow() {
    writeCatalogue(folder());
    Session& s = start();
    press(Qt::Key_X, Qt::AltModifier);
    QVERIFY(!s.window.isVisible());
}

QTEST_CLASS(TestTMForm1);
#include "tmform1_test.moc"
