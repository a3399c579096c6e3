#include "text_document.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QTextTableFormat>
#include <algorithm>

#include "window_text.h"

namespace sorvel2 {

using window_text::toQString;

namespace {

constexpr qreal BodyPoints = 10;
// Lengths in a document's formats are in pixels of 96 per inch, which the layout scales to the
// device it paints on.
constexpr qreal PixelsPerPoint = 96.0 / 72.0;

// Only what differs from the document's font: a table of a hundred rows holds thousands of
// cells, and the layout reads every cell's format, property by property, several times over.
QTextCharFormat charFormat(qreal points, bool bold = false) {
    QTextCharFormat format;
    if (points != BodyPoints) format.setFontPointSize(points);
    if (bold) format.setFontWeight(QFont::Bold);
    return format;
}

QFont bodyFont() { return window_text::pointFont(window_text::SansFamily, BodyPoints); }

QTextBlockFormat spacedBlock(qreal topPoints, qreal bottomPoints) {
    QTextBlockFormat block;
    block.setTopMargin(topPoints * PixelsPerPoint);
    block.setBottomMargin(bottomPoints * PixelsPerPoint);
    return block;
}

// Fills a QTextDocument from the end, one block or table after another.
class DocumentWriter {
  public:
    explicit DocumentWriter(QTextDocument& document) : cursor_(&document) {}

    void title(const Document& document) {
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

    void heading(const std::string& text, int level) {
        const qreal points = level == 1 ? 11.5 : level == 2 ? 10.5 : BodyPoints;
        QTextBlockFormat block = spacedBlock(level == 1 ? 12 : 6, 4);
        block.setHeadingLevel(level + 1);
        block.setProperty(KeepWithNextProperty, true);
        startBlock(block, charFormat(points, true));
        cursor_.insertText(toQString(text));
    }

    void add(const DocumentParagraph& paragraph) {
        startBlock(spacedBlock(2, 2), charFormat(BodyPoints));
        for (const DocumentCell& part : paragraph.parts) cursor_.insertText(toQString(part.text));
    }

    void add(const DocumentTable& table) {
        const int columns =
            static_cast<int>(table.rows.empty() ? table.heads.size() : table.rows.front().size());
        const int heads = table.heads.empty() ? 0 : 1;
        const int rows = heads + static_cast<int>(table.rows.size());
        if (columns == 0 || rows == 0) return;
        QTextTable* grid = insertTable(rows, columns, heads, columnWidths(table, columns));
        for (int c = 0; c < static_cast<int>(table.heads.size()) && heads; ++c) {
            fillCell(grid->cellAt(0, c), toQString(table.heads[static_cast<std::size_t>(c)]),
                     Qt::AlignLeft, charFormat(BodyPoints, true));
            grid->cellAt(0, c).setFormat(headCellFormat());
        }
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            const std::vector<DocumentCell>& row = table.rows[r];
            for (int c = 0; c < columns && c < static_cast<int>(row.size()); ++c) {
                const DocumentCell& cell = row[static_cast<std::size_t>(c)];
                fillCell(grid->cellAt(heads + static_cast<int>(r), c), toQString(cell.text),
                         cell.isNumber() ? Qt::AlignRight : Qt::AlignLeft, charFormat(BodyPoints));
            }
        }
        leaveTable();
    }

    void add(const DocumentVerdict& verdict) {
        QTextTableFormat frame = tableFormat(0, {QTextLength(QTextLength::PercentageLength, 100)});
        frame.setBorder(1.5 * PixelsPerPoint);
        frame.setCellPadding(6 * PixelsPerPoint);
        frame.setTopMargin(4 * PixelsPerPoint);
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

    void titleFields(const std::vector<TitleField>& fields) {
        if (fields.empty()) return;
        QTextTableFormat format = tableFormat(0, {QTextLength(QTextLength::PercentageLength, 28),
                                                  QTextLength(QTextLength::PercentageLength, 72)});
        format.setBorder(0);
        format.setCellPadding(1.5 * PixelsPerPoint);
        format.setBottomMargin(10 * PixelsPerPoint);
        QTextTable* grid = cursor_.insertTable(static_cast<int>(fields.size()), 2, format);
        for (std::size_t r = 0; r < fields.size(); ++r) {
            const int row = static_cast<int>(r);
            fillCell(grid->cellAt(row, 0), toQString(fields[r].label) + QLatin1Char(':'),
                     Qt::AlignLeft, charFormat(BodyPoints, true));
            fillCell(grid->cellAt(row, 1), toQString(fields[r].value), Qt::AlignLeft,
                     charFormat(BodyPoints));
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
        // would take three times as long to lay out and paint a table of a hundred rows.
        format.setBorder(0.4 * PixelsPerPoint);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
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

    static void fillCell(const QTextTableCell& cell, const QString& text, Qt::Alignment alignment,
                         const QTextCharFormat& format) {
        QTextCursor inside = cell.firstCursorPosition();
        QTextBlockFormat block;
        block.setAlignment(alignment);
        inside.setBlockFormat(block);
        inside.setBlockCharFormat(format);
        inside.insertText(text, format);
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
    bool reuseBlock_ = true;
};

}  // namespace

std::unique_ptr<QTextDocument> textDocument(const Document& document) {
    auto text = std::make_unique<QTextDocument>();
    // Built once and never edited by a user: keeping every step for undo would cost time.
    text->setUndoRedoEnabled(false);
    text->setDocumentMargin(0);
    text->setDefaultFont(bodyFont());
    text->setMetaInformation(QTextDocument::DocumentTitle, toQString(document.title));
    DocumentWriter writer(*text);
    writer.title(document);
    for (const DocumentSection& section : document.sections) writer.section(section);
    return text;
}

PagedDocument pagedDocument(const Document& document) {
    return PagedDocument{std::shared_ptr<const QTextDocument>(textDocument(document)),
                         a4PortraitLayout(), toQString(document.fileTitle),
                         toQString(document.runningHeading)};
}

}  // namespace sorvel2
