// Sorvel2 as a desktop program: the example offered at a first start, menus opened from the
// keyboard, the report taking the focus, the window's place and the dialogs' folders kept.
#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <functional>

#include "common/prompts/qt_user_prompts.h"
#include "tests/common/desktop/menu_testing.h"
#include "tests/mainwindow/test_data.h"
#include "tests/mainwindow/window_fixture.h"
#include "tests/qtest_main/qtest_classes.h"

using namespace sorvel2;
using namespace sorvel2::testing;
using desktop::testing::pressLetter;

namespace {

const QString OfferQuestion = QStringLiteral("Открыть пример базы данных?");

// Answers each real message box as it comes up, by the text on the button to press, and
// keeps what each box said.
class MessageBoxAnswers : public QObject {
  public:
    explicit MessageBoxAnswers(QStringList buttons) : buttons_(std::move(buttons)) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box == last_ || !box->isVisible() || buttons_.isEmpty()) return;
            last_ = box;
            QStringList shown;
            for (QAbstractButton* button : box->buttons()) shown << button->text();
            texts << box->text() + " [" + shown.join('|') + "]";
            const QString wanted = buttons_.takeFirst();
            for (QAbstractButton* button : box->buttons())
                if (button->text() == wanted) button->click();
        });
        timer_.start(10);
    }
    QStringList texts;

  private:
    QStringList buttons_;
    QTimer timer_;
    QMessageBox* last_ = nullptr;
};

}  // namespace

class TestDesktopConventions : public WindowFixture {
    Q_OBJECT

  private slots:
    void firstStartOffersTheExample_data();
    void firstStartOffersTheExample();
    void offerAnsweredInRealBoxesLoadsTheExample();
    void noOfferWithoutAnExample();
    void everyStartWithoutADatabaseOffersTheExample_data();
    void everyStartWithoutADatabaseOffersTheExample();
    void firstStartInAPortableFolderSaysSoAndOffersTheExample_data();
    void firstStartInAPortableFolderSaysSoAndOffersTheExample();
    void readySettingsInAReadOnlyFolderAreRead();
    void keysOpenTheMenus();
    void reportTakesTheFocus();
    void windowComesBackWhereItWasLeft();
    void dialogsOpenBesideAWritableDatabaseAndRememberTheirFolder();
    void dialogsAvoidAFolderThatCannotBeWritten();

  private:
    // The folder of a first start: the catalogue, the example, settings without a database.
    void prepareFirstStart() {
        writeCatalogue(folder());
        writeDatabaseFile(path("example.dat"), workedExample());
        writeSettings(folder(), std::nullopt);
    }
};

void TestDesktopConventions::firstStartOffersTheExample_data() {
    addFlagRows("accepted", {{"Да", true}, {"Нет", false}});
}

void TestDesktopConventions::firstStartOffersTheExample() {
    QFETCH(bool, accepted);
    prepareFirstStart();
    s_ = std::make_unique<Session>();
    s_->prompts.yesNoAnswers = {accepted};
    Session& s = *s_;
    s.window.show();
    QTRY_VERIFY(s.window.startupDone());

    QCOMPARE(s.prompts.messageTexts(), QStringList{MissingDatabaseMessage});
    QCOMPARE(s.prompts.questions, QStringList{OfferQuestion});
    if (accepted) {
        QVERIFY(sameMeaningfulContent(s.session.Ar(), workedExample()));
        QCOMPARE(s.session.DbFileName(), path("example.dat").toStdString());
        QCOMPARE(menu(), (MenuState{true, false, true}));
        QCOMPARE(storedDefaultDatabase(folder()), std::optional(path("example.dat")));
    } else {
        QVERIFY(!s.session.DbLoaded());
        QCOMPARE(menu(), (MenuState{false, false, false}));
        QCOMPARE(storedDefaultDatabase(folder()), std::optional<QString>());
    }
}

void TestDesktopConventions::offerAnsweredInRealBoxesLoadsTheExample() {
    prepareFirstStart();
    Sorvel2Session session;
    prompts::QtUserPrompts prompts(prompts::sorvel2Boxes());
    TMForm1 window(session, prompts);
    prompts.setParent(&window);
    MessageBoxAnswers answers({QStringLiteral("OK"), QStringLiteral("Да")});
    window.show();
    QTRY_VERIFY(window.startupDone());
    QCOMPARE(answers.texts.size(), 2);
    QVERIFY2(answers.texts[0].contains(QStringLiteral("База данных не загружена")),
             qPrintable(answers.texts[0]));
    QCOMPARE(answers.texts[1], OfferQuestion + QStringLiteral(" [Да|Нет]"));
    QVERIFY(sameMeaningfulContent(session.Ar(), workedExample()));
    QCOMPARE(session.DbFileName(), path("example.dat").toStdString());
    QVERIFY(window.N11->isEnabled());
}

void TestDesktopConventions::noOfferWithoutAnExample() {
    writeCatalogue(folder());
    writeSettings(folder(), path("deleted.dat"));
    Session& s = start();
    QCOMPARE(s.prompts.messageTexts(), QStringList{MissingDatabaseMessage});
    QCOMPARE(s.prompts.questions, QStringList());
}

void TestDesktopConventions::everyStartWithoutADatabaseOffersTheExample_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("said");  // the start of the one message before the question
    QTest::newRow("no settings") << "none" << MissingDatabaseMessage;
    QTest::newRow("settings naming a deleted file") << "deleted" << MissingDatabaseMessage;
    QTest::newRow("a default database that does not read")
        << "broken" << QStringLiteral("ОШИБКА !\nБаза данных не загружена.");
    QTest::newRow("a missing file named on the command line")
        << "named" << QStringLiteral("Укажите правильно имя файла, файл");
}

void TestDesktopConventions::everyStartWithoutADatabaseOffersTheExample() {
    QFETCH(QString, start);
    QFETCH(QString, said);
    writeCatalogue(folder());
    writeDatabaseFile(path("example.dat"), workedExample());
    if (start == "deleted") writeSettings(folder(), path("deleted.dat"));
    if (start == "broken") {
        writeBytes(path("broken.dat"), "  2    1  1   16 x.5");
        writeSettings(folder(), path("broken.dat"));
    }
    s_ = std::make_unique<Session>();
    if (start == "named") s_->window.setStartupDatabase(path("absent.dat"));
    s_->prompts.yesNoAnswers = {false};
    s_->window.show();
    QTRY_VERIFY(s_->window.startupDone());
    const QStringList shown = s_->prompts.messageTexts();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith(said), qPrintable(shown[0]));
    QCOMPARE(s_->prompts.questions, QStringList{OfferQuestion});
    QVERIFY(!s_->session.DbLoaded());
    QCOMPARE(menu(), (MenuState{false, false, false}));
}

void TestDesktopConventions::firstStartInAPortableFolderSaysSoAndOffersTheExample_data() {
    addFlagRows("accepted", {{"Да", true}, {"Нет", false}});
}

// As the program starts from its build folder: the catalogue and the example beside it, no
// settings file yet. The boxes are the real ones, answered by a click.
void TestDesktopConventions::firstStartInAPortableFolderSaysSoAndOffersTheExample() {
    QFETCH(bool, accepted);
    writeCatalogue(folder());
    writeDatabaseFile(path("example.dat"), workedExample());
    {
        Sorvel2Session session;
        prompts::QtUserPrompts prompts(prompts::sorvel2Boxes());
        TMForm1 window(session, prompts);
        prompts.setParent(&window);
        MessageBoxAnswers answers(
            {QStringLiteral("OK"), accepted ? QStringLiteral("Да") : QStringLiteral("Нет")});
        window.show();
        QTRY_VERIFY(window.startupDone());
        QTRY_COMPARE(answers.texts.size(), 2);
        QVERIFY2(answers.texts[0].contains(QStringLiteral("База данных не загружена")),
                 qPrintable(answers.texts[0]));
        QCOMPARE(answers.texts[1], OfferQuestion + QStringLiteral(" [Да|Нет]"));
        QCOMPARE(session.DbLoaded(), accepted);
        QCOMPARE(window.N11->isEnabled(), accepted);
        if (accepted) QVERIFY(sameMeaningfulContent(session.Ar(), workedExample()));
        window.close();
    }
    // Declined, the first start leaves no settings file behind; accepted, it names the example.
    QCOMPARE(QFileInfo::exists(path("Sorvely.ini")), accepted);
    if (accepted) QCOMPARE(storedDefaultDatabase(folder()), std::optional(path("example.dat")));
}

// A folder shared read-only with its settings made ready: they are read, never written; what
// the user changes goes to their own settings.
void TestDesktopConventions::readySettingsInAReadOnlyFolderAreRead() {
    prepareDefaultDatabase(workedExample());
    writeDatabaseFile(path("other.dat"), otherDatabase());
    const QByteArray ready = readBytes(path("Sorvely.ini"));
    const QByteArray configBefore = qgetenv("XDG_CONFIG_HOME");
    const auto restore = qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", configBefore); });
    qputenv("XDG_CONFIG_HOME", path("config").toUtf8());
    const QString own =
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/Sorvely.ini";
    QVERIFY2(own.startsWith(path("config")), qPrintable(own));
    // Root, running the tests, could write the folder all the same.
    const auto readOnlyFolder = [this](const QString& p) {
        return !QDir::cleanPath(p).startsWith(folder()) || p.startsWith(path("config"));
    };
    {
        s_ = std::make_unique<Session>();
        s_->window.setWritableTest(readOnlyFolder);
        s_->window.show();
        QTRY_VERIFY(s_->window.startupDone());
        QCOMPARE(s_->prompts.messageTexts(), QStringList());
        QVERIFY(sameMeaningfulContent(s_->session.Ar(), workedExample()));
        QCOMPARE(s_->session.DbFileName(), path("db.dat").toStdString());
        QCOMPARE(menu(), (MenuState{true, false, true}));
        s_->window.close();
        s_.reset();
    }
    QCOMPARE(readBytes(path("Sorvely.ini")), ready);
    QVERIFY2(!QFileInfo::exists(own), "nothing changed, nothing written");

    s_ = std::make_unique<Session>();
    s_->window.setWritableTest(readOnlyFolder);
    s_->window.show();
    QTRY_VERIFY(s_->window.startupDone());
    s_->prompts.openAnswers = {path("other.dat")};
    press(Qt::Key_F3);
    QCOMPARE(s_->prompts.messageTexts(), QStringList());
    QCOMPARE(readBytes(path("Sorvely.ini")), ready);
    QCOMPARE(QSettings(own, QSettings::IniFormat).value("Location/DataBase").toString(),
             path("other.dat"));
}

void TestDesktopConventions::keysOpenTheMenus() {
    prepareDefaultDatabase(workedExample());
    Session& s = start();
    QCOMPARE(s.window.N1->title(), QStringLiteral("&Файл"));
    QCOMPARE(s.window.N2->title(), QStringLiteral("&База Данных"));
    for (const QAction* item : s.window.N1->actions() + s.window.N2->actions()) {
        QVERIFY2(item->isSeparator() || item->text().contains(u'&'), qPrintable(item->text()));
    }
    const struct {
        const char* name;
        std::function<void()> keys;
        QMenu* menu;
    } cases[] = {
        {"F10", [this] { press(Qt::Key_F10); }, s.window.N1},
        {"Alt+Ф", [&s] { pressLetter(&s.window, u'Ф', Qt::AltModifier); }, s.window.N1},
        {"Alt+Б", [&s] { pressLetter(&s.window, u'Б', Qt::AltModifier); }, s.window.N2},
    };
    for (const auto& c : cases) {
        c.keys();
        QTRY_VERIFY2(QApplication::activePopupWidget() == c.menu, c.name);
        c.menu->close();
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
}

void TestDesktopConventions::reportTakesTheFocus() {
    prepareDefaultDatabase(workedExample());
    Session& s = start();
    QVERIFY(runCase(true));
    QCOMPARE(s.window.focusWidget(), s.window.MView);
    // Back in the window after the case dialog, the keys go to the report.
    s.window.activateWindow();
    QTRY_COMPARE(QApplication::focusWidget(), s.window.MView);
    QScrollBar* scroll = s.window.MView->verticalScrollBar();
    QCOMPARE(scroll->value(), 0);
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_PageDown);
    QVERIFY2(scroll->value() > 0, "PgDn pages through the report");
}

void TestDesktopConventions::windowComesBackWhereItWasLeft() {
    prepareDefaultDatabase(workedExample());
    Session& first = start();
    first.window.resize(700, 520);
    first.window.move(first.window.pos() + QPoint(30, 20));
    const QRect left = first.window.geometry();
    press(Qt::Key_X, Qt::AltModifier);  // "Выход"
    QVERIFY(!first.window.isVisible());
    QVERIFY(QSettings(path("Sorvely.ini"), QSettings::IniFormat).contains("Window/Geometry"));

    Session& second = start();
    QCOMPARE(second.window.geometry(), left);
}

void TestDesktopConventions::dialogsOpenBesideAWritableDatabaseAndRememberTheirFolder() {
    prepareDefaultDatabase(workedExample());
    QVERIFY(QDir(folder()).mkdir("отчеты"));
    Session& first = start();
    QVERIFY(runCase(true));
    first.prompts.saveAnswers = {path("отчеты/первый.txt")};
    press(Qt::Key_F2);
    QCOMPARE(first.prompts.saveRequests.last().folder, folder());
    first.prompts.saveAnswers = {path("отчеты/второй.txt")};
    press(Qt::Key_F2);
    QCOMPARE(first.prompts.saveRequests.last().folder, path("отчеты"));
    // Each kind keeps its own folder: the database dialog still opens beside the database.
    first.prompts.openAnswers = {QString()};
    press(Qt::Key_F3);
    QCOMPARE(first.prompts.openRequests.last().folder, folder());
    press(Qt::Key_X, Qt::AltModifier);

    // The next run remembers it.
    Session& second = start();
    QVERIFY(runCase(true));
    second.prompts.saveAnswers = {QString()};
    press(Qt::Key_F2);
    QCOMPARE(second.prompts.saveRequests.last().folder, path("отчеты"));
}

void TestDesktopConventions::dialogsAvoidAFolderThatCannotBeWritten() {
    prepareDefaultDatabase(workedExample());
    Session& s = start();
    // The database's folder as the installed example's: readable, not writable.
    s.window.setWritableTest([this](const QString& p) { return QDir::cleanPath(p) != folder(); });
    QVERIFY(runCase(true));
    s.prompts.saveAnswers = {QString()};
    press(Qt::Key_F2);
    QCOMPARE(s.prompts.saveRequests.last().folder, programFolder());
    s.prompts.saveAnswers = {QString()};
    s.window.NExport->trigger();
    QCOMPARE(s.prompts.saveRequests.last().folder, programFolder());
}

QTEST_CLASS(TestDesktopConventions);
#include "desktop_conventions_test.moc"
