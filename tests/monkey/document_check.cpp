/*
 * Judges exported documents by their bytes and picks the paths a simulated user might give a save
 * dialog. documentSuffixes() turns a dialog's filter into suffixes, documentAnswer() draws a path
 * with them, documentKindFor() settles which format to expect there, and documentProblem() passes
 * the bytes to the check for that format. A check returns an empty string for a whole document,
 * otherwise a phrase that fits into a longer message. The suffix list must not be empty when a
 * path or kind is drawn from it, because its front() may be taken.
 */
#include "tests/monkey/document_check.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <utility>
#include <vector>

namespace monkey {

namespace {

constexpr qsizetype SummaryCsvFields = 9;

// The records of a CSV file as RFC 4180 reads them: fields split at `separator` outside quotes,
// records at CR LF outside quotes. Empty when a quote is left open or a line lacks its CR.
std::optional<QList<QList<QByteArray>>> csvRecords(const QByteArray& text, char separator) {
    QList<QList<QByteArray>> records;
    QList<QByteArray> record;
    QByteArray field;
    bool quoted = false;
    // A field grows byte by byte and moves into the record, and the record into the list, when its
    // end is met. In 1,"a,b" the first comma ends the field 1, while the second lies inside quotes
    // and stays in the text, so the record has two fields.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == separator) {
            // The exchange leaves an empty field behind, so two separators in a row give an empty
            // field between them.
            record << std::exchange(field, QByteArray());
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            record << std::exchange(field, QByteArray());
            records << std::exchange(record, QList<QByteArray>());
            // Steps over the LF of the pair; read on its own it would be refused as a bare line
            // feed.
            ++i;
        } else if (c == '\n' || c == '\r') {
            return std::nullopt;
        } else {
            field += c;
        }
    }
    // CR LF empties both the field and the record, so content left in either belongs to a last
    // line without its end.
    if (quoted || !field.isEmpty() || !record.isEmpty()) return std::nullopt;
    return records;
}

QString csvProblem(const QByteArray& bytes, std::optional<qsizetype> rows) {
    // The byte order mark selects the separator: semicolon with it, comma without. It is cut off
    // before parsing, or the first header field would not compare equal.
    const QByteArray bom("\xEF\xBB\xBF");
    const bool spreadsheet = bytes.startsWith(bom);
    const auto records =
        csvRecords(spreadsheet ? bytes.mid(bom.size()) : bytes, spreadsheet ? ';' : ',');
    if (!records) return QStringLiteral("a CSV file with a line cut or a quote left open");
    // Empty input parses to an empty list, not to a failure, so it is caught here, before front()
    // is called.
    if (records->isEmpty() || records->front().value(0) != QByteArray("Вариант"))
        return QStringLiteral("a CSV file without its header");
    for (qsizetype i = 0; i < records->size(); ++i) {
        if (records->at(i).size() != SummaryCsvFields)
            return QStringLiteral("a CSV file whose line %1 has %2 fields, not %3")
                .arg(i + 1)
                .arg(records->at(i).size())
                .arg(SummaryCsvFields);
    }
    // The header is one of the records: three records make two rows.
    if (rows && records->size() - 1 != *rows)
        return QStringLiteral("a CSV file of %1 rows; the table showed %2")
            .arg(records->size() - 1)
            .arg(*rows);
    return {};
}

QString pdfProblem(const QByteArray& bytes) {
    if (!bytes.startsWith("%PDF-"))
        return QStringLiteral("a PDF file that does not start with %PDF-");
    // Trimming lets a line end after the marker pass.
    if (!bytes.trimmed().endsWith("%%EOF"))
        return QStringLiteral("a PDF file that does not end with %%EOF");
    return {};
}

// An ODF document is a zip archive whose first entry, stored, is its type; a whole archive ends
// with the end-of-directory record.
QString odtProblem(const QByteArray& bytes) {
    // A stored entry is not compressed, so its name and its content stand next to each other in
    // the file and can be sought as one string near the start.
    if (!bytes.startsWith("PK\x03\x04") ||
        !bytes.left(200).contains("mimetypeapplication/vnd.oasis.opendocument.text"))
        return QStringLiteral("an ODT file that is not a text document archive");
    const qsizetype end = bytes.lastIndexOf(QByteArray("PK\x05\x06"));
    // The record takes 22 bytes without its optional comment; fewer from the signature to the end
    // means that it was cut. The search runs from the back because the same four bytes could also
    // occur earlier, in packed data.
    if (end < 0 || bytes.size() - end < 22) return QStringLiteral("an ODT archive cut short");
    return {};
}

// An XLSX workbook is a zip archive whose entries name the workbook; a whole one ends with the
// end-of-directory record.
QString xlsxProblem(const QByteArray& bytes) {
    // Entry names in a zip archive are not compressed, so a plain search finds them.
    if (!bytes.startsWith("PK\x03\x04") || !bytes.contains("xl/workbook.xml"))
        return QStringLiteral("an XLSX file that is not a workbook archive");
    const qsizetype end = bytes.lastIndexOf(QByteArray("PK\x05\x06"));
    if (end < 0 || bytes.size() - end < 22) return QStringLiteral("an XLSX archive cut short");
    return {};
}

QString textProblem(const QByteArray& bytes) {
    // Invalid bytes decode to the replacement character, which encodes to other bytes than the
    // original, so the round trip differs.
    if (QString::fromUtf8(bytes).toUtf8() != bytes) return QStringLiteral("a text not in UTF-8");
    if (bytes.contains('\r')) return QStringLiteral("a text with CR line ends");
    // An empty text fails here too.
    if (!bytes.endsWith('\n')) return QStringLiteral("a text whose last line is cut");
    return {};
}

}  // namespace

std::optional<DocumentKind> documentKindOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QStringLiteral("csv")) return DocumentKind::Csv;
    if (suffix == QStringLiteral("pdf")) return DocumentKind::Pdf;
    if (suffix == QStringLiteral("png")) return DocumentKind::Png;
    if (suffix == QStringLiteral("svg")) return DocumentKind::Svg;
    if (suffix == QStringLiteral("odt")) return DocumentKind::Odt;
    if (suffix == QStringLiteral("xlsx")) return DocumentKind::Xlsx;
    if (suffix == QStringLiteral("txt")) return DocumentKind::Text;
    return std::nullopt;
}

QStringList documentSuffixes(const QString& filter) {
    static const QRegularExpression pattern(QStringLiteral(R"(\*\.(\w+))"));
    QStringList suffixes;
    for (auto match = pattern.globalMatch(filter); match.hasNext();) {
        const QString suffix = match.next().captured(1).toLower();
        // The prefix makes a file name of the bare suffix, so that documentKindOf() stays the one
        // list of known kinds; "dat" is dropped here.
        if (documentKindOf(QStringLiteral("x.") + suffix)) suffixes << suffix;
    }
    if (suffixes == QStringList{QStringLiteral("txt")}) return {};
    return suffixes;
}

QString documentAnswer(Random& random, const QString& folder, const QStringList& suffixes) {
    const QDir dir(folder);
    // With so few numbers the names soon repeat, so later exports also land on files that already
    // exist.
    const QString n = QString::number(random.below(8));
    // Draws that no case names fall to the default, which makes an offered suffix likelier than
    // each of the special answers.
    switch (random.below(8)) {
        case 0:
            return {};
        case 1:
            return folder;
        case 2: {
            // Only exports and the old report are written over, so that the databases and the
            // calculation files stay for the rest of the walk.
            const QStringList names =
                dir.entryList({QStringLiteral("out*"), QStringLiteral("old.*")}, QDir::Files);
            // With nothing to write over, the answer is the same as a cancel.
            return names.isEmpty()
                       ? QString()
                       : dir.filePath(names[random.below(static_cast<int>(names.size()))]);
        }
        case 3:
            return dir.filePath(QStringLiteral("missing/out") + n + QStringLiteral(".") +
                                suffixes.front());
        case 4:
            return dir.filePath(QStringLiteral("out") + n + QStringLiteral(".txt"));
        default: {
            const std::vector<QString> offered(suffixes.cbegin(), suffixes.cend());
            return dir.filePath(QStringLiteral("out") + n + QStringLiteral(".") +
                                random.pick(offered));
        }
    }
}

DocumentKind documentKindFor(const QString& path, const QStringList& suffixes) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The result is dereferenced unchecked, so the suffixes must be ones documentKindOf() knows,
    // as those from documentSuffixes() are. With "pdf" and "odt" offered, out3.odt gives Odt,
    // while out3.txt falls back to the first and gives Pdf.
    return *documentKindOf(QStringLiteral("x.") +
                           (suffixes.contains(suffix) ? suffix : suffixes.front()));
}

QString documentProblem(const QByteArray& bytes, DocumentKind kind,
                        std::optional<qsizetype> csvRows) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when a kind is added.
    switch (kind) {
        case DocumentKind::Csv:
            return csvProblem(bytes, csvRows);
        case DocumentKind::Pdf:
            return pdfProblem(bytes);
        case DocumentKind::Png:
            return QImage::fromData(bytes, "PNG").isNull()
                       ? QStringLiteral("a PNG file that does not load")
                       : QString();
        case DocumentKind::Svg:
            return QSvgRenderer(bytes).isValid() ? QString()
                                                 : QStringLiteral("an SVG file that does not load");
        case DocumentKind::Odt:
            return odtProblem(bytes);
        case DocumentKind::Xlsx:
            return xlsxProblem(bytes);
        case DocumentKind::Text:
            return textProblem(bytes);
    }
    return {};
}

}  // namespace monkey
