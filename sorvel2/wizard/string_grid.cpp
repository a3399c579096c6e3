#include "sorvel2/wizard/string_grid.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyleOptionHeader>
#include <QToolTip>

#include "sorvel2/wizard_model/key_filters.h"

namespace sorvel2 {
namespace {

// Cell (0, 0): Qt's corner button shows no text, so this one is drawn over it.
class CornerCell : public QWidget {
  public:
    CornerCell(StringGrid* grid) : QWidget(grid), grid_(grid) {}
    // Selects the flat look; setPlainFixedCells changes it together with the headers' style sheet
    // so that all fixed cells match.
    bool plain = false;

  protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return QWidget::event(event);
        const QString meaning = grid_->headerMeaning ? grid_->headerMeaning(0, 0) : QString();
        if (meaning.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                               QStringLiteral("<p>%1</p>").arg(meaning.toHtmlEscaped()), this);
        }
        return true;
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QString text = grid_->text(0, 0);
        if (plain) {
            // Repeats by hand what the style sheet gives the headers: base background, a line at
            // the right and the bottom, and the text 2 pixels in.
            painter.fillRect(rect(), palette().base());
            painter.setPen(palette().mid().color());
            painter.drawLine(rect().topRight(), rect().bottomRight());
            painter.drawLine(rect().bottomLeft(), rect().bottomRight());
            painter.setPen(palette().text().color());
            painter.drawText(rect().adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
            return;
        }
        QStyleOptionHeader option;
        option.initFrom(this);
        option.rect = rect();
        option.text = text;
        option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        option.position = QStyleOptionHeader::OnlyOneSection;
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    }

  private:
    StringGrid* grid_;
};

// The width left for text once both header margins and 2 more pixels are taken off; a width of 64
// with a margin of 4 leaves 54.
int headerRoom(const QHeaderView* header, int width) {
    return width - 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) - 2;
}

}  // namespace

StringGrid::StringGrid(QWidget* parent)
    : QTableView(parent), model_(new StringGridModel(this)), corner_(new CornerCell(this)) {
    setModel(model_);
    setItemDelegate(new GridEditDelegate(this));
    // Editors are opened by placeEditor alone, so the view must not start one on a click or key.
    setEditTriggers(NoEditTriggers);
    // Tab then leaves the grid for the next widget instead of stepping through its cells.
    setTabKeyNavigation(false);
    setSelectionMode(SingleSelection);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        // The style's minimum would otherwise widen columns or rows that are set very small.
        header->setMinimumSectionSize(0);
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    horizontalHeader()->setDefaultSectionSize(64);
    verticalHeader()->setFixedWidth(64);
    setRowHeight(24);
    // Cell (0, 0) has no model index, so the usual change signals cannot announce it.
    connect(model_, &StringGridModel::cornerChanged, corner_, qOverload<>(&QWidget::update));
    connect(verticalHeader(), &QHeaderView::sectionMoved, this, &StringGrid::rowHeaderMoved);
    // Connected after the view's own handling, which drops the current cell and the editor.
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, &StringGrid::rememberCurrent);
    connect(model_, &QAbstractItemModel::modelReset, this, &StringGrid::restoreCurrent);
    // Tooltip events for the headings arrive at the headers' viewports, not at the grid, and are
    // caught in eventFilter.
    horizontalHeader()->viewport()->installEventFilter(this);
    verticalHeader()->viewport()->installEventFilter(this);
    markKeyboard();
}

bool StringGrid::hasKeyboard() const { return hasFocus() || (editor_ && editor_->hasFocus()); }

void StringGrid::markKeyboard() {
    // Without the keyboard the marked cells are drawn like the others, so that only one grid of
    // a page looks active.
    QPalette shown = QApplication::palette(this);
    if (!hasKeyboard()) {
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            shown.setColor(group, QPalette::Highlight, shown.color(group, QPalette::Base));
            shown.setColor(group, QPalette::HighlightedText, shown.color(group, QPalette::Text));
        }
    }
    setPalette(shown);
    viewport()->update();
}

// Shrinks the heading font a pixel at a time until all headings fit or the smallest size is
// reached. From 13 with a smallest size of 9, it tests 13, 12, 11 and 10, and then takes 9
// untested. It starts from the grid's own font, so a later call with shorter headings can grow the
// font again.
void StringGrid::fitHeaderFont(int smallest) {
    QFont header = font();
    // A font set in points reports no pixel size of its own; QFontInfo gives the one in use.
    int pixels = QFontInfo(header).pixelSize();
    const auto fits = [this](const QFont& candidate) {
        const QFontMetrics metrics(candidate);
        // Column 0 is included, so this loop also measures the corner cell, and the row loop can
        // begin at 1.
        for (int c = 0; c < colCount(); ++c) {
            if (metrics.horizontalAdvance(text(c, 0)) > headerRoom(horizontalHeader(), colWidth(c)))
                return false;
        }
        for (int r = 1; r < rowCount(); ++r) {
            if (metrics.horizontalAdvance(text(0, r)) > headerRoom(verticalHeader(), colWidth(0)))
                return false;
        }
        return true;
    };
    header.setPixelSize(pixels);
    while (pixels > smallest && !fits(header)) header.setPixelSize(--pixels);
    horizontalHeader()->setFont(header);
    verticalHeader()->setFont(header);
    corner_->setFont(header);
}

bool StringGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
            if (watched == header->viewport()) {
                return headerToolTip(header, static_cast<QHelpEvent*>(event));
            }
        }
    }
    return QTableView::eventFilter(watched, event);
}

bool StringGrid::headerToolTip(QHeaderView* header, QHelpEvent* help) {
    const int section = header->logicalIndexAt(help->pos());
    if (section < 0) return false;
    const bool top = header->orientation() == Qt::Horizontal;
    if (showHeaderMeaning(help, top ? section + 1 : 0, top ? 0 : section + 1, header->viewport()))
        return true;
    const QString cellText = top ? text(section + 1, 0) : text(0, section + 1);
    const int room = headerRoom(header, top ? header->sectionSize(section) : header->width());
    toolTipWhenCut(help, cellText, QFontMetrics(header->font()), room, header->viewport());
    return true;
}

bool StringGrid::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QTableView::viewportEvent(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex at = indexAt(help->pos());
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // Away from the cells the text is empty, which makes toolTipWhenCut hide a tooltip still
    // showing.
    toolTipWhenCut(help, at.isValid() ? at.data().toString() : QString(), fontMetrics(),
                   visualRect(at).width() - 2 * margin, viewport());
    return true;
}

// The count includes the fixed column: 2 leaves one column of ordinary cells. The first cells to
// appear also need a current one, hence the second call.
void StringGrid::setColCount(int count) {
    model_->setCols(count);
    ensureCurrentCell();
}

void StringGrid::setRowCount(int count) {
    model_->setRows(count);
    ensureCurrentCell();
}

// Gives 0 when there is no current cell; that cannot be confused with a real one, since fixed
// cells are never current.
int StringGrid::col() const {
    const QModelIndex at = currentIndex();
    return at.isValid() ? at.column() + 1 : 0;
}

int StringGrid::row() const {
    const QModelIndex at = currentIndex();
    return at.isValid() ? at.row() + 1 : 0;
}

void StringGrid::setCurrentCell(int col, int row) { goTo(model_->index(row - 1, col - 1), false); }

void StringGrid::ensureCurrentCell() {
    if (!currentIndex().isValid() && model_->rowCount() > 0 && model_->columnCount() > 0) {
        goTo(model_->index(0, 0), false);
    }
    if (editable_) placeEditor();
}

void StringGrid::rememberCurrent() {
    resetCol_ = col();
    resetRow_ = row();
    // Noted now because the editor is gone by the time restoreCurrent runs.
    resetHadKeyboard_ = editor_ && editor_->hasFocus();
}

void StringGrid::restoreCurrent() {
    // The reset took the editor away; the grid keeps its current cell where the cells allow.
    editor_ = nullptr;
    // Cleared so that placeEditor opens a new editor instead of trusting the old position.
    editorIndex_ = QPersistentModelIndex();
    // Keeps the remembered cell within the new size: row 8 in a grid now of 5 rows becomes row 4,
    // and 0 becomes 1. The inner max keeps the upper bound from falling below 1, which std::clamp
    // requires.
    setCurrentCell(std::clamp(resetCol_, 1, std::max(colCount() - 1, 1)),
                   std::clamp(resetRow_, 1, std::max(rowCount() - 1, 1)));
    ensureCurrentCell();
    // Comes last, since the new editor has to exist before it can take the keyboard.
    if (resetHadKeyboard_) focusCurrentCell();
}

void StringGrid::setColWidth(int col, int width) {
    // Column 0 is the vertical header, so its width is the header's. A column past the last is
    // ignored, so the columns have to be created before their widths are set.
    if (col == 0) {
        verticalHeader()->setFixedWidth(width);
    } else if (col - 1 < model_->columnCount() &&
               horizontalHeader()->sectionSize(col - 1) != width) {
        horizontalHeader()->resizeSection(col - 1, width);
    }
}

int StringGrid::colWidth(int col) const {
    return col == 0 ? verticalHeader()->width() : horizontalHeader()->sectionSize(col - 1);
}

void StringGrid::setDefaultColWidth(int width) { horizontalHeader()->setDefaultSectionSize(width); }

void StringGrid::setRowHeight(int height) {
    // The default size also applies to rows added later. The horizontal header is row 0 and gets
    // the same height.
    verticalHeader()->setDefaultSectionSize(height);
    horizontalHeader()->setFixedHeight(height);
}

void StringGrid::setEditable(bool editable) {
    editable_ = editable;
    model_->setEditable(editable);
    // Tab and clicks go straight to the editor; the grid itself only hands focus on.
    setFocusPolicy(editable ? Qt::NoFocus : Qt::StrongFocus);
    // Comes after editable_ is set, because the editor is placed only in an editable grid.
    ensureCurrentCell();
}

void StringGrid::setRowSelect(bool rowSelect) {
    setSelectionBehavior(rowSelect ? SelectRows : SelectItems);
}

void StringGrid::setRangeSelect(bool rangeSelect) {
    setSelectionMode(rangeSelect ? ContiguousSelection : SingleSelection);
}

void StringGrid::setRowMoving(bool rowMoving) { verticalHeader()->setSectionsMovable(rowMoving); }

void StringGrid::setPlainFixedCells(bool plain) {
    // The cast holds because the constructor always creates corner_ as a CornerCell.
    static_cast<CornerCell*>(corner_)->plain = plain;
    const QString sheet = plain ? QStringLiteral(
                                      "QHeaderView::section { background-color: palette(base); "
                                      "border: none; border-right: 1px solid palette(mid); "
                                      "border-bottom: 1px solid palette(mid); padding-left: 2px; }")
                                : QString();
    horizontalHeader()->setStyleSheet(sheet);
    verticalHeader()->setStyleSheet(sheet);
    corner_->update();
}

void StringGrid::setRowMaxLength(int row, int length) {
    // Kept per row for editors opened later; an editor already standing in that row gets the limit
    // at once.
    rowMaxLength_[row] = length;
    if (editor_ && this->row() == row) editor_->setMaxLength(length);
}

void StringGrid::focusCurrentCell() {
    if (editor_) {
        editor_->setFocus(Qt::OtherFocusReason);
    } else {
        setFocus(Qt::OtherFocusReason);
    }
}

bool StringGrid::enterKey(Qt::KeyboardModifiers modifiers) {
    // As in a dialog box: without Shift, Ctrl or Alt, Enter belongs to the visible default
    // button, when the window has one that can take it.
    if (!(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        if (onEnter && onEnter()) return true;
        const auto buttons = window()->findChildren<QPushButton*>();
        for (QPushButton* button : buttons) {
            if (button->isDefault() && button->isVisible() && button->isEnabled()) {
                button->click();
                return true;
            }
        }
    }
    if (onKeyDown) onKeyDown(Qt::Key_Return, modifiers);
    return true;
}

void StringGrid::moveCurrent(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex next = moveCursor(action, modifiers);
    if (next.isValid() && next != currentIndex()) goTo(next, modifiers & Qt::ShiftModifier);
}

bool StringGrid::editorKey(GridEditor* editor, QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (isEnter(key)) return enterKey(modifiers);
    if (onKeyDown) onKeyDown(key, modifiers);
    if (editor != editor_) return false;
    if (editingKey(editor, event) || selectionKey(editor, event)) return true;
    const bool atStart = editor->cursorPosition() == 0 &&
                         (!editor->hasSelectedText() || editor->selectedText() == editor->text());
    const bool atEnd = editor->cursorPosition() == editor->text().size() &&
                       (!editor->hasSelectedText() || editor->selectedText() == editor->text());
    const bool control = modifiers & Qt::ControlModifier;
    switch (key) {
        case Qt::Key_Escape:
            // Escape first takes back the typing in the cell; only then is it the dialog's.
            if (editing()) {
                cancelEdit();
            } else {
                event->ignore();
            }
            return true;
        case Qt::Key_Up:
            moveCurrent(MoveUp, modifiers);
            return true;
        case Qt::Key_Down:
            moveCurrent(MoveDown, modifiers);
            return true;
        case Qt::Key_PageUp:
            moveCurrent(MovePageUp, modifiers);
            return true;
        case Qt::Key_PageDown:
            moveCurrent(MovePageDown, modifiers);
            return true;
        case Qt::Key_Left:
            if (!control && !atStart) return false;
            moveCurrent(MoveLeft, modifiers & Qt::ShiftModifier);
            return true;
        case Qt::Key_Right:
            if (!control && !atEnd) return false;
            moveCurrent(MoveRight, modifiers & Qt::ShiftModifier);
            return true;
        case Qt::Key_Home:
        case Qt::Key_End:
            if (!control) return false;
            moveCurrent(key == Qt::Key_Home ? MoveHome : MoveEnd, modifiers);
            return true;
        default:
            return false;
    }
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (isEnter(key)) {
        enterKey(event->modifiers());
        return;
    }
    if (key == Qt::Key_Escape) {
        // Ignored so that the key travels on to the dialog, as it does from the editor.
        event->ignore();
        return;
    }
    if (onKeyDown) onKeyDown(key, event->modifiers());
    const QString typed = event->text();
    // Any key that types nothing, such as an arrow or Backspace, ends the running search.
    if (typed.isEmpty() || isControlCharacter(typed.front())) typedAhead_.clear();
    if (!typed.isEmpty() && !isControlCharacter(typed.front())) {
        // A grid without an editor takes no characters; it may look them up instead.
        if (editor_ && !forwarding_) {
            // What the editor does not take (a letter with Ctrl) comes back here, and goes no
            // further: sent on again, it would go round without end.
            const QScopedValueRollback<bool> forwarding(forwarding_, true);
            editor_->setFocus();
            QCoreApplication::sendEvent(editor_, event);
        } else if (!editor_) {
            typeAhead(typed);
        }
        // Characters stop here even when no row was found, so the table view's own keyboard search
        // never runs beside findRow.
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

// Looks for a row matching the characters typed so far and makes it current. The result tells
// whether one was found; a row of 0 or less from findRow means none.
bool StringGrid::typeAhead(const QString& typed) {
    if (!findRow) return false;
    // Characters typed in quick succession make one search; after a pause a new one starts.
    if (!lastTyped_.isValid() || lastTyped_.elapsed() > QApplication::keyboardInputInterval()) {
        typedAhead_.clear();
    }
    lastTyped_.start();
    typedAhead_ += typed;
    int found = findRow(typedAhead_);
    if (found <= 0 && typedAhead_ != typed) {
        // If the longer text finds nothing, the newest input starts a search of its own: after
        // "C", a "u" looks for "Cu" and then for "u" alone.
        typedAhead_ = typed;
        found = findRow(typedAhead_);
    }
    if (found > 0) setCurrentCell(std::max(col(), 1), found);
    return found > 0;
}

void StringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (editable_ && previous.isValid() && editorIndex_ == previous && !refusingEdit_ &&
        !finishEdit()) {
        // The refused cell stays current, so that the user corrects it where it is.
        const QScopedValueRollback<bool> refusing(refusingEdit_, true);
        goTo(previous, false);
        return;
    }
    if (editable_) placeEditor();
    if (onCurrentChanged && current.isValid())
        onCurrentChanged(current.column() + 1, current.row() + 1);
}

void StringGrid::placeEditor() {
    const QModelIndex current = editable_ ? currentIndex() : QModelIndex();
    if (editor_ && editorIndex_.isValid() && editorIndex_ == current) return;
    const bool hadFocus = editor_ && editor_->hasFocus();
    const QPersistentModelIndex previous = editorIndex_;
    editor_ = nullptr;
    editorIndex_ = QPersistentModelIndex();
    if (current.isValid()) {
        openPersistentEditor(current);
        editor_ = qobject_cast<GridEditor*>(indexWidget(current));
        editorIndex_ = current;
        editStart_ = model_->cell(current.column() + 1, current.row() + 1);
        if (editor_) {
            editor_->setMaxLength(rowMaxLength_.value(current.row() + 1, 32767));
            editor_->selectAll();
            if (hadFocus) editor_->setFocus(Qt::OtherFocusReason);
        }
    }
    if (previous.isValid()) closePersistentEditor(previous);
}

void StringGrid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    if (editable_ && editor_) editor_->setFocus(event->reason());
    // Called after the focus was handed on, so the colours follow where the keyboard ended up.
    markKeyboard();
}

void StringGrid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    markKeyboard();
}

void StringGrid::updateGeometries() {
    QTableView::updateGeometries();
    const QHeaderView* left = verticalHeader();
    const QHeaderView* top = horizontalHeader();
    // The corner covers the spot where both headers meet and has to follow each change of their
    // size. raise() keeps it above the view's own corner button.
    corner_->setGeometry(left->x(), top->y(), left->width(), top->height());
    corner_->setVisible(!left->isHidden() && !top->isHidden());
    corner_->raise();
}

void StringGrid::rowHeaderMoved(int, int oldVisual, int newVisual) {
    if (movingRowBack_) return;
    // The header only reorders its sections; the row itself moves in the cells, and the header
    // goes back to showing the rows in order.
    movingRowBack_ = true;
    verticalHeader()->moveSection(newVisual, oldVisual);
    movingRowBack_ = false;
    const bool wasCurrent = currentIndex().row() == oldVisual;
    const int currentColumn = std::max(currentIndex().column(), 0);
    finishEdit();
    model_->moveRow(oldVisual + 1, newVisual + 1);
    if (wasCurrent) setCurrentCell(currentColumn + 1, newVisual + 1);
    if (onRowMoved) onRowMoved(oldVisual + 1, newVisual + 1);
}

}  // namespace sorvel2
