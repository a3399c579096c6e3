/*
 * Builds a text document from the report's heading data and its finished lines. The heading comes
 * first in a sans-serif face; the lines follow in a fixed-pitch face, sized from the longest of
 * them so that columns stay aligned and lines fit the page where the size limits allow. Both go
 * through one line writer, which appends in call order. The page layout used for choosing the size
 * is returned with the document, so the two agree.
 */
#include "report_document.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

#include "window_text.h"

namespace sorvel2 {

using window_text::toQString;

namespace {

const QString& ReportFontFamily = window_text::MonoFamily;
const QString& HeadingFontFamily = window_text::SansFamily;
constexpr qreal LargestReportPoints = 10;
// A line too wide even at this size is wrapped by the document's wrap mode rather than shrunk
// further.
constexpr qreal SmallestReportPoints = 5;

QTextCharFormat textFormat(const QString& family, qreal points, bool bold) {
    QFont font = window_text::pointFont(family, points, bold);
    // The hint steers the substitute when the family is not installed: the report needs another
    // fixed-pitch face to keep its columns.
    font.setStyleHint(family == ReportFontFamily ? QFont::Monospace : QFont::SansSerif);
    QTextCharFormat format;
    format.setFont(font);
    // Qt 6.4's ODF writer names a font only by its single-family property; without it an
    // office suite would get "Sans".
    format.setFontFamilies(QStringList{family});
    format.setProperty(QTextFormat::OldFontFamily, family);
    return format;
}

// Adds the lines one block each, so the document keeps the report's lines as they are.
class LineWriter {
  public:
    // The cursor works on the caller's document, which must outlive the writer.
    explicit LineWriter(QTextDocument& document) : cursor_(&document) {}

    void add(const QString& text, const QTextCharFormat& format,
             const QTextBlockFormat& block = QTextBlockFormat()) {
        // A new document already holds one empty block: the first line goes there.
        if (first_) {
            cursor_.setBlockFormat(block);
            // An empty line has no text to take its height from, so the block itself needs the
            // character format.
            cursor_.setBlockCharFormat(format);
            first_ = false;
        } else {
            cursor_.insertBlock(block, format);
        }
        cursor_.insertText(text, format);
    }

  private:
    QTextCursor cursor_;
    bool first_ = true;
};

// Measures the converted text, because in UTF-8 a Cyrillic letter takes two bytes but fills one
// column. No lines give 0.
int longestLine(const std::vector<std::string>& lines) {
    qsizetype longest = 0;
    for (const std::string& line : lines) longest = std::max(longest, toQString(line).size());
    return static_cast<int>(longest);
}

}  // namespace

// reportDocument relies on the order: the first line is set as the title and the last one gets the
// rule beneath it.
QStringList reportHeadingLines(const ReportHeading& heading) {
    const QString file = QFileInfo(toQString(heading.databaseFile)).fileName();
    return {QStringLiteral("Расчет допустимого объема размещения отходов"),
            QStringLiteral("База данных: ") + file,
            QStringLiteral("Вариант: ") + QString::number(heading.variant),
            QStringLiteral("Место расположения: ") + toQString(heading.location),
            QStringLiteral("Дата и время расчета: ") +
                heading.calculatedAt.toString(QStringLiteral("dd.MM.yyyy HH:mm"))};
}

qreal reportFontPointSize(int columns, const QPageLayout& pageLayout) {
    QFont font(ReportFontFamily);
    // Measured at a large size so that rounding of the advance hardly matters; dividing by 1000
    // then gives the advance per unit of font size.
    font.setPixelSize(1000);
    // Every character of a fixed-pitch face has the same advance, Cyrillic included.
    const qreal advancePerPoint = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0')) / 1000;
    const qreal width = pageLayout.paintRect(QPageLayout::Point).width();
    // A little room to spare for the rounding of advances at the device's resolution.
    const qreal fitting = 0.97 * width / (advancePerPoint * std::max(columns, 1));
    // Rounded down to a quarter point so that the line still fits. With 100 columns, an advance of
    // 0.6 and a width of about 482 points, 7.79 becomes 7.75. An empty report counts as one column
    // and ends at the upper limit.
    const qreal points = std::floor(fitting * 4) / 4;
    return std::clamp(points, SmallestReportPoints, LargestReportPoints);
}

PagedDocument reportDocument(const ReportHeading& heading, const std::vector<std::string>& lines) {
    const QPageLayout layout = a4PortraitLayout();
    auto document = std::make_shared<QTextDocument>();
    // A margin would make the text narrower than the width reportFontPointSize reckons with.
    document->setDocumentMargin(0);
    document->setDefaultFont(textFormat(HeadingFontFamily, 10, false).font());
    QTextOption option = document->defaultTextOption();
    // Breaks between words where possible, but also inside a long run without blanks, which would
    // otherwise leave the page.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(option);
    LineWriter writer(*document);

    const QStringList headingLines = reportHeadingLines(heading);
    QTextBlockFormat titleBlock;
    titleBlock.setBottomMargin(6);
    writer.add(headingLines.first(), textFormat(HeadingFontFamily, 13, true), titleBlock);
    const QTextCharFormat headingFormat = textFormat(HeadingFontFamily, 10, false);
    for (qsizetype i = 1; i < headingLines.size(); ++i) {
        QTextBlockFormat block;
        if (i == headingLines.size() - 1) {
            // A rule under the heading sets the report apart from it.
            block.setBottomMargin(8);
            block.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, 1);
        }
        writer.add(headingLines[i], headingFormat, block);
    }

    const QTextCharFormat reportFormat =
        textFormat(ReportFontFamily, reportFontPointSize(longestLine(lines), layout), false);
    for (const std::string& line : lines) writer.add(toQString(line), reportFormat);

    // The text's own metadata gets the plain heading; the title built below, with variant and
    // location, is the one pdfBytes puts into a PDF.
    document->setMetaInformation(QTextDocument::DocumentTitle, headingLines.first());
    // The location is filled in last, so a percent sequence in it is not taken for a marker.
    const QString title = QStringLiteral("Отчет: вариант %1, %2")
                              .arg(heading.variant)
                              .arg(toQString(heading.location));
    return PagedDocument{std::move(document), layout, title};
}

}  // namespace sorvel2
