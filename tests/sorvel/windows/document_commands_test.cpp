// The documents reached from the windows as a user reaches them: a double click on Form2's
// drawing, the menus' "Санитарно-защитная зона...", "Экспорт рисунка..." and "Отчёт...".
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "sorvel/documents/report_data.h"
#include "sorvel/windows/controls.h"
#include "sorvel/windows/document_menu_commands.h"
#include "tests/mainwindow/modal_driver.h"
#include "tests/qtest_main/qtest_classes.h"
#include "tests/sorvel/windows/ui_session.h"

using namespace sorvel;
using namespace sorvel::test;
using sorvel2::testing::ModalAnswer;
using sorvel2::testing::StrayDialogWatchdog;

namespace {

// The menu bar's "Файл", then `action` in it, with the mouse.
void chooseFromMenu(const FormMenu& menu, QAction* action) {
    QAction* fileMenuAction = menu.bar->actions().first();
    QTest::mouseClick(menu.bar, Qt::LeftButton, {},
                      menu.bar->actionGeometry(fileMenuAction).center());
    QMenu* file = fileMenuAction->menu();
    QTRY_VERIFY(file->isVisible());
    QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(action).center());
}

void doubleClickAtTwips(ZoneView* view, double x, double y) {
    const QPoint at = TwipScale(*view).point(x, y).toPoint();
    QTest::mouseDClick(view, Qt::LeftButton, {}, at);
}

QString pdfText(const QString& path) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), path, QStringLiteral("-")});
    pdftotext.waitForFinished(30000);
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

}  // namespace

class DocumentCommandsTest : public QObject {
    Q_OBJECT

  private slots:
    void doubleClickOnTheDrawingOpensTheFigure() {
        Session s;
        DocumentCommands documents(s.windows, s.prompts);
        runDefaultSession(s);
        QVERIFY(QTest::qWaitForWindowExposed(&s.form2));

        doubleClickAtTwips(s.form2.Drawing, 6000, 1000);
        QVERIFY2(!documents.figureWindow.isVisible(), "the boxes' area opens nothing");
        doubleClickAtTwips(s.form2.Drawing, 2280, 4920);
        QTRY_VERIFY(documents.figureWindow.isVisible());
        const ZoneFigure& figure = documents.figureWindow.figure();
        QVERIFY(figure.hasOutline);
        QCOMPARE(figure.lo, 100.0);
        QCOMPARE(figure.distances, s.lw());

        // The open window follows Form2: a new "расчёт" hides the outline there and here.
        s.form2.frequencyBox(1)->setText(QStringLiteral("3"));
        click(s.form2.Command1);
        QTRY_COMPARE(documents.figureWindow.figure().frequencies[1], 3.0);
        QVERIFY(!documents.figureWindow.figure().hasOutline);
    }

    void zoneFigureMenuOpensTheWindow() {
        Session s;
        DocumentCommands documents(s.windows, s.prompts);
        runDefaultSession(s);
        QVERIFY(QTest::qWaitForWindowExposed(&s.form2));
        chooseFromMenu(s.form2.menu, s.form2.menu.zoneFigure);
        QTRY_VERIFY(documents.figureWindow.isVisible());
        QCOMPARE(documents.figureWindow.windowTitle(), QStringLiteral("Санитарно-защитная зона"));
    }

    void exportFigureMenuWritesTheShownZone() {
        Session s;
        DocumentCommands documents(s.windows, s.prompts);
        runDefaultSession(s);
        QVERIFY(QTest::qWaitForWindowExposed(&s.form2));
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("zone.pdf"));
        s.prompts.savePaths << path;
        chooseFromMenu(s.form2.menu, s.form2.menu.exportFigure);
        QTRY_VERIFY(QFile::exists(path));
        QVERIFY2(s.prompts.messages().isEmpty(), qPrintable(s.prompts.messages().join(u'\n')));
        const QString text = pdfText(path);
        QVERIFY2(text.contains(regional("384") + QStringLiteral(" м")), qPrintable(text));
        QVERIFY2(text.contains(regional("39,68") + QStringLiteral(" м")), qPrintable(text));
    }

    // "Сохранить отчёт в PDF или ODT..." in either window's menu writes the report without the
    // preview, each format by its extension.
    void reportIsSavedFromTheMenu() {
        Session s;
        DocumentCommands documents(s.windows, s.prompts);
        runDefaultSession(s);
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
        const QString odt = folder.filePath(QStringLiteral("report.odt"));
        s.prompts.savePaths << pdf << odt;
        StrayDialogWatchdog watchdog;
        QVERIFY(s.form1.menu.exportReport->isEnabled());
        s.form1.menu.exportReport->trigger();
        s.form2.menu.exportReport->trigger();
        QVERIFY(!watchdog.fired());
        QVERIFY2(s.prompts.messages().isEmpty(), qPrintable(s.prompts.messages().join(u'\n')));
        QVERIFY2(pdfText(pdf).contains(QStringLiteral("КОП")), qPrintable(pdfText(pdf)));
        QFile written(odt);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.read(2), QByteArray("PK"));
    }

    // Ctrl+P on Form2 previews the report; its PDF button writes the report with the
    // windows' numbers.
    void reportPreviewSavesAPdf() {
        Session s;
        DocumentCommands documents(s.windows, s.prompts);
        runDefaultSession(s);
        QVERIFY(QTest::qWaitForWindowActive(&s.form2));
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("report.pdf"));
        s.prompts.savePaths << path;
        StrayDialogWatchdog watchdog;
        bool pdfButtonFound = false;
        bool pdfButtonShown = false;
        ModalAnswer answer([&](QDialog* dialog) {
            QVERIFY(qobject_cast<QPrintPreviewDialog*>(dialog));
            auto* toolBar = dialog->findChild<QToolBar*>();
            for (QAction* action : toolBar->actions())
                if (action->text() == QStringLiteral("Сохранить в PDF или ODT...")) {
                    // At the preview's first size, not behind the bar's overflow button.
                    QWidget* button = toolBar->widgetForAction(action);
                    pdfButtonShown = button && button->isVisible() &&
                                     toolBar->rect().contains(button->geometry());
                    pdfButtonFound = true;
                    action->trigger();
                }
            dialog->reject();
        });
        QTest::keyClick(&s.form2, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(answer.answered());
        QVERIFY(!watchdog.fired());
        QVERIFY(pdfButtonFound);
        QVERIFY(pdfButtonShown);
        const QString text = pdfText(path);
        QVERIFY2(text.contains(QStringLiteral("КОП")), qPrintable(text));
        // The window's 15 digits, rounded as a document writes a calculated value.
        QVERIFY2(text.contains(regional("1 674,85")), qPrintable(text));
        for (int k = 1; k <= 8; ++k)
            QVERIFY2(text.contains(s.form2.resultLabel(k)->text()),
                     qPrintable(s.form2.resultLabel(k)->text()));
    }

    // The open figure window says when the boxes no longer match the calculation it shows,
    // whichever window the box is on, and stops saying it once they match again.
    void figureWindowShowsTheBannerAfterAnEdit() {
        Session s;
        DocumentCommands documents(s.windows, s.prompts);
        runDefaultSession(s);
        QVERIFY(QTest::qWaitForWindowExposed(&s.form2));
        doubleClickAtTwips(s.form2.Drawing, 2280, 4920);
        QTRY_VERIFY(documents.figureWindow.isVisible());
        QLabel* banner = documents.figureWindow.banner;
        QVERIFY(!banner->isVisible());

        click(s.form2.Command2);  // "назад"
        QVERIFY(QTest::qWaitForWindowExposed(&s.form1));
        retype(s.form1.massBox(2), QStringLiteral("12000"));
        QTRY_VERIFY(banner->isVisible());
        QCOMPARE(banner->text(),
                 QStringLiteral("Исходные данные изменены после расчёта — нажмите «расчёт»"));
        QVERIFY2(banner->toolTip().contains(QStringLiteral("Вещество 2, масса выброса")),
                 qPrintable(banner->toolTip()));
        QVERIFY2(documents.figureWindow.figure().hasOutline, "the figure it was made from stays");

        // Exporting the figure of other values is refused; nothing is asked, nothing written.
        documents.figureWindow.exportAction->trigger();
        QCOMPARE(s.prompts.messages().size(), 1);
        QVERIFY2(s.prompts.messages()[0].startsWith(
                     QStringLiteral("Исходные данные изменены после расчёта")),
                 qPrintable(s.prompts.messages()[0]));
        QVERIFY(s.prompts.saveCaptions.isEmpty());

        retype(s.form1.massBox(2), QStringLiteral("8"));
        QTRY_VERIFY(!banner->isVisible());

        // A new category for other values leaves the zone behind until its own "расчёт".
        retype(s.form1.massBox(1), QStringLiteral("30"));
        click(s.form1.Command2);
        QTRY_VERIFY(banner->isVisible());
        click(s.form1.Command3);
        QVERIFY(QTest::qWaitForWindowExposed(&s.form2));
        retype(s.form2.frequencyBox(4), QStringLiteral("10"));
        click(s.form2.Command1);
        QTRY_VERIFY2(banner->isVisible(), "the frequency box changed too");
        retype(s.form2.frequencyBox(4), QStringLiteral("9"));
        click(s.form2.Command1);
        QTRY_VERIFY(!banner->isVisible());
        QCOMPARE(documents.figureWindow.figure().category.category, std::string("II"));
    }

    // Before any "расчёт" the figure window draws no zone of 0 m: it says what to do.
    void figureWindowBeforeAnyCalculation() {
        Session s;
        DocumentCommands documents(s.windows, s.prompts);
        documents.openFigure();
        QTRY_VERIFY(documents.figureWindow.isVisible());
        QCOMPARE(documents.figureWindow.state().state, RunState::NotCalculated);
        QVERIFY(!documents.figureWindow.banner->isVisible());
        documents.figureWindow.printAction->trigger();
        QCOMPARE(s.prompts.messages().size(), 1);
        QVERIFY2(s.prompts.messages()[0].startsWith(QStringLiteral("Зона ещё не рассчитана")),
                 qPrintable(s.prompts.messages()[0]));
    }

    // A box that is not a number after the calculation: the report names it and leaves out the
    // results it no longer matches.
    void reportSaysWhichBoxChanged() {
        Session s;
        DocumentCommands documents(s.windows, s.prompts);
        runDefaultSession(s);
        QVERIFY(QTest::qWaitForWindowActive(&s.form2));
        s.form2.frequencyBox(2)->setText(QStringLiteral("abc"));
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("report.pdf"));
        s.prompts.savePaths << path;
        StrayDialogWatchdog watchdog;
        ModalAnswer answer([&](QDialog* dialog) {
            for (QAction* action : dialog->findChild<QToolBar*>()->actions())
                if (action->text() == QStringLiteral("Сохранить в PDF или ODT..."))
                    action->trigger();
            dialog->reject();
        });
        QTest::keyClick(&s.form2, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(answer.answered());
        QVERIFY(!watchdog.fired());
        const QString text = pdfText(path).simplified();
        QVERIFY2(text.contains(QStringLiteral("Исходные данные изменены после расчёта зоны")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("направление «Юг»")), qPrintable(text));
        QVERIFY2(text.contains(regional("1 674,85")), "the category still matches its boxes");
        QVERIFY2(!text.contains(QStringLiteral("Рисунок")), qPrintable(text));
        QVERIFY2(!text.contains(s.form2.resultLabel(3)->text()), qPrintable(text));
    }
};

QTEST_CLASS(DocumentCommandsTest);
#include "document_commands_test.moc"
