/*
 * Checks a clipboard block against the grid cells it would cover and builds a plan for writing it,
 * without touching the grid. The size test comes first, then the cells are checked row by row. The
 * first refusal ends the work, so the caller gets a complete plan or nothing to write.
 */
#include "sorvel2/wizard_model/cell_paste.h"

#include <algorithm>

namespace sorvel2 {

PasteOutcome planPaste(const CellBlock& block, const PasteTarget& target) {
    PastePlan plan;
    plan.col = target.col;
    plan.row = target.row;
    // Five grid columns, target column 3 and a block four wide leave 2; a target past the edge
    // leaves 0.
    plan.cols = std::clamp(target.gridCols - target.col, 0, block.cols);
    plan.rows =
        target.rowsGrow ? block.rows : std::clamp(target.gridRows - target.row, 0, block.rows);
    // Known before a cell is looked at, so that a huge block is refused at once.
    const long long leftOut = static_cast<long long>(block.rows) * block.cols -
                              static_cast<long long>(plan.rows) * plan.cols;
    if (leftOut > 0) return PasteTooLarge{leftOut, block.rows, block.cols};
    plan.gridRows = std::max(target.gridRows, target.row + plan.rows);
    plan.cells.reserve(static_cast<std::size_t>(plan.rows) * plan.cols);
    for (int r = 0; r < plan.rows; ++r) {
        for (int c = 0; c < plan.cols; ++c) {
            const QString& text = block.at(r, c);
            const int col = target.col + c;
            const int row = target.row + r;
            CellCheck check = checkPastedCell(target.ruleAt(col, row), text);
            if (!check.accepted)
                return PasteRefusal{col, row, text, check.reason, check.fileRefusal};
            plan.cells.emplace_back(std::move(check.text));
        }
    }
    return plan;
}

}  // namespace sorvel2
