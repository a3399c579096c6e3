#pragma once

#include <vector>

#include "sorvel2/wizard_model/string_grid_model.h"

namespace sorvel2 {

// One step of a grid's editing history: a rectangle of cells as they were and as they became,
// and the grid's row count before and after (a paste may add rows). Plain data, so that a step
// is taken back and done again the same way whoever asks.
struct CellChange {
    int col = 0;
    int row = 0;
    int cols = 0;
    int rows = 0;
    std::vector<StringGridModel::Cell> before;
    std::vector<StringGridModel::Cell> after;
    int gridRowsBefore = 0;
    int gridRowsAfter = 0;

    // Forward: the grid grows to its rows after and takes the new cells. Back: the cells take
    // their old texts and rows the step added go again, when nothing is left in them.
    void apply(StringGridModel& grid, bool forward) const;
};

// A change of the rectangle at (col, row) to `after`, with the grid growing to `gridRowsAfter`
// rows (or keeping its rows when that is fewer); the old texts are read from `grid`.
CellChange captureChange(const StringGridModel& grid, int col, int row, int cols, int rows,
                         std::vector<StringGridModel::Cell> after, int gridRowsAfter);

}  // namespace sorvel2
