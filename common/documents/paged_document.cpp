#include "common/documents/paged_document.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "common/window_text/window_text.h"

namespace documents {

namespace {

QFont marginFont() { return window_text::pointFont(window_text::SansFamily, 9); }

// The running heading above the page body and the footer below it, in the device's pixels, from
// the top left of its printable area.
struct PageBands {
    QRectF heading;
    QRectF body;
    QRectF footer;
};

PageBands pageBands(QPagedPaintDevice& device, bool withHeading) {
    const QFontMetricsF metrics(marginFont(), &device);
    const qreal band = 2 * metrics.height();
    const qreal headingHeight = withHeading ? band : 0;
    const qreal width = device.width();
    const qreal height = device.height();
    return {QRectF(0, 0, width, headingHeight),
            QRectF(0, headingHeight, width, height - headingHeight - band),
            QRectF(0, height - band, width, band)};
}

// Qt lays a document out lazily, a few thousand characters at a time, as far as it is asked
// about. Asking for a block's place lays the text out up to that block and no further, so
// that a page started before a heading lays out anew only what was laid out after it, not the
// rest of the document.
void layOutThrough(const QTextBlock& block) {
    block.document()->documentLayout()->blockBoundingRect(block);
}

bool isHeading(const QTextBlock& block) {
    if (!block.isValid() || !block.blockFormat().boolProperty(KeepWithNextProperty)) return false;
    layOutThrough(block);
    return block.layout() && block.layout()->lineCount() > 0;
}

// Where the first line of a block of the document's top level lies.
qreal lineTop(const QTextBlock& block) {
    layOutThrough(block);
    return block.layout()->position().y() + block.layout()->lineAt(0).y();
}

// Keeps headings with what follows them: a heading whose next item does not begin on its page
// starts the next page instead. Qt's layout has no such rule of its own. Where the next item
// begins is read from the layout itself, so that a head row of two lines or a table that Qt
// has moved to the next page are seen as they are.
class HeadingKeeper {
  public:
    explicit HeadingKeeper(QTextDocument& pages) : pages_(pages) {}

    void keep() {
        // Each moved heading moves everything after it; a few passes settle it.
        for (int pass = 0; pass < 64 && moveOneHeading(); ++pass) {
        }
    }

    // Where the last pass moved a heading or a table to the next page. Nothing before it
    // moved, so what was kept there stays kept and the next pass looks on from there.
    int resumeFrom_ = 0;

  private:
    bool moveOneHeading() {
        QTextFrame* root = pages_.rootFrame();
        // The first of the headings just before what comes next, and whether one paragraph
        // (a table's lead-in) already stands between them and it.
        QTextBlock chainStart;
        bool leadIn = false;
        for (QTextFrame::iterator it = root->begin(); !it.atEnd(); ++it) {
            if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
                if (table->firstPosition() < resumeFrom_) continue;
                if (keepTableTogether(*table, chainStart)) return true;
                chainStart = {};
                continue;
            }
            const QTextBlock block = it.currentBlock();
            if (block.position() < resumeFrom_) continue;
            if (block.text().isEmpty()) continue;  // the empty block Qt keeps before a table
            if (!isHeading(block)) {
                if (!chainStart.isValid() || leadIn) chainStart = {};
                leadIn = chainStart.isValid();
                continue;
            }
            if (!chainStart.isValid() || leadIn) chainStart = block;
            leadIn = false;
            if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                continue;
            const qreal top = lineTop(block);
            if (top - pageOf(top) * pageHeight() < 1) continue;  // already first on its page
            if (pageOf(top) == pageOf(keptBottom(it))) continue;
            startPageAt(block, chainStart.position());
            return true;
        }
        return false;
    }

    // Starts a page at `block`; the next pass looks on from `resumeAt`, the first of the
    // headings it belongs with, which are looked at again as a whole.
    void startPageAt(const QTextBlock& block, int resumeAt) {
        QTextBlockFormat format = block.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        changeToTheEnd([&] { QTextCursor(block).setBlockFormat(format); });
        resumeFrom_ = resumeAt;
    }

    // Makes `change` and lays the text out anew from it. Qt lays out again after a change only
    // as far as it had laid the text out before, a little further, and takes the text it had
    // not laid out yet in that stretch as laid out (without lines, unseen): the change is
    // therefore told as reaching the document's end, which has Qt lay every block after it out
    // as it comes to it.
    template <typename Change>
    void changeToTheEnd(Change change) {
        QTextCursor edit(&pages_);
        edit.beginEditBlock();
        change();
        const QTextBlock last = pages_.lastBlock();
        QTextCursor(last).setBlockFormat(last.blockFormat());
        edit.endEditBlock();
    }

    // A table that fits on a page but is parted across two starts the next page, with the
    // headings before it.
    bool keepTableTogether(QTextTable& table, const QTextBlock& headings) {
        if (table.rows() == 0 || table.columns() == 0) return false;
        if (table.format().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) return false;
        const qreal top = rowTop(table, 0);
        if (pageOf(top) == pageOf(rowBottomOf(table, table.rows() - 1))) {
            // Whole on its page, but its headings left at the end of the page before.
            if (!headings.isValid() || pageOf(lineTop(headings)) == pageOf(top)) return false;
            if (headings.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                return false;
            startPageAt(headings, headings.position());
            return true;
        }
        if (longerThanKept(table)) {
            // A longer one runs on, but does not begin with one row alone at a page's foot.
            if (beginsWithOneRow(table) && startPageBefore(table, headings)) return true;
            return keepLastRowsTogether(table);
        }
        return startPageBefore(table, headings);
    }

    // Starts the next page at the table's headings, or at the table when it has none; false
    // when a page starts there already.
    bool startPageBefore(QTextTable& table, const QTextBlock& headings) {
        if (headings.isValid()) {
            if (headings.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                return false;
            startPageAt(headings, headings.position());
        } else {
            QTextTableFormat format = table.format();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            changeToTheEnd([&] { table.setFormat(format); });
            resumeFrom_ = table.firstPosition();
        }
        return true;
    }

    // Whether only the first of the table's rows under its head rows stands on its first page.
    bool beginsWithOneRow(const QTextTable& table) const {
        const int heads = std::max(0, std::min(table.format().headerRowCount(), table.rows() - 1));
        if (table.rows() - heads < 2) return false;
        return pageOf(rowTop(table, heads)) != pageOf(rowTop(table, heads + 1));
    }

    // Whether the table's rows, without the room left at the ends of its pages, take more than
    // nine tenths of a page: the sum stops there, as a long table's other rows change nothing.
    bool longerThanKept(const QTextTable& table) const {
        const qreal most = 0.9 * pageHeight();
        qreal height = 0;
        for (int row = 0; row < table.rows() && height <= most; ++row)
            height += rowBottomOf(table, row) - rowTop(table, row);
        return height > most;
    }

    // A table that runs on over pages ends with two of its rows at least on its last page,
    // under its head rows: when its last row would stand there alone, the row before goes on
    // with it. The row before that one is given room below its text down to the end of its
    // page, as Qt gives a row whose next goes on to the next page; what is left of the page
    // no longer holds the row after it.
    bool keepLastRowsTogether(QTextTable& table) {
        const int last = table.rows() - 1;
        const int heads = std::max(0, std::min(table.format().headerRowCount(), last));
        if (last - 2 < heads) return false;
        const int page = pageOf(rowTop(table, last - 1));
        if (page == pageOf(rowTop(table, last)) || page != pageOf(rowTop(table, last - 2)))
            return false;
        const QTextTableFormat format = table.format();
        const QPaintDevice* device = pages_.documentLayout()->paintDevice();
        const qreal scale = device ? device->logicalDpiY() / 96.0 : 1.0;
        const qreal rule = std::round(format.border() * scale);
        const qreal padding = format.cellPadding() * scale;
        // Qt ends a page's rows above the table's top margin counted once more and two rules.
        const qreal rowsEnd =
            (page + 1) * pageHeight() - std::round(format.topMargin() * scale) - 2 * rule;
        const qreal rowEnd = rowTop(table, last - 1) - padding - 2 * rule;
        // A rule's width short of the end, which is room enough either way for Qt's rounding.
        const qreal room = rowsEnd - rowEnd - rule;
        if (room <= 0) return false;
        for (int column = 0; column < table.columns(); ++column) {
            if (table.cellAt(last - 2, column)
                    .format()
                    .hasProperty(QTextFormat::TableCellBottomPadding))
                return false;  // given room before, which did not help
        }
        changeToTheEnd([&] {
            for (int column = 0; column < table.columns(); ++column) {
                QTextTableCell cell = table.cellAt(last - 2, column);
                QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
                cellFormat.setBottomPadding((padding + room) / scale);
                cell.setFormat(cellFormat);
            }
        });
        resumeFrom_ = table.firstPosition();
        return true;
    }

    qreal rowTop(const QTextTable& table, int row) const {
        qreal top = std::numeric_limits<qreal>::max();
        for (int column = 0; column < table.columns(); ++column) {
            const QTextBlock first = table.cellAt(row, column).firstCursorPosition().block();
            top = std::min(top, pages_.documentLayout()->blockBoundingRect(first).top());
        }
        return top;
    }

    qreal rowBottomOf(const QTextTable& table, int row) const {
        qreal bottom = 0;
        for (int column = 0; column < table.columns(); ++column) {
            const QTextBlock last = table.cellAt(row, column).lastCursorPosition().block();
            bottom =
                std::max(bottom, pages_.documentLayout()->blockBoundingRect(last).bottom() - 1);
        }
        return bottom;
    }

    qreal pageHeight() const { return pages_.pageSize().height(); }
    int pageOf(qreal y) const { return static_cast<int>(std::floor(y / pageHeight())); }

    // Where what the heading at `it` keeps with ends: the first line of a paragraph, a table's
    // head row and first row; a chain of headings is kept with the text after the last.
    qreal keptBottom(QTextFrame::iterator it) const {
        const QTextBlock heading = it.currentBlock();
        const qreal own = lineTop(heading) + heading.layout()->lineAt(0).height() - 1;
        ++it;
        if (it.atEnd()) return own;
        if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) return rowBottom(*table);
        if (it.currentFrame() != nullptr) return own;
        const QTextBlock next = it.currentBlock();
        if (!next.isValid()) return own;
        layOutThrough(next);
        if (!next.layout() || next.layout()->lineCount() == 0) return own;
        if (isHeading(next)) return keptBottom(it);
        return lineTop(next) + next.layout()->lineAt(0).height() - 1;
    }

    // The bottom of the table's second row (its first row of data under a head row), or of its
    // only row.
    qreal rowBottom(const QTextTable& table) const {
        const int row = std::min(1, table.rows() - 1);
        qreal bottom = 0;
        QAbstractTextDocumentLayout* layout = pages_.documentLayout();
        for (int column = 0; column < table.columns(); ++column) {
            const QTextBlock last = table.cellAt(row, column).lastCursorPosition().block();
            bottom = std::max(bottom, layout->blockBoundingRect(last).bottom() - 1);
        }
        return bottom;
    }

    QTextDocument& pages_;
};

// The page a line of a block whose lines start at `top` lies on.
int pageOf(qreal top, const QTextLine& line, qreal page) {
    return static_cast<int>(std::floor((top + line.y() + line.height() / 2) / page));
}

// Parts the block at `position`, the start of one of its lines, into two that lie as the one
// did: no space between them, the second without indent, the breaks before and after the
// block kept at its ends.
void partBlockAt(QTextDocument& pages, int position) {
    QTextCursor cursor(&pages);
    cursor.setPosition(position);
    const QTextBlockFormat whole = cursor.blockFormat();
    const auto policy = whole.pageBreakPolicy();
    QTextBlockFormat before = whole;
    before.setBottomMargin(0);
    before.setPageBreakPolicy(policy & ~QTextFormat::PageBreak_AlwaysAfter);
    QTextBlockFormat after = whole;
    after.setTopMargin(0);
    after.setTextIndent(0);
    after.setPageBreakPolicy(policy & ~QTextFormat::PageBreak_AlwaysBefore);
    cursor.setBlockFormat(before);
    cursor.insertBlock(after);
}

// Asked to draw the lines within a clip, Qt's text layout draws the line just above it as
// well. A paragraph running on from one page to the next would have its last line on the one
// page written again, clipped away yet still in the file, at the top of the next, where a PDF
// reader's search and copy find it twice. Such a paragraph is parted where its page ends, so
// that no block has lines on two pages and the layout never draws a page's line for another.
void partBlocksAtPageEnds(QTextDocument& pages) {
    const qreal page = pages.pageSize().height();
    const QAbstractTextDocumentLayout* layout = pages.documentLayout();
    // From the end of the document, so that parting a block moves no place still to part.
    std::vector<int> parts;
    for (QTextBlock block = pages.lastBlock(); block.isValid(); block = block.previous()) {
        const QTextLayout* lines = block.layout();
        if (lines == nullptr || lines->lineCount() < 2) continue;
        const qreal top = layout->blockBoundingRect(block).top() - lines->boundingRect().top();
        for (int i = lines->lineCount() - 1; i > 0; --i) {
            const QTextLine line = lines->lineAt(i);
            if (pageOf(top, line, page) != pageOf(top, lines->lineAt(i - 1), page)) {
                parts.push_back(block.position() + line.textStart());
            }
        }
    }
    for (const int position : parts) partBlockAt(pages, position);
}

// Where Qt lays a ruled table's cells out and would paint its rules, read from the layout: the
// cells' text lies inside the cells by their padding, and the rules frame each cell from
// outside, as wide as the table's border, so that two cells side by side have a rule of twice
// that between them. Qt paints four edges a cell; the same rules are painted here as a band
// across the table between two rows and one down each side of each column, in one call a page.
class TableRules {
  public:
    explicit TableRules(QTextDocument& pages) : pages_(pages), page_(pages.pageSize().height()) {}

    // The rules of every ruled table on the page that `view` shows, in the document's
    // coordinates.
    void paint(QPainter& painter, const QRectF& view) {
        QList<QRectF> rules;
        QBrush brush;
        for (QTextFrame* frame : pages_.rootFrame()->childFrames()) {
            auto* table = qobject_cast<QTextTable*>(frame);
            if (table == nullptr || !table->format().boolProperty(RuledTableProperty)) continue;
            const Grid& grid = gridOf(*table);
            if (grid.border <= 0 || grid.lefts.empty() || !grid.frame.intersects(view)) continue;
            addTable(rules, grid, pageOf(view.center().y()));
            brush = table->format().borderBrush();
        }
        if (rules.isEmpty()) return;
        if (brush.style() == Qt::NoBrush) brush = Qt::black;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(brush);
        painter.drawRects(rules.constData(), static_cast<int>(rules.size()));
        painter.restore();
    }

  private:
    // A table as Qt paints it, from a whole pixel: its frame, its columns' and rows' edges.
    struct Grid {
        QRectF frame;
        qreal border = 0;
        qreal topMargin = 0;
        int headRows = 0;
        std::vector<qreal> lefts, widths;
        std::vector<qreal> tops, bottoms;
        qreal bottomMargin = 0;
    };

    // A row's rules on a page: the top of the rule above it, the top of the rule below it.
    struct RowRules {
        qreal top;
        qreal bottom;
    };

    int pageOf(qreal y) const { return static_cast<int>(std::floor(y / page_)); }

    const Grid& gridOf(QTextTable& table) {
        auto found = grids_.find(&table);
        if (found == grids_.end()) found = grids_.emplace(&table, measure(table)).first;
        return found->second;
    }

    Grid measure(QTextTable& table) const {
        QAbstractTextDocumentLayout* layout = pages_.documentLayout();
        const QTextTableFormat format = table.format();
        const QPaintDevice* device = layout->paintDevice();
        const qreal scale = device ? device->logicalDpiY() / 96.0 : 1.0;
        Grid grid;
        grid.border = std::round(format.border() * scale);
        grid.topMargin = std::round(format.topMargin() * scale);
        grid.bottomMargin = grid.topMargin + grid.border;  // as Qt reckons it
        grid.headRows = std::max(0, std::min(format.headerRowCount(), table.rows() - 1));
        const qreal pad = format.cellPadding() * scale;
        if (table.rows() == 0 || table.columns() == 0) return grid;
        QPointF shift;
        const auto textOf = [&](int row, int column, bool last) {
            const QTextTableCell cell = table.cellAt(row, column);
            const QTextBlock block =
                last ? cell.lastCursorPosition().block() : cell.firstCursorPosition().block();
            return layout->blockBoundingRect(block).translated(shift);
        };
        // Where the table lies, found from its first cell: two rules in from the table's left
        // and its top margin and two rules down from its top. (Qt's frameBoundingRect places a
        // table at its first cell's text.) Qt paints the table from the whole pixel nearest.
        const QPointF laid = textOf(0, 0, false).topLeft() -
                             QPointF(pad + 2 * grid.border, pad + 2 * grid.border + grid.topMargin);
        grid.frame = QRectF(QPointF(laid.toPoint()), layout->frameBoundingRect(&table).size());
        shift = grid.frame.topLeft() - laid;
        for (int column = 0; column < table.columns(); ++column) {
            const QRectF text = textOf(0, column, false);
            grid.lefts.push_back(text.left() - pad);
            grid.widths.push_back(text.width() + 2 * pad);
        }
        for (int row = 0; row < table.rows(); ++row)
            grid.tops.push_back(textOf(row, 0, false).top() - pad);
        // A row is as tall as its tallest cell, unless the row after it went on to the next
        // page although it began on this one: then it reaches down to the end of this page.
        const auto naturalBottom = [&](int row) {
            qreal height = 0;
            const qreal top = textOf(row, 0, false).top();
            for (int column = 0; column < table.columns(); ++column)
                height = std::max(height, textOf(row, column, true).bottom() - top);
            return top - pad + std::round(height + 2 * pad);
        };
        const qreal twoRules = 2 * grid.border;
        for (std::size_t row = 0; row + 1 < grid.tops.size(); ++row) {
            const qreal next = grid.tops[row + 1];
            if (pageOf(next) == pageOf(grid.tops[row])) {
                grid.bottoms.push_back(next - twoRules);
                continue;
            }
            const qreal natural = naturalBottom(static_cast<int>(row));
            const qreal pageBottom =
                (pageOf(natural) + 1) * page_ - grid.bottomMargin - grid.border + shift.y();
            grid.bottoms.push_back(natural + twoRules > pageBottom ? natural : pageBottom);
        }
        grid.bottoms.push_back(naturalBottom(table.rows() - 1));
        return grid;
    }

    void addTable(QList<QRectF>& rules, const Grid& grid, int page) const {
        const qreal b = grid.border;
        const QRectF outline(grid.frame.left(), grid.frame.top() + grid.topMargin,
                             grid.frame.width() - b, grid.frame.height() - b - grid.topMargin);
        addFrame(rules, outline, page, page * page_ + grid.topMargin + b,
                 (page + 1) * page_ - grid.bottomMargin, b);
        std::vector<RowRules> rows;
        // The head rows again at the top of each page the table runs on to.
        if (grid.headRows > 0 && page > pageOf(grid.frame.top()) &&
            page <= pageOf(grid.frame.bottom())) {
            const qreal shift = page * page_ + grid.topMargin + 2 * b - grid.tops[0];
            for (int row = 0; row < grid.headRows; ++row) addRow(rows, grid, row, page, shift, 0);
        }
        const qreal headHeight = grid.headRows > 0 ? grid.tops[1] - grid.tops[0] : 0;
        for (std::size_t row = 0; row < grid.tops.size(); ++row) {
            if (pageOf(grid.tops[row] - b) > page) break;
            if (pageOf(grid.bottoms[row] + b) < page) continue;
            const qreal head = static_cast<int>(row) >= grid.headRows ? headHeight : 0;
            addRow(rows, grid, static_cast<int>(row), page, 0, head);
        }
        addRowRules(rules, grid, rows);
    }

    // The row's rules as Qt places them: at whole pixels, kept to the page where the row runs
    // over its end (below the head rows repeated on the next).
    void addRow(std::vector<RowRules>& rows, const Grid& grid, int row, int page, qreal shift,
                qreal headHeight) const {
        const qreal b = grid.border;
        const auto at = static_cast<std::size_t>(row);
        qreal top = std::round(grid.tops[at] + shift - b);
        qreal bottom = std::round(grid.bottoms[at] + shift);
        if (pageOf(top) != pageOf(bottom + b)) {
            top = std::max(top, page * page_ + grid.topMargin + b + headHeight);
            bottom = std::min(bottom, (page + 1) * page_ - grid.bottomMargin - b);
            if (bottom <= top) return;
        }
        rows.push_back({top, bottom});
    }

    // Bands across the table above and below the rows, and down both sides of each column
    // through each run of rows that follow one another without a gap.
    void addRowRules(QList<QRectF>& rules, const Grid& grid,
                     const std::vector<RowRules>& rows) const {
        const qreal b = grid.border;
        const qreal left = std::round(grid.lefts.front() - b);
        const qreal right = std::round(grid.lefts.back() + grid.widths.back()) + b;
        std::size_t run = 0;
        for (std::size_t row = 0; row < rows.size(); ++row) {
            rules.append(QRectF(left, rows[row].top, right - left, b));
            rules.append(QRectF(left, rows[row].bottom, right - left, b));
            const bool runEnds =
                row + 1 == rows.size() || rows[row + 1].top != rows[row].bottom + b;
            if (!runEnds) continue;
            const qreal top = rows[run].top;
            const qreal height = rows[row].bottom + b - top;
            for (std::size_t column = 0; column < grid.lefts.size(); ++column) {
                const qreal cellLeft = std::round(grid.lefts[column] - b);
                const qreal cellRight = std::round(grid.lefts[column] + grid.widths[column]);
                rules.append(QRectF(cellLeft, top, b, height));
                rules.append(QRectF(cellRight, top, b, height));
            }
            run = row + 1;
        }
    }

    // The four edges of `outline` (a rule `b` wide along its left and top, and past its right
    // and bottom), kept to the page where it runs over more than one.
    void addFrame(QList<QRectF>& rules, const QRectF& outline, int page, qreal pageTop,
                  qreal pageBottom, qreal b) const {
        const int first = pageOf(outline.top());
        const int last = pageOf(outline.bottom() + b);
        if (page < first || page > last) return;
        QRectF edges = QRectF(outline.toRect());
        if (first != last) {
            edges.setTop(std::max(edges.top(), pageTop - b));
            edges.setBottom(std::min(edges.bottom(), pageBottom));
            if (edges.bottom() <= edges.top()) return;
        }
        const qreal l = edges.left();
        const qreal t = edges.top();
        const qreal r = edges.right();
        const qreal d = edges.bottom();
        rules.append(QRectF(l, t, b, d + b - t));
        rules.append(QRectF(l + b, t, r - l, b));
        rules.append(QRectF(r, t + b, b, d - t - b));
        rules.append(QRectF(l + b, d, r - l, b));
    }

    QTextDocument& pages_;
    qreal page_;
    std::map<const QTextTable*, Grid> grids_;
};

void paintPageBody(QPainter& painter, QTextDocument& pages, TableRules& rules, const QRectF& body,
                   int page) {
    painter.save();
    painter.setClipRect(body);
    // The document lies as one long strip of pages; show the part that is this page.
    const QRectF view(0, page * body.height(), body.width(), body.height());
    painter.translate(body.left(), body.top() - view.top());
    QAbstractTextDocumentLayout::PaintContext context;
    // The first line of the next page starts right at this page's edge, and the last line of
    // the page before may end there: a clip that touches either would have the layout write
    // its text, unseen, into this page too (and a reader's search and copy find it there).
    context.clip = view.adjusted(0, 1, 0, -1);
    context.palette.setColor(QPalette::Text, Qt::black);
    pages.documentLayout()->draw(&painter, context);
    rules.paint(painter, view);
    painter.restore();
}

void paintMargins(QPainter& painter, const PageBands& bands, const QString& heading,
                  const QString& footer) {
    painter.setPen(Qt::black);
    if (!heading.isEmpty()) {
        const QFontMetricsF metrics(painter.font());
        const QRectF text = bands.heading.adjusted(0, 0, 0, -metrics.height() * 0.6);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignBottom,
                         metrics.elidedText(heading, Qt::ElideMiddle, text.width()));
        const qreal rule = text.bottom() + metrics.descent();
        painter.setPen(QPen(Qt::black, 0));
        painter.drawLine(QPointF(bands.heading.left(), rule), QPointF(bands.heading.right(), rule));
    }
    painter.drawText(bands.footer, Qt::AlignHCenter | Qt::AlignBottom, footer);
}

// Lays `pages` out for `device` on pages of the body's size, headings kept with the text after
// them and paragraphs parted where their pages end.
void layOut(QTextDocument& pages, QPagedPaintDevice& device, const QRectF& body) {
    pages.documentLayout()->setPaintDevice(&device);
    pages.setPageSize(body.size());
    HeadingKeeper(pages).keep();
    partBlocksAtPageEnds(pages);
    pages.pageCount();
}

// The text to lay out for the pages, which the layout changes: the document's own when `own`
// and nothing else holds it (a document made for one file), a copy otherwise. Copying the text
// of a long report costs about a twentieth of writing its PDF.
std::shared_ptr<QTextDocument> textForPages(const PagedDocument& document, bool own) {
    if (own && document.text.use_count() == 1) {
        // Made as a QTextDocument that may change; held as const only for its other holders.
        return std::const_pointer_cast<QTextDocument>(document.text);
    }
    std::shared_ptr<QTextDocument> copy(document.text->clone());
    if (document.figures) document.figures->attachTo(*copy);
    return copy;
}

bool paint(const PagedDocument& document, QPagedPaintDevice& device, bool ownText) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const PageBands bands = pageBands(device, !document.runningHeading.isEmpty());
    if (bands.body.height() <= 0 || bands.body.width() <= 0) return false;

    // Laid out anew for this device, so that the text is measured at its resolution.
    const std::shared_ptr<QTextDocument> pages = textForPages(document, ownText);
    layOut(*pages, device, bands.body);
    const int count = pages->pageCount();

    painter.setFont(marginFont());
    TableRules rules(*pages);
    for (int page = 0; page < count; ++page) {
        if (page > 0 && !device.newPage()) return false;
        paintPageBody(painter, *pages, rules, bands.body, page);
        paintMargins(painter, bands, document.runningHeading, pageNumberText(page + 1, count));
    }
    return painter.end();
}

}  // namespace

QPageLayout a4PortraitLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 15, 20, 15),
                       QPageLayout::Millimeter);
}

QString pageNumberText(int page, int pages) {
    return QStringLiteral("Страница %1 из %2").arg(page).arg(pages);
}

bool paintPages(const PagedDocument& document, QPagedPaintDevice& device) {
    return paint(document, device, false);
}

bool paintPages(PagedDocument&& document, QPagedPaintDevice& device) {
    const PagedDocument pages = std::move(document);
    return paint(pages, device, true);
}

int pageCount(const PagedDocument& document, QPagedPaintDevice& device) {
    const PageBands bands = pageBands(device, !document.runningHeading.isEmpty());
    if (bands.body.height() <= 0 || bands.body.width() <= 0) return 0;
    const std::shared_ptr<QTextDocument> pages = textForPages(document, false);
    layOut(*pages, device, bands.body);
    return pages->pageCount();
}

}  // namespace documents
