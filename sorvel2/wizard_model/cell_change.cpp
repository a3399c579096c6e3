/*
 * Records a block of cells with its old contents, then writes either side back; capture has to
 * happen before the grid is altered.
 */
#include "sorvel2/wizard_model/cell_change.h"

#include <algorithm>

namespace sorvel2 {

void CellChange::apply(StringGridModel& grid, bool forward) const {
    if (forward) {
        if (gridRowsAfter > grid.rows()) grid.setRows(gridRowsAfter);
        grid.writeBlock(col, row, cols, rows, after);
        return;
    }
    grid.writeBlock(col, row, cols, rows, before);
    // The old cells go back first: after growth from 5 rows to 8, rows 5 to 7 are dropped only if
    // now empty.
    if (gridRowsBefore < gridRowsAfter && grid.rows() > gridRowsBefore &&
        grid.rowsEmptyFrom(gridRowsBefore)) {
        grid.setRows(gridRowsBefore);
    }
}

CellChange captureChange(const StringGridModel& grid, int col, int row, int cols, int rows,
                         std::vector<StringGridModel::Cell> after, int gridRowsAfter) {
    CellChange change;
    change.col = col;
    change.row = row;
    change.cols = cols;
    change.rows = rows;
    change.before = grid.readBlock(col, row, cols, rows);
    change.after = std::move(after);
    change.gridRowsBefore = grid.rows();
    // Asking for 3 rows on a 5-row grid stores 5, so undo drops none.
    change.gridRowsAfter = std::max(grid.rows(), gridRowsAfter);
    return change;
}

}  // namespace sorvel2
