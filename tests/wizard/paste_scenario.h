#pragma once

// One new database built twice: its groundwater concentrations typed key by key, or pasted from
// the clipboard as a spreadsheet puts them there (with the paste taken back and done again in
// between). Both must give the same database file, byte for byte. The clipboard is filled by
// the caller: in-process, or by another program under a real X server.
#include <QClipboard>
#include <QGuiApplication>
#include <functional>
#include <string>

#include "tests/support/form_controls.h"
#include "tests/wizard/wizard_driver.h"

using sorvel2::testing::control;

namespace wizard_test {

// Two elements (Fe, Cu) by three variants, as Excel copies them: CR LF, a decimal point in one
// cell, a digit-group blank in another, an empty cell.
inline QString spreadsheetBlock() {
    return QStringLiteral("0.5\t1 250,75\r\n0,02\t3\r\n\t7.5\r\n");
}

// Page 1: Fe and Cu, then page 2 with the groundwater grid's first cell current.
inline void chooseIronAndCopper(sorvel2::TDlg1& dialog) {
    for (const int row : {26, 29}) {
        clickCell(&control<sorvel2::StringGrid>(dialog, "SGrid1"), 1, row);
        click(&control<QPushButton>(dialog, "AddBtn1"));
    }
    click(&control<QPushButton>(dialog, "NextBtn1"));
    ASSERT_TRUE(control<QFrame>(dialog, "P2").isVisible());
    ASSERT_EQ(focused(), control<sorvel2::StringGrid>(dialog, "SGCij1").editor());
}

// The block typed by hand: Enter runs along a row and, past its end, adds the next variant.
inline void typeTheBlock() {
    for (const char* text : {"0,5", "1250,75", "0,02", "3", "", "7,5"}) {
        type(QString::fromLatin1(text));
        press(Qt::Key_Return);
    }
}

// The same block through the clipboard, one undo step that is taken back and done again.
inline void pasteTheBlock(sorvel2::TDlg1& dialog,
                          const std::function<void(const QString&)>& putOnClipboard) {
    putOnClipboard(spreadsheetBlock());
    sorvel2::StringGrid* grid = &control<sorvel2::StringGrid>(dialog, "SGCij1");
    const auto shows = [grid](int rows, const QStringList& texts) {
        EXPECT_EQ(grid->rowCount(), rows + 1);
        QStringList shown;
        for (int r = 1; r <= 3; ++r) shown << grid->text(1, r) << grid->text(2, r);
        EXPECT_EQ(shown, texts);
    };
    const QStringList pasted{"0,5", "1250,75", "0,02", "3", "", "7,5"};
    press(Qt::Key_V, Qt::ControlModifier);
    shows(3, pasted);
    EXPECT_EQ(control<QLabel>(dialog, "LColVar").text(), "3")
        << "the rows past the end are new variants";
    EXPECT_EQ(grid->text(0, 3), "3");
    EXPECT_EQ(grid->selectedCells(), QRect(1, 1, 2, 3)) << "the pasted cells are marked";
    EXPECT_EQ(dialog.environmentHistory().count(), 1) << "one step";

    press(Qt::Key_Z, Qt::ControlModifier);
    shows(1, QStringList(6, QString()));
    EXPECT_EQ(dialog.workingCopy().NVar, 1);
    EXPECT_EQ(control<QLabel>(dialog, "LColVar").text(), "1");

    press(Qt::Key_Y, Qt::ControlModifier);
    shows(3, pasted);
    EXPECT_EQ(dialog.workingCopy().NVar, 3);
    EXPECT_EQ(control<QLabel>(dialog, "LColVar").text(), "3");
}

// The rest of the database, typed the same way in both: classes and ПДК, one location.
inline void finishTheDatabase(sorvel2::TDlg1& dialog) {
    clickCell(&control<sorvel2::StringGrid>(dialog, "SGdop1"), 1, 1);
    for (const char* text : {"3", "2", "0,3", "1"}) {
        type(QString::fromLatin1(text));
        press(Qt::Key_Return);
    }
    click(&control<QPushButton>(dialog, "NextBtn2"));
    ASSERT_TRUE(control<QFrame>(dialog, "P3").isVisible());
    for (const char* value : {"1250,5", "300", "15000", "2000", "1990"}) {
        type(QString::fromLatin1(value));
        press(Qt::Key_Return, Qt::ShiftModifier);
    }
    type(QStringLiteral("Полигон 1"));
    toggle(&control<QListWidget>(dialog, "CLB1"), 0);
    press(Qt::Key_Return);
    click(&control<QPushButton>(dialog, "FinishBtn1"));
}

// The database file the wizard's result makes.
inline std::string databaseBytes(const sorvel2::DbArrays& ar2) {
    const auto bytes = sorvel2::formatDatabase(ar2);
    EXPECT_TRUE(bytes.ok()) << (bytes.ok() ? "" : bytes.error().message);
    return bytes.ok() ? bytes.value() : std::string();
}

}  // namespace wizard_test
