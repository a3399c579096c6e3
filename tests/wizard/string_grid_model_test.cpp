// The grid's cells without a view: sizes, hidden contents, numbers, moving rows, notifications.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <cmath>
#include <functional>

#include "sorvel2/wizard_model/string_grid_model.h"
#include "tests/support/qt_printers.h"

using sorvel2::StringGridModel;

namespace {

// A grid of `cols` x `rows` whose cell (c, r) holds "c.r".
void fillNamed(StringGridModel& model, int cols, int rows) {
    // The size is set before the texts, since a text outside the grid is ignored.
    model.setCols(cols);
    model.setRows(rows);
    for (int r = 0; r < rows; ++r) {
        // The column comes first in the text, as in the calls: "3.2" is column 3, row 2.
        for (int c = 0; c < cols; ++c) model.setText(c, r, QStringLiteral("%1.%2").arg(c).arg(r));
    }
}

}  // namespace

TEST(StringGridModel, QtSeesOnlyTheOrdinaryCellsAndTheFixedOnesAsHeaders) {
    StringGridModel model;
    fillNamed(model, 4, 3);
    // Qt's counts leave out the fixed row and column, so 4 x 3 cells become 3 columns and 2 rows.
    // Its indexes are 0-based and put the row first: index(1, 2) is the cell in column 3, row 2.
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.data(model.index(0, 0), Qt::DisplayRole).toString(), "1.1");
    EXPECT_EQ(model.data(model.index(1, 2), Qt::EditRole).toString(), "3.2");
    // Section 2 of the horizontal header is grid column 3, whose fixed cell holds "3.0".
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "3.0");
    EXPECT_EQ(model.headerData(1, Qt::Vertical, Qt::DisplayRole).toString(), "0.2");
    EXPECT_EQ(model.text(0, 0), "0.0");

    EXPECT_TRUE(model.setData(model.index(1, 0), QStringLiteral("typed"), Qt::EditRole));
    EXPECT_EQ(model.text(1, 2), "typed");
}

TEST(StringGridModel, ShrinkingHidesCellsWithTheirContentsAndGrowingShowsThemAgain) {
    StringGridModel model;
    fillNamed(model, 4, 4);
    model.setCols(2);
    model.setRows(2);
    EXPECT_EQ(model.text(3, 3), "") << "a hidden cell reads as empty";
    EXPECT_TRUE(model.isEmpty(3, 1));
    model.setText(3, 1, QStringLiteral("ignored"));  // outside the grid: no effect
    model.setCols(4);
    model.setRows(4);
    EXPECT_EQ(model.text(3, 3), "3.3");
    // Still the old text: the write to the hidden cell was dropped, not kept for later.
    EXPECT_EQ(model.text(3, 1), "3.1");
    EXPECT_EQ(model.text(1, 1), "1.1");
}

TEST(StringGridModel, GrowingKeepsEveryCellInItsPlace) {
    StringGridModel model;
    fillNamed(model, 3, 3);
    model.setCols(120);  // a wider row layout moves the cells in memory
    model.setRows(500);
    EXPECT_EQ(model.text(2, 2), "2.2");
    EXPECT_EQ(model.text(1, 0), "1.0");
    EXPECT_TRUE(model.isEmpty(119, 499));
}

TEST(StringGridModel, ClearingEmptiesTheHiddenCellsToo) {
    StringGridModel model;
    fillNamed(model, 4, 4);
    model.setCols(2);
    model.setRows(2);
    // Cleared while just 2 x 2 cells show, then grown back to look at the cells that were hidden.
    model.clearAll();
    model.setCols(4);
    model.setRows(4);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) EXPECT_TRUE(model.isEmpty(c, r)) << c << "," << r;
    }

    fillNamed(model, 4, 4);
    model.clearRow(2);
    EXPECT_TRUE(model.isEmpty(0, 2));
    EXPECT_TRUE(model.isEmpty(3, 2));
    EXPECT_EQ(model.text(3, 3), "3.3");
}

TEST(StringGridModel, NumbersAreShownInTheGeneralFormWithADecimalComma) {
    StringGridModel model;
    model.setCols(3);
    model.setRows(3);
    model.setNumber(1, 1, 0.25);
    model.setNumber(2, 1, 1.5e20);
    model.setNumber(0, 2, 7);
    EXPECT_EQ(model.text(1, 1), "0,25");
    // Qt's index (0, 1) is cell (2, 1), and the number in column 0 appears as a row header.
    EXPECT_EQ(model.data(model.index(0, 1), Qt::DisplayRole).toString(), "1,5E20");
    EXPECT_EQ(model.headerData(1, Qt::Vertical, Qt::DisplayRole).toString(), "7");
    EXPECT_FALSE(model.isEmpty(1, 1));
    // The cell keeps the double itself; the text with the comma is made when it is asked for. A
    // text that looks like a number stays a text, as the next check shows.
    EXPECT_TRUE(std::holds_alternative<double>(model.cell(1, 1)));

    model.setText(1, 1, QStringLiteral("0,3"));
    EXPECT_EQ(std::get<std::string>(model.cell(1, 1)), "0,3");
}

TEST(StringGridModel, AMovedRowTakesItsFixedCellAndHiddenCellsAlong) {
    StringGridModel model;
    fillNamed(model, 4, 5);
    model.setCols(3);  // column 3 hidden
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);

    // The row headers 0.1, 0.2, 0.3, 0.4 become 0.2, 0.3, 0.1, 0.4: the moved row ends at the
    // target position and those between close up.
    model.moveRow(1, 3);  // down: rows 2 and 3 move up
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(model.text(0, 1), "0.2");
    EXPECT_EQ(model.text(0, 2), "0.3");
    EXPECT_EQ(model.text(0, 3), "0.1");
    EXPECT_EQ(model.text(2, 3), "2.1");
    EXPECT_EQ(model.text(0, 4), "0.4");

    // From that order row 4 goes to the top: 0.4, 0.2, 0.3, 0.1. The first row moved is now the
    // last, which is why its hidden cell "3.1" is looked for in row 4.
    model.moveRow(4, 1);  // up
    EXPECT_EQ(model.text(0, 1), "0.4");
    EXPECT_EQ(model.text(0, 2), "0.2");
    model.setCols(4);
    EXPECT_EQ(model.text(3, 4), "3.1") << "the hidden cell went along with its row";
    EXPECT_EQ(model.text(3, 1), "3.4");

    model.moveRow(0, 2);  // the header row does not move
    EXPECT_EQ(model.text(1, 0), "1.0");
    // Two moves were made; the refused one sent no signal.
    EXPECT_EQ(moved.count(), 2);
}

TEST(StringGridModel, EachChangeIsReportedWhereItShows) {
    StringGridModel model;
    fillNamed(model, 3, 3);
    // The spies are attached after the filling, so the counts start at zero for the edits below.
    QSignalSpy data(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy header(&model, &QAbstractItemModel::headerDataChanged);
    QSignalSpy corner(&model, &StringGridModel::cornerChanged);

    model.setText(2, 1, QStringLiteral("x"));
    ASSERT_EQ(data.count(), 1);
    EXPECT_EQ(data.at(0).at(0).toModelIndex(), model.index(0, 1));
    model.setText(2, 0, QStringLiteral("Cu"));
    ASSERT_EQ(header.count(), 1);
    EXPECT_EQ(header.at(0).at(0).value<Qt::Orientation>(), Qt::Horizontal);
    // Header sections are 0-based without the fixed column, so grid column 2 is section 1.
    EXPECT_EQ(header.at(0).at(1).toInt(), 1);
    model.setText(0, 2, QStringLiteral("2"));
    ASSERT_EQ(header.count(), 2);
    EXPECT_EQ(header.at(1).at(0).value<Qt::Orientation>(), Qt::Vertical);
    model.setText(0, 0, QStringLiteral("corner"));
    EXPECT_EQ(corner.count(), 1);
}

TEST(StringGridModel, WritesInAResetAreToldOnceAtItsEnd) {
    StringGridModel model;
    model.setCols(110);
    model.setRows(1001);
    QSignalSpy data(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy header(&model, &QAbstractItemModel::headerDataChanged);
    QSignalSpy aboutToReset(&model, &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy corner(&model, &StringGridModel::cornerChanged);
    // The loops write 109,000 cells, and none of these writes may send a signal of its own: views
    // learn of them from the single reset.
    model.resetWith([&] {
        for (int r = 1; r < 1001; ++r) {
            for (int c = 1; c < 110; ++c) model.setNumber(c, r, r + c / 1000.0);
        }
        model.setText(0, 0, QStringLiteral("corner"));
        model.clearAll();  // a reset inside the reset is part of it
        // Written after the clearing, so the last cell must hold a value again when the reset
        // ends.
        model.setNumber(109, 1000, 1000.109);
        EXPECT_EQ(reset.count(), 0);
    });
    EXPECT_EQ(aboutToReset.count(), 1);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(data.count(), 0);
    EXPECT_EQ(header.count(), 0);
    EXPECT_EQ(corner.count(), 1) << "no Qt header shows the corner, so it is told apart";
    EXPECT_EQ(model.text(109, 1000), "1000,109");

    model.resetWith([&] {
        model.setRows(3);  // sizes change inside a reset without a signal of their own
        model.setCols(2);
    });
    EXPECT_EQ(reset.count(), 2);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 1);
}

TEST(StringGridModel, NumberingTheRowsTellsTheRowHeadersOnce) {
    StringGridModel model;
    fillNamed(model, 3, 6);
    QSignalSpy header(&model, &QAbstractItemModel::headerDataChanged);
    QSignalSpy data(&model, &QAbstractItemModel::dataChanged);
    model.numberRows(9);  // more than the grid has: as far as it goes
    ASSERT_EQ(header.count(), 1);
    EXPECT_EQ(header.at(0).at(0).value<Qt::Orientation>(), Qt::Vertical);
    EXPECT_EQ(header.at(0).at(1).toInt(), 0);
    // Six rows with the header make five sections, 0 to 4, told in one signal although 9 numbers
    // were asked for.
    EXPECT_EQ(header.at(0).at(2).toInt(), 4);
    EXPECT_EQ(data.count(), 0);
    for (int r = 1; r < 6; ++r) EXPECT_EQ(model.text(0, r), QString::number(r)) << r;
    EXPECT_EQ(model.text(0, 0), "0.0") << "the corner is no row";
    EXPECT_EQ(model.text(1, 1), "1.1");
    // Growing would bring up a number written to a row beyond the grid; row 6 must be blank.
    model.setRows(8);
    EXPECT_TRUE(model.isEmpty(0, 6)) << "rows the grid did not have stay empty";
}

TEST(StringGridModel, ClearingARowTellsTheViewsThatRow) {
    StringGridModel model;
    fillNamed(model, 4, 4);
    QSignalSpy data(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy header(&model, &QAbstractItemModel::headerDataChanged);
    model.clearRow(2);
    ASSERT_EQ(data.count(), 1);
    EXPECT_EQ(data.at(0).at(0).toModelIndex(), model.index(1, 0));
    // The signal covers the whole visible row, Qt columns 0 to 2, and the fixed cell is told apart
    // through the vertical header.
    EXPECT_EQ(data.at(0).at(1).toModelIndex(), model.index(1, 2));
    ASSERT_EQ(header.count(), 1);
    EXPECT_EQ(header.at(0).at(0).value<Qt::Orientation>(), Qt::Vertical);
    EXPECT_EQ(header.at(0).at(1).toInt(), 1);
    model.setRows(2);
    model.clearRow(3);  // hidden: nothing shows it
    EXPECT_EQ(data.count(), 1);
}

// Qt's own checks of a model, after every step of a sequence of edits, resizes, moves and
// resets; any broken rule stops the test.
TEST(StringGridModel, KeepsEveryRuleOfAQtModelThroughEditsResizesMovesAndResets) {
    StringGridModel model;
    // Attached before the first step, so it follows the model's signals from the empty grid on. In
    // the Fatal mode a broken rule ends the whole test program.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The steps run in order on one model, each starting from the state the last one left. They
    // pass through sizes of 1 and 0, where Qt sees no cells, and through a reset nested in a
    // reset.
    const std::function<void()> steps[] = {
        [&] { fillNamed(model, 4, 5); },
        [&] { model.setCols(1); },
        [&] { model.setRows(1); },
        [&] { model.setCols(0); },
        [&] { model.setRows(0); },
        [&] { model.setCols(6); },
        [&] { model.setRows(8); },
        [&] { model.setText(3, 0, QStringLiteral("Cu")); },
        [&] { model.setText(0, 4, QStringLiteral("4")); },
        [&] { model.setNumber(2, 2, 0.5); },
        [&] { model.setText(0, 0, QStringLiteral("corner")); },
        [&] { model.setData(model.index(0, 0), QStringLiteral("typed"), Qt::EditRole); },
        [&] { model.moveRow(1, 7); },
        [&] { model.moveRow(6, 2); },
        [&] { model.clearRow(0); },
        [&] { model.clearRow(3); },
        [&] { model.clearAll(); },
        [&] { model.numberRows(30); },
        [&] {
            model.resetWith([&] {
                model.setRows(20);
                model.setCols(3);
                for (int r = 1; r < 20; ++r) model.setNumber(0, r, r);
            });
        },
        [&] { model.resetWith([&] { model.resetWith([&] { model.setRows(2); }); }); },
        [&] { model.setRows(1); },
        [&] { model.setCols(1); },
    };
    for (const auto& step : steps) step();
    // The last two steps leave one row and one column, both fixed, so Qt counts none.
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
}

TEST(StringGridModel, TextsAndNumbersReplaceEachOtherInACell) {
    StringGridModel model;
    model.setCols(3);
    model.setRows(3);
    model.setText(1, 1, QStringLiteral("Fe"));
    // The number replaces the text, and the texts set next may take over its storage. Setting "Pb"
    // in the same cell later must then not overwrite "Cu" or "Zn".
    model.setNumber(1, 1, 55.845);
    EXPECT_EQ(model.text(1, 1), "55,845");
    model.setText(2, 1, QStringLiteral("Cu"));  // takes the text place that Fe left
    model.setText(1, 2, QStringLiteral("Zn"));
    model.setText(1, 1, QStringLiteral("Pb"));
    EXPECT_EQ(model.text(2, 1), "Cu");
    EXPECT_EQ(model.text(1, 2), "Zn");
    EXPECT_EQ(model.text(1, 1), "Pb");
    model.setText(1, 1, QString());
    EXPECT_TRUE(model.isEmpty(1, 1)) << "an empty text is an empty cell";
    model.setNumber(2, 2, std::nan(""));
    EXPECT_EQ(model.text(2, 2), "NAN") << "a NaN is no marker";
    model.setNumber(2, 2, -0.0);
    // Negative zero is a value like other numbers, so the cell is not empty, and it is shown
    // without its sign.
    EXPECT_FALSE(model.isEmpty(2, 2));
    EXPECT_EQ(model.text(2, 2), "0");
    model.setCell(0, 1, StringGridModel::Cell{std::string("row")});
    model.setCell(0, 2, StringGridModel::Cell{2.0});
    EXPECT_EQ(model.text(0, 1), "row");
    EXPECT_EQ(model.text(0, 2), "2");
}
