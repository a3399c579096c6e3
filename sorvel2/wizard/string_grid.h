#pragma once

#include <QElapsedTimer>
#include <QMap>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>
#include <functional>

#include "sorvel2/wizard/grid_editor.h"
#include "sorvel2/wizard_model/string_grid_model.h"

class QHeaderView;
class QHelpEvent;

namespace sorvel2 {

// What the editing keys of a grid ask for; the grid's owner does it.
enum class GridAction { Copy, Cut, Paste, Clear, Undo, Redo };

// A grid of texts with a fixed header row and a fixed first column (the table's two headers;
// cell (0, 0) is drawn over the corner), per-column widths, one row height, a current cell and,
// when editable, the editor always shown in the current cell. Columns and rows are numbered as
// the user sees them: (column, row) with the fixed ones at 0.
class StringGrid : public QTableView {
    Q_OBJECT
  public:
    explicit StringGrid(QWidget* parent = nullptr);

    StringGridModel& cells() { return *model_; }
    const StringGridModel& cells() const { return *model_; }

    int colCount() const { return model_->cols(); }
    int rowCount() const { return model_->rows(); }
    void setColCount(int count);
    void setRowCount(int count);
    QString text(int col, int row) const { return model_->text(col, row); }
    void setText(int col, int row, const QString& text) { model_->setText(col, row, text); }

    // The current cell; 0 when the grid has no ordinary cell.
    int col() const;
    int row() const;
    void setCurrentCell(int col, int row);
    QString currentText() const { return text(col(), row()); }

    void setColWidth(int col, int width);
    int colWidth(int col) const;
    void setDefaultColWidth(int width);
    void setRowHeight(int height);  // every row, the fixed one included

    void setEditable(bool editable);    // the editor is then always shown in the current cell
    void setRowSelect(bool rowSelect);  // the whole current row is marked
    void setRangeSelect(bool rangeSelect);
    void setRowMoving(bool rowMoving);    // rows are dragged to a new place by their fixed cell
    void setPlainFixedCells(bool plain);  // fixed cells painted like ordinary ones
    void setRowMaxLength(int row, int length);  // characters the editor takes in that row

    // The marked cells as a rectangle of grid coordinates (x the column, y the row): the current
    // cell when nothing more is marked, an empty rectangle when there is no current cell.
    QRect selectedCells() const;
    // Marks `cells` (cut to the ordinary cells) and makes their top-left cell current.
    void selectCells(const QRect& cells);
    // The rectangle of marked cells gets its other corner here; the current cell moves with it.
    void extendSelection(const QModelIndex& to);

    // A typed change runs from the moment the editor comes to a cell until the cell is left or
    // the editor gives up the keyboard; then onCellEdited hears of it.
    bool editing() const;  // the current cell's text is not what it was when the edit began
    bool finishEdit();     // reports a typed change now; false when onCellEdited refused it
    void cancelEdit();     // the current cell takes back its text from before the edit
    void restartEdit();    // the next edit starts from what the current cell holds now

    QLineEdit* editor() const { return editor_; }
    void focusCurrentCell();  // the keyboard focus goes to the editor, or to the grid
    // Whether the grid or its editor has the keyboard; only then is the current cell marked.
    bool hasKeyboard() const;

    // The largest header font, down to `smallest` pixels, at which every header text of both
    // fixed lines fits its cell; a text that still does not fit is cut with "…" and shows whole
    // in its tooltip, as does any cell text wider than its cell.
    void fitHeaderFont(int smallest);

    // A typed character passes through here first; a null QChar swallows it.
    std::function<QChar(QChar)> onKeyPress;
    // Every key that goes down in the grid or its editor, Enter included unless the window's
    // default button takes it.
    std::function<void(int key, Qt::KeyboardModifiers)> onKeyDown;
    // Enter without Shift, Ctrl or Alt comes here first, when set; true when it took the key,
    // which then goes to no default button.
    std::function<bool()> onEnter;
    // A grid without an editor jumps to the row this gives for the characters typed in quick
    // succession (0: stay), when set.
    std::function<int(const QString& typed)> findRow;
    // Called whenever the current cell changes.
    std::function<void(int col, int row)> onCurrentChanged;
    // The editing keys (copy, cut, paste, Delete on marked cells, undo, redo) and the context
    // menu's commands; when unset, the editor handles its keys itself.
    std::function<void(GridAction)> onAction;
    // A typed change of cell (col, row) is done; `before` is what the cell held when it began.
    // False refuses it: the cell takes `before` back and stays current.
    std::function<bool(int col, int row, const StringGridModel::Cell& before)> onCellEdited;
    // The full meaning of a header cell (row 0 or column 0), always shown as its tooltip; when
    // unset or empty, a header text shows whole in its tooltip only when it is cut.
    std::function<QString(int col, int row)> headerMeaning;
    // A row dragged by its fixed cell from `from` to `to` has moved.
    std::function<void(int from, int to)> onRowMoved;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void updateGeometries() override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    friend class GridEditor;
    bool editorKey(GridEditor* editor, QKeyEvent* event);  // true when the grid dealt with it
    bool editingKey(GridEditor* editor, QKeyEvent* event);
    bool selectionKey(GridEditor* editor, QKeyEvent* event);
    void showEditMenu(const QPoint& globalPos);
    void goTo(const QModelIndex& index, bool extend);
    QModelIndex cellNear(const QPoint& viewportPos) const;
    bool showHeaderMeaning(const QHelpEvent* help, int col, int row, QWidget* over);
    bool enterKey(Qt::KeyboardModifiers modifiers);
    void moveCurrent(CursorAction action, Qt::KeyboardModifiers modifiers);
    void placeEditor();
    void ensureCurrentCell();
    void rowHeaderMoved(int logical, int oldVisual, int newVisual);
    bool typeAhead(const QString& typed);
    void markKeyboard();
    void rememberCurrent();
    void restoreCurrent();
    bool headerToolTip(QHeaderView* header, QHelpEvent* event);

    StringGridModel* model_;
    QWidget* corner_;
    QPointer<GridEditor> editor_;
    QPersistentModelIndex editorIndex_;
    StringGridModel::Cell editStart_;  // the current cell when its edit began
    QPersistentModelIndex anchor_;     // the fixed corner of the marked rectangle
    bool draggingSelection_ = false;
    bool refusingEdit_ = false;
    QMap<int, int> rowMaxLength_;
    bool editable_ = false;
    bool movingRowBack_ = false;
    // The current cell, and whether its editor had the keyboard, while the cells are reset.
    int resetCol_ = 0;
    int resetRow_ = 0;
    bool resetHadKeyboard_ = false;
    bool forwarding_ = false;  // a typed key is on its way to the editor
    QString typedAhead_;
    QElapsedTimer lastTyped_;
};

}  // namespace sorvel2
