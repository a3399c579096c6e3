#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "tests/monkey/monkey.h"

namespace monkey {

// The kinds of document the windows export; a file of each must be whole or not there at all.
enum class DocumentKind { Csv, Pdf, Png, Svg, Odt, Xlsx, Text };

// The kind a file name's suffix names, in any case; nothing for another suffix.
std::optional<DocumentKind> documentKindOf(const QString& path);

// The document suffixes a file dialog's filter offers: "Документ PDF (*.pdf);;Документ ODF
// (*.odt)" gives "pdf", "odt"; a database's or a report's filter gives none. A text (.txt) is
// a document only beside other documents: on its own it is the report "Сохранить расчет..."
// saves.
QStringList documentSuffixes(const QString& filter);

// What a user answers a document's save dialog in `folder` with, by chance: cancel, the folder,
// an export or the old report written before, a name in a missing folder, one with another
// suffix, or a new name with one of `suffixes`.
QString documentAnswer(Random& random, const QString& folder, const QStringList& suffixes);

// The kind of document written to `path` from a dialog offering `suffixes`: the one its name
// says when the dialog offers it, else the dialog's first.
DocumentKind documentKindFor(const QString& path, const QStringList& suffixes);

// Empty when `bytes` are a whole document of `kind`, otherwise what is wrong. A CSV must have
// the header and `csvRows` rows of nine fields, each line ended by CR LF (when `csvRows` is
// set); a PDF must start with "%PDF-" and end with "%%EOF"; a PNG or SVG must load; an ODT must
// be a whole archive with the text document's type; an XLSX a whole archive with a workbook; a
// text UTF-8 with LF line ends.
QString documentProblem(const QByteArray& bytes, DocumentKind kind,
                        std::optional<qsizetype> csvRows = std::nullopt);

}  // namespace monkey
