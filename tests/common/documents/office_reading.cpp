/*
 * Turns a written document into plain text with outside programs and checks that text for table
 * rows. The text goes from LibreOffice through a PDF file to pdftotext. The row patterns come from
 * the document model instead, so a caller can match the two and get back the patterns that the
 * layout lost.
 */
#include "tests/common/documents/office_reading.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

namespace documents::testing {

namespace {

QByteArray runTool(const QString& program, const QStringList& arguments, int seconds) {
    QProcess process;
    process.start(program, arguments);
    // A start failure, a timeout and a non-zero exit code all end in an empty result, so callers
    // cannot tell them apart.
    if (!process.waitForFinished(seconds * 1000) || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return process.readAllStandardOutput();
}

}  // namespace

QString libreOfficeText(const QString& odt, const QString& folder) {
    // The option takes the profile as a URL, hence `fromLocalFile`. A profile of its own keeps the
    // run apart from a LibreOffice that is already open and from the user's settings.
    const QString profile =
        QUrl::fromLocalFile(QDir(folder).filePath(QStringLiteral("libreoffice-profile")))
            .toString();
    runTool(QStringLiteral("libreoffice"),
            {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
             QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
             folder, odt},
            240);
    // LibreOffice names the PDF after the source: "отчет.odt" gives "отчет.pdf". The file's
    // existence decides whether the conversion worked, as the result of `runTool` is not used
    // above.
    const QString pdf = QDir(folder).filePath(QFileInfo(odt).completeBaseName() + ".pdf");
    if (!QFileInfo::exists(pdf)) return {};
    return QString::fromUtf8(runTool(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, 60));
}

QStringList tableRowPatterns(const Document& document) {
    QStringList patterns;
    for (const DocumentSection& section : document.sections) {
        for (const DocumentBlock& block : section.blocks) {
            const auto* table = std::get_if<DocumentTable>(&block);
            if (table == nullptr) continue;
            for (const auto& row : table->rows) {
                QStringList cells;
                bool fits = row.size() > 1;
                for (const DocumentCell& cell : row) {
                    const QString text = QString::fromStdString(cell.printed()).simplified();
                    // One empty or long cell rules out the whole row. "22,250000" has 9 characters
                    // and fits.
                    fits = fits && !text.isEmpty() && text.size() <= 12;
                    // Escaping keeps a dot or a bracket in a cell from acting as regular
                    // expression syntax.
                    cells << QRegularExpression::escape(text);
                }
                if (fits) patterns << cells.join(QStringLiteral("\\s+"));
            }
        }
    }
    return patterns;
}

QStringList missingPatterns(const QStringList& patterns, const QString& text) {
    QStringList missing;
    for (const QString& pattern : patterns)
        if (!QRegularExpression(pattern).match(text).hasMatch()) missing << pattern;
    return missing;
}

}  // namespace documents::testing
