// The grid view: its editor in the current cell, the keys it passes on, moving rows.
#include <QDialog>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "sorvel2/wizard/string_grid.h"
#include "tests/wizard/wizard_driver.h"

using namespace sorvel2;
using wizard_test::clickCell;
using wizard_test::focused;
using wizard_test::press;
using wizard_test::type;

namespace {

// A dialog with an editable 4 x 5 grid whose cell (c, r) holds "c.r", and a button after it.
struct GridWindow {
    GridWindow() {
        dialog.resize(400, 300);
        grid = new StringGrid(&dialog);
        grid->setGeometry(5, 5, 300, 200);
        grid->setColCount(4);
        grid->setRowCount(5);
        grid->setRowHeight(18);
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 4; ++c) grid->setText(c, r, QStringLiteral("%1.%2").arg(c).arg(r));
        }
        grid->setEditable(true);
        grid->onKeyDown = [this](int key, Qt::KeyboardModifiers modifiers) {
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                keysDown << QKeySequence(key | modifiers.toInt()).toString();
            }
        };
        button = new QPushButton(QStringLiteral("OK"), &dialog);
        button->setGeometry(310, 5, 80, 25);
        button->setAutoDefault(false);  // else the dialog makes it its default when shown
        QObject::connect(button, &QPushButton::clicked, [this] { ++buttonClicks; });
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        grid->focusCurrentCell();
    }

    int editorCount() const { return static_cast<int>(grid->findChildren<GridEditor*>().size()); }

    QDialog dialog;
    StringGrid* grid;
    QPushButton* button;
    QStringList keysDown;
    int buttonClicks = 0;
};

}  // namespace

TEST(StringGrid, TheEditorIsAlwaysInTheCurrentCell) {
    GridWindow window;
    StringGrid* grid = window.grid;
    EXPECT_EQ(grid->col(), 1);
    EXPECT_EQ(grid->row(), 1);
    ASSERT_NE(grid->editor(), nullptr);
    EXPECT_EQ(focused(), grid->editor());
    EXPECT_EQ(grid->editor()->text(), "1.1");

    press(Qt::Key_Down);
    press(Qt::Key_Right);  // all the text is marked: Right at its end moves on
    EXPECT_EQ(grid->col(), 2);
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(grid->editor()->text(), "2.2");
    EXPECT_EQ(focused(), grid->editor());
    QCoreApplication::processEvents();  // closed editors are deleted later
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window.editorCount(), 1);

    clickCell(grid, 3, 4);
    EXPECT_EQ(grid->col(), 3);
    EXPECT_EQ(grid->row(), 4);
    EXPECT_EQ(grid->editor()->geometry(), grid->visualRect(grid->model()->index(3, 2)));

    type("x");  // the marked text is replaced, and the cell follows the editor
    EXPECT_EQ(grid->text(3, 4), "x");
    press(Qt::Key_Left);  // the cursor is not at the start: it moves within the text
    EXPECT_EQ(grid->col(), 3);
    press(Qt::Key_Left);
    EXPECT_EQ(grid->col(), 2);

    grid->setText(2, 4, QStringLiteral("set by the program"));
    EXPECT_EQ(grid->editor()->text(), "set by the program");
}

TEST(StringGrid, AResetOfTheCellsKeepsTheCurrentCellItsEditorAndTheKeyboard) {
    GridWindow window;
    StringGrid* grid = window.grid;
    clickCell(grid, 3, 4);
    ASSERT_EQ(focused(), grid->editor());
    grid->cells().resetWith([&] { grid->cells().setText(3, 4, QStringLiteral("new")); });
    EXPECT_EQ(grid->col(), 3);
    EXPECT_EQ(grid->row(), 4);
    ASSERT_NE(grid->editor(), nullptr);
    EXPECT_EQ(grid->editor()->text(), "new");
    EXPECT_EQ(focused(), grid->editor());
    EXPECT_EQ(grid->editor()->geometry(), grid->visualRect(grid->model()->index(3, 2)));
    type("7");
    EXPECT_EQ(grid->text(3, 4), "7") << "the new editor writes into its cell";

    // Cells that shrink under the current one move it to the nearest left.
    grid->cells().resetWith([&] {
        grid->cells().setCols(3);
        grid->cells().setRows(3);
    });
    EXPECT_EQ(grid->col(), 2);
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(grid->editor()->text(), "2.2");
    EXPECT_EQ(focused(), grid->editor());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window.editorCount(), 1);

    // A grid without the keyboard does not take it by a reset.
    window.button->setFocus();
    grid->cells().resetWith([] {});
    EXPECT_EQ(focused(), window.button);
}

TEST(StringGrid, EnterGoesToTheDefaultButtonUnlessShiftOrCtrlIsHeld) {
    GridWindow window;
    press(Qt::Key_Return);
    EXPECT_EQ(window.keysDown, QStringList{"Return"}) << "no default button: the grid has it";
    window.button->setDefault(true);
    press(Qt::Key_Return);
    press(Qt::Key_Enter);
    EXPECT_EQ(window.buttonClicks, 2);
    press(Qt::Key_Return, Qt::ShiftModifier);
    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(window.buttonClicks, 2);
    EXPECT_EQ(window.keysDown, (QStringList{"Return", "Shift+Return", "Ctrl+Return"}));
    window.button->setEnabled(false);
    press(Qt::Key_Return);
    EXPECT_EQ(window.keysDown.size(), 4) << "a disabled default button leaves Enter to the grid";
}

TEST(StringGrid, TypedCharactersPassTheFilterAndTabLeavesTheGrid) {
    GridWindow window;
    window.grid->onKeyPress = [](QChar c) { return c == QLatin1Char('x') ? QChar() : c; };
    type("axb");
    EXPECT_EQ(window.grid->text(1, 1), "ab");
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), window.button);
}

// A letter with Ctrl, as some keyboards send it, is a key the editor does not take; it comes
// back to the grid, which used to send it to the editor again until the stack ran out.
TEST(StringGrid, AKeyTheEditorRefusesStopsAtTheGrid) {
    GridWindow window;
    const QString before = window.grid->editor()->text();
    for (const Qt::Key key : {Qt::Key_P, Qt::Key_O, Qt::Key_W}) {
        QTest::keyClick(window.grid, key, Qt::ControlModifier);
        EXPECT_EQ(window.grid->editor()->text(), before)
            << QKeySequence(key).toString().toStdString();
    }
}

TEST(StringGrid, TextFromAnInputMethodPassesTheFilterToo) {
    GridWindow window;
    window.grid->onKeyPress = [](QChar c) { return c.isDigit() ? c : QChar(); };
    window.grid->setText(1, 1, QString());
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("1я2,3"));
    QCoreApplication::sendEvent(window.grid->editor(), &commit);
    EXPECT_EQ(window.grid->text(1, 1), "123");
}

TEST(StringGrid, ARowDraggedByItsFixedCellMovesWithItsCells) {
    GridWindow window;
    StringGrid* grid = window.grid;
    grid->setRowMoving(true);
    QHeaderView* header = grid->verticalHeader();
    const auto middleOf = [header](int section) {
        return QPoint(header->width() / 2,
                      header->sectionViewportPosition(section) + header->sectionSize(section) / 2);
    };
    QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, middleOf(0));
    QTest::mouseMove(header->viewport(), middleOf(1));
    QTest::mouseMove(header->viewport(), middleOf(2) + QPoint(0, 4));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                        middleOf(2) + QPoint(0, 4));
    EXPECT_EQ(grid->text(0, 1), "0.2");
    EXPECT_EQ(grid->text(0, 3), "0.1");
    EXPECT_EQ(grid->text(3, 3), "3.1");
    EXPECT_EQ(grid->text(3, 1), "3.2");
    for (int section = 0; section < header->count(); ++section) {
        EXPECT_EQ(header->visualIndex(section), section) << "the header shows the rows in order";
    }
    EXPECT_EQ(grid->model()->headerData(2, Qt::Vertical).toString(), "0.1");
}

TEST(StringGrid, AGridWithoutEditorTakesNoCharacters) {
    QDialog dialog;
    auto* grid = new StringGrid(&dialog);
    grid->setColCount(3);
    grid->setRowCount(4);
    grid->setRowSelect(true);
    for (int r = 1; r < 4; ++r) grid->setText(1, r, QStringLiteral("row %1").arg(r));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    grid->setFocus();
    grid->setCurrentCell(1, 1);
    type("r");  // no keyboard search
    EXPECT_EQ(grid->row(), 1);
    press(Qt::Key_Down);
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(grid->editor(), nullptr);
}
