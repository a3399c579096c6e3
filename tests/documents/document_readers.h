#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <string>

// Real readers of the documents the program writes: poppler's command-line tools for PDF, unzip
// and an XML parser for ODF text. Each returns what a person opening the file would read.
namespace sorvel2::testing {

// A text as a failed expectation prints it readably.
inline std::string text(const QString& s) { return s.toStdString(); }

// The output of a program run to its end, or an empty array with `error` set.
struct ToolOutput {
    QByteArray out;
    QString error;  // empty when the program ran and exited with 0
};
ToolOutput runTool(const QString& program, const QStringList& arguments);

// pdftotext -layout: the text of every page, line by line, pages parted by a form feed line.
QStringList pdfTextLines(const QString& pdf);
// pdftotext -raw: the text of every page in the order it was written, one list of lines a page.
QList<QStringList> pdfRawPages(const QString& pdf);
// pdfinfo's "Pages:" and "Page size:" values.
int pdfPageCount(const QString& pdf);
QString pdfPageSize(const QString& pdf);

// One font of pdffonts' table.
struct PdfFont {
    QString name;
    bool embedded;
};
QList<PdfFont> pdfFonts(const QString& pdf);

// One entry of a zip archive, read with unzip.
QByteArray zipEntry(const QString& archive, const QString& entry);
// The paragraphs of an ODF text's content.xml in order, spaces (text:s), tabs and line breaks
// expanded.
QStringList odfParagraphs(const QByteArray& contentXml);

}  // namespace sorvel2::testing
