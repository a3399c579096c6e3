// The real wizard behind the main window's commands: a database built from nothing, saved, made
// the current one and assessed; then edited and written back to its file.
#include <QDir>
#include <QPlainTextEdit>

#include "sorvel2/casedialog/CaseUnit.h"
#include "sorvel2/mainwindow/tmform1.h"
#include "tests/mainwindow/modal_driver.h"
#include "tests/mainwindow/test_data.h"
#include "tests/support/form_controls.h"
#include "tests/support/scripted_prompts.h"
#include "tests/wizard/wizard_driver.h"

using sorvel2::testing::control;

using namespace sorvel2;
using namespace wizard_test;
using sorvel2::testing::ModalAnswer;

namespace {

// The program as its entry puts it together, in a working directory of its own.
struct Program {
    // The members are already built when this body runs, so the window and the wizard exist before
    // the folder holds any file. The catalogue, the database and the settings are written before
    // show(), and the wait for startupDone() comes after it.
    Program() {
        EXPECT_TRUE(folder.isValid());
        // The working directory belongs to the whole process, so the old one is kept here for the
        // destructor to put back.
        previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
        sorvel2::testing::writeCatalogue(folder.path());
        sorvel2::testing::writeDatabaseFile(path("db.dat"), sorvel2::testing::workedExample());
        sorvel2::testing::writeSettings(folder.path(), path("db.dat"));
        // The wizard gets prompts of its own, apart from the window's, so the two sets of messages
        // can be checked by different rules.
        wizard.setPrompts(wizardPrompts);
        window.setDialogs(wizard, caseDialog);
        window.show();
        EXPECT_TRUE(QTest::qWaitFor([this] { return window.startupDone(); }, 5000));
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // A dialog or message the test scripted no answer for fails it.
    ~Program() {
        EXPECT_TRUE(prompts.unexpected.isEmpty()) << prompts.unexpected.join('\n').toStdString();
        // Stricter than for the main window: a message still held in wizardPrompts fails the test
        // even if it was expected, while for prompts only the unexpected ones are checked here.
        EXPECT_TRUE(wizardPrompts.messages.isEmpty())
            << wizardPrompts.takeMessages().join('\n').toStdString();
        EXPECT_TRUE(wizardPrompts.unexpected.isEmpty())
            << wizardPrompts.unexpected.join('\n').toStdString();
        // This body runs before the members are destroyed, so the temporary folder is no longer
        // the current directory when QTemporaryDir removes it. Some platforms refuse to delete a
        // current directory.
        QDir::setCurrent(previous);
    }

    QString path(const QString& name) const { return folder.filePath(name); }

    // The main window takes the next key: the dialog before it is gone and the platform has
    // handed the focus back, which it may do a moment after the window looks active.
    bool focusMainWindow() {
        window.activateWindow();
        // The second wait starts only if the first succeeds, and the result is false when either
        // times out. Without the check for a modal widget, a key could be sent while the last
        // dialog still blocks the window.
        return QTest::qWaitForWindowActive(&window) && QTest::qWaitFor([this] {
                   return QApplication::activeModalWidget() == nullptr &&
                          QGuiApplication::focusWindow() == window.windowHandle();
               });
    }

    // A key typed into the main window, with `script` run in the wizard it opens.
    void command(Qt::Key key, Qt::KeyboardModifiers modifiers,
                 const std::function<void(TDlg1&)>& script) {
        EXPECT_TRUE(focusMainWindow());
        // The answer has to be armed before the key is sent: the script runs while keyClick is
        // still busy with the modal wizard, which is why answered() can be checked right after it
        // without a wait.
        ModalAnswer answer([&](QDialog* dialog) {
            auto* wizardShown = qobject_cast<TDlg1*>(dialog);
            ASSERT_NE(wizardShown, nullptr);
            EXPECT_TRUE(QTest::qWaitForWindowActive(wizardShown));
            // The keys go to the focus window, which the platform may hand over a moment later.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return QGuiApplication::focusWindow() == wizardShown->windowHandle(); }));
            script(*wizardShown);
            // A script that forgets to close the wizard is reported and the wizard rejected, so
            // that its modal loop ends and the test goes on instead of hanging.
            if (wizardShown->isVisible()) {
                ADD_FAILURE() << "the wizard is still open";
                wizardShown->reject();
            }
        });
        QTest::keyClick(&window, key, modifiers);
        EXPECT_TRUE(answer.answered()) << "no wizard came up";
    }

    // Declaration order matters from here on: the folder is destroyed last, and session and
    // prompts outlive the window built from them.
    QTemporaryDir folder;
    QString previous;
    Sorvel2Session session;
    prompts::testing::ScriptedPrompts prompts;
    prompts::testing::ScriptedPrompts wizardPrompts;
    TMForm1 window{session, prompts};
    // The wizard and the case dialog are members declared after the window, so they are destroyed
    // before it. If the window is their Qt parent, it then has no child left that it would try to
    // delete a second time.
    TDlg1 wizard{&window};
    TCaseDlg1 caseDialog{&window};
};

// Enter after each value moves down the column. With one element, typeRows({"1", "0,01"}) fills
// the hazard class in row 1 and the ПДК in row 2.
void typeRows(std::initializer_list<const char*> values) {
    for (const char* value : values) {
        type(QString::fromUtf8(value));
        press(Qt::Key_Return);
    }
}

}  // namespace

TEST(WizardBehindTheMainWindow, ADatabaseIsBuiltSavedMadeCurrentAssessedAndEdited) {
    Program program;
    ASSERT_TRUE(program.session.DbLoaded());
    // Both answers are queued before the command, because the save path and the yes/no question
    // are asked while the key press is still being handled.
    program.prompts.saveAnswers = {program.path("new.dat")};
    program.prompts.yesNoAnswers = {true};

    program.command(Qt::Key_F3, Qt::ControlModifier, [](TDlg1& wizard) {
        EXPECT_EQ(wizard.windowTitle(), "Соэдание Базы Данных");
        // The list starts on row 1, so 15 steps down end on row 16. A row's position is the
        // element's number, which is why ChNum is {16} in the file.
        for (int i = 0; i < 15; ++i) press(Qt::Key_Down);
        press(Qt::Key_Return);  // S, the 16th entry
        EXPECT_EQ(control<StringGrid>(wizard, "SGrid2").text(1, 1), "S");
        click(&control<QPushButton>(wizard, "NextBtn1"));
        // No cell is clicked first: page 2 opens with the first concentration cell taking the
        // keys, so this becomes Cij[0][0][0]. The decimal separator typed is a comma.
        type("0,02");
        clickCell(&control<StringGrid>(wizard, "SGdop1"), 1, 1);
        typeRows({"1", "0,01"});
        // The combo box decides which component's grids are shown, so it is switched before a cell
        // of the next pair is clicked.
        choose(&control<QComboBox>(wizard, "CBSreda1"), 1);
        clickCell(&control<StringGrid>(wizard, "SGCij2"), 1, 1);
        type("40");
        clickCell(&control<StringGrid>(wizard, "SGdop2"), 1, 1);
        typeRows({"2", "20"});
        choose(&control<QComboBox>(wizard, "CBSreda1"), 2);
        clickCell(&control<StringGrid>(wizard, "SGCij3"), 1, 1);
        type("0,5");
        clickCell(&control<StringGrid>(wizard, "SGdop3"), 1, 1);
        typeRows({"3", "1"});
        click(&control<QPushButton>(wizard, "NextBtn2"));
        // Shift+Enter moves down without storing, so five values fill rows 1 to 5 and leave the
        // name row current.
        for (const char* value : {"120", "20", "500", "2000", "1990"}) {
            type(QString::fromLatin1(value));
            press(Qt::Key_Return, Qt::ShiftModifier);
        }
        type(QStringLiteral("Полигон 2"));
        toggle(&control<QListWidget>(wizard, "CLB1"), 0);
        // With an element ticked the location is complete, so Enter stores it and opens an empty
        // second one. Finishing drops that one, hence NMR is 1 in the file.
        press(Qt::Key_Return);
        click(&control<QPushButton>(wizard, "FinishBtn1"));
    });
    EXPECT_TRUE(program.prompts.unexpected.isEmpty())
        << program.prompts.unexpected.join('\n').toStdString();
    EXPECT_EQ(program.prompts.questions,
              QStringList{QStringLiteral("Сделать эту Базу Данных умалчиваемой?")});
    auto written = readDatabase(program.path("new.dat").toStdString());
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(written->ChNum, std::vector<std::int32_t>{16});
    EXPECT_EQ(written->NVar, 1);
    EXPECT_EQ(written->NMR, 1);
    EXPECT_EQ(written->MestoR[0], "Полигон 2");
    // The session must hold what was read back from the file, which shows that the yes answer made
    // the new database current.
    EXPECT_TRUE(sameMeaningfulContent(program.session.Ar(), written.value()));
    EXPECT_EQ(QString::fromStdString(program.session.DbFileName()), program.path("new.dat"));

    // "Расчет" on the new database.
    ModalAnswer caseAnswer([](QDialog* dialog) {
        auto* caseDialog = qobject_cast<TCaseDlg1*>(dialog);
        ASSERT_NE(caseDialog, nullptr);
        QTest::mouseClick(&control<QPushButton>(*caseDialog, "OKBtn"), Qt::LeftButton);
    });
    // The wizard has just closed, and F5 would be lost if it were sent before the focus is back.
    ASSERT_TRUE(program.focusMainWindow());
    QTest::keyClick(&program.window, Qt::Key_F5);
    EXPECT_TRUE(caseAnswer.answered());
    EXPECT_TRUE(control<QPlainTextEdit>(program.window, "MView")
                    .toPlainText()
                    .contains(QStringLiteral("1) S  - Сера")))
        << control<QPlainTextEdit>(program.window, "MView").toPlainText().toStdString();
    EXPECT_TRUE(program.prompts.messages.isEmpty())
        << program.prompts.messageTexts().join('\n').toStdString();

    // "Редактировать Базу Данных..." writes the change back into the new file.
    program.command(Qt::Key_F4, Qt::NoModifier, [](TDlg1& wizard) {
        EXPECT_EQ(wizard.windowTitle(), "Редактирование Базы Данных");
        click(&control<QPushButton>(wizard, "NextBtn1"));
        // The typing replaces the 0,02 entered when the database was built.
        type("0,03");
        click(&control<QPushButton>(wizard, "NextBtn2"));
        EXPECT_EQ(control<StringGrid>(wizard, "SGridT").text(1, 6), "Полигон 2");
        click(&control<QPushButton>(wizard, "FinishBtn1"));
    });
    auto edited = readDatabase(program.path("new.dat").toStdString());
    ASSERT_TRUE(edited.ok());
    // Exact comparison is meant: 0.03 has to come back from the file as the very same double.
    EXPECT_EQ(edited->Cij[0][0][0], 0.03);
    EXPECT_EQ(program.session.Ar().Cij[0][0][0], 0.03);
    // Finishing the edit must write to the current file, new.dat. The first database still lists
    // its two elements, 16 and 82.
    EXPECT_EQ(sorvel2::testing::readDatabaseFile(program.path("db.dat")).ChNum,
              (std::vector<std::int32_t>{16, 82}))
        << "the previous database file is left as it was";
}
