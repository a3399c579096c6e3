#pragma once

#include <QObject>
#include <QUndoStack>
#include <functional>
#include <vector>

#include "common/prompts/user_prompts.h"
#include "sorvel2/wizard/string_grid.h"
#include "sorvel2/wizard_model/cell_change.h"
#include "sorvel2/wizard_model/cell_rules.h"

namespace sorvel2 {

// The editing of one wizard page's grids: typed changes, pastes, clears, rows added and rows
// moved are steps of one history, which undo and redo walk and which says whether anything was
// changed. A paste is checked against every cell's rule and made whole or not at all.
class PageEditing : public QObject {
    Q_OBJECT
  public:
    // How one grid of the page is edited.
    struct Grid {
        StringGrid* view = nullptr;
        std::function<CellRule(int col, int row)> ruleAt;
        // Where a cell is, for messages: "Подземные воды, строка 2 (вариант 2), столбец 1 (Fe)".
        std::function<QString(int col, int row)> describe;
        // What to enter instead of a number the database file cannot keep as given (another
        // unit, say), as a sentence; empty when there is nothing to suggest.
        std::function<QString(int col, int row, FileRefusal why)> advice;
        bool rowsGrow = false;  // a paste past the last row adds rows
        // A step changed the grid's rows (done, taken back or done again).
        std::function<void()> rowsChanged;
        // Shows the grid before a step taken back or done again shows what it changed.
        std::function<void()> reveal;
    };

    // The steps a history keeps.
    static constexpr int HistorySteps = 100;
    // A paste that would add more rows (variants) than this asks first.
    static constexpr int LargePasteRows = 1000;

    PageEditing(std::function<prompts::UserPrompts&()> prompts, QObject* parent);

    void addGrid(Grid grid);
    const QUndoStack& history() const { return history_; }

    void act(StringGrid* view, GridAction action);
    void copy(StringGrid* view);
    void cut(StringGrid* view);
    void paste(StringGrid* view);
    void clear(StringGrid* view);
    void undo();
    void redo();
    // Grows the grid by rows (Enter past the last variant), as one step.
    void addRows(StringGrid* view, int rows);

    // Typed changes of the page's grids become steps; false when a grid refused one.
    bool finishEdits();
    // A step that is not taken back, or a typed change in progress.
    bool changed() const;
    // The page's grids show other data now: the steps so far no longer apply to them.
    void forget();

  private:
    class Step;
    class RowMove;

    Grid* gridOf(StringGrid* view);
    bool cellTyped(Grid& grid, int col, int row, const StringGridModel::Cell& before);
    void push(Grid& grid, CellChange change, const QString& what, bool alreadyDone);
    void show(Grid& grid, const CellChange& change, bool forward);
    void clearCells(Grid& grid, const QString& what);
    QString refusal(const Grid& grid, int col, int row, const QString& text, const QString& reason,
                    FileRefusal why) const;

    std::function<prompts::UserPrompts&()> prompts_;
    std::vector<Grid> grids_;
    QUndoStack history_;
    bool applying_ = false;  // a step is being done or taken back
};

}  // namespace sorvel2
