/*
 * Builds an export wholly in memory, as PDF or ODF bytes, and only then hands it to the file
 * replacement, so a failure while building leaves the target path untouched.
 */
#include "document_files.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextDocumentWriter>

#include "atomic_file.h"
#include "odt_package.h"
#include "sorvel_version.h"

namespace sorvel2 {

std::optional<DocumentFormat> documentFormatFor(const QString& path) {
    // The suffix is what follows the last dot: "a.odt.pdf" is a PDF, and a name without a dot has
    // no format.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QStringLiteral("pdf")) return DocumentFormat::Pdf;
    if (suffix == QStringLiteral("odt")) return DocumentFormat::Odt;
    return std::nullopt;
}

Result<QByteArray> pdfBytes(const PagedDocument& document) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool painted = false;
    {
        // The braces end the writer's life before the buffer is read, so it can no longer write to
        // it.
        QPdfWriter writer(&buffer);
        writer.setPageLayout(document.pageLayout);
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("Sorvel2 " SORVEL_VERSION));
        painted = paintPages(document, writer);
    }
    if (!painted) return Error{"не удалось построить страницы документа PDF"};
    return buffer.data();
}

Result<QByteArray> odtBytes(const PagedDocument& document) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, "odf");
    if (!writer.write(document.text.get())) return Error{"не удалось построить документ ODF"};
    return withPageStyle(buffer.data(), document.pageLayout);
}

Status exportDocument(const PagedDocument& document, const QString& path, DocumentFormat format) {
    const Result<QByteArray> bytes =
        format == DocumentFormat::Pdf ? pdfBytes(document) : odtBytes(document);
    if (!bytes) {
        return Error{"Не удалось записать файл «" + path.toStdString() +
                     "»: " + bytes.error().message + "."};
    }
    // The view borrows the bytes of this result, which lives until the call returns. The size is
    // passed because the data may contain zero bytes.
    return replaceFileContents(path.toStdString(),
                               std::string_view(bytes->constData(), bytes->size()));
}

}  // namespace sorvel2
