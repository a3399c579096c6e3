/*
 * Lays a document of blocks out as one QTextDocument for a given paint device and paints it page
 * by page with a numbered footer. pdfBytes points a QPdfWriter at a memory buffer and hands it to
 * paintDocument, which splits the page into body and footer, has layOut build the text through
 * TextBuilder, and then draws one slice of the text per page. A figure travels through the text as
 * a single object character that carries an index; when the layout reaches that character,
 * FigureObjects looks the figure up and paints it.
 */
#include "report_pages.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <QTextTable>
#include <memory>

#include "figure_export.h"
#include "sorvel_version.h"
#include "window_text.h"
#include "zone_figure_painter.h"

namespace sorvel {

using window_text::toQString;

namespace {

// Set on a figure's character and registered with the layout; the two uses must agree, or the
// layout finds no handler for the figure.
constexpr int FigureObjectType = QTextFormat::UserObject + 1;
constexpr int FigureIndexProperty = QTextFormat::UserProperty + 1;
constexpr double BodyPoints = 10;
constexpr double TablePoints = 9;

// Draws a document's figures where the text layout puts them, through the one figure painter,
// so that a PDF gets them as vectors.
class FigureObjects : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

  public:
    FigureObjects(QSizeF size, QString decimalPoint)
        : size_(size), decimalPoint_(std::move(decimalPoint)) {}

    // Figures are only ever appended, so the index returned here stays right for the character
    // format that stores it.
    int add(const ZoneFigure& figure) {
        figures_.push_back(figure);
        return static_cast<int>(figures_.size()) - 1;
    }
    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat&) override { return size_; }
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                    const QTextFormat& format) override {
        // A negative value would turn into a huge size_t, so the single bound below covers both
        // ends.
        const auto index = static_cast<std::size_t>(format.intProperty(FigureIndexProperty));
        if (index < figures_.size())
            paintZoneFigure(*painter, rect, figures_[index], decimalPoint_);
    }

  private:
    QSizeF size_;
    QString decimalPoint_;
    std::vector<ZoneFigure> figures_;
};

// The text of a document, laid out for one device, with the handler of its figures.
struct LaidOut {
    std::unique_ptr<QTextDocument> text;
    // The layout does not own a registered handler, so it is kept here beside the text for as long
    // as the text is drawn.
    std::unique_ptr<FigureObjects> figures;
};

class TextBuilder {
  public:
    TextBuilder(QTextDocument& text, FigureObjects& figures, double pointPixels)
        : cursor_(&text), figures_(figures), pt_(pointPixels) {}

    // The block's type picks the write overload, so a new alternative in doc::Block needs an
    // overload of its own.
    void add(const doc::Block& block) {
        std::visit([this](const auto& b) { write(b); }, block);
    }

  private:
    QTextCharFormat charFormat(const doc::Run& run, double points) const {
        QTextCharFormat format;
        format.setFont(window_text::pointFont(window_text::SansFamily, points, run.bold));
        if (run.script == doc::Script::Sub)
            format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        if (run.script == doc::Script::Super)
            format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        return format;
    }

    void insertText(QTextCursor& cursor, const doc::Text& text, double points, bool bold = false) {
        // Each run is copied, so bold can be added for a heading cell or an emphasised row without
        // touching the document; a run that is bold already stays so.
        for (doc::Run run : text) {
            run.bold = run.bold || bold;
            cursor.insertText(toQString(run.text), charFormat(run, points));
        }
    }

    static Qt::Alignment alignment(doc::Align align) {
        switch (align) {
            case doc::Align::Centre:
                return Qt::AlignHCenter;
            case doc::Align::Right:
                return Qt::AlignRight;
            case doc::Align::Left:
                break;
        }
        return Qt::AlignLeft;
    }

    // The first block of a document is there already; every later one is inserted.
    void newBlock(const QTextBlockFormat& format) {
        if (first_) {
            cursor_.setBlockFormat(format);
            first_ = false;
        } else {
            cursor_.insertBlock(format);
        }
    }

    void write(const doc::Heading& heading) {
        QTextBlockFormat format;
        // Margins are given in points and turned into layout units by pt_: at 96/72 the 12 points
        // above a section become 16 units.
        format.setTopMargin((heading.level == 1 ? 0 : 12) * pt_);
        format.setBottomMargin(6 * pt_);
        format.setHeadingLevel(heading.level);
        newBlock(format);
        insertText(cursor_, doc::bold(heading.text), heading.level == 1 ? 14 : 11.5);
    }

    void write(const doc::Paragraph& paragraph) {
        QTextBlockFormat format;
        format.setAlignment(alignment(paragraph.align));
        format.setTopMargin((paragraph.spaced ? 8 : 0) * pt_);
        format.setBottomMargin(3 * pt_);
        newBlock(format);
        insertText(cursor_, paragraph.text, BodyPoints);
    }

    void write(const doc::Table& table) {
        // Starts from a block with the default format, so the margins and alignment of the
        // paragraph before are not carried over.
        newBlock(QTextBlockFormat());
        QTextTableFormat format;
        format.setBorder(0.5 * pt_);
        format.setBorderBrush(Qt::black);
        format.setBorderCollapse(true);
        format.setCellSpacing(0);
        format.setCellPadding(2.5 * pt_);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        // Qt repeats the header row on each page that the table runs on to.
        format.setHeaderRowCount(1);
        format.setTopMargin(4 * pt_);
        format.setBottomMargin(4 * pt_);
        double shares = 0;
        for (const auto& column : table.columns) shares += column.share;
        QList<QTextLength> widths;
        // Shares are relative to their sum, which must be above zero: shares of 2, 1 and 1 become
        // 50, 25 and 25 percent.
        for (const auto& column : table.columns)
            widths << QTextLength(QTextLength::PercentageLength, 100 * column.share / shares);
        format.setColumnWidthConstraints(widths);
        const int columns = static_cast<int>(table.columns.size());
        // One row more than the data has: the headings take row 0, so data row r goes to table row
        // r + 1.
        QTextTable* cells =
            cursor_.insertTable(static_cast<int>(table.rows.size()) + 1, columns, format);
        for (int c = 0; c < columns; ++c)
            fillCell(*cells, 0, c, table.columns[c].heading, doc::Align::Centre, true, true);
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            const doc::Row& row = table.rows[r];
            // A short row leaves its last cells empty, and cells beyond the last column are
            // dropped.
            for (int c = 0; c < columns && c < static_cast<int>(row.cells.size()); ++c)
                fillCell(*cells, static_cast<int>(r) + 1, c, row.cells[c], table.columns[c].align,
                         row.emphasised, false);
        }
        // insertTable left this cursor in the first cell, and fillCell uses cursors of its own;
        // without this move the next block would land inside the table.
        cursor_.movePosition(QTextCursor::End);
    }

    void fillCell(QTextTable& table, int row, int column, const doc::Text& text, doc::Align align,
                  bool bold, bool header) {
        QTextTableCell cell = table.cellAt(row, column);
        if (header) {
            QTextTableCellFormat shade;
            shade.setBackground(QColor(235, 235, 235));
            cell.setFormat(shade);
        }
        QTextCursor cursor = cell.firstCursorPosition();
        QTextBlockFormat format;
        format.setAlignment(alignment(align));
        // A number stays whole on its line; names and headings wrap at their words.
        format.setNonBreakableLines(!header && align == doc::Align::Right);
        cursor.setBlockFormat(format);
        insertText(cursor, text, TablePoints, bold);
    }

    void write(const doc::Figure& figure) {
        QTextBlockFormat format;
        format.setAlignment(Qt::AlignHCenter);
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        newBlock(format);
        QTextCharFormat object;
        object.setObjectType(FigureObjectType);
        object.setProperty(FigureIndexProperty, figures_.add(figure.figure));
        // The replacement character with a registered object type makes the layout ask the handler
        // for a size and then for the drawing.
        cursor_.insertText(QString(QChar::ObjectReplacementCharacter), object);
        write(doc::Paragraph{doc::plain(figure.caption), doc::Align::Centre, true});
    }

    QTextCursor cursor_;
    FigureObjects& figures_;
    double pt_;  // the formats' length units per point
    bool first_ = true;
};

// Used both to measure the footer band and to write in it, so the two cannot drift apart.
QFont footerFont() { return window_text::pointFont(window_text::SansFamily, 8); }

struct PageBands {
    QRectF body;
    QRectF footer;
};

// Takes a strip two footer lines high off the bottom, measured in the device's own units. With a
// line height of 100 on a page 3000 high, the body runs from 0 to 2800 and the footer from there
// to 3000.
PageBands pageBands(QPagedPaintDevice& device) {
    const QFontMetricsF metrics(footerFont(), &device);
    const qreal footerHeight = 2 * metrics.height();
    return {QRectF(0, 0, device.width(), device.height() - footerHeight),
            QRectF(0, device.height() - footerHeight, device.width(), footerHeight)};
}

LaidOut layOut(const doc::Document& document, QPagedPaintDevice& device, const QSizeF& body,
               const QString& decimalPoint) {
    LaidOut laidOut;
    laidOut.text = std::make_unique<QTextDocument>();
    QTextDocument& text = *laidOut.text;
    // Set before any text goes in, so fonts are measured at this device's resolution and the
    // layout works in the same units as `body`.
    text.documentLayout()->setPaintDevice(&device);
    text.setDefaultFont(window_text::pointFont(window_text::SansFamily, BodyPoints));
    // A QTextDocument has a margin of its own by default; without it the text gets the full body
    // width, which the figures are sized to fill.
    text.setDocumentMargin(0);
    // Pages of the text must be exactly as high as the body, because paintPageBody finds a page by
    // multiplying that height.
    text.setPageSize(body);
    laidOut.figures = std::make_unique<FigureObjects>(
        QSizeF(body.width(), body.width() * ReportFigureAspect), decimalPoint);
    text.documentLayout()->registerHandler(FigureObjectType, laidOut.figures.get());
    // The layout scales the formats' lengths to the device from 96 dots per inch.
    TextBuilder builder(text, *laidOut.figures, 96.0 / 72.0);
    for (const auto& block : document.blocks) builder.add(block);
    return laidOut;
}

void paintPageBody(QPainter& painter, QTextDocument& pages, const QRectF& body, int page) {
    painter.save();
    // Set before the shift below, so the clip stays on this page's body and keeps the neighbouring
    // pages' text out of the footer.
    painter.setClipRect(body);
    // The document lies as one long strip of pages; show the part that is this page.
    const QRectF view = body.translated(0, page * body.height());
    // With a body 2800 high, page index 2 covers 5600 to 8400 of the strip, and moving the painter
    // up by 5600 brings that part to the top of the page.
    painter.translate(0, -view.top());
    QAbstractTextDocumentLayout::PaintContext context;
    // A line that ends or starts right at this page's edge belongs to one page only; a clip
    // that touches it would write it, unseen, into the other page too (where a reader's search
    // and copy find it).
    context.clip = view.adjusted(0, 1, 0, -1);
    // The context's palette otherwise follows the application's, and a dark theme would put pale
    // text on white paper.
    context.palette.setColor(QPalette::Text, Qt::black);
    pages.documentLayout()->draw(&painter, context);
    painter.restore();
}

}  // namespace

QPageLayout reportPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 15, 20, 15),
                       QPageLayout::Millimeter);
}

QString pageNumberText(int page, int pages) {
    return QStringLiteral("Страница %1 из %2").arg(page).arg(pages);
}

bool paintDocument(const doc::Document& document, QPagedPaintDevice& device,
                   const QString& decimalPoint) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const PageBands bands = pageBands(device);
    // A page no higher than its footer leaves no room for text, so nothing is laid out.
    if (bands.body.height() <= 0 || bands.body.width() <= 0) return false;
    const LaidOut laidOut = layOut(document, device, bands.body.size(), decimalPoint);
    // Needed before the first page is painted, since each footer names the total.
    const int count = laidOut.text->pageCount();
    for (int page = 0; page < count; ++page) {
        // begin() has opened the first page already; a call for page 0 too would put a blank page
        // in front.
        if (page > 0 && !device.newPage()) return false;
        paintPageBody(painter, *laidOut.text, bands.body, page);
        painter.setFont(footerFont());
        painter.setPen(Qt::black);
        painter.drawText(bands.footer, Qt::AlignHCenter | Qt::AlignBottom,
                         pageNumberText(page + 1, count));
    }
    return painter.end();
}

QByteArray pdfBytes(const doc::Document& document, const QString& decimalPoint) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool painted = false;
    {
        // The writer holds a pointer to `buffer`, so its scope closes before the bytes are taken.
        QPdfWriter writer(&buffer);
        // Must come before painting starts, because the body and footer are measured from the
        // resulting page size.
        writer.setPageLayout(reportPageLayout());
        writer.setTitle(toQString(document.title));
        writer.setCreator(QStringLiteral("sorvel " SORVEL_VERSION));
        painted = paintDocument(document, writer, decimalPoint);
    }
    // A failed run can leave part of a PDF in the buffer, so that is dropped and the caller gets
    // empty bytes.
    return painted ? buffer.data() : QByteArray();
}

}  // namespace sorvel

#include "report_pages.moc"
