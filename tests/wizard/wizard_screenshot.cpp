// Not a test: opens the wizard on the example database and saves each page as a PNG for a person
// to look at. Usage: wizard_screenshot <ChItems.itm> <database.dat> <output folder>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "sorvel2/data/database_file.h"
#include "sorvel2/wizard/CrBD.h"
#include "tests/support/form_controls.h"

using sorvel2::testing::control;

// Drives the wizard through its handlers and synthetic key presses, pausing at chosen states to
// write PNGs. The same dialog is shown twice: first on the database that was read, then, after
// `reject()`, with a null database for creation. Both runs follow one order: `prepare`, window
// title, `FormActivate`, `show`, and after that the pages from first to last. Pictures of the
// dialog alone come from `save`, while boxes and tooltips, which are windows of their own, are
// grabbed from the screen. Each step starts from the state the one before left, so moving one
// changes the later pictures.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // `QApplication` has already taken out the options Qt knows, such as `-platform`, so 4 means
    // the program name and the three paths.
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s ChItems.itm database.dat folder\n", argv[0]);
        return 2;
    }
    const sorvel2::Catalogue catalogue = sorvel2::readCatalogue(argv[1]).items;
    auto database = sorvel2::readDatabase(argv[2]);
    if (!database) {
        std::fprintf(stderr, "%s\n", database.error().message.c_str());
        return 1;
    }
    const QDir folder(QString::fromLocal8Bit(argv[3]));

    sorvel2::TDlg1 dialog;
    dialog.prepare(catalogue, &database.value());
    dialog.setWindowTitle(QStringLiteral("Редактирование Базы Данных"));
    dialog.FormActivate();
    dialog.show();
    QTest::qWait(100);
    const auto save = [&](const char* name) {
        // The wait runs the event loop, so changes made just before are laid out and painted
        // before the grab.
        QTest::qWait(200);
        dialog.grab().save(folder.filePath(QString::fromLatin1(name)));
    };
    save("wizard_page1.png");
    dialog.NextBtn1Click();
    save("wizard_page2.png");
    control<QComboBox>(dialog, "CBSreda1").setCurrentIndex(1);
    dialog.CBSreda1Change();
    save("wizard_page2_soil.png");

    // The screen, with what lies over the wizard: a message box, a tooltip.
    const auto saveScreen = [&](const char* name) {
        QTest::qWait(300);
        // Grows the frame by 20 pixels left and above, 120 right and 80 below: an 800 by 600 frame
        // at (100, 100) gives a 940 by 700 area at (80, 80).
        const QRect around = dialog.frameGeometry().adjusted(-20, -20, 120, 80);
        QGuiApplication::primaryScreen()
            ->grabWindow(0, around.x(), around.y(), around.width(), around.height())
            .save(folder.filePath(QString::fromLatin1(name)));
    };
    dialog.activateWindow();
    QTest::qWait(200);
    sorvel2::StringGrid* soil = &control<sorvel2::StringGrid>(dialog, "SGCij2");
    // Column first, then row. Two Shift+Right and one Shift+Down from column 2, row 1 reach column
    // 4, row 2, a block of 3 by 2 cells.
    soil->setCurrentCell(2, 1);
    soil->focusCurrentCell();
    QTest::keyClick(soil->editor(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(soil->editor(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(soil->editor(), Qt::Key_Down, Qt::ShiftModifier);
    save("wizard_selection.png");

    // A refused paste: the real message box, closed once it is on the screen.
    QGuiApplication::clipboard()->setText(QStringLiteral("0,5\t1,2\n0.7\tабв\n"));
    // Queued before Ctrl+V, because a modal box keeps that key press from returning; the timer
    // fires inside the box's own event loop.
    QTimer::singleShot(0, [&] {
        QTest::qWait(300);
        QGuiApplication::primaryScreen()
            ->grabWindow(0, 200, 150, 700, 340)
            .save(folder.filePath(QStringLiteral("wizard_refused_paste.png")));
        // Without the comparison, a box that failed to appear could make this close the wizard
        // itself.
        if (QWidget* box = QApplication::activeModalWidget(); box && box != &dialog) box->close();
    });
    QTest::keyClick(soil->editor(), Qt::Key_V, Qt::ControlModifier);

    // The real boxes of a refusal and of a question, saved once they are on the screen and closed.
    const auto saveBoxWhenShown = [&](const char* name) {
        // `name` is captured by value because the parameter is gone when the timer fires; `dialog`
        // and `folder` live on in `main`.
        QTimer::singleShot(0, [&, name] {
            QTest::qWait(300);
            QGuiApplication::primaryScreen()
                ->grabWindow(0, 100, 100, 900, 440)
                .save(folder.filePath(QString::fromLatin1(name)));
            if (QWidget* box = QApplication::activeModalWidget(); box && box != &dialog)
                box->close();
        });
    };
    // A concentration finer than the file's six decimals.
    control<QComboBox>(dialog, "CBSreda1").setCurrentIndex(2);
    dialog.CBSreda1Change();
    sorvel2::StringGrid* air = &control<sorvel2::StringGrid>(dialog, "SGCij3");
    air->setCurrentCell(1, 1);
    air->focusCurrentCell();
    air->editor()->selectAll();
    // Seven decimals, 0.0000035, where the sixth is the last one the file holds.
    QTest::keyClicks(air->editor(), QStringLiteral("0,0000035"));
    saveBoxWhenShown("wizard_refused_precision.png");
    QTest::keyClick(air->editor(), Qt::Key_Return);
    // A paste of 1500 variants asks first.
    QString rows1500;
    for (int v = 1; v <= 1500; ++v) rows1500 += QStringLiteral("%1\n").arg(v);
    QGuiApplication::clipboard()->setText(rows1500);
    air->setCurrentCell(1, 1);
    air->focusCurrentCell();
    saveBoxWhenShown("wizard_large_paste_question.png");
    QTest::keyClick(air->editor(), Qt::Key_V, Qt::ControlModifier);
    // Back to the soil choice, which `SGdop2` goes with.
    control<QComboBox>(dialog, "CBSreda1").setCurrentIndex(1);
    dialog.CBSreda1Change();

    // The tooltip of a row header.
    QHeaderView* rows = control<sorvel2::StringGrid>(dialog, "SGdop2").verticalHeader();
    const QPoint classRow(rows->width() / 2, rows->sectionViewportPosition(0) + 8);
    QHelpEvent help(QEvent::ToolTip, classRow, rows->viewport()->mapToGlobal(classRow));
    // Sent straight to the header's viewport, so the tooltip needs neither a real mouse nor the
    // hover delay.
    QApplication::sendEvent(rows->viewport(), &help);
    saveScreen("wizard_header_tooltip.png");
    dialog.NextBtn2Click();
    save("wizard_page3.png");
    dialog.reject();

    dialog.prepare(catalogue, nullptr);
    dialog.setWindowTitle(QStringLiteral("Соэдание Базы Данных"));
    dialog.FormActivate();
    dialog.show();
    save("wizard_create_page1.png");
    for (const int row : {26, 29}) {
        control<sorvel2::StringGrid>(dialog, "SGrid1").setCurrentCell(1, row);
        dialog.AddBtn1Click();
    }
    save("wizard_create_page1_added.png");
    dialog.NextBtn1Click();
    QTest::keyClicks(control<sorvel2::StringGrid>(dialog, "SGCij1").editor(), ",25");
    save("wizard_create_page2.png");
    dialog.NextBtn2Click();
    save("wizard_create_page3.png");
    return 0;
}
