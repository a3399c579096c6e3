// The ODF text the document library writes, read back as an office suite reads it: the package
// by unzip, its XML by a parser, and the whole file by LibreOffice, which converts it to a PDF
// whose text (pdftotext -layout) shows whether table cells stand apart.
#include "common/documents/odt_writer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "common/documents/document_model.h"
#include "tests/common/documents/office_reading.h"

namespace documents {
namespace {

// The exit code stays -1 unless the program finished, so a tool that did not start or ran out of
// time cannot pass for a success with code 0.
struct ToolRun {
    int exitCode = -1;
    QByteArray out;
};

// Waits for the program to end and returns its exit code with its standard output. The channels
// are kept separate, so warnings on standard error do not mix with the bytes the tests compare or
// parse.
ToolRun run(const QString& program, const QStringList& arguments, int seconds = 60) {
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments);
    // `waitForFinished` takes milliseconds and also returns false when the program could not be
    // started, so both failures give the default `ToolRun`.
    if (!process.waitForFinished(seconds * 1000)) {
        process.kill();
        // The second wait lets the killed process end before `QProcess` is destroyed.
        process.waitForFinished();
        return {};
    }
    return {process.exitCode(), process.readAllStandardOutput()};
}

// With `-p` unzip writes only the bytes of the entry to standard output. The exit code is dropped
// here, so an entry that is not in the package shows up as empty or unusable content in the
// caller's checks.
QByteArray entry(const QString& zip, const QString& name) {
    return run(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, name}).out;
}

// A document with every kind of block, and the cells that once ran together in Writer
// («1Pb», «1.500000Опасное») side by side.
Document sampleDocument() {
    Document document;
    document.title = "Расчет допустимого объема размещения отходов";
    document.fileTitle = "Отчет: вариант 1, Полигон";
    document.runningHeading = "example.dat, вариант 1, место расположения «Полигон»";
    document.titleFields = {{"Организация", "ООО «Полигон»"}, {"Вариант", "1"}};
    document.approval = {"Главный инженер", "П. П. Петров"};
    DocumentSection& data = addSection(document, "Исходные данные", 1);
    // Both data rows have short, filled cells, so `tableRowPatterns` makes a pattern of each. The
    // heads are kept apart from `rows` and need a pattern written by hand in the LibreOffice test.
    DocumentTable elements;
    elements.heads = {"№", "Символ", "Уровень загрязнения", "Оценка"};
    elements.rows = {{DocumentCell::numberCell(1, "1", 0), "Pb",
                      DocumentCell::numberCell(1.5, "1,500000", 6), "Опасное"},
                     {DocumentCell::numberCell(2, "2", 0), "S",
                      DocumentCell::numberCell(22.25, "22,250000", 6), "Допустимое"}};
    elements.widths = {8, 14, 30, 30};
    data.blocks.emplace_back(elements);
    // The level rises from section to section, 1, 2 and 3, so that the heading test can tell the
    // outline levels apart.
    addSection(document, "Для подземных вод", 2)
        .blocks.emplace_back(DocumentParagraph{
            {"Мразм = ", DocumentCell::numberCell(155.082731, "155,082731", 6, "т/год")}});
    addSection(document, "Для загрязняющих веществ 1-2 класса опасности", 3)
        .blocks.emplace_back(DocumentVerdict{{"Общий объем не превышает допустимый."}});
    // The second signature leaves its middle field empty, to show that the signature line still
    // follows the caption «Проверил» directly.
    document.signatures = {{"Исполнитель", "Инженер-эколог", "И. И. Иванов"},
                           {"Проверил", "", "С. С. Сидоров"}};
    return document;
}

class OdtWriterTest : public ::testing::Test {
  protected:
    // Runs before each test, so each has a new folder and a freshly written file. A failed ASSERT
    // here keeps the test body from running on a file that was not written.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        odt_ = dir_.filePath(QStringLiteral("отчет.odt"));
        const common::Status written = writeOdt(sampleDocument(), odt_.toStdString());
        ASSERT_TRUE(written) << written.error().message;
    }
    // The folder is deleted with the fixture, and with it the document, the PDF made from it and
    // the LibreOffice profile.
    QTemporaryDir dir_;
    QString odt_;
};

TEST_F(OdtWriterTest, IsAPackageWithItsTypeStoredFirstAndEveryPartDeflated) {
    const ToolRun listing = run(QStringLiteral("unzip"), {QStringLiteral("-v"), odt_});
    ASSERT_EQ(listing.exitCode, 0);
    QStringList lines;
    // `unzip -v` prints a line for each entry with its compression method, among headings and
    // totals. `simplified` turns the column padding into single spaces, so " Stored " and " Defl:"
    // pick out the entry lines.
    for (const QByteArray& line : listing.out.split('\n')) {
        const QString text = QString::fromUtf8(line).simplified();
        if (text.contains(QStringLiteral(" Stored ")) || text.contains(QStringLiteral(" Defl:")))
            lines << text;
    }
    // The size is asserted first because `first()` below needs a list that is not empty.
    ASSERT_GE(lines.size(), 5) << listing.out.toStdString();
    EXPECT_TRUE(lines.first().contains(QStringLiteral(" Stored ")) &&
                lines.first().endsWith(QStringLiteral(" mimetype")))
        << lines.first().toStdString();
    for (const QString& line : lines.mid(1))
        EXPECT_TRUE(line.contains(QStringLiteral(" Defl:"))) << line.toStdString();
    // The comparison is exact: a line break after the media type would fail it.
    EXPECT_EQ(entry(odt_, QStringLiteral("mimetype")),
              QByteArray("application/vnd.oasis.opendocument.text"));
    // `-t` unpacks every entry in memory and compares its checksum, so exit code 0 covers the
    // parts the other tests do not open.
    EXPECT_EQ(run(QStringLiteral("unzip"), {QStringLiteral("-tq"), odt_}).exitCode, 0);
}

// Every style-name, parent-style-name and page-layout-name the parts use, and every style
// they define.
struct StyleUse {
    // Names from both parts gather in the same sets, since content.xml may use a style that
    // styles.xml defines.
    QSet<QString> named;
    QSet<QString> defined;
};

// Returns nothing because a gtest ASSERT can only be used in a void function; the findings go into
// `use`.
void collectStyles(const QByteArray& xml, StyleUse& use) {
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) continue;
        // `style:name` defines a style only on the three elements tested here. The ending
        // "style-name" covers names such as `text:style-name` and `style:parent-style-name`, but
        // not `style:name` itself, which has a colon in that place.
        for (const QXmlStreamAttribute& a : reader.attributes()) {
            const QString name = a.qualifiedName().toString();
            if (name == u"style:name" &&
                (reader.name() == u"style" || reader.name() == u"page-layout" ||
                 reader.name() == u"master-page"))
                use.defined << a.value().toString();
            else if (name.endsWith(u"style-name") || name == u"style:page-layout-name")
                use.named << a.value().toString();
        }
    }
    // `atEnd` is also true after a parse error, so without this check broken XML would look like a
    // part that simply names few styles.
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
}

TEST_F(OdtWriterTest, EveryStyleTheTextNamesIsDefined) {
    StyleUse use;
    collectStyles(entry(odt_, QStringLiteral("content.xml")), use);
    collectStyles(entry(odt_, QStringLiteral("styles.xml")), use);
    // Without this the loop would pass on an empty set and prove nothing.
    ASSERT_FALSE(use.named.isEmpty());
    for (const QString& name : use.named)
        EXPECT_TRUE(use.defined.contains(name)) << "style «" << name.toStdString() << "» is named "
                                                << "but defined nowhere";
}

TEST_F(OdtWriterTest, HeadingsAreHeadingsWithTheirOutlineLevels) {
    QXmlStreamReader content(entry(odt_, QStringLiteral("content.xml")));
    QStringList headings;
    while (!content.atEnd()) {
        if (content.readNext() != QXmlStreamReader::StartElement || content.name() != u"h")
            continue;
        const QString level =
            content.attributes().value(QStringLiteral("text:outline-level")).toString();
        // `readElementText` moves the reader on to the end of the heading, so the level has to be
        // read from the attributes before it. Child elements are included because it would
        // otherwise report an error on a heading with spans inside.
        headings << level + QLatin1Char(' ') +
                        content.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    // The document's title takes level 1, so each section comes one level deeper than the number
    // given to `addSection`: 1, 2 and 3 become 2, 3 and 4.
    EXPECT_EQ(headings, (QStringList{"1 Расчет допустимого объема размещения отходов",
                                     "2 Исходные данные", "3 Для подземных вод",
                                     "4 Для загрязняющих веществ 1-2 класса опасности"}));
    const QByteArray styles = entry(odt_, QStringLiteral("styles.xml"));
    EXPECT_TRUE(styles.contains("fo:keep-with-next=\"always\""));
}

TEST_F(OdtWriterTest, LibreOfficeShowsEveryTableCellApartFromItsNeighbours) {
    const QString text = testing::libreOfficeText(odt_, dir_.path());
    ASSERT_FALSE(text.isEmpty()) << "LibreOffice did not convert the file";
    // Comparing with an empty list rather than testing for emptiness makes a failure print the
    // patterns that were not found.
    EXPECT_EQ(testing::missingPatterns(testing::tableRowPatterns(sampleDocument()), text),
              QStringList());
    // `\s+` demands at least one space between neighbours, so «1Pb» fails the first pattern. `_+`
    // matches the line left for a signature, and "Страница 1 из 1" holds only while the sample
    // document fits on one page.
    const char* rows[] = {"1\\s+Pb\\s+1,500000\\s+Опасное",
                          "2\\s+S\\s+22,250000\\s+Допустимое",
                          "№\\s+Символ\\s+Уровень загрязнения\\s+Оценка",
                          "Организация:\\s+ООО «Полигон»",
                          "УТВЕРЖДАЮ",
                          "Главный инженер",
                          "П. П. Петров",
                          "Мразм = 155,082731 т/год",
                          "Исполнитель:\\s+Инженер-эколог\\s+_+\\s+И. И. Иванов",
                          "Проверил:\\s+_+\\s+С. С. Сидоров",
                          "Страница 1 из 1",
                          "место расположения «Полигон»"};
    for (const char* row : rows)
        EXPECT_TRUE(QRegularExpression(QString::fromUtf8(row)).match(text).hasMatch())
            << "no «" << row << "» in\n"
            << text.toStdString();
}

}  // namespace
}  // namespace documents
