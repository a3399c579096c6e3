#pragma once

#include <QLineEdit>
#include <QStyledItemDelegate>

class QHelpEvent;

namespace sorvel2 {

class StringGrid;

// The in-place editor of a string grid: keys pass the grid's filters before they reach it, and
// every change is written into the cell at once, so the cell text follows what is on screen.
class GridEditor : public QLineEdit {
    Q_OBJECT
  public:
    GridEditor(StringGrid* grid, QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Text committed by an input method passes the same filter as typed keys.
    void inputMethodEvent(QInputMethodEvent* event) override;
    // The editor with the keyboard is framed; one without it looks like any other cell.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    // The grid's own menu and paste: text put in any other way would pass no cell's rule.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void showAsCurrent(bool current);

    StringGrid* grid_;
};

// Makes the grid's editors and writes nothing back itself: the editor writes as the user types.
class GridEditDelegate : public QStyledItemDelegate {
  public:
    explicit GridEditDelegate(StringGrid* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

  protected:
    // The grid handles Enter, Escape, Tab and focus changes itself.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    StringGrid* grid_;
};

// Shows `text` whole in a tooltip when it is wider than `room` pixels, else hides any tooltip.
void toolTipWhenCut(const QHelpEvent* help, const QString& text, const QFontMetrics& metrics,
                    int room, QWidget* over);

}  // namespace sorvel2
