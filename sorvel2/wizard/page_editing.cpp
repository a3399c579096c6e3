#include "sorvel2/wizard/page_editing.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScopedValueRollback>

#include "sorvel2/wizard_model/cell_paste.h"
#include "sorvel2/wizard_model/clipboard_text.h"

namespace sorvel2 {

// A change of cells (and of the rows they need) in one grid.
class PageEditing::Step : public QUndoCommand {
  public:
    Step(PageEditing& page, int grid, CellChange change, const QString& what, bool alreadyDone)
        : QUndoCommand(what),
          page_(page),
          grid_(grid),
          change_(std::move(change)),
          skipRedo_(alreadyDone) {}

    void redo() override {
        // A typed change is in its cell already when it becomes a step.
        if (std::exchange(skipRedo_, false)) return;
        page_.show(page_.grids_[grid_], change_, true);
    }
    void undo() override { page_.show(page_.grids_[grid_], change_, false); }

  private:
    PageEditing& page_;
    int grid_;
    CellChange change_;
    bool skipRedo_;
};

// A variant row dragged to another place by its number.
class PageEditing::RowMove : public QUndoCommand {
  public:
    RowMove(StringGrid* view, int from, int to)
        : QUndoCommand(QStringLiteral("Перемещение строки")), view_(view), from_(from), to_(to) {}

    void redo() override {
        if (std::exchange(skipRedo_, false)) return;
        move(from_, to_);
    }
    void undo() override { move(to_, from_); }

  private:
    void move(int from, int to) {
        view_->cells().moveRow(from, to);
        view_->restartEdit();
        view_->setCurrentCell(std::max(view_->col(), 1), to);
    }

    StringGrid* view_;
    int from_;
    int to_;
    bool skipRedo_ = true;  // the drag has moved it
};

PageEditing::PageEditing(std::function<prompts::UserPrompts&()> prompts, QObject* parent)
    : QObject(parent), prompts_(std::move(prompts)) {
    history_.setUndoLimit(HistorySteps);
}

void PageEditing::addGrid(Grid grid) {
    StringGrid* view = grid.view;
    grids_.push_back(std::move(grid));
    view->onAction = [this, view](GridAction action) { act(view, action); };
    view->onCellEdited = [this, view](int col, int row, const StringGridModel::Cell& before) {
        return cellTyped(*gridOf(view), col, row, before);
    };
    view->onRowMoved = [this, view](int from, int to) {
        if (!applying_) history_.push(new RowMove(view, from, to));
    };
}

PageEditing::Grid* PageEditing::gridOf(StringGrid* view) {
    for (Grid& grid : grids_) {
        if (grid.view == view) return &grid;
    }
    return nullptr;
}

void PageEditing::act(StringGrid* view, GridAction action) {
    switch (action) {
        case GridAction::Copy:
            return copy(view);
        case GridAction::Cut:
            return cut(view);
        case GridAction::Paste:
            return paste(view);
        case GridAction::Clear:
            return clear(view);
        case GridAction::Undo:
            return undo();
        case GridAction::Redo:
            return redo();
    }
}

bool PageEditing::cellTyped(Grid& grid, int col, int row, const StringGridModel::Cell& before) {
    // A step being done or taken back moves the current cell; that is no typing.
    if (applying_) return true;
    StringGridModel& cells = grid.view->cells();
    const QString typed = cells.text(col, row);
    const CellCheck check = checkTypedCell(grid.ruleAt(col, row), typed);
    if (!check.accepted) {
        prompts_().message(
            QStringLiteral("%1\nВ ячейке восстановлено прежнее значение.")
                .arg(refusal(grid, col, row, typed, check.reason, check.fileRefusal)),
            prompts::MessageKind::Warning);
        return false;
    }
    // The cell shows what the file will keep: a value rounded to its decimals shows so at once.
    if (QString::fromStdString(check.text) != typed)
        cells.setText(col, row, QString::fromStdString(check.text));
    CellChange change = captureChange(cells, col, row, 1, 1, {cells.cell(col, row)}, cells.rows());
    change.before = {before};
    push(grid, std::move(change), QStringLiteral("Ввод"), true);
    return true;
}

void PageEditing::push(Grid& grid, CellChange change, const QString& what, bool alreadyDone) {
    const int index = static_cast<int>(&grid - grids_.data());
    history_.push(new Step(*this, index, std::move(change), what, alreadyDone));
}

// Shows the cells a step changed, marked, with the grid's rows as they now are.
void PageEditing::show(Grid& grid, const CellChange& change, bool forward) {
    const QScopedValueRollback<bool> applying(applying_, true);
    if (grid.reveal) grid.reveal();
    StringGrid* view = grid.view;
    change.apply(view->cells(), forward);
    // The step may have changed the cell under the editor; typing starts anew from there.
    view->restartEdit();
    if (change.gridRowsBefore != change.gridRowsAfter && grid.rowsChanged) grid.rowsChanged();
    if (change.cols > 0 && change.rows > 0) {
        view->selectCells(QRect(change.col, change.row, change.cols, change.rows));
    } else {
        view->setCurrentCell(std::max(view->col(), 1),
                             std::min(std::max(view->row(), 1), view->rowCount() - 1));
    }
    view->restartEdit();
}

void PageEditing::copy(StringGrid* view) {
    const QRect cells = view->selectedCells();
    if (cells.isEmpty()) return;
    CellBlock block;
    block.rows = cells.height();
    block.cols = cells.width();
    for (int r = cells.top(); r <= cells.bottom(); ++r) {
        for (int c = cells.left(); c <= cells.right(); ++c) block.cells.push_back(view->text(c, r));
    }
    QGuiApplication::clipboard()->setText(clipboardText(block));
}

void PageEditing::cut(StringGrid* view) {
    Grid* grid = gridOf(view);
    if (!grid || !finishEdits()) return;
    copy(view);
    clearCells(*grid, QStringLiteral("Вырезание"));
}

void PageEditing::clear(StringGrid* view) {
    Grid* grid = gridOf(view);
    if (!grid || !finishEdits()) return;
    clearCells(*grid, QStringLiteral("Очистка"));
}

void PageEditing::clearCells(Grid& grid, const QString& what) {
    const QRect cells = grid.view->selectedCells();
    if (cells.isEmpty()) return;
    const StringGridModel& model = grid.view->cells();
    const std::vector<StringGridModel::Cell> before =
        model.readBlock(cells.left(), cells.top(), cells.width(), cells.height());
    const bool alreadyEmpty = std::all_of(before.begin(), before.end(), [](const auto& cell) {
        return StringGridModel::textOf(cell).isEmpty();
    });
    if (alreadyEmpty) return;
    std::vector<StringGridModel::Cell> empty(before.size(), std::string());
    push(grid,
         captureChange(model, cells.left(), cells.top(), cells.width(), cells.height(),
                       std::move(empty), model.rows()),
         what, false);
}

void PageEditing::paste(StringGrid* view) {
    Grid* grid = gridOf(view);
    if (!grid || !finishEdits()) return;
    const CellBlock block = parseClipboardText(QGuiApplication::clipboard()->text());
    const QRect cells = view->selectedCells();
    if (block.empty() || cells.isEmpty()) return;
    const StringGridModel& model = view->cells();
    const PasteTarget target{cells.left(), cells.top(),    model.cols(),
                             model.rows(), grid->rowsGrow, grid->ruleAt};
    PasteOutcome planned = planPaste(block, target);
    if (const auto* tooLarge = std::get_if<PasteTooLarge>(&planned)) {
        prompts_().message(
            QStringLiteral("Вставка не выполнена, в таблице ничего не изменено.\n"
                           "Вставляемый блок (строк: %1, столбцов: %2) не помещается в таблицу: "
                           "за ее край вышло бы ячеек: %3.")
                .arg(tooLarge->blockRows)
                .arg(tooLarge->blockCols)
                .arg(tooLarge->cellsLeftOut),
            prompts::MessageKind::Warning);
        return;
    }
    if (const auto* refused = std::get_if<PasteRefusal>(&planned)) {
        prompts_().message(QStringLiteral("Вставка не выполнена, в таблице ничего не изменено.\n%1")
                               .arg(refusal(*grid, refused->col, refused->row, refused->text,
                                            refused->reason, refused->fileRefusal)),
                           prompts::MessageKind::Warning);
        return;
    }
    PastePlan& plan = std::get<PastePlan>(planned);
    const int newRows = plan.gridRows - model.rows();
    if (newRows > LargePasteRows &&
        !prompts_().yesNo(QStringLiteral("Вставка добавит %1 вариантов. Продолжить?").arg(newRows),
                          prompts::Answer::No)) {
        return;
    }
    if (plan.cols > 0 && plan.rows > 0) {
        push(*grid,
             captureChange(model, plan.col, plan.row, plan.cols, plan.rows, std::move(plan.cells),
                           plan.gridRows),
             QStringLiteral("Вставка"), false);
    }
}

void PageEditing::addRows(StringGrid* view, int rows) {
    Grid* grid = gridOf(view);
    if (!grid || !finishEdits()) return;
    const StringGridModel& model = view->cells();
    push(*grid, captureChange(model, 1, model.rows(), 0, 0, {}, model.rows() + rows),
         QStringLiteral("Новый вариант"), false);
}

void PageEditing::undo() {
    // Typing in progress is the latest change: undo takes it back first.
    for (Grid& grid : grids_) {
        if (grid.view->editing()) {
            grid.view->cancelEdit();
            return;
        }
    }
    history_.undo();
}

void PageEditing::redo() {
    if (finishEdits()) history_.redo();
}

bool PageEditing::finishEdits() {
    bool accepted = true;
    for (Grid& grid : grids_) accepted = grid.view->finishEdit() && accepted;
    return accepted;
}

bool PageEditing::changed() const {
    if (!history_.isClean()) return true;
    return std::any_of(grids_.begin(), grids_.end(),
                       [](const Grid& grid) { return grid.view->editing(); });
}

void PageEditing::forget() { history_.clear(); }

QString PageEditing::refusal(const Grid& grid, int col, int row, const QString& text,
                             const QString& reason, FileRefusal why) const {
    QString said =
        QStringLiteral("%1: «%2» — %3.").arg(grid.describe(col, row), quotedValue(text), reason);
    const QString advice =
        why != FileRefusal::None && grid.advice ? grid.advice(col, row, why) : QString();
    if (!advice.isEmpty()) said += QLatin1Char('\n') + advice;
    return said;
}

}  // namespace sorvel2
