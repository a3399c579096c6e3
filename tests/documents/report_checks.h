#pragma once

#include <QString>
#include <QStringList>

#include "common/documents/document_model.h"

// Checks that a document's file, as a real reader gives it back, holds the document. Each
// returns what is wrong, or an empty text.
namespace sorvel2::testing {

// The pages of a PDF as pdftotext -layout lays them out, each a list of lines.
QList<QStringList> pdfPages(const QString& pdf);

// pdftotext -layout of a report's PDF: every page starts with the running heading and ends with
// "Страница k из N"; the title and every field of the title block are there; every row of every
// table of elements is one line ("Pb 1.500000 1.500000 1.666667"), so no row is split across
// pages; every heading and verdict sentence is there, and no page ends with a heading.
QString pdfProblem(const QString& pdf, const Document& document);

// pdftotext -raw of a document's PDF, each page's running heading and number left out: the
// words of the document's text (title block, headings, paragraphs, every table's cells row by
// row, verdict) each once and in order, so that no line is lost or written twice at a page's
// end.
QString pdfWordOrderProblem(const QString& pdf, const Document& document);

// pdffonts: every font of the PDF embedded.
QString pdfFontProblem(const QString& pdf);

// The height of the smallest word pdftotext -bbox finds on the pages, in points.
// Words in `except` (a signature line's small caption) are not measured.
double smallestWordHeight(const QString& pdf, const QStringList& except = {});

// The .odt: an ODF text whose content.xml holds a table:table for every table of the document
// (the title block's and the verdict's frame included), whose paragraphs hold the title, every
// heading, every cell of every table and the verdict, whose headings keep with the next
// paragraph, and whose page style has the running heading and the page numbers.
QString odtProblem(const QString& odt, const Document& document);

}  // namespace sorvel2::testing
