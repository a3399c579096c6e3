// Sorvel2 as a desktop program: the example offered at a first start, menus opened from the
// keyboard, the report taking the focus, the window's place and the dialogs' folders kept.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <functional>
#include <vector>

#include "common/prompts/qt_user_prompts.h"
#include "tests/common/desktop/menu_testing.h"
#include "tests/mainwindow/test_data.h"
#include "tests/mainwindow/window_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/form_controls.h"

using namespace sorvel2;
using namespace sorvel2::testing;
using desktop::testing::pressLetter;

namespace {

// Compared whole. The scripted prompts record this text alone, while MessageBoxAnswers records it
// with its buttons, as in "Открыть пример базы данных? [Да|Нет]".
const QString OfferQuestion = QStringLiteral("Открыть пример базы данных?");

// Answers each real message box as it comes up, by the text on the button to press, and
// keeps what each box said.
class MessageBoxAnswers : public QObject {
  public:
    // The buttons are pressed in the order given, one for a box. An open modal box holds up the
    // code that showed it in an event loop of its own; the timer keeps firing inside that loop, so
    // the click arrives while the caller is still waiting.
    explicit MessageBoxAnswers(QStringList buttons) : buttons_(std::move(buttons)) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A box just answered can still be the active one at the next tick, and last_ keeps it
            // from using up the answer meant for the box after it. Once the answers run out, a box
            // is neither clicked nor recorded.
            if (!box || box == last_ || !box->isVisible() || buttons_.isEmpty()) return;
            last_ = box;
            // Recorded before the click, which may close the box.
            QStringList shown;
            for (QAbstractButton* button : box->buttons()) shown << button->text();
            texts << box->text() + " [" + shown.join('|') + "]";
            const QString wanted = buttons_.takeFirst();
            for (QAbstractButton* button : box->buttons())
                if (button->text() == wanted) button->click();
        });
        // Ten milliseconds between looks: a box waits hardly longer than that for its click.
        timer_.start(10);
    }
    QStringList texts;

  private:
    QStringList buttons_;
    QTimer timer_;
    // Compared by address and not dereferenced, since the box may be gone by the next tick.
    QMessageBox* last_ = nullptr;
};

}  // namespace

// The tests write the folder's files first and show the window afterwards, because what a start
// says and loads depends on what it finds there. The outcome is then read from the prompts'
// records, the session and the settings file.
class DesktopConventionsTest : public WindowFixture {
  protected:
    // The folder of a first start: the catalogue, the example, settings without a database.
    void prepareFirstStart() {
        writeCatalogue(folder());
        writeDatabaseFile(path("example.dat"), workedExample());
        // std::nullopt gives a settings file that names no database. That is a different start
        // from having no settings file, which the "none" case further down covers.
        writeSettings(folder(), std::nullopt);
    }
};

struct DesktopConventionsFirstStartOffersTheExampleCase {
    const char* label;
    bool accepted;
};

const DesktopConventionsFirstStartOffersTheExampleCase
    desktopConventionsFirstStartOffersTheExampleCases[] = {
        {"yes (Да)", true},
        {"no (Нет)", false},
};

class DesktopConventionsFirstStartOffersTheExampleTest
    : public DesktopConventionsTest,
      public ::testing::WithParamInterface<DesktopConventionsFirstStartOffersTheExampleCase> {};

INSTANTIATE_TEST_SUITE_P(Each, DesktopConventionsFirstStartOffersTheExampleTest,
                         ::testing::ValuesIn(desktopConventionsFirstStartOffersTheExampleCases),
                         CaseNamed());

TEST_P(DesktopConventionsFirstStartOffersTheExampleTest, FirstStartOffersTheExample) {
    const bool accepted = GetParam().accepted;
    prepareFirstStart();
    // The session is built by hand here, because the answer to the question has to be in place
    // before show() sets the start going.
    s_ = std::make_unique<Session>();
    s_->prompts.yesNoAnswers = {accepted};
    Session& s = *s_;
    s.window.show();
    // The start finishes while events are being processed, so the test waits for it before looking
    // at any result.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(s.window.startupDone()); }));

    // The message and the question are the same for both answers; what differs comes after them.
    ASSERT_EQ(s.prompts.messageTexts(), QStringList{MissingDatabaseMessage});
    ASSERT_EQ(s.prompts.questions, QStringList{OfferQuestion});
    if (accepted) {
        ASSERT_TRUE(sameMeaningfulContent(s.session.Ar(), workedExample()));
        // The example is opened where it lies, not copied: the session and the stored default both
        // name example.dat in the test's folder.
        ASSERT_EQ(s.session.DbFileName(), path("example.dat").toStdString());
        ASSERT_EQ(menu(), (MenuState{true, false, true}));
        ASSERT_EQ(storedDefaultDatabase(folder()), std::optional(path("example.dat")));
    } else {
        ASSERT_FALSE(s.session.DbLoaded());
        ASSERT_EQ(menu(), (MenuState{false, false, false}));
        // Declining stores nothing, so the settings still name no database.
        ASSERT_EQ(storedDefaultDatabase(folder()), std::optional<QString>());
    }
}

TEST_F(DesktopConventionsTest, OfferAnsweredInRealBoxesLoadsTheExample) {
    prepareFirstStart();
    Sorvel2Session session;
    prompts::QtUserPrompts prompts(prompts::sorvel2Boxes());
    TMForm1 window(session, prompts);
    // The window takes the prompts in its constructor, so the prompts can be told their parent
    // window only once it exists. Declared before the window, they also outlive it.
    prompts.setParent(&window);
    // Has to exist before show(), as the boxes come up during the start: first the message, closed
    // with OK, then the question, answered with "Да".
    MessageBoxAnswers answers({QStringLiteral("OK"), QStringLiteral("Да")});
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(window.startupDone()); }));
    ASSERT_EQ(answers.texts.size(), 2);
    ASSERT_TRUE(answers.texts[0].contains(QStringLiteral("База данных не загружена")))
        << qPrintable(answers.texts[0]);
    // The real box must offer exactly these two buttons in this order, which scripted prompts
    // cannot show.
    ASSERT_EQ(answers.texts[1], OfferQuestion + QStringLiteral(" [Да|Нет]"));
    ASSERT_TRUE(sameMeaningfulContent(session.Ar(), workedExample()));
    ASSERT_EQ(session.DbFileName(), path("example.dat").toStdString());
    ASSERT_TRUE(control<QAction>(window, "N11").isEnabled());
}

// The settings name a file that is not there and no example.dat lies in the folder either. The
// message still comes, but there is nothing to offer, so no question follows it.
TEST_F(DesktopConventionsTest, NoOfferWithoutAnExample) {
    writeCatalogue(folder());
    writeSettings(folder(), path("deleted.dat"));
    Session& s = start();
    ASSERT_EQ(s.prompts.messageTexts(), QStringList{MissingDatabaseMessage});
    ASSERT_EQ(s.prompts.questions, QStringList());
}

struct DesktopConventionsEveryStartWithoutADatabaseOffersTheExampleCase {
    const char* label;
    // Picks how the test prepares the start: "deleted" and "broken" write settings, "none" and
    // "named" leave the folder without a settings file.
    QString start;
    QString said;  // the start of the one message before the question
};

// A function, not an array: the message is another file's constant, made at start-up.
std::vector<DesktopConventionsEveryStartWithoutADatabaseOffersTheExampleCase>
desktopConventionsEveryStartWithoutADatabaseOffersTheExampleCases() {
    return {
        {"no settings", "none", MissingDatabaseMessage},
        {"settings naming a deleted file", "deleted", MissingDatabaseMessage},
        {"a default database that does not read", "broken",
         QStringLiteral("ОШИБКА !\nБаза данных не загружена.")},
        {"a missing file named on the command line", "named",
         QStringLiteral("Укажите правильно имя файла, файл")},
    };
}

class DesktopConventionsEveryStartWithoutADatabaseOffersTheExampleTest
    : public DesktopConventionsTest,
      public ::testing::WithParamInterface<
          DesktopConventionsEveryStartWithoutADatabaseOffersTheExampleCase> {};

INSTANTIATE_TEST_SUITE_P(
    Each, DesktopConventionsEveryStartWithoutADatabaseOffersTheExampleTest,
    ::testing::ValuesIn(desktopConventionsEveryStartWithoutADatabaseOffersTheExampleCases()),
    CaseNamed());

TEST_P(DesktopConventionsEveryStartWithoutADatabaseOffersTheExampleTest,
       EveryStartWithoutADatabaseOffersTheExample) {
    const QString& start = GetParam().start;
    const QString& said = GetParam().said;
    writeCatalogue(folder());
    writeDatabaseFile(path("example.dat"), workedExample());
    if (start == "deleted") writeSettings(folder(), path("deleted.dat"));
    if (start == "broken") {
        // The last item, x.5, is not a number, so the file exists but reading it fails. That leads
        // to the error message and not to the one about a missing database.
        writeBytes(path("broken.dat"), "  2    1  1   16 x.5");
        writeSettings(folder(), path("broken.dat"));
    }
    s_ = std::make_unique<Session>();
    // The named file is handed over between construction and show(), before the start looks for a
    // database.
    if (start == "named") s_->window.setStartupDatabase(path("absent.dat"));
    // Declined in all four cases, so that the checks at the end see the state without a database.
    s_->prompts.yesNoAnswers = {false};
    s_->window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(s_->window.startupDone()); }));
    const QStringList shown = s_->prompts.messageTexts();
    ASSERT_EQ(shown.size(), 1);
    // Just the beginning is compared, as the message may go on with details such as the file's
    // path.
    ASSERT_TRUE(shown[0].startsWith(said)) << qPrintable(shown[0]);
    ASSERT_EQ(s_->prompts.questions, QStringList{OfferQuestion});
    ASSERT_TRUE(!s_->session.DbLoaded());
    ASSERT_EQ(menu(), (MenuState{false, false, false}));
}

struct DesktopConventionsFirstStartInAPortableFolderSaysSoAndOffersTheExampleCase {
    const char* label;
    // Decides three things at once: the button pressed, whether a database ends up loaded, and
    // whether a settings file exists afterwards.
    bool accepted;
};

const DesktopConventionsFirstStartInAPortableFolderSaysSoAndOffersTheExampleCase
    desktopConventionsFirstStartInAPortableFolderSaysSoAndOffersTheExampleCases[] = {
        {"yes (Да)", true},
        {"no (Нет)", false},
};

class DesktopConventionsFirstStartInAPortableFolderSaysSoAndOffersTheExampleTest
    : public DesktopConventionsTest,
      public ::testing::WithParamInterface<
          DesktopConventionsFirstStartInAPortableFolderSaysSoAndOffersTheExampleCase> {};

INSTANTIATE_TEST_SUITE_P(
    Each, DesktopConventionsFirstStartInAPortableFolderSaysSoAndOffersTheExampleTest,
    ::testing::ValuesIn(
        desktopConventionsFirstStartInAPortableFolderSaysSoAndOffersTheExampleCases),
    CaseNamed());

// As the program starts from its build folder: the catalogue and the example beside it, no
// settings file yet. The boxes are the real ones, answered by a click.
TEST_P(DesktopConventionsFirstStartInAPortableFolderSaysSoAndOffersTheExampleTest,
       FirstStartInAPortableFolderSaysSoAndOffersTheExample) {
    const bool accepted = GetParam().accepted;
    writeCatalogue(folder());
    writeDatabaseFile(path("example.dat"), workedExample());
    {
        // The inner block destroys the window and the session before the settings file is looked
        // for, so anything written on closing counts as well.
        Sorvel2Session session;
        prompts::QtUserPrompts prompts(prompts::sorvel2Boxes());
        TMForm1 window(session, prompts);
        prompts.setParent(&window);
        MessageBoxAnswers answers(
            {QStringLiteral("OK"), accepted ? QStringLiteral("Да") : QStringLiteral("Нет")});
        window.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return bool(window.startupDone()); }));
        // The result is dropped on purpose: if the second box never comes, the assertion below
        // fails and reports how many did.
        static_cast<void>(QTest::qWaitFor([&] { return (answers.texts.size()) == (2); }));
        ASSERT_EQ(answers.texts.size(), 2);
        ASSERT_TRUE(answers.texts[0].contains(QStringLiteral("База данных не загружена")))
            << qPrintable(answers.texts[0]);
        ASSERT_EQ(answers.texts[1], OfferQuestion + QStringLiteral(" [Да|Нет]"));
        ASSERT_EQ(session.DbLoaded(), accepted);
        ASSERT_EQ(control<QAction>(window, "N11").isEnabled(), accepted);
        if (accepted) {
            ASSERT_TRUE(sameMeaningfulContent(session.Ar(), workedExample()));
        }
        window.close();
    }
    // Declined, the first start leaves no settings file behind; accepted, it names the example.
    ASSERT_EQ(QFileInfo::exists(path("Sorvely.ini")), accepted);
    if (accepted) {
        ASSERT_EQ(storedDefaultDatabase(folder()), std::optional(path("example.dat")));
    }
}

// A folder shared read-only with its settings made ready: they are read, never written; what
// the user changes goes to their own settings.
TEST_F(DesktopConventionsTest, ReadySettingsInAReadOnlyFolderAreRead) {
    prepareDefaultDatabase(workedExample());
    writeDatabaseFile(path("other.dat"), otherDatabase());
    // Taken before the first run and compared byte for byte after both, so even a rewrite with the
    // same meaning would be noticed.
    const QByteArray ready = readBytes(path("Sorvely.ini"));
    // The user's own settings: in the test's folder for them (see Session).
    const QString own = path("config/Sorvely.ini");
    // Root, running the tests, could write the folder all the same.
    const auto readOnlyFolder = [this](const QString& p) {
        // Paths under the test's folder count as read-only except those under its config folder.
        // So Sorvely.ini beside the database is refused, config/Sorvely.ini is allowed, and so is
        // a path elsewhere.
        return !QDir::cleanPath(p).startsWith(folder()) || p.startsWith(path("config"));
    };
    {
        s_ = std::make_unique<Session>();
        // Set before show(), so that the start already sees the folder as read-only.
        s_->window.setWritableTest(readOnlyFolder);
        s_->window.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return bool(s_->window.startupDone()); }));
        ASSERT_EQ(s_->prompts.messageTexts(), QStringList());
        ASSERT_TRUE(sameMeaningfulContent(s_->session.Ar(), workedExample()));
        ASSERT_EQ(s_->session.DbFileName(), path("db.dat").toStdString());
        ASSERT_EQ(menu(), (MenuState{true, false, true}));
        s_->window.close();
        // The session is destroyed too, so that the comparison below covers whatever closing and
        // destruction might write.
        s_.reset();
    }
    ASSERT_EQ(readBytes(path("Sorvely.ini")), ready);
    ASSERT_FALSE(QFileInfo::exists(own)) << "nothing changed, nothing written";

    s_ = std::make_unique<Session>();
    s_->window.setWritableTest(readOnlyFolder);
    s_->window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(s_->window.startupDone()); }));
    // Opening another database changes the stored default, which gives this second run something
    // to write, unlike the first.
    s_->prompts.openAnswers = {path("other.dat")};
    press(Qt::Key_F3);
    ASSERT_EQ(s_->prompts.messageTexts(), QStringList());
    ASSERT_EQ(readBytes(path("Sorvely.ini")), ready);
    ASSERT_EQ(QSettings(own, QSettings::IniFormat).value("Location/DataBase").toString(),
              path("other.dat"));
}

TEST_F(DesktopConventionsTest, KeysOpenTheMenus) {
    prepareDefaultDatabase(workedExample());
    Session& s = start();
    ASSERT_EQ(control<QMenu>(s.window, "N1").title(), QStringLiteral("&Файл"));
    ASSERT_EQ(control<QMenu>(s.window, "N2").title(), QStringLiteral("&База Данных"));
    // An item without "&" has no letter to choose it by once its menu is open; separators need
    // none.
    for (const QAction* item :
         control<QMenu>(s.window, "N1").actions() + control<QMenu>(s.window, "N2").actions()) {
        ASSERT_TRUE(item->isSeparator() || item->text().contains(u'&')) << qPrintable(item->text());
    }
    // F10 has to open the first menu, the same one as Alt+Ф, while Alt+Б opens the second.
    const struct {
        const char* name;
        std::function<void()> keys;
        QMenu* menu;
    } cases[] = {
        {"F10", [this] { press(Qt::Key_F10); }, &control<QMenu>(s.window, "N1")},
        {"Alt+Ф", [&s] { pressLetter(&s.window, u'Ф', Qt::AltModifier); },
         &control<QMenu>(s.window, "N1")},
        {"Alt+Б", [&s] { pressLetter(&s.window, u'Б', Qt::AltModifier); },
         &control<QMenu>(s.window, "N2")},
    };
    for (const auto& c : cases) {
        c.keys();
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return bool(QApplication::activePopupWidget() == c.menu);
        })) << c.name;
        // Each menu is closed and seen to be gone before the next keys, or a popup left open would
        // take them.
        c.menu->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return bool(!QApplication::activePopupWidget()); }));
    }
}

TEST_F(DesktopConventionsTest, ReportTakesTheFocus) {
    prepareDefaultDatabase(workedExample());
    Session& s = start();
    ASSERT_TRUE(runCase(true));
    // The window's own focus widget is set even while another window is active. The application's
    // focus widget, checked below, also needs this window to be the active one.
    ASSERT_EQ(s.window.focusWidget(), &control<QPlainTextEdit>(s.window, "MView"));
    // Back in the window after the case dialog, the keys go to the report.
    s.window.activateWindow();
    static_cast<void>(QTest::qWaitFor([&] {
        return (QApplication::focusWidget()) == (&control<QPlainTextEdit>(s.window, "MView"));
    }));
    ASSERT_EQ(QApplication::focusWidget(), &control<QPlainTextEdit>(s.window, "MView"));
    QScrollBar* scroll = control<QPlainTextEdit>(s.window, "MView").verticalScrollBar();
    ASSERT_EQ(scroll->value(), 0);
    // With no widget given, QTest sends the key to whatever has the focus, so the page turns only
    // if the report really has it.
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_PageDown);
    ASSERT_TRUE(scroll->value() > 0) << "PgDn pages through the report";
}

TEST_F(DesktopConventionsTest, WindowComesBackWhereItWasLeft) {
    prepareDefaultDatabase(workedExample());
    Session& first = start();
    first.window.resize(700, 520);
    first.window.move(first.window.pos() + QPoint(30, 20));
    // Copied before the exit, so the comparison does not depend on the first window afterwards.
    const QRect left = first.window.geometry();
    press(Qt::Key_X, Qt::AltModifier);  // "Выход"
    ASSERT_FALSE(first.window.isVisible());
    ASSERT_TRUE(QSettings(path("Sorvely.ini"), QSettings::IniFormat).contains("Window/Geometry"));

    Session& second = start();
    ASSERT_EQ(second.window.geometry(), left);
}

TEST_F(DesktopConventionsTest, DialogsOpenBesideAWritableDatabaseAndRememberTheirFolder) {
    prepareDefaultDatabase(workedExample());
    ASSERT_TRUE(QDir(folder()).mkdir("отчеты"));
    Session& first = start();
    ASSERT_TRUE(runCase(true));
    // The first F2 finds no remembered folder and opens beside the database. Saving into "отчеты"
    // makes that the folder the second F2 opens in.
    first.prompts.saveAnswers = {path("отчеты/первый.txt")};
    press(Qt::Key_F2);
    ASSERT_EQ(first.prompts.saveRequests.last().folder, folder());
    first.prompts.saveAnswers = {path("отчеты/второй.txt")};
    press(Qt::Key_F2);
    ASSERT_EQ(first.prompts.saveRequests.last().folder, path("отчеты"));
    // Each kind keeps its own folder: the database dialog still opens beside the database.
    first.prompts.openAnswers = {QString()};
    press(Qt::Key_F3);
    ASSERT_EQ(first.prompts.openRequests.last().folder, folder());
    press(Qt::Key_X, Qt::AltModifier);

    // The next run remembers it.
    Session& second = start();
    ASSERT_TRUE(runCase(true));
    // An empty answer cancels the dialog; the folder it was asked to open in has been recorded by
    // then.
    second.prompts.saveAnswers = {QString()};
    press(Qt::Key_F2);
    ASSERT_EQ(second.prompts.saveRequests.last().folder, path("отчеты"));
}

TEST_F(DesktopConventionsTest, DialogsAvoidAFolderThatCannotBeWritten) {
    prepareDefaultDatabase(workedExample());
    Session& s = start();
    // The database's folder as the installed example's: readable, not writable.
    s.window.setWritableTest([this](const QString& p) { return QDir::cleanPath(p) != folder(); });
    ASSERT_TRUE(runCase(true));
    s.prompts.saveAnswers = {QString()};
    press(Qt::Key_F2);
    // With the database's folder refused, the dialog falls back to the program's folder. Export,
    // below, must fall back in the same way as saving with F2.
    ASSERT_EQ(s.prompts.saveRequests.last().folder, programFolder());
    s.prompts.saveAnswers = {QString()};
    control<QAction>(s.window, "NExport").trigger();
    ASSERT_EQ(s.prompts.saveRequests.last().folder, programFolder());
}
