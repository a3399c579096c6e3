// The string grid as a spreadsheet user works it: a rectangle of marked cells made with Shift and
// the arrows, Shift+click or a drag; typed changes told to the owner cell by cell; the editing
// keys and the context menu handed to the owner.
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>

#include "sorvel2/wizard/string_grid.h"

namespace sorvel2 {
namespace {

QRect cellRect(const QModelIndex& a, const QModelIndex& b) {
    return QRect(QPoint(std::min(a.column(), b.column()) + 1, std::min(a.row(), b.row()) + 1),
                 QPoint(std::max(a.column(), b.column()) + 1, std::max(a.row(), b.row()) + 1));
}

}  // namespace

QRect StringGrid::selectedCells() const {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return {};
    QRect marked;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        marked |= cellRect(range.topLeft(), range.bottomRight());
    }
    const QRect here = cellRect(current, current);
    // Only a rectangle around the current cell counts; a stale marking elsewhere does not.
    return marked.contains(here) ? marked : here;
}

void StringGrid::selectCells(const QRect& cells) {
    const QRect inside =
        cells & QRect(1, 1, std::max(colCount() - 1, 0), std::max(rowCount() - 1, 0));
    if (inside.isEmpty()) return;
    const QModelIndex topLeft = model_->index(inside.top() - 1, inside.left() - 1);
    const QModelIndex bottomRight = model_->index(inside.bottom() - 1, inside.right() - 1);
    goTo(topLeft, false);
    anchor_ = bottomRight;
    selectionModel()->select(QItemSelection(topLeft, bottomRight),
                             QItemSelectionModel::ClearAndSelect);
}

void StringGrid::extendSelection(const QModelIndex& to) { goTo(to, true); }

// Every move of the current cell comes here, so that the anchor of the marked rectangle and the
// marking itself never depend on what the platform says about the modifier keys.
void StringGrid::goTo(const QModelIndex& index, bool extend) {
    if (!index.isValid()) return;
    const bool ranges =
        selectionMode() == ContiguousSelection || selectionMode() == ExtendedSelection;
    if (!extend || !ranges || !anchor_.isValid()) {
        anchor_ = index;
        QItemSelectionModel::SelectionFlags marking = QItemSelectionModel::ClearAndSelect;
        if (selectionBehavior() == SelectRows) marking |= QItemSelectionModel::Rows;
        selectionModel()->setCurrentIndex(index, marking);
        return;
    }
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    const QRect cells = cellRect(anchor_, index);
    selectionModel()->select(QItemSelection(model_->index(cells.top() - 1, cells.left() - 1),
                                            model_->index(cells.bottom() - 1, cells.right() - 1)),
                             QItemSelectionModel::ClearAndSelect);
}

bool StringGrid::editing() const {
    if (!editorIndex_.isValid()) return false;
    const QString now = model_->text(editorIndex_.column() + 1, editorIndex_.row() + 1);
    return now != StringGridModel::textOf(editStart_);
}

bool StringGrid::finishEdit() {
    if (!editing()) return true;
    const int col = editorIndex_.column() + 1;
    const int row = editorIndex_.row() + 1;
    const StringGridModel::Cell before = editStart_;
    editStart_ = model_->cell(col, row);
    if (!onCellEdited || onCellEdited(col, row, before)) return true;
    model_->setCell(col, row, before);
    editStart_ = before;
    if (editor_ && editorIndex_.isValid()) editor_->selectAll();
    return false;
}

void StringGrid::cancelEdit() {
    if (!editing()) return;
    model_->setCell(editorIndex_.column() + 1, editorIndex_.row() + 1, editStart_);
    if (editor_) editor_->selectAll();
}

void StringGrid::restartEdit() {
    if (editorIndex_.isValid())
        editStart_ = model_->cell(editorIndex_.column() + 1, editorIndex_.row() + 1);
}

// Copy, cut, paste, undo and redo; Delete on marked cells. A part of the text marked inside the
// editor is copied or cut by the editor itself, as in any text box.
bool StringGrid::editingKey(GridEditor* editor, QKeyEvent* event) {
    if (!onAction) return false;
    const bool partOfText = editor->hasSelectedText() && editor->selectedText() != editor->text();
    const bool control = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const auto act = [this](GridAction action) {
        onAction(action);
        return true;
    };
    if (event->matches(QKeySequence::Undo)) return act(GridAction::Undo);
    if (event->matches(QKeySequence::Redo) || (control && event->key() == Qt::Key_Y) ||
        (control && shift && event->key() == Qt::Key_Z))
        return act(GridAction::Redo);
    if (event->matches(QKeySequence::Paste)) return act(GridAction::Paste);
    if (event->matches(QKeySequence::Copy)) return partOfText ? false : act(GridAction::Copy);
    if (event->matches(QKeySequence::Cut)) return partOfText ? false : act(GridAction::Cut);
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        const bool wholeCell = editor->text().isEmpty() || editor->selectedText() == editor->text();
        if (selectedCells().size() != QSize(1, 1) || wholeCell) return act(GridAction::Clear);
    }
    return false;
}

// Ctrl+A marks every ordinary cell; Shift with Left or Right marks cells when the arrow would
// leave the text anyway, or when the whole text is marked, as it is on arrival.
bool StringGrid::selectionKey(GridEditor* editor, QKeyEvent* event) {
    const bool ranges = selectionMode() == ContiguousSelection;
    if (!ranges) return false;
    if (event->matches(QKeySequence::SelectAll)) {
        const QModelIndex current = currentIndex();
        selectAll();
        if (current.isValid()) anchor_ = current;
        return true;
    }
    if (event->modifiers() != Qt::ShiftModifier) return false;
    const bool wholeText = editor->text().isEmpty() || editor->selectedText() == editor->text();
    const int position = editor->cursorPosition();
    if (event->key() == Qt::Key_Left && (wholeText || position == 0)) {
        moveCurrent(MoveLeft, Qt::ShiftModifier);
        return true;
    }
    if (event->key() == Qt::Key_Right && (wholeText || position == editor->text().size())) {
        moveCurrent(MoveRight, Qt::ShiftModifier);
        return true;
    }
    return false;
}

QModelIndex StringGrid::cellNear(const QPoint& viewportPos) const {
    // A drag past the edge marks up to the cell beyond the last one shown, and scrolls to it.
    const QRect area = viewport()->rect();
    const QPoint inside(std::clamp(viewportPos.x(), 0, std::max(area.width() - 1, 0)),
                        std::clamp(viewportPos.y(), 0, std::max(area.height() - 1, 0)));
    int row = rowAt(inside.y());
    int column = columnAt(inside.x());
    if (row < 0) row = model_->rowCount() - 1;
    if (column < 0) column = model_->columnCount() - 1;
    if (viewportPos.y() >= area.height()) row = std::min(row + 1, model_->rowCount() - 1);
    if (viewportPos.y() < 0) row = std::max(row - 1, 0);
    if (viewportPos.x() >= area.width()) column = std::min(column + 1, model_->columnCount() - 1);
    if (viewportPos.x() < 0) column = std::max(column - 1, 0);
    return model_->index(row, column);
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
    if (!editable_) {
        QTableView::mousePressEvent(event);
        return;
    }
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid() && event->button() == Qt::LeftButton) {
        goTo(at, event->modifiers() & Qt::ShiftModifier);
        draggingSelection_ = true;
    } else if (at.isValid() && event->button() == Qt::RightButton &&
               !selectedCells().contains(QPoint(at.column() + 1, at.row() + 1))) {
        goTo(at, false);
    }
    if (editor_) editor_->setFocus(Qt::MouseFocusReason);
    event->accept();
}

void StringGrid::mouseMoveEvent(QMouseEvent* event) {
    if (!editable_ || !draggingSelection_ || !(event->buttons() & Qt::LeftButton)) {
        if (!editable_) QTableView::mouseMoveEvent(event);
        return;
    }
    const QModelIndex to = cellNear(event->position().toPoint());
    if (to.isValid() && to != currentIndex()) {
        extendSelection(to);
        scrollTo(to);
    }
    event->accept();
}

void StringGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (!editable_) {
        QTableView::mouseReleaseEvent(event);
        return;
    }
    draggingSelection_ = false;
    if (editor_) editor_->setFocus(Qt::MouseFocusReason);
    event->accept();
}

void StringGrid::contextMenuEvent(QContextMenuEvent* event) {
    if (!onAction) {
        QTableView::contextMenuEvent(event);
        return;
    }
    showEditMenu(event->globalPos());
    event->accept();
}

void StringGrid::showEditMenu(const QPoint& globalPos) {
    QMenu menu(this);
    const auto add = [&](const QString& text, QKeySequence keys, GridAction action) {
        QAction* item = menu.addAction(text, this, [this, action] { onAction(action); });
        item->setShortcut(keys);
    };
    add(QStringLiteral("Отменить"), QKeySequence(Qt::CTRL | Qt::Key_Z), GridAction::Undo);
    add(QStringLiteral("Повторить"), QKeySequence(Qt::CTRL | Qt::Key_Y), GridAction::Redo);
    menu.addSeparator();
    add(QStringLiteral("Вырезать"), QKeySequence(Qt::CTRL | Qt::Key_X), GridAction::Cut);
    add(QStringLiteral("Копировать"), QKeySequence(Qt::CTRL | Qt::Key_C), GridAction::Copy);
    add(QStringLiteral("Вставить"), QKeySequence(Qt::CTRL | Qt::Key_V), GridAction::Paste);
    add(QStringLiteral("Очистить"), QKeySequence(Qt::Key_Delete), GridAction::Clear);
    menu.addSeparator();
    QAction* all = menu.addAction(QStringLiteral("Выделить всё"), this, [this] {
        const QModelIndex current = currentIndex();
        selectAll();
        if (current.isValid()) anchor_ = current;
    });
    all->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    menu.exec(globalPos);
    focusCurrentCell();
}

bool StringGrid::showHeaderMeaning(const QHelpEvent* help, int col, int row, QWidget* over) {
    const QString meaning = headerMeaning ? headerMeaning(col, row) : QString();
    if (meaning.isEmpty()) return false;
    // As rich text, a long meaning is wrapped into a few lines instead of one across the screen.
    QToolTip::showText(help->globalPos(), QStringLiteral("<p>%1</p>").arg(meaning.toHtmlEscaped()),
                       over);
    return true;
}

}  // namespace sorvel2
