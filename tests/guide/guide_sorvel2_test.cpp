// F1 in Sorvel2 as a user presses it: in the main window, in its report, in the wizard on each
// page and in the case dialog the guide opens at that window's section; and every window of the
// program names a section the guide has.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "common/guide/guide.h"
#include "common/guide/guide_browser.h"
#include "common/guide/guide_section.h"
#include "common/guide/guide_window.h"
#include "sorvel2/casedialog/CaseUnit.h"
#include "sorvel2/mainwindow/report_details_dialog.h"
#include "sorvel2/mainwindow/tmform1.h"
#include "sorvel2/summary/summary_window.h"
#include "sorvel2/wizard/CrBD.h"
#include "tests/guide/guide_checks.h"
#include "tests/mainwindow/modal_driver.h"
#include "tests/mainwindow/test_data.h"
#include "tests/support/form_controls.h"
#include "tests/support/scripted_prompts.h"

using sorvel2::testing::control;

namespace {

using guide::testing::showsSection;
using guide::testing::waitForKeys;
using sorvel2::TDlg1;
using sorvel2::testing::ModalAnswer;

// The program as its entry puts it together, the guide included, on the worked example in a
// working directory of its own.
struct Sorvel2Program {
    Sorvel2Program() {
        EXPECT_TRUE(folder.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
        sorvel2::testing::writeCatalogue(folder.path());
        const QString database = folder.filePath(QStringLiteral("db.dat"));
        sorvel2::testing::writeDatabaseFile(database, sorvel2::testing::workedExample());
        sorvel2::testing::writeSettings(folder.path(), database);
        window.setDialogs(wizard, caseDialog);
        guide.attach(&control<QAction>(window, "NGuide"), &window);
        window.show();
        EXPECT_TRUE(QTest::qWaitFor([this] { return window.startupDone(); }, 5000));
        EXPECT_TRUE(waitForKeys(&window));
    }
    ~Sorvel2Program() {
        EXPECT_TRUE(prompts.unexpected.isEmpty()) << prompts.unexpected.join('\n').toStdString();
        QDir::setCurrent(previous);
    }

    // F1 where the keyboard focus is, or on the window in front when nothing has it.
    void pressF1(QWidget* front) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target && target->window() == front ? target : front, Qt::Key_F1);
    }

    // Escape closes the guide, and the window that was in front takes the keys again.
    void closeGuide(QWidget* front) {
        guide::GuideWindow* shown = guide.window();
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(waitForKeys(shown));
        QTest::keyClick(shown->browser, Qt::Key_Escape);
        EXPECT_FALSE(shown->isVisible());
        EXPECT_TRUE(waitForKeys(front));
    }

    QTemporaryDir folder;
    QString previous;
    sorvel2::Sorvel2Session session;
    prompts::testing::ScriptedPrompts prompts;
    sorvel2::TMForm1 window{session, prompts};
    TDlg1 wizard{&window};
    sorvel2::TCaseDlg1 caseDialog{&window};
    guide::Guide guide{QStringLiteral("sorvel2-main")};
    // A dialog left open by a failed step fails the test instead of hanging it.
    sorvel2::testing::StrayDialogWatchdog watchdog;
};

TEST(Sorvel2Guide, F1InTheMainWindowOpensItsSectionAndInTheReportTheReportsOwn) {
    Sorvel2Program program;
    program.pressF1(&program.window);
    EXPECT_TRUE(showsSection(program.guide, "sorvel2-main"));
    EXPECT_FALSE(program.guide.window() && program.guide.window()->isModal())
        << "the guide may stand beside the window";
    program.closeGuide(&program.window);

    ModalAnswer ok([](QDialog* dialog) {
        auto* caseDialog = qobject_cast<sorvel2::TCaseDlg1*>(dialog);
        ASSERT_NE(caseDialog, nullptr);
        QTest::mouseClick(&control<QPushButton>(*caseDialog, "OKBtn"), Qt::LeftButton);
    });
    QTest::keyClick(&program.window, Qt::Key_F5);
    ASSERT_TRUE(ok.answered());
    ASSERT_TRUE(control<QPlainTextEdit>(program.window, "MView").isVisible());
    ASSERT_TRUE(waitForKeys(&program.window));
    control<QPlainTextEdit>(program.window, "MView").setFocus();
    program.pressF1(&program.window);
    EXPECT_TRUE(showsSection(program.guide, "sorvel2-report"));
    program.closeGuide(&program.window);

    // "Справка → Руководство" opens what F1 opens.
    control<QAction>(program.window, "NGuide").trigger();
    EXPECT_TRUE(showsSection(program.guide, "sorvel2-report"));
    EXPECT_EQ(control<QAction>(program.window, "NGuide").shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_TRUE(control<QMenu>(program.window, "N3")
                    .actions()
                    .contains(&control<QAction>(program.window, "NGuide")));
}

TEST(Sorvel2Guide, F1InTheWizardOpensThePageShownOverTheWizard) {
    Sorvel2Program program;
    bool walked = false;
    ModalAnswer walk([&](QDialog* dialog) {
        auto* wizard = qobject_cast<TDlg1*>(dialog);
        ASSERT_NE(wizard, nullptr);
        ASSERT_TRUE(waitForKeys(wizard));
        // On a grid of the first page, in a cell editor of the second, on a button of the third.
        program.pressF1(wizard);
        EXPECT_TRUE(showsSection(program.guide, "wizard-elements"));
        EXPECT_TRUE(program.guide.window() && program.guide.window()->isModal())
            << "a guide behind the wizard would take no keys";
        program.closeGuide(wizard);
        QTest::mouseClick(&control<QPushButton>(*wizard, "NextBtn1"), Qt::LeftButton);
        ASSERT_TRUE(control<QFrame>(*wizard, "P2").isVisible());
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }));
        program.pressF1(wizard);
        EXPECT_TRUE(showsSection(program.guide, "wizard-environment"));
        program.closeGuide(wizard);
        QTest::mouseClick(&control<QPushButton>(*wizard, "NextBtn2"), Qt::LeftButton);
        control<QPushButton>(*wizard, "FinishBtn1").setFocus();
        program.pressF1(wizard);
        EXPECT_TRUE(showsSection(program.guide, "wizard-locations"));
        program.closeGuide(wizard);
        EXPECT_TRUE(wizard->isVisible()) << "closing the guide closed the wizard";
        walked = true;
        wizard->reject();
    });
    QTest::keyClick(&program.window, Qt::Key_F4);
    EXPECT_TRUE(walk.answered());
    EXPECT_TRUE(walked);

    // Back in the main window the guide stands beside it again.
    ASSERT_TRUE(waitForKeys(&program.window));
    program.pressF1(&program.window);
    EXPECT_TRUE(showsSection(program.guide, "sorvel2-main"));
    EXPECT_FALSE(program.guide.window() && program.guide.window()->isModal());
}

// The dialogs a command opens for a moment, over the main window and over the wizard, name
// sections of their own: the report's details, and the wizard's question before it closes.
TEST(Sorvel2Guide, F1InTheReportDetailsAndInTheWizardsQuestionOpensTheirSections) {
    Sorvel2Program program;
    ModalAnswer details([&](QDialog* dialog) {
        ASSERT_NE(qobject_cast<sorvel2::ReportDetailsDialog*>(dialog), nullptr);
        ASSERT_TRUE(waitForKeys(dialog));
        program.pressF1(dialog);
        EXPECT_TRUE(showsSection(program.guide, "sorvel2-report-details"));
        program.closeGuide(dialog);
        dialog->reject();
    });
    control<QAction>(program.window, "NDetails").trigger();
    EXPECT_TRUE(details.answered());
    ASSERT_TRUE(waitForKeys(&program.window));

    bool asked = false;
    ModalAnswer edit([&](QDialog* dialog) {
        auto* wizard = qobject_cast<TDlg1*>(dialog);
        ASSERT_NE(wizard, nullptr);
        ASSERT_TRUE(waitForKeys(wizard));
        QTest::mouseClick(&control<QPushButton>(*wizard, "NextBtn1"), Qt::LeftButton);
        // One number typed into the first cell of the concentrations is a change to ask about.
        sorvel2::StringGrid* grid = &control<sorvel2::StringGrid>(*wizard, "SGCij1");
        const QPoint middle = grid->visualRect(grid->model()->index(0, 0)).center();
        QWidget* target = grid->viewport()->childAt(middle);
        if (target == nullptr) target = grid->viewport();
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier,
                          target->mapFrom(grid->viewport(), middle));
        const QString before = grid->text(1, 1);
        ASSERT_TRUE(QTest::qWaitFor([grid] {
            const QWidget* focus = QApplication::focusWidget();
            return focus && (focus == grid || grid->isAncestorOf(focus));
        }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_NE(grid->text(1, 1), before);
        ModalAnswer question([&](QDialog* box) {
            auto* message = qobject_cast<QMessageBox*>(box);
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(message->text(),
                      QStringLiteral("Закрыть мастер? Введённые данные будут потеряны."));
            ASSERT_TRUE(waitForKeys(message));
            program.pressF1(message);
            EXPECT_TRUE(showsSection(program.guide, "wizard-messages"));
            program.closeGuide(message);
            asked = true;
            message->button(QMessageBox::Yes)->click();
        });
        QTest::mouseClick(&control<QPushButton>(*wizard, "CancelBtn"), Qt::LeftButton);
        EXPECT_TRUE(question.answered());
        if (wizard->isVisible()) wizard->reject();
    });
    QTest::keyClick(&program.window, Qt::Key_F4);
    EXPECT_TRUE(edit.answered());
    EXPECT_TRUE(asked) << "the wizard closed with a change and no question";
}

TEST(Sorvel2Guide, F1InTheCaseDialogOpensItsSection) {
    Sorvel2Program program;
    ModalAnswer look([&](QDialog* dialog) {
        ASSERT_TRUE(waitForKeys(dialog));
        program.pressF1(dialog);
        EXPECT_TRUE(showsSection(program.guide, "sorvel2-case"));
        program.closeGuide(dialog);
        dialog->reject();
    });
    QTest::keyClick(&program.window, Qt::Key_F5);
    EXPECT_TRUE(look.answered());
}

// Every window and dialog of the program names a section of its own that the guide has (the
// standard boxes of Qt, opened and closed within a command, take their window's); a window added
// without one fails here. So does every part of a window that names a section of its own.
TEST(Sorvel2Guide, EveryWindowNamesASectionOfTheGuide) {
    Sorvel2Program program;
    program.window.N15Click();  // the summary window is made when it is first asked for
    ASSERT_NE(program.window.findChild<sorvel2::SummaryWindow*>(), nullptr);
    program.guide.openSection(QStringLiteral("guide"));
    const guide::Pages& pages = program.guide.pages();

    const auto check = [&](const QWidget* widget) {
        const QString section = guide::ownSection(widget);
        EXPECT_TRUE(pages.sectionUrl(section).isValid())
            << widget->metaObject()->className() << " (" << widget->windowTitle().toStdString()
            << ") names no section of the guide: \"" << section.toStdString() << "\"";
    };
    int windows = 0;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        if (type != Qt::Window && type != Qt::Dialog) continue;
        ++windows;
        check(widget);
    }
    EXPECT_GE(windows, 5) << "main window, wizard, case dialog, summary and guide";
    for (int page = 1; page <= 3; ++page) {
        program.wizard.ShowPanel(page);
        check(&program.wizard);
    }
    // Dialogs that a command makes for the time it runs.
    const sorvel2::ReportDetailsDialog details(&program.window);
    EXPECT_FALSE(guide::ownSection(&details).isEmpty()) << "«Сведения для отчета» has no section";
    check(&details);
    for (const QWidget* widget : QApplication::allWidgets())
        if (!guide::ownSection(widget).isEmpty()) check(widget);
}

}  // namespace
