// The walks' judgement of an exported file must tell a whole document from one cut short or of
// another kind, or a walk could pass over a broken export.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <functional>

#include "tests/monkey/document_check.h"

namespace {

using monkey::DocumentKind;

// Makes a real PDF in memory, so that the check is tried on what Qt itself writes.
QByteArray pdf() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the painter and then the writer before the buffer is read. The
        // end of the file is written only when painting finishes, so bytes taken earlier would be
        // a cut document.
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        painter.drawText(100, 100, QStringLiteral("Сводка"));
    }
    return buffer.data();
}

QByteArray png() {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

QByteArray svg() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // Scoped for the same reason as in pdf(): the closing tags come when painting ends.
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(QSize(40, 30));
        QPainter painter(&generator);
        painter.drawRect(5, 5, 20, 10);
    }
    return buffer.data();
}

QByteArray odt() {
    QTextDocument document(QStringLiteral("Отчет"));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // A buffer has no file name to tell the format from, so it is named here.
    QTextDocumentWriter writer(&buffer, "odf");
    writer.write(&document);
    return buffer.data();
}

// The quotes keep the commas inside the titles from splitting them, which leaves nine fields. The
// row below reaches nine through its final comma, which opens an empty last field.
const QByteArray csvHead =
    "Вариант,Место расположения,Название,\"Мобщ, т/год\",\"Мразм, т/год\","
    "\"Запас Мразм - Мобщ, т/год\",\"Мобщ, % от Мразм\",Оценка,Причина\r\n";
const QByteArray csvRow = "1,1,\"Свалка, север\",1.500000,2.000000,0.500000,75.000000,ниже,\r\n";

// When `rows` is unset the row count is not checked; `whole` is the verdict expected.
struct Case {
    const char* what;
    QByteArray bytes;
    DocumentKind kind;
    std::optional<qsizetype> rows;
    bool whole;
};

TEST(DocumentCheck, TellsAWholeDocumentFromABrokenOne) {
    const QByteArray pdfBytes = pdf(), pngBytes = png(), svgBytes = svg(), odtBytes = odt();
    // The replacement also changes the commas within the quoted titles, but these stay quoted, so
    // the count is still nine. The row's decimal commas need no quotes, because the separator is
    // now a semicolon. Without its three-byte mark the same text is split at commas: the header
    // line has none left, becomes a single field and is refused as a missing header.
    const QByteArray semicolons = QByteArray("\xEF\xBB\xBF") +
                                  QByteArray(csvHead).replace(',', ';') +
                                  "1;1;Свалка;1,5;2;0,5;75;ниже;\r\n";
    // Each format has a whole sample and broken ones that reach different refusals. Ten bytes off
    // a PDF take its end marker away, and thirty off an ODT take the signature of the 22-byte end
    // record. The ODT offered as an XLSX passes the zip signature and fails on the workbook's
    // name. The line "1,1" is refused for its bare line feed before its fields are counted.
    const std::vector<Case> cases = {
        {"a CSV with its rows", csvHead + csvRow + csvRow, DocumentKind::Csv, 2, true},
        {"a CSV for a spreadsheet", semicolons, DocumentKind::Csv, 1, true},
        {"a CSV of the header alone", csvHead, DocumentKind::Csv, 0, true},
        {"a CSV missing a row", csvHead + csvRow, DocumentKind::Csv, 2, false},
        {"a CSV cut inside a line", csvHead + csvRow.left(20), DocumentKind::Csv, {}, false},
        {"a CSV cut inside a quote", csvHead + csvRow.left(10), DocumentKind::Csv, {}, false},
        {"a CSV with a bare line feed", csvHead + "1,1\n", DocumentKind::Csv, {}, false},
        {"a CSV of the wrong separator", semicolons.mid(3), DocumentKind::Csv, {}, false},
        {"an empty CSV", {}, DocumentKind::Csv, {}, false},
        {"a whole PDF", pdfBytes, DocumentKind::Pdf, {}, true},
        {"a PDF cut short", pdfBytes.left(pdfBytes.size() - 10), DocumentKind::Pdf, {}, false},
        {"a PNG as a PDF", pngBytes, DocumentKind::Pdf, {}, false},
        {"a whole PNG", pngBytes, DocumentKind::Png, {}, true},
        {"a PNG cut short", pngBytes.left(pngBytes.size() / 2), DocumentKind::Png, {}, false},
        {"a whole SVG", svgBytes, DocumentKind::Svg, {}, true},
        {"an SVG cut short", svgBytes.left(svgBytes.size() / 2), DocumentKind::Svg, {}, false},
        {"a whole ODT", odtBytes, DocumentKind::Odt, {}, true},
        {"an ODT cut short", odtBytes.left(odtBytes.size() - 30), DocumentKind::Odt, {}, false},
        {"a PDF as an ODT", pdfBytes, DocumentKind::Odt, {}, false},
        {"an ODT as an XLSX", odtBytes, DocumentKind::Xlsx, {}, false},
        {"a text in UTF-8", QByteArray(" Вариант - 1\n  строка\n"), DocumentKind::Text, {}, true},
        {"a text with CR LF", QByteArray("a\r\nb\r\n"), DocumentKind::Text, {}, false},
        {"a text in Windows-1251", QByteArray("\xc2\xe0\xf0\n"), DocumentKind::Text, {}, false},
    };
    for (const Case& c : cases) {
        const QString problem = monkey::documentProblem(c.bytes, c.kind, c.rows);
        // Only whether there is a problem is compared, so the phrases can be reworded without
        // touching the table.
        EXPECT_EQ(problem.isEmpty(), c.whole) << c.what << ": " << problem.toStdString();
    }
}

TEST(DocumentCheck, KnowsTheKindADialogWrites) {
    const QStringList report =
        monkey::documentSuffixes(QStringLiteral("Документ PDF (*.pdf);;Документ ODF (*.odt)"));
    // The order matters as well as the content, since the first suffix is the fallback kind.
    EXPECT_EQ(report, QStringList({"pdf", "odt"}));
    EXPECT_TRUE(monkey::documentSuffixes(QStringLiteral("Файлы Баз Данных (*.dat)")).isEmpty());
    // The suffix is compared in lower case, so ODT matches "odt".
    EXPECT_EQ(monkey::documentKindFor("/a/b.ODT", report), DocumentKind::Odt);
    // Text is not offered by this dialog, so the name falls back to the first kind; below, a name
    // with no suffix does the same.
    EXPECT_EQ(monkey::documentKindFor("/a/b.txt", report), DocumentKind::Pdf);
    EXPECT_EQ(monkey::documentKindFor("/a/b", {"csv"}), DocumentKind::Csv);
    // The report's export offers a text among its documents; "Сохранить расчет..." only a text,
    // which is the saved report and no document.
    const QStringList all = monkey::documentSuffixes(QStringLiteral(
        "Документ PDF (*.pdf);;Документ ODF (*.odt);;Книга Excel (*.xlsx);;Текст UTF-8 (*.txt)"));
    EXPECT_EQ(all, QStringList({"pdf", "odt", "xlsx", "txt"}));
    // The same name as above now gives Text, because this filter offers it.
    EXPECT_EQ(monkey::documentKindFor("/a/b.txt", all), DocumentKind::Text);
    EXPECT_EQ(monkey::documentKindFor("/a/b.XLSX", all), DocumentKind::Xlsx);
    EXPECT_TRUE(monkey::documentSuffixes(QStringLiteral("Текстовые файлы (*.txt)")).isEmpty());
}

}  // namespace
