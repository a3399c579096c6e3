// The documents reached from the windows as a user reaches them: a double click on Form2's
// drawing, the menus' "Санитарно-защитная зона...", "Экспорт рисунка..." and "Отчёт...".
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>
#include "sorvel/documents/report_data.h"
#include "sorvel/windows/controls.h"
#include "sorvel/windows/document_menu_commands.h"
#include "tests/mainwindow/modal_driver.h"
#include "tests/sorvel/windows/ui_session.h"

using namespace sorvel;
using namespace sorvel::test;
using sorvel2::testing::ModalAnswer;
using sorvel2::testing::StrayDialogWatchdog;

namespace {

// The menu bar's "Файл", then `action` in it, with the mouse.
void chooseFromMenu(const QWidget& form, QAction* action) {
    // The popup has no usable item positions until it is on screen, so the click inside it waits
    // until it is visible. A failed wait here ends only this helper, and the test goes on to its
    // own check of what the command should have done.
    QMenuBar* bar = menuBar(form);
    QAction* fileMenuAction = bar->actions().first();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(fileMenuAction).center());
    QMenu* file = fileMenuAction->menu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(file->isVisible()); }));
    QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(action).center());
}

// The point is given in twips and turned into this view's pixels, so the same numbers hit the same
// part of the drawing at any screen scale.
void doubleClickAtTwips(ZoneView* view, double x, double y) {
    const QPoint at = TwipScale(*view).point(x, y).toPoint();
    QTest::mouseDClick(view, Qt::LeftButton, {}, at);
}

// Runs the pdftotext tool with "-" as its output, so the text comes back through the process and
// not in a file. If the tool does not start or finish, the result is empty or partial. A test for
// words that must be absent therefore has to check for words that must be present as well.
QString pdfText(const QString& path) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), path, QStringLiteral("-")});
    pdftotext.waitForFinished(30000);
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

}  // namespace

TEST(DocumentCommands, DoubleClickOnTheDrawingOpensTheFigure) {
    Session s;
    // Declared after the session, so it is destroyed before the windows and prompts it was given.
    DocumentCommands documents(s.windows, s.prompts);
    runDefaultSession(s);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.form2));

    // The miss comes first, while the figure window is still hidden. Otherwise a visible window
    // would not show which of the two double clicks opened it.
    doubleClickAtTwips(zoneView(s.form2), 6000, 1000);
    ASSERT_TRUE(!documents.figureWindow.isVisible()) << "the boxes' area opens nothing";
    doubleClickAtTwips(zoneView(s.form2), 2280, 4920);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(documents.figureWindow.isVisible()); }));
    const ZoneFigure& figure = documents.figureWindow.figure();
    ASSERT_TRUE(figure.hasOutline);
    // 100 is the zone size Form2 shows after the default session, and the distances are compared
    // with the session's own, so the figure must carry the same calculation.
    ASSERT_EQ(figure.lo, 100.0);
    ASSERT_EQ(figure.distances, s.lw());

    // The open window follows Form2: a new "расчёт" hides the outline there and here.
    frequencyBox(s.form2, 1)->setText(QStringLiteral("3"));
    click(button(s.form2, "Command1"));
    // The wait is on the frequency just typed, because its arrival proves that the figure comes
    // from the new calculation. Only then does a missing outline mean anything. Index 1 matches
    // frequencyBox(…, 1): directions count from 1.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return documents.figureWindow.figure().frequencies[1] == 3.0; }));
    ASSERT_TRUE(!documents.figureWindow.figure().hasOutline);
}

TEST(DocumentCommands, ZoneFigureMenuOpensTheWindow) {
    Session s;
    DocumentCommands documents(s.windows, s.prompts);
    runDefaultSession(s);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.form2));
    chooseFromMenu(s.form2, menuAction(s.form2, "zoneFigure"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(documents.figureWindow.isVisible()); }));
    ASSERT_EQ(documents.figureWindow.windowTitle(), QStringLiteral("Санитарно-защитная зона"));
}

TEST(DocumentCommands, ExportFigureMenuWritesTheShownZone) {
    Session s;
    DocumentCommands documents(s.windows, s.prompts);
    runDefaultSession(s);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.form2));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("zone.pdf"));
    // The answer is queued before the command runs, because the command asks for a path while it
    // is being handled and the recording prompts reply in place of a file dialog.
    s.prompts.saveAnswers << path;
    chooseFromMenu(s.form2, menuAction(s.form2, "exportFigure"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(QFile::exists(path)); }));
    // A failed export would be reported through the prompts, so the list must be empty; its texts
    // are printed if it is not.
    ASSERT_TRUE(s.prompts.messageTexts().isEmpty())
        << (s.prompts.messageTexts().join(u'\n')).toStdString();
    const QString text = pdfText(path);
    // Both distances follow from the default frequencies at 16 m per percent: 24 % gives 384 m and
    // 2,48 % gives 39,68 m.
    ASSERT_TRUE(text.contains(regional("384") + QStringLiteral(" м"))) << (text).toStdString();
    ASSERT_TRUE(text.contains(regional("39,68") + QStringLiteral(" м"))) << (text).toStdString();
}

// "Сохранить отчёт в PDF или ODT..." in either window's menu writes the report without the
// preview, each format by its extension.
TEST(DocumentCommands, ReportIsSavedFromTheMenu) {
    Session s;
    DocumentCommands documents(s.windows, s.prompts);
    runDefaultSession(s);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
    const QString odt = folder.filePath(QStringLiteral("report.odt"));
    // Answers are taken in the order queued, so the PDF path belongs to Form1's command and the
    // ODT path to Form2's. Swapping the triggers below would swap the formats.
    s.prompts.saveAnswers << pdf << odt;
    StrayDialogWatchdog watchdog;
    // QAction::trigger does nothing on a disabled action, so this check tells a disabled command
    // from a failed export.
    ASSERT_TRUE(menuAction(s.form1, "exportReport")->isEnabled());
    menuAction(s.form1, "exportReport")->trigger();
    menuAction(s.form2, "exportReport")->trigger();
    ASSERT_TRUE(!watchdog.fired());
    ASSERT_TRUE(s.prompts.messageTexts().isEmpty())
        << (s.prompts.messageTexts().join(u'\n')).toStdString();
    ASSERT_TRUE(pdfText(pdf).contains(QStringLiteral("КОП"))) << (pdfText(pdf)).toStdString();
    QFile written(odt);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // An ODT file is a ZIP archive and starts with "PK", while a PDF starts with "%PDF". Two bytes
    // are enough to show that the extension chose the format.
    ASSERT_EQ(written.read(2), QByteArray("PK"));
}

// Ctrl+P on Form2 previews the report; its PDF button writes the report with the
// windows' numbers.
TEST(DocumentCommands, ReportPreviewSavesAPdf) {
    Session s;
    DocumentCommands documents(s.windows, s.prompts);
    runDefaultSession(s);
    // A shortcut reaches only the active window, so being exposed is not enough before Ctrl+P.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s.form2));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    s.prompts.saveAnswers << path;
    StrayDialogWatchdog watchdog;
    // The flags carry the findings out of the handler. An assertion inside it would leave only the
    // handler, not the test.
    bool pdfButtonFound = false;
    bool pdfButtonShown = false;
    // Must exist before the key is pressed: the preview runs its own event loop, and keyClick does
    // not return until this handler has closed the dialog.
    ModalAnswer answer([&](QDialog* dialog) {
        ASSERT_TRUE(qobject_cast<QPrintPreviewDialog*>(dialog));
        auto* toolBar = dialog->findChild<QToolBar*>();
        for (QAction* action : toolBar->actions())
            if (action->text() == QStringLiteral("Сохранить в PDF или ODT...")) {
                // At the preview's first size, not behind the bar's overflow button.
                QWidget* button = toolBar->widgetForAction(action);
                // The button's geometry is relative to the tool bar, its parent, so it can be
                // compared with the bar's own rectangle. An action without a widget counts as not
                // shown.
                pdfButtonShown =
                    button && button->isVisible() && toolBar->rect().contains(button->geometry());
                pdfButtonFound = true;
                action->trigger();
            }
        // Outside the loop, so the preview closes and the test goes on even when the button is not
        // found.
        dialog->reject();
    });
    QTest::keyClick(&s.form2, Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(answer.answered());
    ASSERT_TRUE(!watchdog.fired());
    ASSERT_TRUE(pdfButtonFound);
    ASSERT_TRUE(pdfButtonShown);
    const QString text = pdfText(path);
    ASSERT_TRUE(text.contains(QStringLiteral("КОП"))) << (text).toStdString();
    // The window's 15 digits, rounded as a document writes a calculated value.
    ASSERT_TRUE(text.contains(regional("1 674,85"))) << (text).toStdString();
    // Each distance must stand in the report exactly as Form2's label shows it, so a difference in
    // rounding or separators fails here.
    for (int k = 1; k <= 8; ++k)
        ASSERT_TRUE(text.contains(resultLabel(s.form2, k)->text()))
            << (resultLabel(s.form2, k)->text()).toStdString();
}

// The open figure window says when the boxes no longer match the calculation it shows,
// whichever window the box is on, and stops saying it once they match again.
TEST(DocumentCommands, FigureWindowShowsTheBannerAfterAnEdit) {
    Session s;
    DocumentCommands documents(s.windows, s.prompts);
    runDefaultSession(s);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.form2));
    doubleClickAtTwips(zoneView(s.form2), 2280, 4920);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(documents.figureWindow.isVisible()); }));
    QLabel* banner = documents.figureWindow.banner;
    ASSERT_TRUE(!banner->isVisible());

    // Form1 has to be on screen again before its box can be typed into.
    click(button(s.form2, "Command2"));  // "назад"
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.form1));
    retype(massBox(s.form1, 2), QStringLiteral("12000"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(banner->isVisible()); }));
    ASSERT_EQ(banner->text(),
              QStringLiteral("Исходные данные изменены после расчёта — нажмите «расчёт»"));
    ASSERT_TRUE(banner->toolTip().contains(QStringLiteral("Вещество 2, масса выброса")))
        << (banner->toolTip()).toStdString();
    // An edit alone keeps the outline, unlike a new "расчёт", which hides it.
    ASSERT_TRUE(documents.figureWindow.figure().hasOutline) << "the figure it was made from stays";

    // Exporting the figure of other values is refused; nothing is asked, nothing written.
    documents.figureWindow.exportAction->trigger();
    // Nothing before this step may have produced a message, so a count of one means the refusal is
    // the only one. The empty list of save requests shows that it came before a path was asked
    // for.
    ASSERT_EQ(s.prompts.messageTexts().size(), 1);
    ASSERT_TRUE(s.prompts.messageTexts()[0].startsWith(
        QStringLiteral("Исходные данные изменены после расчёта")))
        << (s.prompts.messageTexts()[0]).toStdString();
    ASSERT_TRUE(s.prompts.saveRequests.isEmpty());

    // 8 is the value the calculation used. Typing it back clears the banner with no new "расчёт",
    // so the state follows from comparing values and not from the fact of an edit.
    retype(massBox(s.form1, 2), QStringLiteral("8"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(!banner->isVisible()); }));

    // A new category for other values leaves the zone behind until its own "расчёт".
    retype(massBox(s.form1, 1), QStringLiteral("30"));
    // This recalculates the category only; the zone still rests on the earlier one, so the banner
    // must come up.
    click(button(s.form1, "Command2"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(banner->isVisible()); }));
    click(button(s.form1, "Command3"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.form2));
    retype(frequencyBox(s.form2, 4), QStringLiteral("10"));
    click(button(s.form2, "Command1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(banner->isVisible()); }))
        << "the frequency box changed too";
    // The two calculations on Form2 differ only in this box: with 10 the banner stays, with 9 it
    // goes.
    retype(frequencyBox(s.form2, 4), QStringLiteral("9"));
    click(button(s.form2, "Command1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(!banner->isVisible()); }));
    // The mass of 30 moved the category to II, so the figure now holds the new calculation and not
    // the one it was opened with.
    ASSERT_EQ(documents.figureWindow.figure().category.category, std::string("II"));
}

// Before any "расчёт" the figure window draws no zone of 0 m: it says what to do.
TEST(DocumentCommands, FigureWindowBeforeAnyCalculation) {
    Session s;
    DocumentCommands documents(s.windows, s.prompts);
    documents.openFigure();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(documents.figureWindow.isVisible()); }));
    // Not calculated is a state apart from outdated: there is no earlier calculation for the boxes
    // to differ from, so the banner stays hidden and printing answers with a message.
    ASSERT_EQ(documents.figureWindow.state().state, RunState::NotCalculated);
    ASSERT_TRUE(!documents.figureWindow.banner->isVisible());
    documents.figureWindow.printAction->trigger();
    ASSERT_EQ(s.prompts.messageTexts().size(), 1);
    ASSERT_TRUE(s.prompts.messageTexts()[0].startsWith(QStringLiteral("Зона ещё не рассчитана")))
        << (s.prompts.messageTexts()[0]).toStdString();
}

// A box that is not a number after the calculation: the report names it and leaves out the
// results it no longer matches.
TEST(DocumentCommands, ReportSaysWhichBoxChanged) {
    Session s;
    DocumentCommands documents(s.windows, s.prompts);
    runDefaultSession(s);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s.form2));
    // Changed after the calculation, so Form2 still holds the old distances while box 2, «Юг», no
    // longer has a number.
    frequencyBox(s.form2, 2)->setText(QStringLiteral("abc"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    s.prompts.saveAnswers << path;
    StrayDialogWatchdog watchdog;
    ModalAnswer answer([&](QDialog* dialog) {
        for (QAction* action : dialog->findChild<QToolBar*>()->actions())
            if (action->text() == QStringLiteral("Сохранить в PDF или ODT...")) action->trigger();
        dialog->reject();
    });
    QTest::keyClick(&s.form2, Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(answer.answered());
    ASSERT_TRUE(!watchdog.fired());
    // Collapses line breaks and the padding left by -layout into single spaces, so a sentence that
    // wraps on the page can still be found.
    const QString text = pdfText(path).simplified();
    ASSERT_TRUE(text.contains(QStringLiteral("Исходные данные изменены после расчёта зоны")))
        << (text).toStdString();
    ASSERT_TRUE(text.contains(QStringLiteral("направление «Юг»"))) << (text).toStdString();
    // The index depends on Form1's boxes, which were not touched, so it stays in the report
    // although the zone's results are left out.
    ASSERT_TRUE(text.contains(regional("1 674,85"))) << "the category still matches its boxes";
    ASSERT_TRUE(!text.contains(QStringLiteral("Рисунок"))) << (text).toStdString();
    // Form2 still shows this old distance, so its absence proves that the report dropped it on
    // purpose. The checks above for text that must be present rule out an empty page.
    ASSERT_TRUE(!text.contains(resultLabel(s.form2, 3)->text())) << (text).toStdString();
}
