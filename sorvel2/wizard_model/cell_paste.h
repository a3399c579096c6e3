#pragma once

#include <QString>
#include <functional>
#include <variant>
#include <vector>

#include "sorvel2/wizard_model/cell_rules.h"
#include "sorvel2/wizard_model/clipboard_text.h"
#include "sorvel2/wizard_model/string_grid_model.h"

namespace sorvel2 {

// Where a block from the clipboard lands: its top-left cell and the grid it lands in.
struct PasteTarget {
    int col = 1;  // grid coordinates, the fixed column and row at 0
    int row = 1;
    int gridCols = 0;  // the grid's size, fixed column and row included
    int gridRows = 0;
    bool rowsGrow = false;  // rows past the last one are added, else they are left out
    std::function<CellRule(int col, int row)> ruleAt;
};

// The first cell of a block that its grid cell refuses, in grid coordinates.
struct PasteRefusal {
    int col = 0;
    int row = 0;
    QString text;    // as it came from the clipboard
    QString reason;  // why the cell's rule refuses it
    FileRefusal fileRefusal = FileRefusal::None;
};

// A block that does not fit the grid: so many of its cells would land past the grid's edge
// (rows past the last one count only where the grid does not grow).
struct PasteTooLarge {
    long long cellsLeftOut = 0;
    int blockRows = 0;
    int blockCols = 0;
};

// What a paste writes: a rectangle of cells checked against their rules as a whole.
struct PastePlan {
    int col = 0;
    int row = 0;
    int cols = 0;
    int rows = 0;
    std::vector<StringGridModel::Cell> cells;  // row by row, the texts the cells take
    int gridRows = 0;                          // the grid's row count after the paste
};

using PasteOutcome = std::variant<PastePlan, PasteRefusal, PasteTooLarge>;

// The paste of `block` at `target` as a whole: refused when any of it would land past the grid's
// edge, else the first cell (row by row) that refuses its text, else the plan.
PasteOutcome planPaste(const CellBlock& block, const PasteTarget& target);

}  // namespace sorvel2
