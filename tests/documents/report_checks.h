#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

// Checks that a document, as its real reader gives it back, holds a report: the heading's lines
// first, then every line of the report in order. Each returns what is wrong, or an empty text.
namespace sorvel2::testing {

QStringList qLines(const std::vector<std::string>& lines);

// The width of one character of the report's font, in points, for these report lines.
double reportCharacterWidth(const QStringList& lines);

// The body text of a PDF as pdftotext reads it in a fixed pitch of `pitch` points, page
// footers checked ("Страница k из N" at the foot of every page) and taken off.
struct PdfBody {
    QStringList lines;  // without trailing spaces
    int pages = 0;
    QString problem;
};
PdfBody readPdfBody(const QString& pdf, double pitch);

// The heading's lines (spacing aside), then the report's non-empty lines exactly, each starting
// in the same column of the page.
QString pdfMismatch(const QString& pdf, const QStringList& heading, const QStringList& lines);

// content.xml of an .odt: the heading's lines, then exactly the report's lines, one paragraph
// each (spaces at a paragraph's end are not kept by ODF).
QString odtMismatch(const QString& odt, const QStringList& heading, const QStringList& lines);

}  // namespace sorvel2::testing
