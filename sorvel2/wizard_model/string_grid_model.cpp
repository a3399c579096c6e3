/*
 * Keeps the grid's cells as 64-bit slots in one row-major array and translates between grid
 * coordinates and Qt's, which start one column and one row later. A write goes through putCell or
 * putText, which settle who owns an entry of texts_, and then mostly through cellChanged or
 * rowChanged to the matching Qt signal. Storage (stride_, allocatedRows_) only grows and may
 * exceed the size shown (cols_, rows_), which is how hidden cells keep their contents. While
 * resetDepth_ is above 0 those two stay silent, since the end of the reset refreshes the views as
 * a whole.
 */
#include "sorvel2/wizard_model/string_grid_model.h"

#include <QScopeGuard>
#include <algorithm>
#include <bit>
#include <cmath>

#include "common/number_text.h"

namespace sorvel2 {

using common::formatGeneral;
namespace {

// Sizes 0 and 1 both give 0, so a change between them inserts or removes nothing on the Qt side.
int qtCount(int gridCount) { return std::max(gridCount - 1, 0); }

}  // namespace

StringGridModel::StringGridModel(QObject* parent) : QAbstractTableModel(parent) {}

// Widening has to lay out each row anew, because a cell's index depends on the stride: from 3
// columns to 5, cell (1, 2) moves from index 2·3 + 1 = 7 to 2·5 + 1 = 11. Columns come before rows
// so that added rows are sized with the new stride. References to slots do not survive a call that
// grows the storage.
void StringGridModel::reserveCells(int cols, int rows) {
    if (cols > stride_) {
        std::vector<std::uint64_t> wider(static_cast<std::size_t>(allocatedRows_) * cols,
                                         EmptySlot);
        for (int r = 0; r < allocatedRows_; ++r) {
            std::copy_n(slots_.begin() + static_cast<std::ptrdiff_t>(r) * stride_, stride_,
                        wider.begin() + static_cast<std::ptrdiff_t>(r) * cols);
        }
        slots_ = std::move(wider);
        stride_ = cols;
    }
    if (rows > allocatedRows_) {
        slots_.resize(static_cast<std::size_t>(rows) * stride_, EmptySlot);
        allocatedRows_ = rows;
    }
}

// The slot comes by value and keeps its old bits, so the caller must overwrite it straight after:
// the freed index may go to another cell's text, and two slots would then share it.
void StringGridModel::releaseText(std::uint64_t slot) {
    if ((slot & TagMask) != TextTag) return;
    const auto index = static_cast<std::uint32_t>(slot);
    // Swapping with a temporary gives the string's memory back, which clear() need not do.
    std::string().swap(texts_[index]);
    freeTexts_.push_back(index);
}

// An empty text becomes the marker and never an entry of texts_, so emptiness can be tested on the
// slot alone.
void StringGridModel::putText(std::uint64_t& slot, std::string text) {
    if (text.empty()) {
        releaseText(slot);
        slot = EmptySlot;
        return;
    }
    // A cell that already holds a text keeps its index, so rewriting it adds no entry.
    if ((slot & TagMask) == TextTag) {
        texts_[static_cast<std::uint32_t>(slot)] = std::move(text);
        return;
    }
    std::uint32_t index;
    if (freeTexts_.empty()) {
        index = static_cast<std::uint32_t>(texts_.size());
        texts_.push_back(std::move(text));
    } else {
        index = freeTexts_.back();
        freeTexts_.pop_back();
        texts_[index] = std::move(text);
    }
    slot = TextTag | index;
}

// Storage is enlarged before the views are told, since they may read the new cells as soon as
// endInsertColumns runs. Going from 3 columns to 5 takes Qt's count from 2 to 4 and inserts Qt
// columns 2 to 3.
void StringGridModel::setCols(int count) {
    count = std::max(count, 0);
    if (count == cols_) return;
    reserveCells(count, rows_);
    if (resetDepth_ > 0) {
        cols_ = count;  // the reset tells the views
        return;
    }
    const int before = qtCount(cols_);
    const int after = qtCount(count);
    // Column 0 supplies the row headers and the corner text. It appears or vanishes only when the
    // count leaves or reaches 0, which no inserted or removed Qt column would show.
    const bool firstColumnChanges = (cols_ == 0) != (count == 0);
    if (after > before) {
        beginInsertColumns({}, before, after - 1);
        cols_ = count;
        endInsertColumns();
    } else if (after < before) {
        beginRemoveColumns({}, after, before - 1);
        cols_ = count;
        endRemoveColumns();
    } else {
        cols_ = count;
    }
    if (firstColumnChanges && rowCount() > 0) {
        emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
        emit cornerChanged();
    }
}

void StringGridModel::setRows(int count) {
    count = std::max(count, 0);
    if (count == rows_) return;
    reserveCells(cols_, count);
    if (resetDepth_ > 0) {
        rows_ = count;  // the reset tells the views
        return;
    }
    const int before = qtCount(rows_);
    const int after = qtCount(count);
    // Row 0 supplies the column headers, so here it is the horizontal header that has to be read
    // again.
    const bool headerRowChanges = (rows_ == 0) != (count == 0);
    if (after > before) {
        beginInsertRows({}, before, after - 1);
        rows_ = count;
        endInsertRows();
    } else if (after < before) {
        beginRemoveRows({}, after, before - 1);
        rows_ = count;
        endRemoveRows();
    } else {
        rows_ = count;
    }
    if (headerRowChanges && columnCount() > 0) {
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        emit cornerChanged();
    }
}

QString StringGridModel::textOf(const Cell& cell) {
    if (const auto* number = std::get_if<double>(&cell)) {
        return QString::fromStdString(formatGeneral(*number));
    }
    return QString::fromStdString(std::get<std::string>(cell));
}

QString StringGridModel::text(int col, int row) const { return textOf(cell(col, row)); }

StringGridModel::Cell StringGridModel::cell(int col, int row) const {
    return cellOfSlot(slot(col, row));
}

// Both marker tests must come before the cast: the markers are NaN bit patterns and would
// otherwise come out as numbers.
StringGridModel::Cell StringGridModel::cellOfSlot(std::uint64_t bits) const {
    if (bits == EmptySlot) return std::string();
    if ((bits & TagMask) == TextTag) return texts_[static_cast<std::uint32_t>(bits)];
    return std::bit_cast<double>(bits);
}

// A NaN is kept as its formatted text, so reading such a cell back gives a string, not a double.
void StringGridModel::putCell(std::uint64_t& at, const Cell& value) {
    if (const auto* number = std::get_if<double>(&value); number && !std::isnan(*number)) {
        releaseText(at);
        at = std::bit_cast<std::uint64_t>(*number);
    } else if (number) {
        putText(at, formatGeneral(*number));  // a NaN would read as a marker
    } else {
        putText(at, std::get<std::string>(value));
    }
}

// Positions outside the storage read as empty, so for non-negative sizes the result holds exactly
// cols × rows cells, the count writeBlock asks for.
std::vector<StringGridModel::Cell> StringGridModel::readBlock(int col, int row, int cols,
                                                              int rows) const {
    std::vector<Cell> cells;
    cells.reserve(static_cast<std::size_t>(std::max(cols, 0)) * std::max(rows, 0));
    for (int r = row; r < row + rows; ++r) {
        for (int c = col; c < col + cols; ++c) cells.push_back(cellOfSlot(storedSlot(c, r)));
    }
    return cells;
}

void StringGridModel::writeBlock(int col, int row, int cols, int rows,
                                 const std::vector<Cell>& cells) {
    // A list of the wrong length is refused whole, before a cell changes; the loop below relies on
    // this to stay within `cells`.
    if (col < 0 || row < 0 || cols <= 0 || rows <= 0 ||
        cells.size() != static_cast<std::size_t>(cols) * rows)
        return;
    // Only the storage grows, not cols_ or rows_, so cells past the grid's size are written but
    // stay hidden.
    reserveCells(std::max(stride_, col + cols), std::max(allocatedRows_, row + rows));
    auto value = cells.begin();
    for (int r = row; r < row + rows; ++r) {
        for (int c = col; c < col + cols; ++c) putCell(slot(c, r), *value++);
    }
    if (resetDepth_ > 0) return;
    // The views hear of the part they show, once.
    const int left = std::max(col, 1);
    const int top = std::max(row, 1);
    // Clipped to the grid: 3 columns from column 2 in a grid of 4 give right = min(5, 4) - 1 = 3.
    // A wholly hidden block leaves left > right or top > bottom, and no signal.
    const int right = std::min(col + cols, cols_) - 1;
    const int bottom = std::min(row + rows, rows_) - 1;
    if (left <= right && top <= bottom)
        emit dataChanged(index(top - 1, left - 1), index(bottom - 1, right - 1));
}

// Hidden cells do not count, and a `row` past the last one gives true.
bool StringGridModel::rowsEmptyFrom(int row) const {
    for (int r = std::max(row, 1); r < rows_; ++r) {
        for (int c = 1; c < cols_; ++c) {
            if (slot(c, r) != EmptySlot) return false;
        }
    }
    return true;
}

// A number 0 is not empty: its bits are all zero, which is not the marker. A cell outside the grid
// is.
bool StringGridModel::isEmpty(int col, int row) const { return slot(col, row) == EmptySlot; }

void StringGridModel::setText(int col, int row, const QString& text) {
    // The writable slot() checks no bounds, so this test is what keeps the write inside the grid.
    if (!inside(col, row)) return;
    putText(slot(col, row), text.toStdString());
    cellChanged(col, row);
}

void StringGridModel::setNumber(int col, int row, double value) { setCell(col, row, value); }

void StringGridModel::setCell(int col, int row, const Cell& value) {
    if (!inside(col, row)) return;
    putCell(slot(col, row), value);
    cellChanged(col, row);
}

void StringGridModel::numberRows(int count) {
    // Row 0 takes no number: in a grid of 4 rows a count of 10 becomes 3, and the changed header
    // sections are 0 to 2.
    count = std::min(count, rows_ - 1);
    if (cols_ == 0 || count < 1) return;
    for (int r = 1; r <= count; ++r) {
        std::uint64_t& at = slot(0, r);
        releaseText(at);
        at = std::bit_cast<std::uint64_t>(static_cast<double>(r));
    }
    if (resetDepth_ == 0) emit headerDataChanged(Qt::Vertical, 0, count - 1);
}

void StringGridModel::clearAll() {
    resetWith([this] {
        // The memory stays for the next filling, which is then as quick as this one.
        std::fill(slots_.begin(), slots_.end(), EmptySlot);
        // The texts and the free list can go only because no slot refers to them any more.
        texts_.clear();
        freeTexts_.clear();
    });
}

void StringGridModel::clearRow(int row) {
    // Tested against the storage, not the grid, so that a hidden row can be cleared too;
    // rowChanged then stays silent.
    if (row < 0 || row >= allocatedRows_) return;
    const auto start = slots_.begin() + static_cast<std::ptrdiff_t>(row) * stride_;
    for (auto at = start; at != start + stride_; ++at) {
        releaseText(*at);
        *at = EmptySlot;
    }
    rowChanged(row);
}

void StringGridModel::removeColumnCells(int col) {
    if (col < 0 || col >= stride_) return;
    resetWith([&] {
        for (int r = 0; r < allocatedRows_; ++r) {
            const auto start = slots_.begin() + static_cast<std::ptrdiff_t>(r) * stride_;
            releaseText(start[col]);
            std::copy(start + col + 1, start + stride_, start + col);
            // After a shift the last two slots hold the same bits, so this one is overwritten
            // without releaseText, which would free a text its left neighbour still uses.
            start[stride_ - 1] = EmptySlot;
        }
    });
}

void StringGridModel::clearColumn(int col) {
    if (col < 0 || col >= stride_) return;
    resetWith([&] {
        for (int r = 0; r < allocatedRows_; ++r) {
            std::uint64_t& at = slots_[static_cast<std::size_t>(r) * stride_ + col];
            releaseText(at);
            at = EmptySlot;
        }
    });
}

void StringGridModel::moveRow(int from, int to) {
    if (from == to || from < 1 || to < 1 || from >= rows_ || to >= rows_) return;
    // Qt's destination is the row before which the moved one lands, counted before the move.
    const int destination = to > from ? to : to - 1;
    // Moving row 1 to 3 announces source 0 and destination 3; moving row 3 to 1 announces source 2
    // and destination 0.
    beginMoveRows({}, from - 1, from - 1, {}, destination);
    const auto rowStart = [this](int r) {
        return slots_.begin() + static_cast<std::ptrdiff_t>(r) * stride_;
    };
    if (from < to) {
        // Whole stored rows rotate, their hidden cells and header cell included: from 1 to 3 turns
        // rows 1, 2, 3 into 2, 3, 1. Texts stay in place, as only their indices move.
        std::rotate(rowStart(from), rowStart(from + 1), rowStart(to + 1));
    } else {
        std::rotate(rowStart(to), rowStart(from), rowStart(from + 1));
    }
    endMoveRows();
    emit headerDataChanged(Qt::Vertical, std::min(from, to) - 1, std::max(from, to) - 1);
}

void StringGridModel::resetWith(const std::function<void()>& writes) {
    if (resetDepth_ == 0) beginResetModel();
    ++resetDepth_;
    // The guard ends the reset even if `writes` throws, and only the outermost call gets past the
    // depth test.
    const auto done = qScopeGuard([this] {
        if (--resetDepth_ > 0) return;
        endResetModel();
        emit cornerChanged();
    });
    writes();
}

void StringGridModel::rowChanged(int row) {
    if (resetDepth_ > 0 || row >= rows_) return;
    if (row == 0) {
        if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        emit cornerChanged();
        return;
    }
    emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
    if (columnCount() > 0) emit dataChanged(index(row - 1, 0), index(row - 1, columnCount() - 1));
}

// Callers have checked that the cell is inside the grid. Cell (3, 0) becomes column header section
// 2, and cell (3, 2) the model index of row 1, column 2.
void StringGridModel::cellChanged(int col, int row) {
    if (resetDepth_ > 0) return;
    if (col == 0 && row == 0) {
        emit cornerChanged();
    } else if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
    } else if (col == 0) {
        emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
    } else {
        const QModelIndex at = index(row - 1, col - 1);
        emit dataChanged(at, at);
    }
}

// A table's cells have no children, so a valid parent must give 0.
int StringGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : qtCount(rows_);
}

int StringGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : qtCount(cols_);
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return text(index.column() + 1, index.row() + 1);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        default:
            return {};
    }
}

// Typed input is stored as text even when it looks like a number; the views are told by setText,
// through cellChanged.
bool StringGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    setText(index.column() + 1, index.row() + 1, value.toString());
    return true;
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    switch (role) {
        case Qt::DisplayRole:
            return orientation == Qt::Horizontal ? text(section + 1, 0) : text(0, section + 1);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        default:
            return {};
    }
}

// The editable flag governs only what the views offer the user: setData and the other writers do
// not look at it.
Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable_) result |= Qt::ItemIsEditable;
    return result;
}

}  // namespace sorvel2
