#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace sorvel2 {

// A rectangle of cell texts as spreadsheets move them through the clipboard: `rows` rows of
// `cols` cells, row by row.
struct CellBlock {
    int rows = 0;
    int cols = 0;
    std::vector<QString> cells;

    const QString& at(int row, int col) const {
        return cells[static_cast<std::size_t>(row) * cols + col];
    }
    bool empty() const { return rows == 0 || cols == 0; }
};

// Reads clipboard text as LibreOffice Calc, Excel and text editors put it there: cells
// separated by tabs, or by semicolons when the text holds no tab; lines ended by CR LF, LF or CR,
// where one line end after the last line makes no row of its own. A cell in double quotes may
// hold separators, line ends and doubled quotes. Short rows are filled with empty cells, so the
// block is as wide as its widest row.
CellBlock parseClipboardText(QStringView text);

// The block as a spreadsheet takes it back: cells separated by tabs, every line ended by LF; a
// cell holding a tab, a line end or a double quote is quoted.
QString clipboardText(const CellBlock& block);

}  // namespace sorvel2
