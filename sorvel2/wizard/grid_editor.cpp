#include "sorvel2/wizard/grid_editor.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "sorvel2/wizard/string_grid.h"
#include "sorvel2/wizard_model/key_filters.h"

namespace sorvel2 {

GridEditor::GridEditor(StringGrid* grid, QWidget* parent) : QLineEdit(parent), grid_(grid) {
    showAsCurrent(false);
    // Text dropped into a cell would pass no key filter and no rule.
    setAcceptDrops(false);
}

void GridEditor::contextMenuEvent(QContextMenuEvent* event) {
    if (!grid_->onAction) {
        QLineEdit::contextMenuEvent(event);
        return;
    }
    grid_->showEditMenu(event->globalPos());
    event->accept();
}

void GridEditor::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the X11 selection into a text box; a grid cell takes pasted text
    // only through the grid's paste, which checks it.
    if (event->button() == Qt::MiddleButton && grid_->onAction) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// An empty palette drops the editor's own colours, so the inherited ones apply again. Otherwise
// the marking stays but is painted in the base and text colours, which makes it invisible.
void GridEditor::showAsCurrent(bool current) {
    if (current) {
        setPalette(QPalette());
        return;
    }
    // A marked text in an editor without the keyboard would look like the current cell.
    QPalette plain = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        plain.setColor(group, QPalette::Highlight, plain.color(group, QPalette::Base));
        plain.setColor(group, QPalette::HighlightedText, plain.color(group, QPalette::Text));
    }
    setPalette(plain);
}

void GridEditor::focusInEvent(QFocusEvent* event) {
    showAsCurrent(true);
    QLineEdit::focusInEvent(event);
    // Has to follow the focus change: the grid looks at where the keyboard is now to choose its
    // own colours.
    grid_->markKeyboard();
}

void GridEditor::focusOutEvent(QFocusEvent* event) {
    showAsCurrent(false);
    QLineEdit::focusOutEvent(event);
    grid_->markKeyboard();
    // Typing ends when the user turns to another control; a message box or a menu over the
    // window only interrupts it.
    const Qt::FocusReason reason = event->reason();
    if (grid_->editor() == this && reason != Qt::ActiveWindowFocusReason &&
        reason != Qt::PopupFocusReason) {
        grid_->finishEdit();
    }
}

void GridEditor::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(this);
    QPen frame(palette().color(QPalette::Active, QPalette::Highlight), 2);
    frame.setJoinStyle(Qt::MiterJoin);
    painter.setPen(frame);
    // The pen is 2 pixels wide and centred on the line, so the rectangle is drawn 1 pixel inside;
    // on the edge itself half the frame would be clipped.
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

bool GridEditor::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QLineEdit::event(event);
    toolTipWhenCut(static_cast<QHelpEvent*>(event), text(), fontMetrics(),
                   contentsRect().width() - 4, this);
    return true;
}

void GridEditor::keyPressEvent(QKeyEvent* event) {
    if (grid_->editorKey(this, event)) return;
    const QString typed = event->text();
    // Ctrl with a key is a command (paste, select all), not a typed character.
    const bool command = event->modifiers() & Qt::ControlModifier;
    if (typed.isEmpty() || command || !grid_->onKeyPress) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // One character at a time, so that each filter call sees the text the previous one left.
    for (const QChar c : typed) {
        const QChar passed = isControlCharacter(c) ? c : grid_->onKeyPress(c);
        if (passed.isNull()) continue;
        // Typing goes into the current cell alone, as in a spreadsheet.
        if (!isControlCharacter(passed)) grid_->goTo(grid_->currentIndex(), false);
        QKeyEvent single(QEvent::KeyPress, event->key(), event->modifiers(), QString(passed),
                         event->isAutoRepeat());
        QLineEdit::keyPressEvent(&single);
    }
    event->accept();
}

void GridEditor::inputMethodEvent(QInputMethodEvent* event) {
    const QString committed = event->commitString();
    if (committed.isEmpty() || !grid_->onKeyPress) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    for (const QChar c : committed) {
        const QChar passed = isControlCharacter(c) ? c : grid_->onKeyPress(c);
        if (passed.isNull()) continue;
        QInputMethodEvent single;
        single.setCommitString(QString(passed));
        QLineEdit::inputMethodEvent(&single);
    }
    if (!event->preeditString().isEmpty()) {
        // The single events above carried no composition text, so the part still being composed is
        // sent again, unfiltered, and stays visible.
        QInputMethodEvent composing(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&composing);
    }
    event->accept();
}

GridEditDelegate::GridEditDelegate(StringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

QWidget* GridEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const {
    auto* editor = new GridEditor(grid_, parent);
    editor->setFrame(false);
    // A persistent index follows its cell when rows move and turns invalid when the cell goes
    // away; typing is then not written to a wrong cell.
    const QPersistentModelIndex at(index);
    StringGridModel* model = &grid_->cells();
    // textEdited fires for the user's edits and not for setText, so a text set by setEditorData is
    // not written back. The model counts cells from the heading row and column, hence the + 1.
    QObject::connect(editor, &QLineEdit::textEdited, editor, [model, at](const QString& text) {
        if (at.isValid()) model->setText(at.column() + 1, at.row() + 1, text);
    });
    return editor;
}

void GridEditDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* line = static_cast<QLineEdit*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    // A text put in by the program is marked whole, so that typing replaces it.
    if (line->text() != text) {
        line->setText(text);
        line->selectAll();
    }
}

// Left empty on purpose: the base class would write the editor's text on closing, though the cell
// already has it.
void GridEditDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const {}

void GridEditDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const {
    editor->setGeometry(option.rect);
}

// The base class would commit or close the editor on these events; false lets them reach the
// editor unchanged.
bool GridEditDelegate::eventFilter(QObject*, QEvent*) { return false; }

void toolTipWhenCut(const QHelpEvent* help, const QString& text, const QFontMetrics& metrics,
                    int room, QWidget* over) {
    if (!text.isEmpty() && metrics.horizontalAdvance(text) > room) {
        QToolTip::showText(help->globalPos(), text, over);
    } else {
        QToolTip::hideText();
    }
}

}  // namespace sorvel2
