/*
 * Compares finished PDF and ODT files with the Document they were made from. Each check returns an
 * empty string when all is well, or else a sentence about the first difference, so a test can
 * print it as it is. The helpers at the top draw the expected headings, rows, sentences and words
 * from the Document, while document_readers supplies what the file really holds. For a PDF,
 * pdfProblem looks at the laid-out lines of each page and pdfWordOrderProblem at the full run of
 * words; odtProblem looks into the archive's XML.
 */
#include "tests/documents/report_checks.h"

#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <algorithm>
#include <limits>

#include "common/documents/paged_document.h"
#include "tests/documents/document_readers.h"

namespace sorvel2::testing {

using documents::pageNumberText;

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

QStringList bodyLines(const QStringList& page) {
    QStringList lines;
    for (const QString& line : page) {
        // simplified() turns the wide gaps between columns into single spaces, so a laid-out table
        // row can equal the cells joined by elementRows.
        if (!line.trimmed().isEmpty()) lines << line.simplified();
    }
    return lines;
}

// The rows of every table headed "Элемент" (the tables of values per element) as one line each.
QStringList elementRows(const Document& document) {
    // The cells are joined with one space, the form bodyLines gives a printed row. This expects
    // each such row to fit on one line of the page.
    QStringList rows;
    for (const DocumentSection& section : document.sections) {
        for (const DocumentBlock& block : section.blocks) {
            const auto* table = std::get_if<DocumentTable>(&block);
            if (table == nullptr || table->heads.empty() || table->heads[0].text != "Элемент")
                continue;
            for (const std::vector<DocumentCell>& row : table->rows) {
                QStringList cells;
                for (const DocumentCell& cell : row) cells << q(cell.text);
                rows << cells.join(QLatin1Char(' '));
            }
        }
    }
    return rows;
}

QStringList headings(const Document& document) {
    QStringList found;
    for (const DocumentSection& section : document.sections) {
        if (!section.heading.empty()) found << q(section.heading);
    }
    return found;
}

QStringList verdictSentences(const Document& document) {
    QStringList found;
    for (const DocumentSection& section : document.sections) {
        for (const DocumentBlock& block : section.blocks) {
            if (const auto* verdict = std::get_if<DocumentVerdict>(&block)) {
                for (const std::string& sentence : verdict->sentences) found << q(sentence);
            }
        }
    }
    return found;
}

int tableCount(const Document& document) {
    // Title fields, approval and signatures make one table each. A verdict counts too, because
    // every block but a paragraph is a table in the ODT: title fields, signatures and a section
    // with a paragraph, a table and a verdict make 4.
    int count = document.titleFields.empty() ? 0 : 1;
    // The approval stands in a box of its own, the signatures in a grid.
    if (document.approval.isFilled()) ++count;
    if (!document.signatures.empty()) ++count;
    for (const DocumentSection& section : document.sections) {
        for (const DocumentBlock& block : section.blocks) {
            if (!std::holds_alternative<DocumentParagraph>(block)) ++count;
        }
    }
    return count;
}

QString pageProblem(const QStringList& lines, int page, int pages, const QString& heading) {
    // Two lines are the least a page can have, its running heading and its number; the checks
    // below and the slicing in pdfProblem rely on it.
    if (lines.size() < 2) return QStringLiteral("page %1 is empty").arg(page);
    if (lines.first() != heading) {
        return QStringLiteral("page %1 starts with \"%2\", not the running heading")
            .arg(page)
            .arg(lines.first());
    }
    // The expected text is made from the page and the total, so a wrong total is noticed as well
    // as a wrong page.
    if (lines.last() != pageNumberText(page, pages)) {
        return QStringLiteral("page %1 ends with \"%2\"").arg(page).arg(lines.last());
    }
    return {};
}

QStringList words(const QString& text) {
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return text.split(space, Qt::SkipEmptyParts);
}

// The words of a document in the order its text runs. A table that runs on to another page
// repeats its head rows there: each word of a table's body rows knows the words of its head.
struct TextWords {
    // The two lists run in parallel: tableHeads[i] belongs to words[i] and is empty for words
    // outside a table's body. Filling them only through add keeps them the same length.
    QStringList words;
    QList<QStringList> tableHeads;

    void add(const QString& text, const QStringList& head = {}) {
        // The qualified name is needed, because the member `words` hides the function inside this
        // struct.
        for (const QString& word : sorvel2::testing::words(text)) {
            words << word;
            tableHeads << head;
        }
    }
};

// The order of the add calls is the order in which the PDF must write its text: approval, title,
// title fields, sections, signatures. A change in the writer's order has to be made here too.
TextWords documentWords(const Document& document) {
    TextWords found;
    if (const ApprovalBlock& a = document.approval; a.isFilled()) {
        found.add(QStringLiteral("УТВЕРЖДАЮ"));
        found.add(q(a.position));
        found.add(q(std::string(documents::SignatureLine) + " " + a.name));
        found.add(q(documents::DateLine));
    }
    found.add(q(document.title));
    for (const TitleField& field : document.titleFields) {
        // The colon is joined to the label before splitting, since the page shows it as part of
        // the label's last word.
        found.add(q(field.label) + QLatin1Char(':'));
        found.add(q(field.value));
    }
    for (const DocumentSection& section : document.sections) {
        found.add(q(section.heading));
        for (const DocumentBlock& block : section.blocks) {
            if (const auto* paragraph = std::get_if<DocumentParagraph>(&block)) {
                found.add(q(paragraphText(*paragraph)));
            } else if (const auto* table = std::get_if<DocumentTable>(&block)) {
                QStringList head;
                for (const std::string& text : table->headTexts()) head << words(q(text));
                // The head's own words carry no head, so a table that starts at the top of a page
                // is compared in full and its first head is not taken for a repeated one.
                found.add(head.join(QLatin1Char(' ')));
                for (const std::vector<DocumentCell>& row : table->rows) {
                    for (const DocumentCell& cell : row) found.add(q(cell.text), head);
                }
            } else {
                // Whatever is neither paragraph nor table must be a verdict here; std::get throws
                // for any other kind of block, so a new kind needs a branch of its own.
                for (const std::string& sentence : std::get<DocumentVerdict>(block).sentences) {
                    found.add(q(sentence));
                }
            }
        }
    }
    for (const Signature& s : document.signatures) {
        found.add(q(s.role) + QLatin1Char(':'));
        found.add(q(s.position));
        found.add(q(documents::SignatureLine));
        found.add(QStringLiteral("(подпись)"));
        found.add(q(s.name));
        found.add(q(documents::DateLine));
    }
    return found;
}

// The words of each page's text, the running heading and the page number left out (the pages
// write them after the text); or what is wrong with them.
QString bodyWords(const QString& pdf, const Document& document, QList<QStringList>& pages) {
    // The raw order is needed: there the running heading and the page number come after the text,
    // whereas the layout used by pdfPages puts the heading on top.
    const QList<QStringList> raw = pdfRawPages(pdf);
    for (int p = 0; p < raw.size(); ++p) {
        QStringList lines = raw[p];
        // The number is the last line and the heading the one before it, so they are taken off in
        // that order. A document without a running heading has only the number removed.
        if (lines.size() < 2 || lines.last() != pageNumberText(p + 1, int(raw.size()))) {
            return QStringLiteral("page %1 does not end with its number").arg(p + 1);
        }
        lines.removeLast();
        if (!document.runningHeading.empty()) {
            if (lines.last() != q(document.runningHeading)) {
                return QStringLiteral("page %1 has no running heading").arg(p + 1);
            }
            lines.removeLast();
        }
        // Pages are appended to the caller's list, which must be empty at the start. After a
        // problem it holds only the pages before the faulty one.
        pages << words(lines.join(QLatin1Char(' ')));
    }
    return {};
}

}  // namespace

QList<QStringList> pdfPages(const QString& pdf) {
    // One page is open from the start, because a form feed line stands between pages. The last
    // form feed thus opens a page without text, which is dropped again at the end.
    QList<QStringList> pages{QStringList()};
    for (const QString& line : pdfTextLines(pdf)) {
        if (line == QStringLiteral("\f")) {
            pages << QStringList();
        } else {
            pages.last() << line;
        }
    }
    while (!pages.isEmpty() && bodyLines(pages.last()).isEmpty()) pages.removeLast();
    return pages;
}

// Checks each page's frame first, then looks for the document's text in the lines of all pages
// together. Title fields and element rows must each be a whole line, while headings and verdict
// sentences may be wrapped.
QString pdfProblem(const QString& pdf, const Document& document) {
    const QList<QStringList> pages = pdfPages(pdf);
    if (pages.isEmpty()) return QStringLiteral("no text in ") + pdf;
    QStringList all;
    const QStringList allHeadings = headings(document);
    for (int p = 0; p < pages.size(); ++p) {
        const QStringList lines = bodyLines(pages[p]);
        const QString problem =
            pageProblem(lines, p + 1, static_cast<int>(pages.size()), q(document.runningHeading));
        if (!problem.isEmpty()) return problem;
        // The page's last line of text, above its number, must not be (part of) a heading.
        const QString last = lines.at(lines.size() - 2);
        for (const QString& heading : allHeadings) {
            // `contains` also catches the last part of a heading broken over two lines. Lines
            // under 8 characters are passed over, since a short table value could occur in a
            // heading by chance, and the last page has no following page to part a heading from
            // its text.
            if (last.size() >= 8 && heading.contains(last) && p + 1 < pages.size()) {
                return QStringLiteral("page %1 ends with the heading \"%2\"")
                    .arg(p + 1)
                    .arg(heading);
            }
        }
        // Leaves out the running heading and the page number: of 10 lines, the 8 in the middle are
        // kept.
        all << lines.mid(1, lines.size() - 2);
    }
    QStringList expectedLines{q(document.title)};
    for (const TitleField& field : document.titleFields) {
        expectedLines << q(field.label) + QStringLiteral(": ") + q(field.value);
    }
    expectedLines << elementRows(document);
    for (const QString& line : expectedLines) {
        if (!all.contains(line)) return QStringLiteral("no line \"%1\"").arg(line);
    }
    // Joining all lines with spaces lets a sentence be found even where it breaks at a line's or a
    // page's end.
    const QString text = all.join(QLatin1Char(' '));
    for (const QString& words : allHeadings + verdictSentences(document)) {
        if (!text.contains(words)) return QStringLiteral("no text \"%1\"").arg(words);
    }
    return {};
}

// Walks through the pages and the expected words side by side, so a missing, added or moved word
// is reported at the first place where the two differ.
QString pdfWordOrderProblem(const QString& pdf, const Document& document) {
    QList<QStringList> pages;
    const QString problem = bodyWords(pdf, document, pages);
    if (!problem.isEmpty()) return problem;
    const TextWords expected = documentWords(document);
    // Counts on across the pages; a page does not start a new count.
    qsizetype next = 0;
    for (int p = 0; p < pages.size(); ++p) {
        QStringList page = pages[p];
        if (next < expected.words.size()) {
            const QStringList& head = expected.tableHeads[next];
            // The repeated head is skipped only if the next expected word lies in a table's body
            // and the page opens with exactly that table's head. With a head of 4 words, the fifth
            // word of the page is then compared with the next expected one.
            if (!head.isEmpty() && page.mid(0, head.size()) == head) page.remove(0, head.size());
        }
        for (const QString& word : page) {
            // This must come before the comparison, which would otherwise read past the end of the
            // expected words.
            if (next == expected.words.size()) {
                return QStringLiteral("page %1 holds \"%2\" after the end of the text")
                    .arg(p + 1)
                    .arg(word);
            }
            if (word != expected.words[next]) {
                return QStringLiteral("page %1 has \"%2\" where the text has \"%3\" (word %4)")
                    .arg(p + 1)
                    .arg(word, expected.words[next])
                    .arg(next + 1);
            }
            ++next;
        }
    }
    // The pages matched as far as they went, but words of the document are left over.
    if (next != expected.words.size()) {
        return QStringLiteral("the pages end before \"%1\" (word %2 of %3)")
            .arg(expected.words[next])
            .arg(next + 1)
            .arg(expected.words.size());
    }
    return {};
}

QString pdfFontProblem(const QString& pdf) {
    const QList<PdfFont> fonts = pdfFonts(pdf);
    // An empty list also results when pdffonts fails, so it is a problem in itself and does not
    // pass as "all embedded".
    if (fonts.isEmpty()) return QStringLiteral("no fonts listed");
    for (const PdfFont& font : fonts) {
        if (!font.embedded) return QStringLiteral("font %1 is not embedded").arg(font.name);
    }
    return {};
}

// Gives the height of the lowest word box in the PDF, yMax less yMin: 100.0 and 112.5 give 12.5.
// Words equal to an entry of `except` do not count.
double smallestWordHeight(const QString& pdf, const QStringList& except) {
    const ToolOutput boxes =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)<)re"));
    // Stays infinite when no word is left to measure or the tool gave no output, so a test with
    // only a lower limit would pass then.
    double smallest = std::numeric_limits<double>::infinity();
    for (auto match = word.globalMatch(QString::fromUtf8(boxes.out)); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        if (except.contains(m.captured(3))) continue;
        smallest = std::min(smallest, m.captured(2).toDouble() - m.captured(1).toDouble());
    }
    return smallest;
}

QString odtProblem(const QString& odt, const Document& document) {
    const QByteArray mimetype = zipEntry(odt, QStringLiteral("mimetype"));
    // The comparison is exact: even a line break after the type would be reported.
    if (mimetype != "application/vnd.oasis.opendocument.text") {
        return QStringLiteral("mimetype is \"%1\"").arg(QString::fromUtf8(mimetype));
    }
    const QByteArray content = zipEntry(odt, QStringLiteral("content.xml"));
    // The blank at the end keeps table:table-row, table:table-cell and similar tags out of the
    // count.
    const int tables = static_cast<int>(content.count("<table:table "));
    if (tables != tableCount(document)) {
        return QStringLiteral("%1 table:table elements, expected %2")
            .arg(tables)
            .arg(tableCount(document));
    }
    if (!content.contains("fo:keep-with-next=\"always\"")) {
        return QStringLiteral("no heading keeps with the next paragraph");
    }
    const QStringList found = odfParagraphs(content);
    // A set answers only whether a paragraph occurs; the order and the number of repeats are not
    // checked here.
    const QSet<QString> paragraphs(found.cbegin(), found.cend());
    QStringList expected{q(document.title)};
    expected << headings(document) << verdictSentences(document);
    for (const DocumentSection& section : document.sections) {
        for (const DocumentBlock& block : section.blocks) {
            const auto* table = std::get_if<DocumentTable>(&block);
            if (table == nullptr) continue;
            for (const std::vector<DocumentCell>& row : table->rows) {
                for (const DocumentCell& cell : row) expected << q(cell.text);
            }
        }
    }
    for (const QString& paragraph : expected) {
        // Empty cells and headings are skipped, as they give nothing to look for.
        if (!paragraph.isEmpty() && !paragraphs.contains(paragraph)) {
            return QStringLiteral("no paragraph \"%1\"").arg(paragraph);
        }
    }
    // The running heading and the page count belong to the page style, so they are looked for in
    // styles.xml and not in the content.
    const QString styles = QString::fromUtf8(zipEntry(odt, QStringLiteral("styles.xml")));
    if (!styles.contains(q(document.runningHeading)) || !styles.contains("text:page-count")) {
        return QStringLiteral("the page style lacks the running heading or the page numbers");
    }
    return {};
}

}  // namespace sorvel2::testing
