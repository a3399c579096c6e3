// The report's document on its pages (PDF, printer, ODT), read back with real readers.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QXmlStreamReader>
#include <cstdio>
#include <utility>

#include "common/documents/document_files.h"
#include "common/documents/text_document.h"
#include "tests/common/documents/office_reading.h"
#include "tests/documents/document_readers.h"
#include "tests/documents/example_report.h"
#include "tests/documents/report_checks.h"

using namespace sorvel2;
using namespace sorvel2::testing;
using documents::DocumentFormat;
using documents::exportDocument;
using documents::exportTextLines;
using documents::PagedDocument;
using documents::pagedDocument;
using documents::paintPages;

namespace {

// Each test works in a temporary folder of its own, which QTemporaryDir removes with its content
// when the fixture is destroyed, so equal file names in two tests cannot meet. A test builds a
// document, writes it with exported() or exportDocument(), then reads the file at path() back and
// compares it with the document it was made from.
class ReportDocumentTest : public ::testing::Test {
  protected:
    // A fatal failure in SetUp keeps GoogleTest from running the test's body, so no test writes
    // where no folder was made.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // An empty name gives the folder itself; the LibreOffice and the failed export tests pass it
    // so.
    QString path(const QString& name) const { return dir_.filePath(name); }
    // Hidden entries are listed too, so a leftover file with a leading dot shows up in a
    // comparison. QDir sorts by name, so the expected lists must be in that order.
    QStringList folderEntries() const {
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // The document exported as `name`; an empty text when it was written.
    QString exported(const Document& document, const QString& name, DocumentFormat format) {
        // The paged document is made anew for each call and given as a temporary, so nothing laid
        // out for one format or file carries over into the next.
        const Status written = exportDocument(pagedDocument(document), path(name), format);
        return written ? QString() : QString::fromStdString(written.error().message);
    }

  private:
    QTemporaryDir dir_;
};

// The ampersand must be escaped in the ODT's XML, and the guillemets, the № and the Cyrillic
// letters need glyphs in the PDF's embedded fonts. Fields not named here keep their defaults.
const ReportDetails Details{.organization = "ООО «Экология & Право»",
                            .object = "Полигон ТБО № 2",
                            .author = {.name = "Иванова А. П."}};

// Both numbers count from 1 in the cases below, and go as they are into bundledExampleReport and
// into the name of the case's file.
struct Case {
    int variant;
    int location;
};
// Every case of the bundled example: two variants, three locations.
const Case ExampleCases[] = {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}};

// A heading, then `fillers` paragraphs, then headings of three levels and a table: moved down a
// line at a time, a heading comes to stand at the foot of a page sooner or later.
Document headingsAtEveryPlace(int fillers) {
    Document document;
    document.title = "Проба";
    document.runningHeading = "проба.dat, вариант 1, место расположения «Отвал»";
    DocumentSection intro{"Введение", 1, {}};
    for (int i = 0; i < fillers; ++i) {
        intro.blocks.push_back(DocumentParagraph{
            {DocumentCell::textCell("Строка пояснения номер " + std::to_string(i + 1))}});
    }
    document.sections.push_back(intro);
    DocumentTable table{{"Элемент", "Для подземных вод"}, {}, {}};
    for (int r = 0; r < 12; ++r) {
        table.rows.push_back(
            {DocumentCell::textCell("X" + std::to_string(r)), DocumentCell::numberCell(r * 1.25)});
    }
    // The sections of levels 1 and 2 have no blocks, so three headings stand in a row before the
    // table. A page break after any of the three leaves a page that ends with a heading.
    for (int s = 0; s < 4; ++s) {
        document.sections.push_back({"Раздел " + std::to_string(s + 1) + " отчета", 1, {}});
        document.sections.push_back({"Для водных ресурсов", 2, {}});
        document.sections.push_back(
            {"- для загрязняющих вешеств 1-2 класса опасности:", 3, {table}});
    }
    return document;
}

// One paragraph of `words` numbered words ("слово0001 слово0002 …"), over several pages.
Document paragraphOverPages(int words) {
    Document document;
    document.title = "Проба";
    document.runningHeading = "проба.dat, вариант 1, место расположения «Отвал»";
    DocumentParagraph paragraph;
    for (int i = 1; i <= words; ++i) {
        char word[32];
        // Four digits give the words equal length, so none is the beginning of another. In UTF-8 a
        // word takes 10 bytes for its five letters, 4 for the digits, one for the space and one
        // for the closing zero: 16 of the 32.
        std::snprintf(word, sizeof word, "слово%04d ", i);
        // Every word is a part of the same paragraph, so there is no paragraph's end for a page
        // break to fall on: the layout has to break inside it.
        paragraph.parts.push_back(DocumentCell::textCell(word));
    }
    document.sections.push_back({"Пояснение", 1, {paragraph}});
    return document;
}

// A table of `rows` numbered rows ("Ряд 1" …) under a head row, after `fillers` lines.
Document longTable(int rows, int fillers = 0) {
    Document document;
    document.title = "Проба";
    document.runningHeading = "проба.dat, вариант 1, место расположения «Отвал»";
    DocumentSection intro{"Введение", 1, {}};
    for (int i = 0; i < fillers; ++i) {
        intro.blocks.push_back(DocumentParagraph{
            {DocumentCell::textCell("Строка пояснения номер " + std::to_string(i + 1))}});
    }
    // Without fillers the section would be a heading with no text under it, so it is left out and
    // the table's section comes first.
    if (fillers > 0) document.sections.push_back(intro);
    DocumentTable table{{"Строка таблицы", "Значение"}, {}, {}};
    for (int r = 1; r <= rows; ++r) {
        table.rows.push_back({DocumentCell::textCell("Ряд " + std::to_string(r)),
                              DocumentCell::numberCell(r * 0.5)});
    }
    document.sections.push_back({"Значения", 1, {table}});
    return document;
}

// How many of the table's rows ("Ряд …") each page of `pdf` holds.
QList<int> tableRowsPerPage(const QString& pdf) {
    QList<int> counts;
    for (const QStringList& page : pdfPages(pdf)) {
        int rows = 0;
        // The head row, repeated or not, begins with "Строка таблицы" and the fillers with "Строка
        // пояснения", so neither is counted. A page without table rows still gives its 0, which
        // keeps the counts in step with the pages.
        for (const QString& line : page) rows += line.startsWith(QStringLiteral("Ряд ")) ? 1 : 0;
        counts << rows;
    }
    return counts;
}

}  // namespace

// A long table's last page holds two of its rows at least: never one row alone under the
// repeated head row, however many rows the table has.
TEST_F(ReportDocumentTest, ALongTableEndsWithTwoRowsAtLeastOnItsLastPage) {
    // The table grows by one row at a time, so the number of rows left over for the last page
    // shifts by one from file to file.
    for (int rows = 41; rows <= 90; ++rows) {
        SCOPED_TRACE(::testing::Message() << rows << " rows");
        const Document document = longTable(rows);
        const QString file = QStringLiteral("t%1.pdf").arg(rows);
        ASSERT_EQ(text(exported(document, file, DocumentFormat::Pdf)), "");
        const QList<int> counts = tableRowsPerPage(path(file));
        // A table that fits on one page would pass the checks below without a page break ever
        // being met.
        ASSERT_GE(counts.size(), 2);
        QStringList shown;
        int total = 0;
        for (const int count : counts) {
            shown << QString::number(count);
            total += count;
        }
        // Every page is looked at, not the last alone. A page with 0 rows passes, since a page
        // need not hold any of the table.
        EXPECT_FALSE(counts.contains(1)) << "rows on the pages: " << text(shown.join(' '));
        EXPECT_EQ(total, rows);
        EXPECT_EQ(text(pdfWordOrderProblem(path(file), document)), "");
    }
}

// Nor does a long table begin with one row alone at the foot of a page, wherever it begins.
TEST_F(ReportDocumentTest, ALongTableBeginsWithTwoRowsAtLeastOnItsFirstPage) {
    // Each filler pushes the table's start down by a line, while its 60 rows stay the same.
    for (int fillers = 20; fillers <= 60; ++fillers) {
        SCOPED_TRACE(::testing::Message() << fillers << " lines before");
        const Document document = longTable(60, fillers);
        const QString file = QStringLiteral("f%1.pdf").arg(fillers);
        ASSERT_EQ(text(exported(document, file, DocumentFormat::Pdf)), "");
        const QList<int> counts = tableRowsPerPage(path(file));
        QStringList shown;
        int total = 0;
        for (const int count : counts) {
            shown << QString::number(count);
            total += count;
        }
        // Counts such as "0 40 20" pass, the table having moved whole to the second page; "1 40
        // 19" fails, although both add up to 60.
        EXPECT_FALSE(counts.contains(1)) << "rows on the pages: " << text(shown.join(' '));
        EXPECT_EQ(total, 60);
        EXPECT_EQ(text(pdfProblem(path(file), document)), "");
    }
}

// A line at the foot of a page belongs to that page alone: a reader's search and copy must
// not find it again, unseen, at the top of the next page.
TEST_F(ReportDocumentTest, AParagraphRunsOnAcrossPagesWithEachLineOnce) {
    const Document document = paragraphOverPages(1500);
    ASSERT_EQ(text(exported(document, "paragraph.pdf", DocumentFormat::Pdf)), "");
    // With three pages or more, a page in the middle has a page break inside the paragraph at both
    // its top and its foot.
    EXPECT_GE(pdfPageCount(path("paragraph.pdf")), 3);
    EXPECT_EQ(text(pdfWordOrderProblem(path("paragraph.pdf"), document)), "");
    EXPECT_EQ(text(pdfProblem(path("paragraph.pdf"), document)), "");
}

TEST_F(ReportDocumentTest, BundledExamplePdfHoldsTitleBlockTablesAndVerdictInEmbeddedFonts) {
    for (const Case& c : ExampleCases) {
        SCOPED_TRACE(::testing::Message()
                     << "variant " << c.variant << ", location " << c.location);
        const ExampleReport report = bundledExampleReport(c.variant, c.location, Details);
        ASSERT_EQ(report.error, "");
        const QString file = QStringLiteral("v%1-l%2.pdf").arg(c.variant).arg(c.location);
        ASSERT_EQ(text(exported(report.document, file, DocumentFormat::Pdf)), "");
        EXPECT_EQ(text(pdfProblem(path(file), report.document)), "");
        EXPECT_EQ(text(pdfWordOrderProblem(path(file), report.document)), "");
        EXPECT_EQ(text(pdfFontProblem(path(file))), "");
        // The body in 10 pt, the page's heading and foot in 9 pt: no word below 9 pt but the
        // caption under a signature line.
        EXPECT_GE(smallestWordHeight(path(file), {QStringLiteral("(подпись)")}), 9.0);
        // A4 is 210 mm wide, and 210 / 25.4 * 72 = 595.28 points, so the width begins with 595
        // whether or not the fraction is printed.
        const QString size = pdfPageSize(path(file));
        EXPECT_TRUE(size.startsWith(QStringLiteral("595")) && size.endsWith(QStringLiteral("(A4)")))
            << text(size);
    }
}

TEST_F(ReportDocumentTest, LongestReportKeepsRowsWholeAndHeadingsWithTheirText) {
    const ExampleReport report = largestReport(Details);
    ASSERT_EQ(report.error, "");
    ASSERT_EQ(text(exported(report.document, "long.pdf", DocumentFormat::Pdf)), "");
    EXPECT_EQ(text(pdfProblem(path("long.pdf"), report.document)), "");
    EXPECT_EQ(text(pdfWordOrderProblem(path("long.pdf"), report.document)), "");
    // Six pages mean five page breaks at least for the checks above to meet; a shorter report
    // would prove less.
    EXPECT_GE(pdfPageCount(path("long.pdf")), 6);
    EXPECT_GE(smallestWordHeight(path("long.pdf"), {QStringLiteral("(подпись)")}), 9.0);
}

TEST_F(ReportDocumentTest, NoPageEndsWithAHeadingWhereverTheHeadingsFall) {
    // Each of the 21 documents has twelve headings after the introduction's, in four groups of
    // three, and every step moves them all down by two lines.
    for (int fillers = 30; fillers <= 70; fillers += 2) {
        SCOPED_TRACE(::testing::Message() << fillers << " lines before");
        const Document document = headingsAtEveryPlace(fillers);
        const QString file = QStringLiteral("h%1.pdf").arg(fillers);
        ASSERT_EQ(text(exported(document, file, DocumentFormat::Pdf)), "");
        EXPECT_EQ(text(pdfProblem(path(file), document)), "");
        EXPECT_EQ(text(pdfWordOrderProblem(path(file), document)), "");
    }
}

TEST_F(ReportDocumentTest, LibreOfficeReadsTheOdtsTablesCellByCell) {
    // Both reports are written under the same name, the second replacing the first, so each must
    // be read back before the loop goes on. The second is made without the details.
    for (const ExampleReport& report : {bundledExampleReport(2, 3, Details), largestReport()}) {
        ASSERT_EQ(report.error, "");
        ASSERT_EQ(text(exported(report.document, "lo.odt", DocumentFormat::Odt)), "");
        const QString laidOut = documents::testing::libreOfficeText(path("lo.odt"), path(""));
        ASSERT_FALSE(laidOut.isEmpty()) << "LibreOffice did not convert the report";
        const QStringList rows = documents::testing::tableRowPatterns(report.document);
        // missingPatterns has nothing to miss in an empty list, so a count of rows is required
        // before its empty answer means anything.
        EXPECT_GE(rows.size(), 10);
        EXPECT_EQ(documents::testing::missingPatterns(rows, laidOut), QStringList());
    }
}

TEST_F(ReportDocumentTest, OdtHoldsTheTablesAsTablesAndThePageStyle) {
    for (const ExampleReport& report : {bundledExampleReport(2, 3, Details), largestReport()}) {
        ASSERT_EQ(report.error, "");
        ASSERT_EQ(text(exported(report.document, "report.odt", DocumentFormat::Odt)), "");
        EXPECT_EQ(text(odtProblem(path("report.odt"), report.document)), "");
        // unzip -t reads every entry through and compares its checksum, so a damaged entry is
        // found even if no other check opens it.
        EXPECT_EQ(
            runTool(QStringLiteral("unzip"), {QStringLiteral("-tq"), path("report.odt")}).error,
            QString());
    }
    // After the loop the file is the largest report's, written last; the signature and the page
    // style are checked on that one.
    QFile odt(path("report.odt"));
    ASSERT_TRUE(odt.open(QIODevice::ReadOnly));
    // ODF's signature: "mimetype" first in the archive, stored, so it can be read at offset 38.
    EXPECT_EQ(odt.readAll().mid(30, 47),
              QByteArray("mimetypeapplication/vnd.oasis.opendocument.text"));

    QXmlStreamReader styles(zipEntry(path("report.odt"), QStringLiteral("styles.xml")));
    const QString fo =
        QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
    QMap<QString, QString> page;
    while (!styles.atEnd()) {
        if (styles.readNext() == QXmlStreamReader::StartElement &&
            styles.name() == QStringLiteral("page-layout-properties")) {
            for (const QXmlStreamAttribute& a : styles.attributes()) {
                // Attributes are picked by namespace, not by prefix, since a writer may choose the
                // prefix. Those of several page layouts would land in the same map, a later value
                // replacing an earlier one.
                if (a.namespaceUri() == fo) page[a.name().toString()] = a.value().toString();
            }
        }
    }
    // atEnd() also turns true on a parse error, so the loop alone does not tell a whole file from
    // a broken one.
    ASSERT_FALSE(styles.hasError()) << text(styles.errorString());
    const QMap<QString, QString> a4{{"page-width", "210.00mm"}, {"page-height", "297.00mm"},
                                    {"margin-left", "20.00mm"}, {"margin-right", "20.00mm"},
                                    {"margin-top", "15.00mm"},  {"margin-bottom", "15.00mm"}};
    EXPECT_EQ(page, a4);
}

// The export lays out a document made for it in place; printing lays out a copy of one the
// preview keeps. Both give the same pages, and the kept document is left as it was.
TEST_F(ReportDocumentTest, PrintedToPdfMatchesTheExport) {
    const ExampleReport report = bundledExampleReport(2, 1, Details);
    ASSERT_EQ(report.error, "");
    ASSERT_TRUE(
        exportDocument(pagedDocument(report.document), path("export.pdf"), DocumentFormat::Pdf));

    const PagedDocument document = pagedDocument(report.document);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("printed.pdf"));
    // A QPrinter starts with a page size and margins of its own, so the document's are set before
    // painting; with others the lines could break elsewhere and the pages differ from the
    // export's.
    printer.setPageLayout(document.pageLayout);
    ASSERT_TRUE(paintPages(document, printer));

    // The text of the pages is compared, not the files' bytes, which differ in such things as the
    // time of creation.
    EXPECT_EQ(pdfPages(path("printed.pdf")), pdfPages(path("export.pdf")));
    EXPECT_EQ(text(pdfProblem(path("printed.pdf"), report.document)), "");
}

TEST_F(ReportDocumentTest, AnExportLeavesADocumentHeldElsewhereAsItWas) {
    // Its paragraph is parted where pages end when laid out for them.
    const Document paragraph = paragraphOverPages(1500);
    const PagedDocument kept = pagedDocument(paragraph);
    // Parting a paragraph at a page's end adds a block, so an unchanged count shows that the kept
    // document was not laid out in place.
    const int blocks = kept.text->blockCount();
    PagedDocument handedOver = kept;
    // What is moved here is a copy, while `kept` still holds the document: being handed a
    // temporary must not be enough for the export to change it.
    ASSERT_TRUE(exportDocument(std::move(handedOver), path("one.pdf"), DocumentFormat::Pdf));
    EXPECT_EQ(kept.text->blockCount(), blocks);
    ASSERT_TRUE(exportDocument(kept, path("two.pdf"), DocumentFormat::Pdf));
    EXPECT_EQ(kept.text->blockCount(), blocks);
    EXPECT_EQ(pdfPages(path("one.pdf")), pdfPages(path("two.pdf")));
    EXPECT_EQ(text(pdfWordOrderProblem(path("two.pdf"), paragraph)), "");
}

TEST_F(ReportDocumentTest, ExportsReplaceAnExistingFileWholeAndLeaveNothingElse) {
    const ExampleReport report = bundledExampleReport(1, 1);
    ASSERT_EQ(report.error, "");
    for (const QString& name : {QStringLiteral("report.pdf"), QStringLiteral("report.xlsx"),
                                QStringLiteral("report.txt")}) {
        // The file object closes at the end of each round, so the old text is on the disk before
        // the export replaces it.
        QFile old(path(name));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old report");
    }
    ASSERT_EQ(text(exported(report.document, "report.pdf", DocumentFormat::Pdf)), "");
    ASSERT_TRUE(
        exportDocument(pagedDocument(report.document), path("report.xlsx"), DocumentFormat::Xlsx));
    ASSERT_TRUE(exportTextLines({" Вариант - 1;  Место", "  строка"}, path("report.txt")));
    // The exact list shows that no temporary or backup file stays beside the three.
    EXPECT_EQ(folderEntries(), (QStringList{"report.pdf", "report.txt", "report.xlsx"}));
    EXPECT_EQ(text(pdfProblem(path("report.pdf"), report.document)), "");
    EXPECT_TRUE(zipEntry(path("report.xlsx"), "xl/workbook.xml").contains("Отчет"));
    QFile lines(path("report.txt"));
    ASSERT_TRUE(lines.open(QIODevice::ReadOnly));
    // The file is opened without the Text flag, so the bytes are compared as written: a byte order
    // mark, a carriage return or trimmed leading spaces would fail.
    EXPECT_EQ(lines.readAll(), QByteArray(" Вариант - 1;  Место\n  строка\n"));
}

TEST_F(ReportDocumentTest, FailedExportNamesTheFileAndTheReason) {
    // A folder that bears the very name of the ODT to be written, so the target exists but cannot
    // be a file.
    ASSERT_TRUE(QDir(path(QString())).mkdir(QStringLiteral("папка.odt")));
    const ExampleReport report = bundledExampleReport(1, 1);
    ASSERT_EQ(report.error, "");
    struct Row {
        QString file;
        std::function<Status(const QString&)> write;
        const char* reason;
    };
    const auto document = [&](DocumentFormat format) {
        // The format is captured by value because the returned function outlives the call that
        // made it; the report lives to the end of the test, so a reference will do.
        return [&report, format](const QString& file) {
            return exportDocument(pagedDocument(report.document), file, format);
        };
    };
    const Row rows[] = {
        {path("нет такой папки/отчет.pdf"), document(DocumentFormat::Pdf), "папка не существует"},
        {path("папка.odt"), document(DocumentFormat::Odt), "это папка, а не файл"},
        {path("нет такой папки/отчет.xlsx"), document(DocumentFormat::Xlsx),
         "папка не существует"}};
    for (const Row& row : rows) {
        const Status written = row.write(row.file);
        EXPECT_FALSE(written) << text(row.file);
        // A successful result has no error to read, so the checks of the message are passed over.
        if (written) continue;
        EXPECT_NE(written.error().message.find(text(row.file)), std::string::npos)
            << written.error().message;
        EXPECT_NE(written.error().message.find(row.reason), std::string::npos)
            << written.error().message;
    }
    // Neither a partly written file nor the folder that did not exist may have been created by the
    // failed exports.
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("папка.odt")});
    EXPECT_TRUE(QDir(path("папка.odt")).isEmpty());
}
