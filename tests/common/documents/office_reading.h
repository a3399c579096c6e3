#pragma once

#include <QString>
#include <QStringList>

#include "common/documents/document_model.h"

// The documents read back as an office suite reads them, for the tests of the library and of
// both programs' documents.
namespace documents::testing {

// The text of `odt` as LibreOffice lays it out: converted to PDF in `folder` with a profile of
// its own there, then read by pdftotext -layout. Empty when LibreOffice or pdftotext fails.
QString libreOfficeText(const QString& odt, const QString& folder);

// The rows of the document's tables whose cells are all short and filled (at most 12
// characters, so that none wraps),
// each as a pattern of its cells in order with space between them; and those of `rows` that
// `text` lacks. A row that runs its cells together («1Pb») is among them.
QStringList tableRowPatterns(const Document& document);
QStringList missingPatterns(const QStringList& patterns, const QString& text);

}  // namespace documents::testing
