/*
 * Runs command-line tools on finished documents and turns their output into lines, pages, fonts
 * and paragraphs that tests can compare. The PDF and zip functions go through runTool and use only
 * its output, so a failed run reaches their callers as empty text, a zero or an empty list, not as
 * an error. ODF text takes two steps: zipEntry unpacks a part of the archive, and odfParagraphs
 * walks its XML, handing each paragraph to odfParagraphText.
 */
#include "tests/documents/document_readers.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace sorvel2::testing {

namespace {

const QString OdfTextNamespace = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");

// Gives the rest of the first line that starts with `key`, trimmed: "Pages:   3" gives "3".
// Without such a line the result is empty.
QString toolLine(const QString& output, const QString& key) {
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        if (line.startsWith(key)) return line.mid(key.size()).trimmed();
    }
    return {};
}

bool isOdfWhiteSpace(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r');
}

// The character content of the paragraph the reader stands on, by ODF's rules: white space in
// character data is one space, dropped after another space and at the paragraph's start and
// end; <text:s>, <text:tab> and <text:line-break> stand for themselves.
QString odfParagraphText(QXmlStreamReader& xml) {
    QString text;
    // Remembers where the last space made from white space stands, so that the end of the
    // paragraph can tell it from a space written as <text:s>.
    qsizetype collapsedSpaceAt = -1;
    // The paragraph's own start tag is already read and counts as 1; the loop ends when its end
    // tag brings the depth to 0. Text in nested elements such as spans is gathered on the way.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) --depth;
        if (token == QXmlStreamReader::Characters) {
            for (const QChar c : xml.text()) {
                if (!isOdfWhiteSpace(c)) {
                    text += c;
                } else if (!text.isEmpty() && !text.back().isSpace()) {
                    // `text` is shared by all nested elements, so white space on both sides of a
                    // span's tag still collapses to one space. Behind a tab or a line break it is
                    // dropped too.
                    collapsedSpaceAt = text.size();
                    text += QLatin1Char(' ');
                }
            }
        }
        if (token != QXmlStreamReader::StartElement) continue;
        ++depth;
        if (xml.namespaceUri() != OdfTextNamespace) continue;
        if (xml.name() == QStringLiteral("s")) {
            const QStringView count = xml.attributes().value(OdfTextNamespace, "c");
            // Without a count the element stands for one space; text:c="3" adds three.
            text += QString(count.isEmpty() ? 1 : count.toInt(), QLatin1Char(' '));
        } else if (xml.name() == QStringLiteral("tab")) {
            text += QLatin1Char('\t');
        } else if (xml.name() == QStringLiteral("line-break")) {
            text += QLatin1Char('\n');
        }
    }
    // Only a collapsed space in the very last place goes. In "a <text:s/>" it stands at 1 while
    // the text ends at 3 characters, so both spaces stay.
    if (collapsedSpaceAt >= 0 && collapsedSpaceAt == text.size() - 1) text.chop(1);
    return text;
}

}  // namespace

ToolOutput runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A program that cannot be started also ends up here, not only one that runs longer than 60
    // seconds; errorString tells which.
    if (!process.waitForFinished(60000)) {
        return {{}, program + QStringLiteral(": ") + process.errorString()};
    }
    // Output written before a crash or a non-zero exit is discarded, so a caller never sees half a
    // result.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return {{},
                program + QStringLiteral(" failed: ") +
                    QString::fromUtf8(process.readAllStandardError())};
    }
    return {process.readAllStandardOutput(), {}};
}

QStringList pdfTextLines(const QString& pdf) {
    const ToolOutput text =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                              QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    QStringList lines;
    for (QString line : QString::fromUtf8(text.out).split(QLatin1Char('\n'))) {
        // A page ends in a form feed that starts the next page's first line.
        if (line.startsWith(QLatin1Char('\f'))) {
            // The form feed becomes a line of its own, which pdfPages uses as the page boundary.
            lines << QStringLiteral("\f");
            line.remove(0, 1);
        }
        lines << line;
    }
    return lines;
}

QList<QStringList> pdfRawPages(const QString& pdf) {
    const ToolOutput text =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"),
                                              QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    QList<QStringList> pages;
    for (const QString& page : QString::fromUtf8(text.out).split(QLatin1Char('\f'))) {
        QStringList lines = page.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The piece after the last form feed has no lines and is left out.
        if (!lines.isEmpty()) pages << lines;
    }
    return pages;
}

int pdfPageCount(const QString& pdf) {
    const ToolOutput info = runTool(QStringLiteral("pdfinfo"), {pdf});
    // toInt gives 0 when pdfinfo failed or printed no such line.
    return toolLine(QString::fromUtf8(info.out), QStringLiteral("Pages:")).toInt();
}

QString pdfPageSize(const QString& pdf) {
    const ToolOutput info = runTool(QStringLiteral("pdfinfo"), {pdf});
    return toolLine(QString::fromUtf8(info.out), QStringLiteral("Page size:"));
}

QList<PdfFont> pdfFonts(const QString& pdf) {
    const ToolOutput table = runTool(QStringLiteral("pdffonts"), {pdf});
    QList<PdfFont> fonts;
    const QStringList lines = QString::fromUtf8(table.out).split(QLatin1Char('\n'));
    // name, type (may hold spaces), encoding, emb, sub, uni, object ID: read from the right.
    static const QRegularExpression row(
        QStringLiteral(R"(^(\S+)\s+.*\s(yes|no)\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+\s*$)"));
    // The first two lines are the table's heading and its ruler.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QRegularExpressionMatch match = row.match(lines[i]);
        // The three yes/no columns are anchored by the two object numbers at the row's end, so
        // capture 2 is "emb" however many words the type has.
        if (match.hasMatch()) fonts << PdfFont{match.captured(1), match.captured(2) == "yes"};
    }
    return fonts;
}

QByteArray zipEntry(const QString& archive, const QString& entry) {
    return runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, entry}).out;
}

QStringList odfParagraphs(const QByteArray& contentXml) {
    QStringList paragraphs;
    QXmlStreamReader xml(contentXml);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.namespaceUri() == OdfTextNamespace &&
            (xml.name() == QStringLiteral("p") || xml.name() == QStringLiteral("h"))) {
            // This reads on to the paragraph's end tag, so the loop continues behind it and a
            // paragraph nested inside does not get an entry of its own.
            paragraphs << odfParagraphText(xml);
        }
    }
    // A parse error becomes an extra last entry, which shows up when a test prints or compares the
    // list.
    if (xml.hasError()) paragraphs << QStringLiteral("XML error: ") + xml.errorString();
    return paragraphs;
}

}  // namespace sorvel2::testing
