/*
 * Drives the main window by key presses and checks what ends up in the shared state, the scripted
 * prompts, the memo and the files on disk. A typical test writes its input files into a fresh
 * working directory, calls start(), queues the answers for the coming dialogs, presses a key and
 * compares the outcome. That order matters: the start-up step reads the catalogue, settings and
 * database files, and a dialog needs its answer queued before the key that opens it. Window,
 * dialogs and prompts share one state object, so tests read the results there. Many tests take a
 * copy of state or file bytes first, to prove that a cancelled or failed command changed nothing.
 */
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "CaseUnit.h"
#include "MainForm2.h"
#include "database_file.h"
#include "modal_driver.h"
#include "scripted_prompts.h"
#include "scripted_wizard.h"
#include "test_data.h"
#include "tmform1.h"

using namespace sorvel2;
using namespace sorvel2::testing;

namespace {

// The window with its dialogs and scripted answers, as the program entry puts them together.
struct Session {
    // Members are built in this order and destroyed in reverse. The state comes first because the
    // wizard, window and case dialog are constructed from it, and the case dialog goes away before
    // the window whose address it was given.
    SharedState state;
    ScriptedPrompts prompts;
    ScriptedWizard wizard{state};
    TMForm1 window{state, prompts};
    TCaseDlg1 caseDialog{state, &window};
    // The case dialog needs the window's address and the window needs the dialog, so the link back
    // is made here, once both exist.
    Session() { window.setDialogs(wizard, caseDialog); }
};

// Compared as a whole string, so the spacing and the \n\r order of the breaks count.
const QString MissingDatabaseMessage = QStringLiteral(
    "ОШИБКА !\n\rБаза данных не загружена \n\rДля ее загрузки воспользуйтесь пунктом меню: "
    "\n\rБаза Данных>Загрузить Базу данных.");

// The breaks here are \n\r, while the message for a missing database file in loadMissingName has
// \r\n. The comparisons are exact, so the two must not be unified on one side alone.
QString fileExistsMessage(const QString& path) {
    return QStringLiteral("Выберите другой файл, файл\n\r") + path +
           QStringLiteral("\n\rуже существует");
}

// Enabled states of N11, N12 and N24, in that order. For example {true, false, true} means a
// database can be calculated and edited but there is no report to save yet.
struct MenuState {
    bool calculate, saveReport, edit;
    bool operator==(const MenuState&) const = default;
};

}  // namespace

// QtTest runs the private slots as tests, with init() and cleanup() around each test function and
// around each row of a data-driven one. A slot whose name ends in _data supplies the rows for the
// slot of the same name.
class TestTMForm1 : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowAtStart();
    void menuItems_data();
    void menuItems();
    void menuHintInStatusBar();
    void startWithoutSettingsFile();
    void startWithSettingsFile_data();
    void startWithSettingsFile();
    void missingCatalogueEndsProgram();
    void shortCatalogueSkipsStartup();
    void startupRunsOnce();
    void loadCommand();
    void loadMissingName_data();
    void loadMissingName();
    void loadBrokenFileChangesNothing_data();
    void loadBrokenFileChangesNothing();
    void calculateWithOk();
    void calculateWithCancel_data();
    void calculateWithCancel();
    void failedCalculationKeepsReport();
    void failedFirstCalculation();
    void savedReportMatchesWorkedExample();
    void savedReportHoldsDisplayedLines();
    void saveReportNeverReplaces();
    void shortcutsDoNothingWhileDisabled();
    void createCommand_data();
    void createCommand();
    void createWithoutLoadedDatabaseKeepsMenu();
    void createSaveFailure();
    void editCommand_data();
    void editCommand();
    void editSaveFailureKeepsDatabase();
    void createYesThenEdit();
    void exitClosesWindow();

private:
    // Gives the absolute name of a file in the temporary directory; it neither creates the file
    // nor checks that it exists.
    QString path(const QString& name) const { return dir_->filePath(name); }
    Session& start();
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    bool runCase(bool ok);
    MenuState menu() const;
    QStringList memoLines() const;

    std::unique_ptr<QTemporaryDir> dir_;
    QString previousDir_;
    std::unique_ptr<StrayDialogWatchdog> watchdog_;
    // The current session, replaced by each call of start(). The helpers press(), runCase(),
    // menu() and memoLines() act on it and need start() to have run.
    std::unique_ptr<Session> s_;
};

void TestTMForm1::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    previousDir_ = QDir::currentPath();
    // The program finds ChItems.itm and Sorvely.ini in its working directory.
    QVERIFY(QDir::setCurrent(dir_->path()));
    watchdog_ = std::make_unique<StrayDialogWatchdog>();
}

void TestTMForm1::cleanup() {
    // The window and dialogs go first, while the directory they work in still exists.
    s_.reset();
    // The working directory is restored before the temporary one is deleted, because Windows
    // refuses to remove a process's current directory.
    QDir::setCurrent(previousDir_);
    dir_.reset();
    // A failing QVERIFY2 returns at once, so this check stands after the session, the working
    // directory and the temporary files have been dealt with.
    QVERIFY2(!watchdog_->fired(), "a modal dialog was left open");
    watchdog_.reset();
}

// Builds a new session, shows its window and waits until the start-up step is over, so the caller
// sees the state after the files were read. The returned reference is valid until the next start()
// or cleanup().
Session& TestTMForm1::start() {
    // The old session is destroyed before the new one is built, so two windows never exist side by
    // side.
    s_.reset();
    s_ = std::make_unique<Session>();
    s_->window.show();
    // Start-up is not taken as finished when show() returns; qWaitFor processes events until
    // startupDone() reports true, for at most 5000 ms.
    if (!QTest::qWaitFor([this] { return s_->window.startupDone(); }, 5000)) {
        // QVERIFY expands to a plain return, which does not fit a function returning a reference.
        // qFail records the failure and lets start() go on to its return statement.
        QTest::qFail("the start-up step did not run", __FILE__, __LINE__);
    }
    // With the catalogue missing, start-up has already closed the window, and a hidden window
    // would never become active.
    if (s_->window.isVisible() && !QTest::qWaitForWindowActive(&s_->window)) {
        QTest::qFail("the main window did not become active", __FILE__, __LINE__);
    }
    return *s_;
}

void TestTMForm1::press(int key, Qt::KeyboardModifiers modifiers) {
    // The shortcuts act in the active window; a closed dialog may have left none active.
    if (QApplication::activeWindow() != &s_->window && s_->window.isVisible()) {
        s_->window.activateWindow();
        // A failure here leaves press() without sending the key but does not stop the calling
        // test, which goes on to its own checks.
        QVERIFY(QTest::qWaitForWindowActive(&s_->window));
    }
    QTest::keyClick(&s_->window, static_cast<Qt::Key>(key), modifiers);
}

// F5, then OK or Cancel in the case dialog; false when no dialog came up.
bool TestTMForm1::runCase(bool ok) {
    // The answer is set up before the key press because the dialog is modal: press() comes back
    // when the dialog has been closed, and answered() is read right after that.
    ModalAnswer answer([ok](QDialog* dialog) {
        auto* caseDialog = qobject_cast<TCaseDlg1*>(dialog);
        QVERIFY(caseDialog);
        // Escape is the key on which a QDialog rejects itself, so the cancel case needs no button.
        if (ok) QTest::mouseClick(caseDialog->OKBtn, Qt::LeftButton);
        else QTest::keyClick(caseDialog, Qt::Key_Escape);
    });
    press(Qt::Key_F5);
    return answer.answered();
}

// The values are matched to the fields of MenuState by position, so the order N11, N12, N24 has to
// follow that struct.
MenuState TestTMForm1::menu() const {
    return {s_->window.N11->isEnabled(), s_->window.N12->isEnabled(), s_->window.N24->isEnabled()};
}

// Splits at the real line breaks of the text; lines wrapped by the widget alone would not show up
// here. Empty lines are kept, and an empty memo gives a list of one empty string, not an empty
// list.
QStringList TestTMForm1::memoLines() const {
    return s_->window.MView->toPlainText().split(QLatin1Char('\n'));
}

void TestTMForm1::windowAtStart() {
    // Without a catalogue file the start-up step closes the window, so even tests that do not use
    // the catalogue write one first.
    writeCatalogue(dir_->path());
    Session& s = start();
    QCOMPARE(s.window.windowTitle(), QStringLiteral("Расчет допустимого объема размещения отходов"));
    QCOMPARE(s.window.size(), QSize(588, 400));
    QCOMPARE(s.window.Image1->pixmap().size(), QSize(343, 244));
    // The picture fills the window until the first report; the memo and its caption panel stay
    // hidden until then.
    QVERIFY(s.window.Image1->isVisible());
    QVERIFY(!s.window.MView->isVisible());
    QVERIFY(!s.window.PName1->isVisible());
    QVERIFY(s.window.MView->isReadOnly());
    // Equal character widths let a column count stand for a line width, which memoColumns() and
    // the wrapping checks further down rely on.
    QVERIFY(QFontInfo(s.window.MView->font()).fixedPitch());
    QCOMPARE(s.window.PName1->height(), 24);
}

void TestTMForm1::menuItems_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QKeySequence>("shortcut");
    // N1 and N2 are menus, not commands, so their rows expect an empty key sequence.
    QTest::newRow("N1") << "N1" << "Файл" << "Для расчета воспользуяся этим пунктом меню"
                        << QKeySequence();
    QTest::newRow("N11") << "N11" << "Расчет" << "Выполняет необходимые расчеты"
                         << QKeySequence(Qt::Key_F5);
    QTest::newRow("N12") << "N12" << "Сохранить расчет..."
                         << "Сохраняет созданный файл расчитанных результатов на диск"
                         << QKeySequence(Qt::Key_F2);
    QTest::newRow("N14") << "N14" << "Выход" << "Выход из программы"
                         << QKeySequence(Qt::ALT | Qt::Key_X);
    QTest::newRow("N2") << "N2" << "База Данных"
                        << "Для ввода новых данных воспользуйся этим пунктом меню" << QKeySequence();
    QTest::newRow("N21") << "N21" << "Создать Базу Данных..." << "Ввести данные в файл на диске"
                         << QKeySequence(Qt::CTRL | Qt::Key_F3);
    QTest::newRow("N23") << "N23" << "Загрузить Базу Данных..."
                         << "Загрузить данные из файла на диске" << QKeySequence(Qt::Key_F3);
    QTest::newRow("N24") << "N24" << "Редактировать Базу Данных..."
                         << "Изменяет уже существующие данные ни диске" << QKeySequence(Qt::Key_F4);
}

void TestTMForm1::menuItems() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(QKeySequence, shortcut);
    // The window is neither shown nor given its dialogs: captions, hints and shortcuts must be in
    // place after construction alone, without a catalogue or a start-up step.
    SharedState state;
    ScriptedPrompts prompts;
    TMForm1 window(state, prompts);
    // Maps the row name to the action. A menu is represented by its menuAction(), which carries
    // the caption and hint; at() throws if a row names an item not listed here.
    const std::map<QString, QAction*> actions{
        {"N1", window.N1->menuAction()}, {"N11", window.N11}, {"N12", window.N12},
        {"N14", window.N14}, {"N2", window.N2->menuAction()}, {"N21", window.N21},
        {"N23", window.N23}, {"N24", window.N24}};
    QAction* action = actions.at(name);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->statusTip(), hint);
    QCOMPARE(action->shortcut(), shortcut);
    QVERIFY(window.N13->isSeparator());
}

void TestTMForm1::menuHintInStatusBar() {
    writeCatalogue(dir_->path());
    Session& s = start();
    // The pointer resting on an item, as the platform reports it.
    auto hover = [](QWidget* widget, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers the event before it returns, so the status bar can be read on the
        // next line without waiting.
        QApplication::sendEvent(widget, &move);
    };
    QMenuBar* bar = s.window.MainMenu1;
    hover(bar, bar->actionGeometry(s.window.N2->menuAction()).center());
    QCOMPARE(s.window.MStatusBar1->currentMessage(),
             QStringLiteral("Для ввода новых данных воспользуйся этим пунктом меню"));
    // N14 sits inside the popup of N1, so the menu is opened by a click and must be on screen
    // before the pointer can rest on that item.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(s.window.N1->menuAction()).center());
    QVERIFY(QTest::qWaitForWindowExposed(s.window.N1));
    hover(s.window.N1, s.window.N1->actionGeometry(s.window.N14).center());
    QCOMPARE(s.window.MStatusBar1->currentMessage(), QStringLiteral("Выход из программы"));
    // Closes the popup so that it is not still open when cleanup() destroys the window.
    s.window.N1->close();
}

void TestTMForm1::startWithoutSettingsFile() {
    writeCatalogue(dir_->path());
    Session& s = start();
    // No settings file at all counts as a normal first run and brings no message. A settings file
    // that lacks the key does bring one, as the rows of startWithSettingsFile show.
    QCOMPARE(s.prompts.messageTexts(), QStringList());
    // The extra parentheses keep the preprocessor from taking the commas inside the braces for
    // separators of macro arguments.
    QCOMPARE(menu(), (MenuState{false, false, false}));
    QVERIFY(s.window.N21->isEnabled() && s.window.N23->isEnabled() && s.window.N14->isEnabled());
    QVERIFY(!s.state.DbLoaded);
    QCOMPARE(s.state.Ar, DbArrays{});
    QCOMPARE(static_cast<int>(s.state.ChCatalogue.size()), CatalogueSize);
    // Starting must not create the settings file; loadCommand shows that a successful load does.
    QVERIFY(!QFile::exists(path("Sorvely.ini")));
}

void TestTMForm1::startWithSettingsFile_data() {
    QTest::addColumn<bool>("hasKey");
    QTest::addColumn<QString>("key");    // "$DIR/" stands for the working directory
    QTest::addColumn<QString>("file");   // "good", "broken" or "absent"
    QTest::addColumn<bool>("loads");
    QTest::newRow("default database") << true << "$DIR/db.dat" << "good" << true;
    QTest::newRow("name relative to working dir") << true << "db.dat" << "good" << true;
    QTest::newRow("Cyrillic name") << true << "$DIR/база данных.dat" << "good" << true;
    // A missing key and an empty key must end the same way: an empty file name and the message
    // that no database is loaded.
    QTest::newRow("no DataBase key") << false << "" << "absent" << false;
    QTest::newRow("empty DataBase key") << true << "" << "absent" << false;
    QTest::newRow("named file deleted") << true << "$DIR/db.dat" << "absent" << false;
    QTest::newRow("named file broken") << true << "$DIR/db.dat" << "broken" << false;
}

void TestTMForm1::startWithSettingsFile() {
    QFETCH(bool, hasKey);
    QFETCH(QString, key);
    QFETCH(QString, file);
    QFETCH(bool, loads);
    // "$DIR/db.dat" turns into the full path in the temporary directory, while the plain "db.dat"
    // of the second row stays relative and so tests lookup in the working directory.
    key.replace(QStringLiteral("$DIR"), dir_->path());
    writeCatalogue(dir_->path());
    writeSettings(dir_->path(), hasKey ? std::optional(key) : std::nullopt);
    // absoluteFilePath leaves an absolute key as it is and completes a relative one, so both kinds
    // of row put the file where the program will look.
    if (file == "good") writeDatabaseFile(QDir(dir_->path()).absoluteFilePath(key), workedExample());
    // The first four fields are numbers and the fifth, x.5, is not, so reading fails partway
    // through the file and not at its start.
    if (file == "broken") writeBytes(key, "  2    1  1   16 x.5");

    Session& s = start();
    // At start-up the name from the settings is kept exactly as written, even when the file is
    // absent or broken. The load command differs: there a broken file leaves the old name in
    // place.
    QCOMPARE(s.state.DbFileName, key.toStdString());
    QCOMPARE(s.state.DbLoaded, loads);
    // Calculating and editing become available together with the database; saving stays off
    // because no report exists yet.
    QCOMPARE(menu(), (MenuState{loads, false, loads}));
    if (loads) {
        QCOMPARE(s.prompts.messageTexts(), QStringList());
        QVERIFY(sameMeaningfulContent(s.state.Ar, workedExample()));
    } else if (file == "broken") {
        // A broken file is reported as an error that names the file, whereas an absent one gives
        // the general message with the hint to the menu.
        QCOMPARE(s.prompts.messages.size(), 1);
        QCOMPARE(s.prompts.messages[0].kind, MessageKind::Error);
        QVERIFY2(s.prompts.messages[0].text.contains(key), qPrintable(s.prompts.messages[0].text));
        // The numbers read before the bad field must not remain in the arrays.
        QCOMPARE(s.state.Ar, DbArrays{});
    } else {
        QCOMPARE(s.prompts.messageTexts(), QStringList{MissingDatabaseMessage});
        QCOMPARE(s.state.Ar, DbArrays{});
    }
}

void TestTMForm1::missingCatalogueEndsProgram() {
    // A good database and settings file are present on purpose: the name and arrays found empty at
    // the end then prove that start-up stopped before using them.
    writeDatabaseFile(path("db.dat"), workedExample());
    writeSettings(dir_->path(), path("db.dat"));
    Session& s = start();
    QCOMPARE(s.prompts.messageTexts(),
             QStringList{QStringLiteral("ОШИБКА !\n\rФайл ChItems.itm не найден.")});
    QVERIFY(!s.window.isVisible());
    QCOMPARE(s.state.DbFileName, std::string());
    QCOMPARE(s.state.Ar, DbArrays{});
}

void TestTMForm1::shortCatalogueSkipsStartup() {
    // One byte short leaves the last entry incomplete, so one entry fewer than CatalogueSize is
    // expected in memory.
    writeCatalogue(dir_->path(), CatalogueFileSize - 1);
    writeDatabaseFile(path("db.dat"), workedExample());
    writeSettings(dir_->path(), path("db.dat"));
    Session& s = start();
    // Unlike a missing catalogue, a short one leaves the program running, but the settings and the
    // database after it are skipped, as the empty name and arrays below show.
    QVERIFY(s.window.isVisible());
    QCOMPARE(s.prompts.messages.size(), 1);
    QCOMPARE(s.prompts.messages[0].kind, MessageKind::Error);
    QVERIFY(s.prompts.messages[0].text.contains(QStringLiteral("ChItems.itm")));
    QCOMPARE(static_cast<int>(s.state.ChCatalogue.size()), CatalogueSize - 1);
    QCOMPARE(menu(), (MenuState{false, false, false}));
    QCOMPARE(s.state.DbFileName, std::string());
    QCOMPARE(s.state.Ar, DbArrays{});
}

void TestTMForm1::startupRunsOnce() {
    writeCatalogue(dir_->path());
    // The named file does not exist, so each run of the start-up step would add one message. A
    // single message at the end proves a single run.
    writeSettings(dir_->path(), path("gone.dat"));
    Session& s = start();
    s.window.hide();
    s.window.show();
    QCoreApplication::processEvents();
    // Called directly as well, so the guard against a second run is tested even if showing the
    // window again does not lead to it.
    s.window.FormActivate();
    QCOMPARE(s.prompts.messageTexts(), QStringList{MissingDatabaseMessage});
}

void TestTMForm1::loadCommand() {
    writeCatalogue(dir_->path());
    const QString db = path("db.dat");
    writeDatabaseFile(db, workedExample());
    Session& s = start();
    s.prompts.openAnswers = {db};
    press(Qt::Key_F3);
    QCOMPARE(s.prompts.openRequests.size(), 1);
    const FileDialogRequest& asked = s.prompts.openRequests[0];
    QCOMPARE(asked.title, QStringLiteral("Загрузка Файла Базы Данных"));
    QCOMPARE(asked.filter, QStringLiteral("Файлы Баз Данных (*.dat)"));
    QCOMPARE(asked.defaultSuffix, QStringLiteral("dat"));
    // The dialog opens in the program's own folder, which is not the temporary working directory.
    QCOMPARE(asked.folder, QCoreApplication::applicationDirPath());
    QCOMPARE(s.prompts.messageTexts(), QStringList());
    QVERIFY(sameMeaningfulContent(s.state.Ar, workedExample()));
    QCOMPARE(s.state.DbFileName, db.toStdString());
    // A successful load also records the file as the default, creating the settings file that did
    // not exist before.
    QCOMPARE(storedDefaultDatabase(dir_->path()), std::optional(db));
    QCOMPARE(menu(), (MenuState{true, false, true}));

    // The next start loads the same file.
    Session& next = start();
    // The second start() destroyed the first session, so s and asked must not be used from here
    // on; menu() reads the new one.
    QCOMPARE(next.prompts.messageTexts(), QStringList());
    QVERIFY(sameMeaningfulContent(next.state.Ar, workedExample()));
    QCOMPARE(menu(), (MenuState{true, false, true}));
}

void TestTMForm1::loadMissingName_data() {
    QTest::addColumn<QString>("secondAnswer");
    // An empty second answer stands for cancelling the dialog.
    QTest::newRow("then cancel") << "";
    QTest::newRow("then a good file") << "other.dat";
}

void TestTMForm1::loadMissingName() {
    QFETCH(QString, secondAnswer);
    writeCatalogue(dir_->path());
    writeDatabaseFile(path("db.dat"), workedExample());
    writeDatabaseFile(path("other.dat"), otherDatabase());
    writeSettings(dir_->path(), path("db.dat"));
    const QByteArray settingsBefore = readBytes(path("Sorvely.ini"));
    Session& s = start();
    // The first name does not exist, so the command shows a message and asks again. That makes two
    // requests in both rows, and the second answer decides the result.
    s.prompts.openAnswers = {path("nowhere.dat"),
                             secondAnswer.isEmpty() ? QString() : path(secondAnswer)};
    press(Qt::Key_F3);
    QCOMPARE(s.prompts.openRequests.size(), 2);
    QCOMPARE(s.prompts.messageTexts(),
             QStringList{QStringLiteral("Укажите правильно имя файла, файл\r\n") +
                         path("nowhere.dat") + QStringLiteral("\r\nне найден")});
    if (secondAnswer.isEmpty()) {
        QCOMPARE(s.state.DbFileName, path("db.dat").toStdString());
        // Compared byte for byte, so that rewriting the settings with the same value in another
        // form would also be noticed.
        QCOMPARE(readBytes(path("Sorvely.ini")), settingsBefore);
        QVERIFY(sameMeaningfulContent(s.state.Ar, workedExample()));
    } else {
        QCOMPARE(s.state.DbFileName, path("other.dat").toStdString());
        QCOMPARE(storedDefaultDatabase(dir_->path()), std::optional(path("other.dat")));
        QVERIFY(sameMeaningfulContent(s.state.Ar, otherDatabase()));
    }
}

void TestTMForm1::loadBrokenFileChangesNothing_data() {
    QTest::addColumn<bool>("databaseBefore");
    QTest::newRow("over a loaded database") << true;
    QTest::newRow("on first run") << false;
}

void TestTMForm1::loadBrokenFileChangesNothing() {
    QFETCH(bool, databaseBefore);
    writeCatalogue(dir_->path());
    if (databaseBefore) {
        writeDatabaseFile(path("db.dat"), workedExample());
        writeSettings(dir_->path(), path("db.dat"));
    }
    // Well-formed up to a concentration written with a comma.
    writeBytes(path("broken.dat"), "  1    1  1   16      0,500000");
    const QByteArray settingsBefore = readBytes(path("Sorvely.ini"));
    Session& s = start();
    // A copy, since the command works on the live state. Loading straight into the shared arrays
    // would leave the fields read before the bad one and fail the comparison below.
    const DbArrays arBefore = s.state.Ar;
    const MenuState menuBefore = menu();
    s.prompts.openAnswers = {path("broken.dat")};
    press(Qt::Key_F3);
    QCOMPARE(s.prompts.messages.size(), 1);
    QCOMPARE(s.prompts.messages[0].kind, MessageKind::Error);
    QVERIFY2(s.prompts.messages[0].text.contains(path("broken.dat")),
             qPrintable(s.prompts.messages[0].text));
    QCOMPARE(s.state.Ar, arBefore);
    // The old name stays, or an empty one on first run, so that name and arrays keep describing
    // the same database.
    QCOMPARE(s.state.DbFileName, databaseBefore ? path("db.dat").toStdString() : std::string());
    QCOMPARE(readBytes(path("Sorvely.ini")), settingsBefore);
    QCOMPARE(menu(), menuBefore);
}

void TestTMForm1::calculateWithOk() {
    writeCatalogue(dir_->path());
    writeDatabaseFile(path("db.dat"), workedExample());
    writeSettings(dir_->path(), path("db.dat"));
    Session& s = start();
    QVERIFY(runCase(true));
    QCOMPARE(s.prompts.messageTexts(), QStringList());
    // OK is pressed without touching the dialog, so its initial choice, variant 1 and site 1, is
    // what arrives in the state and in the caption.
    QCOMPARE(s.state.SVar, 1);
    QCOMPARE(s.state.SMR, 1);
    QCOMPARE(s.window.CName1->text(), QStringLiteral(" Вариант - 1;  Место расположения - Полигон 1"));
    QVERIFY(s.window.MView->isVisible());
    QVERIFY(s.window.PName1->isVisible());
    QVERIFY(!s.window.Image1->isVisible());
    QCOMPARE(menu(), (MenuState{true, true, true}));
    // The report begins with an empty line, which savedReportMatchesWorkedExample finds again as
    // the leading line break of the saved file.
    QCOMPARE(memoLines().first(), QString());
    QCOMPARE(memoLines().last(), QStringLiteral("      S)    0.500000 - Допустимое"));
}

void TestTMForm1::calculateWithCancel_data() {
    QTest::addColumn<bool>("reportBefore");
    QTest::newRow("before any report") << false;
    QTest::newRow("after a report") << true;
}

void TestTMForm1::calculateWithCancel() {
    QFETCH(bool, reportBefore);
    writeCatalogue(dir_->path());
    writeDatabaseFile(path("db.dat"), workedExample());
    writeSettings(dir_->path(), path("db.dat"));
    Session& s = start();
    if (reportBefore) QVERIFY(runCase(true));
    const QString memoBefore = s.window.MView->toPlainText();
    // OK on the untouched dialog would store 1 and 1. With 7 and 9 set beforehand, a cancelled
    // dialog that still wrote its choice would be caught.
    s.state.SVar = 7;
    s.state.SMR = 9;
    QVERIFY(runCase(false));
    QCOMPARE(s.state.SVar, 7);
    QCOMPARE(s.state.SMR, 9);
    QCOMPARE(s.window.MView->toPlainText(), memoBefore);
    QCOMPARE(s.window.MView->isVisible(), reportBefore);
    // Saving stays available exactly when a report was there before; cancelling neither enables
    // nor disables it.
    QCOMPARE(menu(), (MenuState{true, reportBefore, true}));
    QCOMPARE(s.prompts.messageTexts(), QStringList());
}

void TestTMForm1::failedCalculationKeepsReport() {
    writeCatalogue(dir_->path());
    writeDatabaseFile(path("db.dat"), workedExample());
    writeDatabaseFile(path("zero.dat"), zeroPdkDatabase());
    writeSettings(dir_->path(), path("db.dat"));
    Session& s = start();
    QVERIFY(runCase(true));
    const QString memoBefore = s.window.MView->toPlainText();
    const QString captionBefore = s.window.CName1->text();
    s.prompts.openAnswers = {path("zero.dat")};
    // Loading another database does not discard the report on screen or disable saving it, which
    // the checks after the failed calculation depend on.
    press(Qt::Key_F3);
    // True means here that the dialog came up and was answered, not that the calculation
    // succeeded; the error message below tells that.
    QVERIFY(runCase(true));
    QCOMPARE(s.prompts.messages.size(), 1);
    QCOMPARE(s.prompts.messages[0].kind, MessageKind::Error);
    QVERIFY2(s.prompts.messages[0].text.contains(QStringLiteral("ПДК")),
             qPrintable(s.prompts.messages[0].text));
    // Text and caption must both be the old ones. Replacing either before the calculation is known
    // to succeed would leave a report under the wrong heading.
    QCOMPARE(s.window.MView->toPlainText(), memoBefore);
    QCOMPARE(s.window.CName1->text(), captionBefore);
    QCOMPARE(menu(), (MenuState{true, true, true}));
}

void TestTMForm1::failedFirstCalculation() {
    writeCatalogue(dir_->path());
    writeDatabaseFile(path("zero.dat"), zeroPdkDatabase());
    writeSettings(dir_->path(), path("zero.dat"));
    Session& s = start();
    QVERIFY(runCase(true));
    QCOMPARE(s.prompts.messages.size(), 1);
    // With no earlier report to keep, the window stays on the picture and does not show an empty
    // memo.
    QVERIFY(!s.window.MView->isVisible());
    QVERIFY(s.window.Image1->isVisible());
    QCOMPARE(menu(), (MenuState{true, false, true}));
    // N12 is disabled, so its shortcut must not open the save dialog either.
    press(Qt::Key_F2);
    QCOMPARE(s.prompts.saveRequests.size(), 0);
}

void TestTMForm1::savedReportMatchesWorkedExample() {
    writeCatalogue(dir_->path());
    writeDatabaseFile(path("db.dat"), workedExample());
    writeSettings(dir_->path(), path("db.dat"));
    Session& s = start();
    // Wide enough for the longest line, so the saved file is the report as written.
    s.window.resize(1400, 500);
    QVERIFY(runCase(true));
    // Checks the premise of the next comparison: with fewer columns the lines might be wrapped and
    // differ from the expected ones for that reason alone.
    QVERIFY2(s.window.memoColumns() >= 130, qPrintable(QString::number(s.window.memoColumns())));
    QCOMPARE(memoLines(), workedExampleReportLines());
    s.prompts.saveAnswers = {path("report.txt")};
    press(Qt::Key_F2);
    QCOMPARE(s.prompts.saveRequests.size(), 1);
    const FileDialogRequest& asked = s.prompts.saveRequests[0];
    QCOMPARE(asked.title, QStringLiteral("Сохранение отчета"));
    QCOMPARE(asked.filter, QStringLiteral("Текстовые файлы (*.txt)"));
    QCOMPARE(asked.defaultSuffix, QStringLiteral("txt"));
    QCOMPARE(asked.folder, QCoreApplication::applicationDirPath());
    QCOMPARE(s.prompts.messageTexts(), QStringList());
    const QByteArray saved = readBytes(path("report.txt"));
    QVERIFY(saved.startsWith("\r\n"));
    // Compares bytes, so the Windows-1251 encoding and the line ends are covered as well as the
    // text.
    QCOMPARE(saved, cp1251Lines(workedExampleReportLines()));
}

void TestTMForm1::savedReportHoldsDisplayedLines() {
    writeCatalogue(dir_->path());
    writeDatabaseFile(path("db.dat"), workedExample());
    writeSettings(dir_->path(), path("db.dat"));
    Session& s = start();
    QVERIFY(runCase(true));
    // The first width is the one the window starts with; the second is narrower and forces the
    // report to be wrapped anew.
    for (const int width : {588, 420}) {
        s.window.resize(width, 400);
        // The memo need not be refilled the moment resize() returns, so QTRY_COMPARE keeps
        // processing events until its line count agrees with the window's own list.
        QTRY_COMPARE(memoLines().size(), static_cast<qsizetype>(s.window.displayedReportLines().size()));
        const int columns = s.window.memoColumns();
        // About 72 characters at the window's first size.
        if (width == 588) QVERIFY2(columns >= 66 && columns <= 78, qPrintable(QString::number(columns)));
        const QStringList shown = memoLines();
        // More lines than the report was written with means that some were really broken;
        // otherwise the length check below would prove little.
        QVERIFY(shown.size() > workedExampleReportLines().size());
        for (const QString& line : shown) QVERIFY2(line.size() <= columns, qPrintable(line));
        const QFontMetrics metrics(s.window.MView->font());
        // Measures a full line of a wide Cyrillic letter in the memo's font, to show that the
        // column count fits the visible area in pixels too.
        QVERIFY(metrics.horizontalAdvance(QString(columns, QChar(u'Ж'))) <=
                s.window.MView->viewport()->width());

        // A separate name for each width, because saving refuses a file that already exists.
        const QString file = path(QStringLiteral("report%1.txt").arg(width));
        s.prompts.saveAnswers = {file};
        press(Qt::Key_F2);
        // The file must hold the lines as wrapped on screen, not the unwrapped lines of the
        // report.
        QCOMPARE(readBytes(file), cp1251Lines(shown));
    }
}

void TestTMForm1::saveReportNeverReplaces() {
    writeCatalogue(dir_->path());
    writeDatabaseFile(path("db.dat"), workedExample());
    writeSettings(dir_->path(), path("db.dat"));
    writeBytes(path("old.txt"), "keep me");
    Session& s = start();
    QVERIFY(runCase(true));
    // The first name is taken, so the command reports it and asks again; the second name is free
    // and receives the report.
    s.prompts.saveAnswers = {path("old.txt"), path("new.txt")};
    press(Qt::Key_F2);
    QCOMPARE(s.prompts.messageTexts(), QStringList{fileExistsMessage(path("old.txt"))});
    QCOMPARE(readBytes(path("old.txt")), QByteArray("keep me"));
    const QByteArray written = readBytes(path("new.txt"));
    QVERIFY(!written.isEmpty());

    // Saving again under the name just written is refused the same way.
    s.prompts.saveAnswers = {path("new.txt"), QString()};
    press(Qt::Key_F2);
    QCOMPARE(s.prompts.messageTexts().last(), fileExistsMessage(path("new.txt")));
    QCOMPARE(readBytes(path("new.txt")), written);
    QCOMPARE(s.prompts.unexpected, QStringList());
}

void TestTMForm1::shortcutsDoNothingWhileDisabled() {
    writeCatalogue(dir_->path());
    // The database file exists but no settings name it, so nothing is loaded and all three
    // commands start disabled.
    writeDatabaseFile(path("db.dat"), workedExample());
    Session& s = start();
    // Would reject a dialog if one did appear, so a failure shows up as answered() and not as a
    // test that hangs.
    ModalAnswer noDialog([](QDialog* dialog) { dialog->reject(); }, 300);
    for (const int key : {Qt::Key_F5, Qt::Key_F2, Qt::Key_F4}) press(key);
    // Slightly longer than the 300 given to noDialog, so its time is over before answered() is
    // read.
    QTest::qWait(350);
    QVERIFY(!noDialog.answered());
    QCOMPARE(s.prompts.saveRequests.size(), 0);
    QCOMPARE(s.wizard.captions, QStringList());

    // Once a database is loaded, F4 reaches the wizard.
    s.prompts.openAnswers = {path("db.dat")};
    press(Qt::Key_F3);
    press(Qt::Key_F4);
    QCOMPARE(s.wizard.captions, QStringList{QStringLiteral("Редактирование Базы Данных")});
}

void TestTMForm1::createCommand_data() {
    QTest::addColumn<bool>("wizardOk");
    QTest::addColumn<QStringList>("names");  // save dialog answers; "" cancels
    QTest::addColumn<bool>("makeDefault");
    QTest::addColumn<QString>("written");    // the file expected to be written, or ""
    QTest::newRow("wizard cancelled") << false << QStringList() << false << "";
    // One empty name is one request that gets cancelled. It differs from the empty list above,
    // where the save dialog is not reached at all.
    QTest::newRow("save dialog cancelled") << true << QStringList{""} << false << "";
    QTest::newRow("new file, No") << true << QStringList{"new.dat"} << false << "new.dat";
    QTest::newRow("new file, Yes") << true << QStringList{"new.dat"} << true << "new.dat";
    // db.dat is the loaded database and must be refused, not overwritten, so this row expects one
    // message and a second request.
    QTest::newRow("existing file, then new") << true << QStringList{"db.dat", "new.dat"} << false
                                             << "new.dat";
}

void TestTMForm1::createCommand() {
    QFETCH(bool, wizardOk);
    QFETCH(QStringList, names);
    QFETCH(bool, makeDefault);
    QFETCH(QString, written);
    writeCatalogue(dir_->path());
    writeDatabaseFile(path("db.dat"), workedExample());
    writeSettings(dir_->path(), path("db.dat"));
    const QByteArray dbBefore = readBytes(path("db.dat"));
    const QByteArray settingsBefore = readBytes(path("Sorvely.ini"));
    Session& s = start();
    const DbArrays arBefore = s.state.Ar;
    s.wizard.answers = {wizardOk};
    s.wizard.result = otherDatabase();
    // An empty name is passed on as it is, because path() would turn it into the directory's path
    // and the cancel would be lost.
    for (const QString& name : names) s.prompts.saveAnswers << (name.isEmpty() ? name : path(name));
    // The question about the default follows a successful write, so an answer is queued for those
    // rows alone.
    if (!written.isEmpty()) s.prompts.yesNoAnswers = {makeDefault};

    press(Qt::Key_F3, Qt::ControlModifier);
    QCOMPARE(s.wizard.captions, QStringList{QStringLiteral("Соэдание Базы Данных")});
    // The loaded flag is lowered while the wizard is open, so that it starts blank and not on the
    // current database. The next check proves that it is raised again, also after a cancel.
    QCOMPARE(s.wizard.dbLoadedWhenShown, QList<bool>{false});
    QVERIFY(s.state.DbLoaded);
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
        QCOMPARE(s.state.NewDbFileName, path(written).toStdString());
    } else {
        QVERIFY(!QFile::exists(path("new.dat")));
    }
    QCOMPARE(readBytes(path("db.dat")), dbBefore);
    // Holds for the Yes row too: the new database becomes the current one in this session, but the
    // settings file still names the old one.
    QCOMPARE(readBytes(path("Sorvely.ini")), settingsBefore);
    QCOMPARE(menu(), (MenuState{true, false, true}));
    // After Yes the arrays and the file name must change together; after No or a cancel both must
    // stay. A mixture would make a later edit write one database into the file of another.
    if (makeDefault) {
        QVERIFY(sameMeaningfulContent(s.state.Ar, otherDatabase()));
        QCOMPARE(s.state.DbFileName, path("new.dat").toStdString());
    } else {
        QCOMPARE(s.state.Ar, arBefore);
        QCOMPARE(s.state.DbFileName, path("db.dat").toStdString());
    }
}

void TestTMForm1::createWithoutLoadedDatabaseKeepsMenu() {
    writeCatalogue(dir_->path());
    Session& s = start();
    s.wizard.answers = {true};
    s.wizard.result = workedExample();
    s.prompts.saveAnswers = {path("new.dat")};
    s.prompts.yesNoAnswers = {true};
    press(Qt::Key_F3, Qt::ControlModifier);
    QVERIFY(sameMeaningfulContent(s.state.Ar, workedExample()));
    // The new data is in the arrays after Yes, yet the commands stay disabled because no load took
    // place; creating a database does not touch the menu.
    QCOMPARE(menu(), (MenuState{false, false, false}));
    QVERIFY(!QFile::exists(path("Sorvely.ini")));
}

void TestTMForm1::createSaveFailure() {
    writeCatalogue(dir_->path());
    writeDatabaseFile(path("db.dat"), workedExample());
    writeSettings(dir_->path(), path("db.dat"));
    Session& s = start();
    const DbArrays arBefore = s.state.Ar;
    s.wizard.answers = {true};
    s.wizard.result = otherDatabase();
    // The folder does not exist, so opening the file for writing fails even though the name itself
    // is free.
    s.prompts.saveAnswers = {path("no such folder/new.dat")};
    press(Qt::Key_F3, Qt::ControlModifier);
    QCOMPARE(s.prompts.messages.size(), 1);
    QCOMPARE(s.prompts.messages[0].kind, MessageKind::Error);
    // The question must not come up after a failed write, since Yes would make a file current that
    // was never written.
    QCOMPARE(s.prompts.questions, QStringList());
    QCOMPARE(s.state.Ar, arBefore);
    QCOMPARE(s.state.DbFileName, path("db.dat").toStdString());
    // The next edit must open on the current database, not on an empty one.
    QVERIFY(s.state.DbLoaded);
}

void TestTMForm1::editCommand_data() {
    QTest::addColumn<bool>("wizardOk");
    QTest::newRow("OK") << true;
    QTest::newRow("cancelled") << false;
}

void TestTMForm1::editCommand() {
    QFETCH(bool, wizardOk);
    writeCatalogue(dir_->path());
    writeDatabaseFile(path("db.dat"), workedExample());
    writeSettings(dir_->path(), path("db.dat"));
    const QByteArray dbBefore = readBytes(path("db.dat"));
    Session& s = start();
    s.wizard.answers = {wizardOk};
    s.wizard.result = otherDatabase();
    press(Qt::Key_F4);
    QCOMPARE(s.wizard.captions, QStringList{QStringLiteral("Редактирование Базы Данных")});
    // Raised here, in contrast to the create command: the wizard is to open on the current
    // database.
    QCOMPARE(s.wizard.dbLoadedWhenShown, QList<bool>{true});
    // Editing writes straight back to the loaded file without asking for a name.
    QCOMPARE(s.prompts.saveRequests.size(), 0);
    QCOMPARE(s.prompts.messageTexts(), QStringList());
    const DbArrays expected = wizardOk ? otherDatabase() : workedExample();
    QVERIFY(sameMeaningfulContent(s.state.Ar, expected));
    // After OK the file is read back and compared by content; after a cancel it must not have been
    // rewritten at all, hence the byte comparison.
    if (wizardOk) QVERIFY(sameMeaningfulContent(readDatabaseFile(path("db.dat")), expected));
    else QCOMPARE(readBytes(path("db.dat")), dbBefore);
    QCOMPARE(menu(), (MenuState{true, false, true}));
}

void TestTMForm1::editSaveFailureKeepsDatabase() {
    writeCatalogue(dir_->path());
    QVERIFY(QDir(dir_->path()).mkdir("sub"));
    writeDatabaseFile(path("sub/db.dat"), workedExample());
    writeSettings(dir_->path(), path("sub/db.dat"));
    Session& s = start();
    const DbArrays arBefore = s.state.Ar;
    // The folder disappears after the database was loaded, so reading succeeded and the write
    // after the edit is what fails.
    QVERIFY(QDir(path("sub")).removeRecursively());
    s.wizard.answers = {true};
    s.wizard.result = otherDatabase();
    press(Qt::Key_F4);
    QCOMPARE(s.prompts.messages.size(), 1);
    QCOMPARE(s.prompts.messages[0].kind, MessageKind::Error);
    // The edited data must not replace the arrays before it is on disk; otherwise memory and file
    // would differ after the error.
    QCOMPARE(s.state.Ar, arBefore);
}

void TestTMForm1::createYesThenEdit() {
    writeCatalogue(dir_->path());
    writeDatabaseFile(path("db.dat"), workedExample());
    writeSettings(dir_->path(), path("db.dat"));
    const QByteArray dbBefore = readBytes(path("db.dat"));
    Session& s = start();
    // One answer for each wizard run, first the create command and then the edit.
    s.wizard.answers = {true, true};
    s.wizard.result = otherDatabase();
    s.prompts.saveAnswers = {path("new.dat")};
    s.prompts.yesNoAnswers = {true};
    press(Qt::Key_F3, Qt::ControlModifier);
    DbArrays edited = otherDatabase();
    // Changes one field against what the create command wrote, so the check on new.dat can tell
    // the second write from the first.
    edited.MestoR[1] = "Новый полигон";
    s.wizard.result = edited;
    press(Qt::Key_F4);
    QCOMPARE(s.wizard.dbLoadedWhenShown, (QList<bool>{false, true}));
    QVERIFY(sameMeaningfulContent(readDatabaseFile(path("new.dat")), edited));
    QVERIFY(sameMeaningfulContent(s.state.Ar, edited));
    // After Yes the edit goes to new.dat; the database loaded at start-up must stay as it was.
    QCOMPARE(readBytes(path("db.dat")), dbBefore);
}

void TestTMForm1::exitClosesWindow() {
    // Without the catalogue the start-up step would close the window by itself, and the check at
    // the end would pass even if the shortcut did nothing.
    writeCatalogue(dir_->path());
    Session& s = start();
    press(Qt::Key_X, Qt::AltModifier);
    QVERIFY(!s.window.isVisible());
}

// Supplies main() with the QApplication that widgets need. The .moc file is included below because
// a class with Q_OBJECT declared in a .cpp file needs its generated code in the same translation
// unit.
QTEST_MAIN(TestTMForm1)
#include "tst_tmform1.moc"
