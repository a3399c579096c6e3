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
    // headings before it; a longer one runs on as it must.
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
        if (longerThanKept(table)) return false;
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

    // Whether the table's rows, without the room left at the ends of its pages, take more than
    // nine tenths of a page: the sum stops there, as a long table's other rows change nothing.
    bool longerThanKept(const QTextTable& table) const {
        const qreal most = 0.9 * pageHeight();
        qreal height = 0;
        for (int row = 0; row < table.rows() && height <= most; ++row)
            height += rowBottomOf(table, row) - rowTop(table, row);
        return height > most;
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

void paintPageBody(QPainter& painter, QTextDocument& pages, const QRectF& body, int page) {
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
    for (int page = 0; page < count; ++page) {
        if (page > 0 && !device.newPage()) return false;
        paintPageBody(painter, *pages, bands.body, page);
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
