#include "common/documents/text_document.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QTextTableFormat>
#include <algorithm>

#include "common/window_text/window_text.h"

namespace documents {

using window_text::toQString;

namespace {

constexpr qreal BodyPoints = 10;
// Lengths in a document's formats are in pixels of 96 per inch, which the layout scales to the
// device it paints on.
constexpr qreal PixelsPerPoint = 96.0 / 72.0;
constexpr int FigureIndexProperty = QTextFormat::UserProperty + 2;
constexpr int FigureRatioProperty = QTextFormat::UserProperty + 3;

// Only what differs from the document's font: a table of a hundred rows holds thousands of
// cells, and the layout reads every cell's format, property by property, several times over.
QTextCharFormat charFormat(qreal points, bool bold = false, Script script = Script::Normal) {
    QTextCharFormat format;
    if (points != BodyPoints) format.setFontPointSize(points);
    if (bold) format.setFontWeight(QFont::Bold);
    if (script == Script::Sub) format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (script == Script::Super) format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    return format;
}

QFont bodyFont() { return window_text::pointFont(window_text::SansFamily, BodyPoints); }

QTextBlockFormat spacedBlock(qreal topPoints, qreal bottomPoints) {
    QTextBlockFormat block;
    block.setTopMargin(topPoints * PixelsPerPoint);
    block.setBottomMargin(bottomPoints * PixelsPerPoint);
    return block;
}

Qt::Alignment qtAlignment(Align align) {
    switch (align) {
        case Align::Centre:
            return Qt::AlignHCenter;
        case Align::Right:
            return Qt::AlignRight;
        case Align::Default:
        case Align::Left:
            break;
    }
    return Qt::AlignLeft;
}

// Fills a QTextDocument from the end, one block or table after another.
class DocumentWriter {
  public:
    DocumentWriter(QTextDocument& document, FigureObjects* figures)
        : cursor_(&document), figures_(figures) {}

    void title(const Document& document) {
        if (document.approval.isFilled()) approval(document.approval);
        QTextBlockFormat block = spacedBlock(0, 6);
        block.setHeadingLevel(1);
        startBlock(block, charFormat(15, true));
        cursor_.insertText(toQString(document.title));
        titleFields(document.titleFields);
    }

    void section(const DocumentSection& section) {
        if (!section.heading.empty()) heading(section.heading, section.level);
        for (const DocumentBlock& block : section.blocks) {
            std::visit([this](const auto& b) { add(b); }, block);
        }
    }

    void signatures(const std::vector<Signature>& signatures) {
        if (signatures.empty()) return;
        QTextTableFormat format = tableFormat(0, {QTextLength(QTextLength::PercentageLength, 20),
                                                  QTextLength(QTextLength::PercentageLength, 26),
                                                  QTextLength(QTextLength::PercentageLength, 24),
                                                  QTextLength(QTextLength::PercentageLength, 30)});
        format.setBorder(0);
        format.setCellPadding(3 * PixelsPerPoint);
        format.setTopMargin(14 * PixelsPerPoint);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        newTableBlock();
        QTextTable* grid = cursor_.insertTable(static_cast<int>(signatures.size()), 4, format);
        for (std::size_t r = 0; r < signatures.size(); ++r) {
            const Signature& s = signatures[r];
            const int row = static_cast<int>(r);
            fillCell(grid->cellAt(row, 0), plain(s.role + ":"), Qt::AlignLeft, true);
            fillCell(grid->cellAt(row, 1), plain(s.position), Qt::AlignLeft, false);
            fillCell(grid->cellAt(row, 2), plain(std::string(SignatureLine)), Qt::AlignLeft, false);
            fillCell(grid->cellAt(row, 3), plain(s.name), Qt::AlignLeft, false);
            QTextCursor under = grid->cellAt(row, 2).lastCursorPosition();
            under.insertBlock(QTextBlockFormat(), charFormat(7));
            under.insertText(QStringLiteral("(подпись)"), charFormat(7));
            QTextCursor date = grid->cellAt(row, 3).lastCursorPosition();
            date.insertBlock(QTextBlockFormat(), charFormat(BodyPoints));
            date.insertText(QString::fromUtf8(DateLine), charFormat(BodyPoints));
        }
        leaveTable();
    }

  private:
    void startBlock(const QTextBlockFormat& block, const QTextCharFormat& format) {
        // The document's first block, and the one Qt leaves after a table, are there to use.
        if (reuseBlock_) {
            cursor_.setBlockFormat(block);
            cursor_.setBlockCharFormat(format);
            cursor_.setCharFormat(format);
            reuseBlock_ = false;
        } else {
            cursor_.insertBlock(block, format);
        }
    }

    // A table goes into the block at the cursor; the first one of the document is that block.
    void newTableBlock() { reuseBlock_ = false; }

    void approval(const ApprovalBlock& approval) {
        QTextTableFormat format;
        format.setBorder(0);
        format.setCellPadding(1 * PixelsPerPoint);
        format.setAlignment(Qt::AlignRight);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 45));
        format.setBottomMargin(8 * PixelsPerPoint);
        QTextTable* box = cursor_.insertTable(1, 1, format);
        QTextCursor inside = box->cellAt(0, 0).firstCursorPosition();
        inside.insertText(QStringLiteral("УТВЕРЖДАЮ"), charFormat(BodyPoints, true));
        const auto line = [&inside](const QString& text) {
            inside.insertBlock(spacedBlock(3, 0), charFormat(BodyPoints));
            inside.insertText(text, charFormat(BodyPoints));
        };
        if (!approval.position.empty()) line(toQString(approval.position));
        line(QString::fromUtf8(SignatureLine) + QLatin1Char(' ') + toQString(approval.name));
        line(QString::fromUtf8(DateLine));
        leaveTable();
    }

    void heading(const std::string& text, int level) {
        const qreal points = level == 1 ? 11.5 : level == 2 ? 10.5 : BodyPoints;
        QTextBlockFormat block = spacedBlock(level == 1 ? 12 : 6, 4);
        block.setHeadingLevel(level + 1);
        block.setProperty(KeepWithNextProperty, true);
        startBlock(block, charFormat(points, true));
        cursor_.insertText(toQString(text));
    }

    void insertRuns(QTextCursor& cursor, const Text& text, qreal points, bool bold) {
        for (const Run& run : text) {
            cursor.insertText(toQString(run.text),
                              charFormat(points, bold || run.bold, run.script));
        }
    }

    void add(const DocumentParagraph& paragraph) {
        QTextBlockFormat block = spacedBlock(paragraph.spaced ? 8 : 2, 2);
        block.setAlignment(qtAlignment(paragraph.align));
        startBlock(block, charFormat(BodyPoints, paragraph.bold));
        for (const DocumentCell& part : paragraph.parts) {
            insertRuns(cursor_, part.runs(), BodyPoints, paragraph.bold);
        }
    }

    void add(const DocumentTable& table) {
        const int columns = static_cast<int>(table.columnCount());
        const int heads = table.hasHeadRow() ? 1 : 0;
        const int rows = heads + static_cast<int>(table.rows.size());
        if (columns == 0 || rows == 0) return;
        newTableBlock();
        QTextTable* grid = insertTable(rows, columns, heads, columnWidths(table, columns));
        for (int c = 0; c < static_cast<int>(table.heads.size()) && heads; ++c) {
            fillCell(grid->cellAt(0, c), table.heads[static_cast<std::size_t>(c)].runs(),
                     Qt::AlignLeft, true);
            grid->cellAt(0, c).setFormat(headCellFormat());
        }
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            const std::vector<DocumentCell>& row = table.rows[r];
            const bool bold = table.isEmphasised(r);
            for (int c = 0; c < columns && c < static_cast<int>(row.size()); ++c) {
                const auto at = static_cast<std::size_t>(c);
                const DocumentCell& cell = row[at];
                fillCell(grid->cellAt(heads + static_cast<int>(r), c), cell.runs(),
                         qtAlignment(table.alignment(at, cell)), bold);
            }
        }
        leaveTable();
    }

    void add(const DocumentVerdict& verdict) {
        QTextTableFormat frame = tableFormat(0, {QTextLength(QTextLength::PercentageLength, 100)});
        frame.setBorder(1.5 * PixelsPerPoint);
        frame.setCellPadding(6 * PixelsPerPoint);
        frame.setTopMargin(4 * PixelsPerPoint);
        newTableBlock();
        QTextTable* box = cursor_.insertTable(1, 1, frame);
        QTextCursor inside = box->cellAt(0, 0).firstCursorPosition();
        bool first = true;
        for (const std::string& sentence : verdict.sentences) {
            if (!first) inside.insertBlock(QTextBlockFormat(), charFormat(BodyPoints, true));
            first = false;
            inside.setCharFormat(charFormat(BodyPoints, true));
            inside.insertText(toQString(sentence));
        }
        leaveTable();
    }

    void add(const DocumentFigure& figure) {
        if (figures_ == nullptr || !figure.art) return;
        QTextBlockFormat block = spacedBlock(6, 2);
        block.setAlignment(Qt::AlignHCenter);
        if (figure.startsPage) block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        startBlock(block, charFormat(BodyPoints));
        QTextCharFormat object;
        object.setObjectType(FigureObjectType);
        object.setProperty(FigureIndexProperty, figures_->add(figure.art));
        object.setProperty(FigureRatioProperty, figure.heightToWidth);
        cursor_.insertText(QString(QChar::ObjectReplacementCharacter), object);
        QTextBlockFormat caption = spacedBlock(4, 6);
        caption.setAlignment(Qt::AlignHCenter);
        startBlock(caption, charFormat(BodyPoints));
        cursor_.insertText(toQString(figure.caption));
    }

    void titleFields(const std::vector<TitleField>& fields) {
        if (fields.empty()) return;
        // The labels' column as wide as its longest label, so that a label stays on one line
        // beside its value.
        QTextTableFormat format = tableFormat(0, {QTextLength(QTextLength::VariableLength, 0),
                                                  QTextLength(QTextLength::VariableLength, 0)});
        format.setBorder(0);
        format.setCellPadding(1.5 * PixelsPerPoint);
        format.setBottomMargin(10 * PixelsPerPoint);
        newTableBlock();
        QTextTable* grid = cursor_.insertTable(static_cast<int>(fields.size()), 2, format);
        for (std::size_t r = 0; r < fields.size(); ++r) {
            const int row = static_cast<int>(r);
            fillCell(grid->cellAt(row, 0), plain(fields[r].label + ":"), Qt::AlignLeft, true);
            fillCell(grid->cellAt(row, 1), plain(fields[r].value), Qt::AlignLeft, false);
        }
        leaveTable();
    }

    static QList<QTextLength> columnWidths(const DocumentTable& table, int columns) {
        QList<QTextLength> widths;
        for (int c = 0; c < columns; ++c) {
            const auto at = static_cast<std::size_t>(c);
            const double percent = at < table.widths.size() ? table.widths[at] : 100.0 / columns;
            widths << QTextLength(QTextLength::PercentageLength, percent);
        }
        return widths;
    }

    static QTextTableFormat tableFormat(int headRows, const QList<QTextLength>& widths) {
        QTextTableFormat format;
        // Separate borders, which adjoining cells double into one rule: Qt's collapsed borders
        // would take three times as long to lay out and paint a table of a hundred rows. The
        // pages paint the rules themselves (see RuledTableProperty).
        format.setBorder(0.4 * PixelsPerPoint);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_None);
        format.setProperty(RuledTableProperty, true);
        format.setBorderBrush(QColor(0x40, 0x40, 0x40));
        format.setCellSpacing(0);
        format.setCellPadding(2.5 * PixelsPerPoint);
        format.setHeaderRowCount(headRows);
        format.setColumnWidthConstraints(widths);
        // No margin below: Qt may place the next block inside a table's bottom margin, across a
        // page's end. A small empty block after each table keeps it apart from what follows.
        format.setTopMargin(2 * PixelsPerPoint);
        format.setBottomMargin(0);
        return format;
    }

    static QTextTableCellFormat headCellFormat() {
        QTextTableCellFormat format;
        format.setBackground(QColor(0xe8, 0xe8, 0xe8));
        return format;
    }

    // A table as wide as its columns' percentages of the text's width add up to.
    QTextTable* insertTable(int rows, int columns, int headRows, const QList<QTextLength>& widths) {
        qreal total = 0;
        for (const QTextLength& width : widths) total += width.rawValue();
        QList<QTextLength> shares;
        for (const QTextLength& width : widths) {
            shares << QTextLength(QTextLength::PercentageLength, 100 * width.rawValue() / total);
        }
        QTextTableFormat format = tableFormat(headRows, shares);
        format.setWidth(QTextLength(QTextLength::PercentageLength, std::min<qreal>(total, 100)));
        return cursor_.insertTable(rows, columns, format);
    }

    void fillCell(const QTextTableCell& cell, const Text& text, Qt::Alignment alignment,
                  bool bold) {
        QTextCursor inside = cell.firstCursorPosition();
        QTextBlockFormat block;
        block.setAlignment(alignment);
        // A number stays whole on its line; names and headings wrap at their words.
        block.setNonBreakableLines(alignment == Qt::AlignRight);
        inside.setBlockFormat(block);
        inside.setBlockCharFormat(charFormat(BodyPoints, bold));
        insertRuns(inside, text, BodyPoints, bold);
    }

    // Back to the document's end, the empty block Qt keeps after every table, which becomes
    // the space below the table.
    void leaveTable() {
        cursor_.movePosition(QTextCursor::End);
        QTextBlockFormat space;
        space.setLineHeight(8 * PixelsPerPoint, QTextBlockFormat::FixedHeight);
        cursor_.setBlockFormat(space);
        reuseBlock_ = false;
    }

    QTextCursor cursor_;
    FigureObjects* figures_;
    bool reuseBlock_ = true;
};

}  // namespace

FigureObjects::FigureObjects(FigurePainter painter) : painter_(std::move(painter)) {}

int FigureObjects::add(std::shared_ptr<const FigureArt> art) {
    arts_.push_back(std::move(art));
    return static_cast<int>(arts_.size()) - 1;
}

QSizeF FigureObjects::intrinsicSize(QTextDocument* document, int, const QTextFormat& format) {
    qreal width = document->pageSize().width();
    if (width <= 0) width = document->textWidth();
    if (width <= 0) width = 600;
    return {width, width * format.doubleProperty(FigureRatioProperty)};
}

void FigureObjects::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                               const QTextFormat& format) {
    const auto index = static_cast<std::size_t>(format.intProperty(FigureIndexProperty));
    if (!painter_ || index >= arts_.size()) return;
    painter->save();
    painter_(*arts_[index], *painter, rect);
    painter->restore();
}

void FigureObjects::attachTo(QTextDocument& document) {
    document.documentLayout()->registerHandler(FigureObjectType, this);
}

std::unique_ptr<QTextDocument> textDocument(const Document& document,
                                            const std::shared_ptr<FigureObjects>& figures) {
    auto text = std::make_unique<QTextDocument>();
    // Built once and never edited by a user: keeping every step for undo would cost time.
    text->setUndoRedoEnabled(false);
    text->setDocumentMargin(0);
    text->setDefaultFont(bodyFont());
    text->setMetaInformation(QTextDocument::DocumentTitle, toQString(document.title));
    // One edit for the whole text: the document then tells of its change once, not after
    // each of the thousands of cells written (a third of the time it takes to write them).
    QTextCursor whole(text.get());
    whole.beginEditBlock();
    DocumentWriter writer(*text, figures.get());
    writer.title(document);
    for (const DocumentSection& section : document.sections) writer.section(section);
    writer.signatures(document.signatures);
    whole.endEditBlock();
    // No page yet: the text is laid out only for the pages of the device it is painted on,
    // which give it its size. Without this the layout made below would lay out the text's
    // beginning, its first long table whole, at a width no page has, and throw it away.
    text->setPageSize(QSizeF(0, 0));
    // Only now: asking for the layout makes one, which would lay the text out again after
    // every cell written.
    if (figures) figures->attachTo(*text);
    return text;
}

PagedDocument pagedDocument(const Document& document, FigurePainter painter) {
    auto figures = std::make_shared<FigureObjects>(std::move(painter));
    PagedDocument paged{std::shared_ptr<const QTextDocument>(textDocument(document, figures)),
                        a4PortraitLayout(), toQString(document.fileTitle),
                        toQString(document.runningHeading)};
    paged.figures = std::move(figures);
    paged.model = std::make_shared<const Document>(document);
    return paged;
}

}  // namespace documents
