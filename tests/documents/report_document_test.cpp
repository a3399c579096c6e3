// The report's document and its outlets (PDF, printer, ODT), read back with real readers.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QMap>
#include <QPrinter>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "document_files.h"
#include "document_readers.h"
#include "example_report.h"
#include "report_checks.h"

using namespace sorvel2;
using namespace sorvel2::testing;

namespace {

// Gives each test a temporary folder of its own, which QTemporaryDir removes together with the
// fixture. The tests that write no file use plain TEST instead.
class ReportDocumentTest : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so no test goes on to write under an
    // invalid folder.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // An empty name gives the folder itself, which the failed export test relies on to create a
    // subfolder.
    QString path(const QString& name) const { return dir_.filePath(name); }
    // Hidden entries are listed too, so a temporary file left behind under a dotted name would
    // also show up when a test compares the listing.
    QStringList folderEntries() const {
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

  private:
    QTemporaryDir dir_;
};

// Turns Qt text into UTF-8 so that GoogleTest prints a failed comparison as readable Cyrillic.
std::string text(const QString& s) { return s.toStdString(); }

// 400 numbered lines with an empty one after every tenth: several pages.
std::vector<std::string> longReport() {
    std::vector<std::string> lines;
    for (int n = 1; n <= 400; ++n) {
        // One arg() call fills both %1 marks, so n = 7 gives "     7) строка отчета номер 7". The
        // number in the text makes a lost, repeated or swapped line visible.
        lines.push_back(QStringLiteral("     %1) строка отчета номер %1").arg(n).toStdString());
        // Adds 40 empty lines, which makes 440 in all. pdfMismatch passes over empty lines, so
        // they test spacing and page breaks rather than content.
        if (n % 10 == 0) lines.emplace_back();
    }
    return lines;
}

// The path has folders and characters outside Windows-1251, and the day, month, hour and minute
// are single digits, so the heading has to cut the path, keep Unicode and pad with zeros.
const ReportHeading UnicodeHeading{"/tmp/базы/проба ✓ Ω.dat", 12, "Отвал №3",
                                   QDateTime(QDate(2027, 1, 2), QTime(7, 5))};

struct Case {
    int variant;
    int location;
};
// Every case of the bundled example: two variants, three locations.
const Case ExampleCases[] = {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}};

}  // namespace

TEST(ReportHeadingLines, NameTheFileTheCaseAndTheTime) {
    // The heading shows the file name without its folders, and 2 January 2027 at 7:05 becomes
    // "02.01.2027 07:05".
    const QStringList expected{QStringLiteral("Расчет допустимого объема размещения отходов"),
                               QStringLiteral("База данных: проба ✓ Ω.dat"),
                               QStringLiteral("Вариант: 12"),
                               QStringLiteral("Место расположения: Отвал №3"),
                               QStringLiteral("Дата и время расчета: 02.01.2027 07:05")};
    EXPECT_EQ(reportHeadingLines(UnicodeHeading), expected);
}

TEST_F(ReportDocumentTest, BundledExampleAsPdfHasEveryLineInOrderUnderTheHeading) {
    for (const Case& c : ExampleCases) {
        SCOPED_TRACE(::testing::Message()
                     << "variant " << c.variant << ", location " << c.location);
        const HeadedReport report = bundledExampleReport(c.variant, c.location);
        EXPECT_EQ(report.error, "");
        // Skips to the next case instead of ending the test, so one failing variant does not hide
        // the results of the others.
        if (!report.error.empty()) continue;
        const QString file = path(QStringLiteral("v%1-l%2.pdf").arg(c.variant).arg(c.location));
        const Status written =
            exportDocument(reportDocument(report.heading, report.lines), file, DocumentFormat::Pdf);
        EXPECT_TRUE(written) << written.error().message;
        if (!written) continue;
        // pdfMismatch returns an empty text when all agrees. Comparing with "" therefore prints
        // the description of the difference as the failure message.
        EXPECT_EQ(text(pdfMismatch(file, reportHeadingLines(report.heading), qLines(report.lines))),
                  "");
    }
}

TEST_F(ReportDocumentTest, BundledExampleAsOdtHoldsTheSameLines) {
    for (const Case& c : ExampleCases) {
        SCOPED_TRACE(::testing::Message()
                     << "variant " << c.variant << ", location " << c.location);
        const HeadedReport report = bundledExampleReport(c.variant, c.location);
        EXPECT_EQ(report.error, "");
        if (!report.error.empty()) continue;
        const QString file = path(QStringLiteral("v%1-l%2.odt").arg(c.variant).arg(c.location));
        const Status written =
            exportDocument(reportDocument(report.heading, report.lines), file, DocumentFormat::Odt);
        EXPECT_TRUE(written) << written.error().message;
        if (!written) continue;
        // Unlike the PDF check, this one counts empty report lines too, since each must be a
        // paragraph of its own.
        EXPECT_EQ(text(odtMismatch(file, reportHeadingLines(report.heading), qLines(report.lines))),
                  "");
        // An office suite shows the report in the fixed-pitch face, not in its default one.
        EXPECT_TRUE(zipEntry(file, QStringLiteral("content.xml"))
                        .contains("fo:font-family=\"DejaVu Sans Mono\""));
    }
}

// The page style office suites read from styles.xml: A4 portrait with the printed pages' margins,
// "Страница N из M" in the footer.
TEST_F(ReportDocumentTest, OdtCarriesTheA4PageStyleWithPageNumbers) {
    const QString file = path("long.odt");
    ASSERT_TRUE(
        exportDocument(reportDocument(UnicodeHeading, longReport()), file, DocumentFormat::Odt));
    // unzip -t checks the stored checksums of the archive's entries, so a damaged entry is
    // reported here before single entries are looked at.
    EXPECT_EQ(runTool(QStringLiteral("unzip"), {QStringLiteral("-tq"), file}).error, QString());
    // A ZIP entry starts with a 30-byte header, then come the 8 bytes of the name "mimetype" and
    // the 39 bytes of the media type, 47 together. The comparison holds only if no extra field
    // stands between name and content and the content is not compressed.
    QFile odt(file);
    ASSERT_TRUE(odt.open(QIODevice::ReadOnly));
    // ODF's signature: "mimetype" first in the archive, stored, so it can be read at offset 38.
    EXPECT_EQ(odt.readAll().mid(30, 47),
              QByteArray("mimetypeapplication/vnd.oasis.opendocument.text"));
    EXPECT_TRUE(zipEntry(file, QStringLiteral("META-INF/manifest.xml"))
                    .contains("manifest:full-path=\"styles.xml\""));

    QXmlStreamReader styles(zipEntry(file, QStringLiteral("styles.xml")));
    const QString fo =
        QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
    // Collects just the attributes from the fo namespace. The whole map is compared later, so an
    // unexpected fo attribute fails the test as a missing one does.
    QMap<QString, QString> page;
    QString footer;
    bool inFooter = false;
    while (!styles.atEnd()) {
        const auto token = styles.readNext();
        if (token == QXmlStreamReader::StartElement &&
            styles.name() == QStringLiteral("page-layout-properties")) {
            for (const QXmlStreamAttribute& a : styles.attributes()) {
                if (a.namespaceUri() == fo) page[a.name().toString()] = a.value().toString();
            }
        }
        // Runs for all tokens: the name is empty for plain text, so the flag changes only at the
        // footer's start tag, which sets it, and its end tag, which clears it.
        if (styles.name() == QStringLiteral("footer"))
            inFooter = token == QXmlStreamReader::StartElement;
        if (token == QXmlStreamReader::StartElement && inFooter) {
            // The page fields have no fixed text, so marks stand in for them. "Страница " followed
            // by a page-number element is gathered as "Страница <N>".
            if (styles.name() == QStringLiteral("page-number")) footer += QStringLiteral("<N>");
            if (styles.name() == QStringLiteral("page-count")) footer += QStringLiteral("<M>");
        }
        if (token == QXmlStreamReader::Characters && inFooter && styles.name().isEmpty())
            footer += styles.text();
    }
    // The loop also ends on a parse error, so without this check a broken styles.xml could be
    // judged by the part read before the error.
    ASSERT_FALSE(styles.hasError()) << text(styles.errorString());
    const QMap<QString, QString> a4{{"page-width", "210.00mm"}, {"page-height", "297.00mm"},
                                    {"margin-left", "20.00mm"}, {"margin-right", "20.00mm"},
                                    {"margin-top", "15.00mm"},  {"margin-bottom", "15.00mm"}};
    EXPECT_EQ(page, a4);
    EXPECT_TRUE(footer.contains(QStringLiteral("Страница <N>")) &&
                footer.contains(QStringLiteral("из <M>")))
        << text(footer);
}

TEST_F(ReportDocumentTest, PrintedToPdfMatchesTheExport) {
    const HeadedReport report = bundledExampleReport(2, 1);
    ASSERT_EQ(report.error, "");
    const PagedDocument document = reportDocument(report.heading, report.lines);
    ASSERT_TRUE(exportDocument(document, path("export.pdf"), DocumentFormat::Pdf));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("printed.pdf"));
    // The printer must take the document's page layout before painting starts; with its own
    // default page the lines could fall on different pages than in the export.
    printer.setPageLayout(document.pageLayout);
    ASSERT_TRUE(paintPages(document, printer));

    const double pitch = reportCharacterWidth(qLines(report.lines));
    const PdfBody exported = readPdfBody(path("export.pdf"), pitch);
    const PdfBody printed = readPdfBody(path("printed.pdf"), pitch);
    EXPECT_EQ(text(printed.problem), "");
    EXPECT_EQ(printed.lines, exported.lines);
    EXPECT_EQ(printed.pages, exported.pages);
    EXPECT_EQ(text(pdfPageSize(path("printed.pdf"))), text(pdfPageSize(path("export.pdf"))));
    // Agreement with the export alone would not reveal a fault both outlets share, so the printed
    // file is also compared with the report itself.
    EXPECT_EQ(text(pdfMismatch(path("printed.pdf"), reportHeadingLines(report.heading),
                               qLines(report.lines))),
              "");
}

TEST_F(ReportDocumentTest, LongReportRunsOverNumberedA4PagesWithEmbeddedFonts) {
    const std::vector<std::string> lines = longReport();
    const QString file = path("long.pdf");
    ASSERT_TRUE(exportDocument(reportDocument(UnicodeHeading, lines), file, DocumentFormat::Pdf));

    // Every line once and in order: none lost or repeated where a page breaks.
    EXPECT_EQ(text(pdfMismatch(file, reportHeadingLines(UnicodeHeading), qLines(lines))), "");
    EXPECT_GE(pdfPageCount(file), 4);
    const QString size = pdfPageSize(file);
    // A4 is 210 mm wide, about 595.28 points, so the prefix accepts both a rounded and a
    // fractional width.
    EXPECT_TRUE(size.startsWith(QStringLiteral("595")) && size.endsWith(QStringLiteral("(A4)")))
        << text(size);
    const QList<PdfFont> fonts = pdfFonts(file);
    ASSERT_FALSE(fonts.isEmpty());
    bool fixedPitch = false;
    for (const PdfFont& font : fonts) {
        EXPECT_TRUE(font.embedded) << text(font.name);
        // An embedded subset carries a tag and a plus sign before the font name, hence a search
        // within the name rather than equality.
        fixedPitch = fixedPitch || font.name.contains(QStringLiteral("DejaVuSansMono"));
    }
    EXPECT_TRUE(fixedPitch);
}

TEST_F(ReportDocumentTest, LineTooLongForTheSmallestFontBreaksAtThePageEdgeWhole) {
    // With its label and unit this line has 417 characters, far more than fit across the page at 5
    // points, so it has to be broken.
    const std::string digits(400, '7');
    const std::vector<std::string> lines{"", "  Мразм = " + digits + " т/год.", "  конец"};
    const QString file = path("wide.pdf");
    ASSERT_TRUE(exportDocument(reportDocument(UnicodeHeading, lines), file, DocumentFormat::Pdf));

    const PdfBody body = readPdfBody(file, reportCharacterWidth(qLines(lines)));
    EXPECT_EQ(text(body.problem), "");
    // Joining the lines without separators and dropping spaces undoes the break and the indents.
    // If the digits and the next line's "конец" then follow on directly, nothing was lost or
    // inserted at the page edge.
    QString joined = body.lines.join(QString());
    joined.remove(QLatin1Char(' '));
    EXPECT_TRUE(joined.contains(QStringLiteral("Мразм=") + QString::fromStdString(digits) +
                                QStringLiteral("т/год.конец")))
        << text(joined);
}

TEST(ReportFontPointSize, TheLongestLineFitsTheTextWidth) {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(2048);
    // Measuring at a large pixel size keeps rounding small. The quotient is the character's width
    // as a share of the font size, about 0.6 for this face, so 72 columns at 10 points take about
    // 432 points.
    const double perPoint = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0')) / 2048;
    const double width = a4PortraitLayout().paintRect(QPageLayout::Point).width();
    struct Row {
        int columns;
        double atLeast, atMost;
    };
    // 123 characters is the report's longest fixed line; beyond about 230 the font stays at 5.
    const Row rows[] = {{1, 10, 10}, {72, 10, 10}, {123, 6, 6.75}, {200, 5, 5.75}, {400, 5, 5}};
    for (const Row& row : rows) {
        const double points = reportFontPointSize(row.columns, a4PortraitLayout());
        EXPECT_GE(points, row.atLeast) << row.columns << " columns";
        EXPECT_LE(points, row.atMost) << row.columns << " columns";
        // At 5 points, the smallest size, a line may be wider than the page and is broken instead,
        // so the width is checked only above that.
        if (points > 5) {
            EXPECT_LE(points * perPoint * row.columns, width) << row.columns;
        }
    }
}

TEST(DocumentFormatFor, TheExtensionNamesTheFormat) {
    struct Row {
        const char* path;
        std::optional<DocumentFormat> format;
    };
    // Only the text after the last dot of the file name counts, in either letter case: "r.pdf.txt"
    // is no PDF, "pdf" has no extension, and the dot in "/a.pdf/r" belongs to a folder.
    const Row rows[] = {{"/a/отчет.pdf", DocumentFormat::Pdf},
                        {"ОТЧЕТ.PDF", DocumentFormat::Pdf},
                        {"r.odt", DocumentFormat::Odt},
                        {"r.Odt", DocumentFormat::Odt},
                        {"r.txt", std::nullopt},
                        {"pdf", std::nullopt},
                        {"r.pdf.txt", std::nullopt},
                        {"r.", std::nullopt},
                        {"/a.pdf/r", std::nullopt}};
    for (const Row& row : rows) {
        EXPECT_EQ(documentFormatFor(QString::fromUtf8(row.path)), row.format) << row.path;
    }
}

TEST_F(ReportDocumentTest, ExportReplacesAnExistingFileWholeAndLeavesNothingElse) {
    // Puts a file that is not a PDF at the target path, so reading back the full report proves
    // that the old content was replaced.
    QFile old(path("report.pdf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old report");
    old.close();
    const HeadedReport report = bundledExampleReport(1, 1);
    ASSERT_EQ(report.error, "");
    ASSERT_TRUE(exportDocument(reportDocument(report.heading, report.lines), path("report.pdf"),
                               DocumentFormat::Pdf));
    // One entry means that the export left no temporary or backup file beside the result.
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("report.pdf")});
    EXPECT_EQ(text(pdfMismatch(path("report.pdf"), reportHeadingLines(report.heading),
                               qLines(report.lines))),
              "");
}

TEST_F(ReportDocumentTest, FailedExportNamesTheFileAndTheReason) {
    // A folder with a document's extension: the name alone looks like a valid target, so the
    // refusal has to come from what is on the disk.
    ASSERT_TRUE(QDir(path(QString())).mkdir(QStringLiteral("папка.odt")));
    struct Row {
        QString file;
        DocumentFormat format;
        const char* reason;
    };
    const Row rows[] = {
        {path("нет такой папки/отчет.pdf"), DocumentFormat::Pdf, "папка не существует"},
        {path("папка.odt"), DocumentFormat::Odt, "это папка, а не файл"}};
    const PagedDocument document = reportDocument(UnicodeHeading, {"  строка"});
    for (const Row& row : rows) {
        const Status written = exportDocument(document, row.file, row.format);
        EXPECT_FALSE(written) << text(row.file);
        if (written) continue;
        EXPECT_NE(written.error().message.find(text(row.file)), std::string::npos)
            << written.error().message;
        EXPECT_NE(written.error().message.find(row.reason), std::string::npos)
            << written.error().message;
    }
    // The missing folder was not created on the way and no partial file remains; the next check
    // shows that nothing was written inside the existing folder either.
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("папка.odt")});
    EXPECT_TRUE(QDir(path("папка.odt")).isEmpty());
}
