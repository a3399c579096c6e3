// F1 in Sorvel2 as a user presses it: in the main window, in its report, in the wizard on each
// page and in the case dialog the guide opens at that window's section; and every window of the
// program names a section the guide has.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "CaseUnit.h"
#include "CrBD.h"
#include "guide.h"
#include "guide_browser.h"
#include "guide_checks.h"
#include "guide_section.h"
#include "guide_window.h"
#include "modal_driver.h"
#include "scripted_prompts.h"
#include "summary_window.h"
#include "test_data.h"
#include "tmform1.h"

namespace {

using guide::testing::showsSection;
using guide::testing::waitForKeys;
using sorvel2::TDlg1;
using sorvel2::testing::ModalAnswer;

// The program as its entry puts it together, the guide included, on the worked example in a
// working directory of its own.
struct Program {
    Program() {
        EXPECT_TRUE(folder.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
        sorvel2::testing::writeCatalogue(folder.path());
        const QString database = folder.filePath(QStringLiteral("db.dat"));
        sorvel2::testing::writeDatabaseFile(database, sorvel2::testing::workedExample());
        sorvel2::testing::writeSettings(folder.path(), database);
        window.setDialogs(wizard, caseDialog);
        guide.attach(window.NGuide, &window);
        window.show();
        EXPECT_TRUE(QTest::qWaitFor([this] { return window.startupDone(); }, 5000));
        EXPECT_TRUE(waitForKeys(&window));
    }
    ~Program() {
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
    sorvel2::SharedState state;
    sorvel2::testing::ScriptedPrompts prompts;
    sorvel2::TMForm1 window{state, prompts};
    TDlg1 wizard{state, &window};
    sorvel2::TCaseDlg1 caseDialog{state, &window};
    guide::Guide guide{QStringLiteral("sorvel2-main")};
    // A dialog left open by a failed step fails the test instead of hanging it.
    sorvel2::testing::StrayDialogWatchdog watchdog;
};

TEST(Sorvel2Guide, F1InTheMainWindowOpensItsSectionAndInTheReportTheReportsOwn) {
    Program program;
    program.pressF1(&program.window);
    EXPECT_TRUE(showsSection(program.guide, "sorvel2-main"));
    EXPECT_FALSE(program.guide.window() && program.guide.window()->isModal())
        << "the guide may stand beside the window";
    program.closeGuide(&program.window);

    ModalAnswer ok([](QDialog* dialog) {
        auto* caseDialog = qobject_cast<sorvel2::TCaseDlg1*>(dialog);
        ASSERT_NE(caseDialog, nullptr);
        QTest::mouseClick(caseDialog->OKBtn, Qt::LeftButton);
    });
    QTest::keyClick(&program.window, Qt::Key_F5);
    ASSERT_TRUE(ok.answered());
    ASSERT_TRUE(program.window.MView->isVisible());
    ASSERT_TRUE(waitForKeys(&program.window));
    program.window.MView->setFocus();
    program.pressF1(&program.window);
    EXPECT_TRUE(showsSection(program.guide, "sorvel2-report"));
    program.closeGuide(&program.window);

    // "Справка → Руководство" opens what F1 opens.
    program.window.NGuide->trigger();
    EXPECT_TRUE(showsSection(program.guide, "sorvel2-report"));
    EXPECT_EQ(program.window.NGuide->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_TRUE(program.window.N3->actions().contains(program.window.NGuide));
}

TEST(Sorvel2Guide, F1InTheWizardOpensThePageShownOverTheWizard) {
    Program program;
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
        QTest::mouseClick(wizard->NextBtn1, Qt::LeftButton);
        ASSERT_TRUE(wizard->P2->isVisible());
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }));
        program.pressF1(wizard);
        EXPECT_TRUE(showsSection(program.guide, "wizard-environment"));
        program.closeGuide(wizard);
        QTest::mouseClick(wizard->NextBtn2, Qt::LeftButton);
        wizard->FinishBtn1->setFocus();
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

TEST(Sorvel2Guide, F1InTheCaseDialogOpensItsSection) {
    Program program;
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
    Program program;
    program.window.N15Click();  // the summary window is made when it is first asked for
    ASSERT_NE(program.window.summary, nullptr);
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
    for (const QWidget* widget : QApplication::allWidgets())
        if (!guide::ownSection(widget).isEmpty()) check(widget);
}

}  // namespace
