/*
 * Compares a finished PDF or ODF document with the heading and report lines it should hold and
 * describes the first difference; an empty string means a match. For a PDF, the character width
 * worked out from the report lines becomes the column pitch for pdftotext, readPdfBody checks and
 * removes the page footers, and pdfMismatch compares the remaining lines. An ODF text has no pages
 * to undo, so odtMismatch compares its paragraphs directly.
 */
#include "report_checks.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <algorithm>

#include "document_readers.h"
#include "paged_document.h"
#include "report_document.h"

namespace sorvel2::testing {

namespace {

QString trimmedRight(QString line) {
    while (!line.isEmpty() && line.back().isSpace()) line.chop(1);
    return line;
}

// Blank lines are left out on both sides of the PDF comparison, so spacing and page breaks cannot
// upset the count. Leading blanks stay, because they carry the columns.
QStringList nonEmpty(const QStringList& lines) {
    QStringList kept;
    for (const QString& line : lines) {
        if (!line.trimmed().isEmpty()) kept << trimmedRight(line);
    }
    return kept;
}

QString lineMismatch(const char* what, qsizetype index, const QString& expected,
                     const QString& found) {
    // The index counts from 0 and the message from 1. Both texts go into one arg call, so a
    // percent sign with a digit inside the first is not taken for a placeholder.
    return QStringLiteral("%1 line %2: expected \"%3\", found \"%4\"")
        .arg(QLatin1String(what))
        .arg(index + 1)
        .arg(expected, found);
}

// Splits the text of one page into its body and its footer, the last non-empty line.
QString takeFooter(QStringList& page) {
    while (!page.isEmpty() && page.last().trimmed().isEmpty()) page.removeLast();
    // A page without text gives an empty footer, which readPdfBody then reports as a wrong page
    // number.
    return page.isEmpty() ? QString() : page.takeLast().simplified();
}

}  // namespace

QStringList qLines(const std::vector<std::string>& lines) {
    QStringList converted;
    for (const std::string& line : lines) converted << QString::fromStdString(line);
    return converted;
}

// Gives the width of one character, in points, at the font size the report gets for its longest
// line. If a character is 0.6 wide per point, a 10-point font gives 6.
double reportCharacterWidth(const QStringList& lines) {
    qsizetype longest = 0;
    for (const QString& line : lines) longest = std::max(longest, line.size());
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    // Measured large so that rounding to whole pixels hardly matters: one pixel in 2048 is under
    // 0.05 percent of the font size.
    font.setPixelSize(2048);
    const double perPoint = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0')) / 2048;
    return reportFontPointSize(static_cast<int>(longest), a4PortraitLayout()) * perPoint;
}

PdfBody readPdfBody(const QString& pdf, double pitch) {
    // With -fixed, pdftotext places the text on a grid of this pitch, so one report character
    // should come back as one column. A wrong pitch would change the number of blanks between
    // columns.
    const ToolOutput text =
        runTool(QStringLiteral("pdftotext"),
                {QStringLiteral("-fixed"), QString::number(pitch), QStringLiteral("-enc"),
                 QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    PdfBody body;
    if (!text.error.isEmpty()) {
        body.problem = text.error;
        return body;
    }
    QStringList pages = QString::fromUtf8(text.out).split(QLatin1Char('\f'));
    // The text ends with a form feed after the last page.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    // Counted after the empty piece is gone, since each expected footer is made from the page
    // number and this total.
    body.pages = static_cast<int>(pages.size());
    for (int page = 0; page < body.pages; ++page) {
        QStringList lines = pages[page].split(QLatin1Char('\n'));
        const QString footer = takeFooter(lines);
        const QString expected = pageNumberText(page + 1, body.pages);
        // Only the first wrong footer is kept as the problem, but the lines of later pages are
        // still collected.
        if (footer != expected && body.problem.isEmpty()) {
            body.problem = QStringLiteral("page %1 ends in \"%2\", not \"%3\"")
                               .arg(page + 1)
                               .arg(footer, expected);
        }
        for (const QString& line : lines) body.lines << trimmedRight(line);
    }
    return body;
}

QString pdfMismatch(const QString& pdf, const QStringList& heading, const QStringList& lines) {
    const PdfBody body = readPdfBody(pdf, reportCharacterWidth(lines));
    if (!body.problem.isEmpty()) return body.problem;
    const QStringList found = nonEmpty(body.lines);
    const QStringList expected = nonEmpty(lines);
    // Equal counts are settled first, because the loops below index both lists without further
    // checks.
    if (found.size() != heading.size() + expected.size()) {
        return QStringLiteral("%1 non-empty lines, expected %2 of the heading and %3 of the report")
            .arg(found.size())
            .arg(heading.size())
            .arg(expected.size());
    }
    // Only the words and their order count in the heading: simplified() reduces each run of blanks
    // to one, so the expected entries have to be in that form already.
    for (qsizetype i = 0; i < heading.size(); ++i) {
        if (found[i].simplified() != heading[i]) {
            return lineMismatch("heading", i, heading[i], found[i].simplified());
        }
    }
    // An empty report is done once its heading matches; first() below needs at least one line.
    if (expected.isEmpty()) return {};
    // The page's margin shifts every report line by the same number of columns.
    const qsizetype margin = found[heading.size()].size() - expected.first().size();
    if (margin < 0) return QStringLiteral("the first report line is cut: ") + found[heading.size()];
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const QString& line = found[heading.size() + i];
        // Every line has to show that same margin, so a line shifted by a single column is a
        // mismatch even when its words are right.
        const QString shifted = QString(margin, QLatin1Char(' ')) + expected[i];
        if (line != shifted) return lineMismatch("report", i, expected[i], line.mid(margin));
    }
    return {};
}

QString odtMismatch(const QString& odt, const QStringList& heading, const QStringList& lines) {
    const QByteArray mimetype = zipEntry(odt, QStringLiteral("mimetype"));
    // The bytes have to match exactly, so even a line end after the type would fail. If unzip
    // fails, the array is empty and the check stops here too.
    if (mimetype != "application/vnd.oasis.opendocument.text") {
        return QStringLiteral("mimetype is \"%1\"").arg(QString::fromUtf8(mimetype));
    }
    const QStringList paragraphs = odfParagraphs(zipEntry(odt, QStringLiteral("content.xml")));
    const QStringList expected = heading + lines;
    // Blank lines count here, unlike in the PDF comparison: every heading or report line must have
    // its own paragraph.
    if (paragraphs.size() != expected.size()) {
        return QStringLiteral("%1 paragraphs, expected %2")
            .arg(paragraphs.size())
            .arg(expected.size());
    }
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // Only the expected side is trimmed, so a paragraph that really ends in a space, written
        // as text:s, counts as a difference.
        if (paragraphs[i] != trimmedRight(expected[i])) {
            return lineMismatch("paragraph", i, trimmedRight(expected[i]), paragraphs[i]);
        }
    }
    return {};
}

}  // namespace sorvel2::testing
