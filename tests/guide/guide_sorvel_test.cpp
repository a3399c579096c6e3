// F1 in sorvel as a user presses it: in the zone window, the category window and the zone
// figure the guide opens at that window's section; and every window names a section the guide
// has.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "common/guide/guide.h"
#include "common/guide/guide_browser.h"
#include "common/guide/guide_section.h"
#include "common/guide/guide_window.h"
#include "sorvel/windows/document_menu_commands.h"
#include "sorvel/windows/sorvel_windows.h"
#include "sorvel/windows/zone_report_details_dialog.h"
#include "tests/guide/guide_checks.h"
#include "tests/sorvel/windows/ui_session.h"

namespace {

using guide::testing::showsSection;
using guide::testing::waitForKeys;
using sorvel::test::box;
using sorvel::test::button;
using sorvel::test::menuAction;

// The program as its entry puts it together, the guide included.
struct SorvelProgram {
    SorvelProgram() {
        guide.attach(menuAction(windows.form1, "guide"), &windows.form1);
        guide.attach(menuAction(windows.form2, "guide"), &windows.form2);
        guide.attach(documents.figureWindow.guideAction, &documents.figureWindow);
        windows.start();
        EXPECT_TRUE(QTest::qWaitFor([this] { return !windows.form3.isVisible(); }));
    }
    ~SorvelProgram() {
        EXPECT_TRUE(prompts.messageTexts().isEmpty())
            << prompts.messageTexts().join('\n').toStdString();
    }

    // F1 on `control`, as a user presses it with the focus there.
    void pressF1On(QWidget* control) {
        ASSERT_TRUE(waitForKeys(control));
        control->setFocus();
        QTest::keyClick(control, Qt::Key_F1);
    }

    void closeGuide() {
        guide::GuideWindow* shown = guide.window();
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(waitForKeys(shown));
        QTest::keyClick(shown->browser, Qt::Key_Escape);
        EXPECT_FALSE(shown->isVisible());
    }

    sorvel::test::RecordingPrompts prompts;
    sorvel::SorvelWindows windows{prompts, 50};
    sorvel::DocumentCommands documents{windows, prompts};
    guide::Guide guide{QStringLiteral("sorvel-start")};
};

TEST(SorvelGuide, F1OpensTheSectionOfTheZoneWindowTheCategoryWindowAndTheFigure) {
    SorvelProgram program;
    sorvel::Form1& form1 = program.windows.form1;
    sorvel::Form2& form2 = program.windows.form2;
    ASSERT_TRUE(waitForKeys(&form1));
    QTest::mouseClick(button(form1, "Command1"), Qt::LeftButton);
    QTest::mouseClick(button(form1, "Command2"), Qt::LeftButton);
    QTest::mouseClick(button(form1, "Command3"), Qt::LeftButton);
    ASSERT_TRUE(form2.isVisible());

    program.pressF1On(box(form2, "Text4"));  // the frequency of the east
    EXPECT_TRUE(showsSection(program.guide, "sorvel-zone"));
    program.closeGuide();
    menuAction(form2, "guide")->trigger();
    EXPECT_TRUE(showsSection(program.guide, "sorvel-zone"));
    EXPECT_EQ(menuAction(form2, "guide")->shortcut(), QKeySequence(Qt::Key_F1));
    program.closeGuide();

    QTest::mouseClick(button(form2, "Command2"), Qt::LeftButton);  // "назад"
    ASSERT_TRUE(form1.isVisible());
    program.pressF1On(box(form1, "Text1"));
    EXPECT_TRUE(showsSection(program.guide, "sorvel-category"));
    program.closeGuide();

    program.documents.figureWindow.show();
    program.pressF1On(&program.documents.figureWindow);
    EXPECT_TRUE(showsSection(program.guide, "sorvel-zone-figure"));
    program.closeGuide();

    // Opened from the zone window as the user opens it, with the focus wherever it lands.
    QTest::mouseClick(button(form1, "Command3"), Qt::LeftButton);
    program.documents.figureWindow.hide();
    program.documents.openFigure();
    {
        auto& figure = program.documents.figureWindow;
        ASSERT_TRUE(waitForKeys(&figure));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &figure, Qt::Key_F1);
        EXPECT_TRUE(showsSection(program.guide, "sorvel-zone-figure"));
        program.closeGuide();
        EXPECT_EQ(figure.guideAction->text(), QStringLiteral("&Руководство"));
        EXPECT_EQ(figure.guideAction->shortcut(), QKeySequence(Qt::Key_F1));
        figure.guideAction->trigger();
        EXPECT_TRUE(showsSection(program.guide, "sorvel-zone-figure"));
    }
}

// The report's details open over either window and name a section of their own.
TEST(SorvelGuide, F1InTheReportDetailsOpensTheirSection) {
    SorvelProgram program;
    bool shown = false;
    program.prompts.fillDialog = [&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Сведения для отчёта"));
        program.pressF1On(&dialog);
        EXPECT_TRUE(showsSection(program.guide, "sorvel-report-details"));
        program.closeGuide();
        shown = true;
        dialog.reject();
    };
    menuAction(program.windows.form1, "reportDetails")->trigger();
    EXPECT_TRUE(shown);
}

// Every window of the program names a section of its own that the guide has; a window added
// without one fails here.
TEST(SorvelGuide, EveryWindowNamesASectionOfTheGuide) {
    SorvelProgram program;
    program.guide.openSection(QStringLiteral("guide"));
    const guide::Pages& pages = program.guide.pages();
    int windows = 0;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        if (type != Qt::Window && type != Qt::Dialog) continue;
        ++windows;
        const QString section = guide::ownSection(widget);
        EXPECT_TRUE(pages.sectionUrl(section).isValid())
            << widget->metaObject()->className() << " (" << widget->windowTitle().toStdString()
            << ") names no section of the guide: \"" << section.toStdString() << "\"";
    }
    EXPECT_GE(windows, 5) << "title, category, zone, zone figure and guide";
    // A dialog that a command makes for the time it runs.
    const sorvel::ReportDetailsDialog details({}, {}, &program.windows.form1);
    EXPECT_TRUE(pages.sectionUrl(guide::ownSection(&details)).isValid())
        << "«Сведения для отчёта» names no section of the guide";
}

}  // namespace
