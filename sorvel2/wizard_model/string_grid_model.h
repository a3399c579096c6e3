#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace sorvel2 {

// The cells of a string grid: a plain array of texts addressed as (column, row), the fixed
// header row 0 and fixed first column 0 included. The Qt side sees only the ordinary cells;
// row 0 and column 0 are its header data.
//
// A cell is a text, or a number shown in the wizard's general form. Numbers are formatted only
// when a cell is shown or read, so that filling a grid of a million values costs no formatting;
// each cell takes eight bytes (the number, or a marker for empty or for one of the texts).
// Shrinking the grid hides cells with their contents; growing it shows them again.
class StringGridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    using Cell = std::variant<std::string, double>;  // UTF-8 text, or a number

    explicit StringGridModel(QObject* parent = nullptr);

    int cols() const { return cols_; }
    int rows() const { return rows_; }
    void setCols(int count);
    void setRows(int count);

    // The text a cell shows for its content.
    static QString textOf(const Cell& cell);

    // Cells outside the grid read as empty and ignore writes.
    QString text(int col, int row) const;
    Cell cell(int col, int row) const;
    bool isEmpty(int col, int row) const;
    void setText(int col, int row, const QString& text);
    void setNumber(int col, int row, double value);
    void setCell(int col, int row, const Cell& value);

    // The numbers 1 to `count` down the fixed first column (as far as the grid goes), told to
    // the views as one change of the row headers.
    void numberRows(int count);

    // A rectangle of `cols` x `rows` cells from (col, row), row by row, hidden cells included
    // (those past the grid's present size, which show again when it grows). Writing it tells the
    // views once, however many cells change.
    std::vector<Cell> readBlock(int col, int row, int cols, int rows) const;
    void writeBlock(int col, int row, int cols, int rows, const std::vector<Cell>& cells);
    // Whether every ordinary cell (column 1 on) of the rows from `row` to the last is empty.
    bool rowsEmptyFrom(int row) const;

    void clearAll();         // every cell, the hidden ones too
    void clearRow(int row);  // every cell of the row, the hidden ones too
    // Column `col` leaves the cells: those after it, the hidden ones too, move one column left
    // and the last is emptied. The grid keeps its size.
    void removeColumnCells(int col);
    void clearColumn(int col);       // every cell of the column, the hidden ones too
    void moveRow(int from, int to);  // row `from` lands at `to`, the rows between shift

    // Runs `writes` as one model reset: the views hear of the new contents once, at the end,
    // instead of cell by cell. The size may change inside it too; a reset inside another is part
    // of it.
    void resetWith(const std::function<void()>& writes);

    // QAbstractTableModel, in Qt's coordinates: row r, column c is grid cell (c + 1, r + 1).
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void setEditable(bool editable) { editable_ = editable; }

  signals:
    void cornerChanged();  // the text of cell (0, 0), which no Qt header shows

  private:
    bool inside(int col, int row) const {
        return col >= 0 && row >= 0 && col < cols_ && row < rows_;
    }
    std::uint64_t& slot(int col, int row) {
        return slots_[static_cast<std::size_t>(row) * stride_ + col];
    }
    std::uint64_t slot(int col, int row) const {
        return inside(col, row) ? slots_[static_cast<std::size_t>(row) * stride_ + col] : EmptySlot;
    }
    std::uint64_t storedSlot(int col, int row) const {
        return col >= 0 && row >= 0 && col < stride_ && row < allocatedRows_
                   ? slots_[static_cast<std::size_t>(row) * stride_ + col]
                   : EmptySlot;
    }
    Cell cellOfSlot(std::uint64_t bits) const;
    void putCell(std::uint64_t& slot, const Cell& value);
    void reserveCells(int cols, int rows);
    void releaseText(std::uint64_t slot);
    void putText(std::uint64_t& slot, std::string text);
    void cellChanged(int col, int row);
    void rowChanged(int row);

    // A slot holds the bits of a number (never a NaN), or one of these quiet NaNs.
    static constexpr std::uint64_t EmptySlot = 0x7FFC'0000'0000'0000;
    static constexpr std::uint64_t TextTag = 0x7FFA'0000'0000'0000;
    static constexpr std::uint64_t TagMask = 0xFFFF'0000'0000'0000;

    std::vector<std::uint64_t> slots_;  // row-major, stride_ cells a row, allocatedRows_ rows
    std::vector<std::string> texts_;    // the texts the slots refer to
    std::vector<std::uint32_t> freeTexts_;
    int stride_ = 0;
    int allocatedRows_ = 0;
    int cols_ = 0;
    int rows_ = 0;
    int resetDepth_ = 0;
    bool editable_ = false;
};

}  // namespace sorvel2
