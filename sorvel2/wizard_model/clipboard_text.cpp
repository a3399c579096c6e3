#include "sorvel2/wizard_model/clipboard_text.h"

#include <algorithm>

namespace sorvel2 {
namespace {

constexpr char16_t Quote = u'"';

// Tabs win: a semicolon inside a tab-separated line is part of a cell (a name, say).
char16_t separatorOf(QStringView text) {
    if (text.contains(u'\t')) return u'\t';
    if (text.contains(u';')) return u';';
    return 0;  // one cell a line
}

bool isLineEnd(char16_t c) { return c == u'\n' || c == u'\r'; }

// Reads the cells of a text, keeping track of rows; a quoted cell is read whole.
class BlockReader {
  public:
    explicit BlockReader(QStringView text) : text_(text), separator_(separatorOf(text)) {}

    std::vector<std::vector<QString>> rows() {
        while (at_ < text_.size()) readCell();
        // The last line without a final line end is a row too, even when its only cell is
        // empty after a separator ("1;2;").
        if (!row_.empty() || cellStarted_) endRow();
        return std::move(rows_);
    }

  private:
    void readCell() {
        QString cell;
        cellStarted_ = true;
        if (text_[at_] == Quote && closingQuoteAfter(at_)) {
            ++at_;
            while (at_ < text_.size()) {
                if (text_[at_] == Quote) {
                    if (at_ + 1 < text_.size() && text_[at_ + 1] == Quote) {
                        cell += QChar(Quote);
                        at_ += 2;
                        continue;
                    }
                    ++at_;
                    break;
                }
                cell += text_[at_++];
            }
        }
        const qsizetype start = at_;
        while (at_ < text_.size() && text_[at_] != separator_ && !isLineEnd(text_[at_].unicode()))
            ++at_;
        cell += text_.sliced(start, at_ - start);
        row_.push_back(std::move(cell));
        if (at_ >= text_.size()) return;
        if (text_[at_] == separator_) {
            ++at_;
            if (at_ >= text_.size()) row_.emplace_back();  // "1;2;" ends with an empty cell
            return;
        }
        // A line end: CR LF counts once.
        if (text_[at_] == u'\r' && at_ + 1 < text_.size() && text_[at_ + 1] == u'\n') ++at_;
        ++at_;
        endRow();
    }

    // A quote opens a quoted cell only when a lone quote closes it before the cell ends, so a
    // name such as "Полигон" with its quotes in the middle of a line is read as it stands.
    bool closingQuoteAfter(qsizetype open) const {
        for (qsizetype i = open + 1; i < text_.size(); ++i) {
            if (text_[i] != Quote) continue;
            if (i + 1 < text_.size() && text_[i + 1] == Quote) {
                ++i;
                continue;
            }
            return i + 1 == text_.size() || text_[i + 1] == separator_ ||
                   isLineEnd(text_[i + 1].unicode());
        }
        return false;
    }

    void endRow() {
        rows_.push_back(std::move(row_));
        row_.clear();
        cellStarted_ = false;
    }

    QStringView text_;
    char16_t separator_;
    qsizetype at_ = 0;
    std::vector<QString> row_;
    bool cellStarted_ = false;
    std::vector<std::vector<QString>> rows_;
};

bool needsQuotes(const QString& cell) {
    return cell.contains(u'\t') || cell.contains(u'\n') || cell.contains(u'\r') ||
           cell.contains(QChar(Quote));
}

}  // namespace

CellBlock parseClipboardText(QStringView text) {
    std::vector<std::vector<QString>> rows = BlockReader(text).rows();
    CellBlock block;
    block.rows = static_cast<int>(rows.size());
    for (const auto& row : rows) block.cols = std::max(block.cols, static_cast<int>(row.size()));
    block.cells.reserve(static_cast<std::size_t>(block.rows) * block.cols);
    for (auto& row : rows) {
        row.resize(static_cast<std::size_t>(block.cols));
        for (QString& cell : row) block.cells.push_back(std::move(cell));
    }
    return block;
}

QString clipboardText(const CellBlock& block) {
    QString text;
    for (int r = 0; r < block.rows; ++r) {
        for (int c = 0; c < block.cols; ++c) {
            if (c > 0) text += u'\t';
            const QString& cell = block.at(r, c);
            if (needsQuotes(cell)) {
                QString quoted = cell;
                quoted.replace(QChar(Quote), QStringLiteral("\"\""));
                text += QChar(Quote) + quoted + QChar(Quote);
            } else {
                text += cell;
            }
        }
        text += u'\n';
    }
    return text;
}

}  // namespace sorvel2
