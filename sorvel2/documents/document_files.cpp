/*
 * Chooses a document format from a file name and writes documents, workbooks and plain lines to
 * disk. PDF and ODF are built whole in memory first, so a failure there returns before the target
 * file is touched. The workbook is instead written by its own function to a path that
 * replaceFileThrough supplies.
 */
#include "document_files.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>

#include "common/atomic_file.h"
#include "odt_package.h"
#include "sorvel_version.h"
#include "window_text.h"
#include "workbook.h"

namespace sorvel2 {

using common::Error;
using common::replaceFileContents;
using common::replaceFileThrough;
using common::Result;
using common::Status;

namespace {

// Qt 6.4's ODF writer leaves out what a text takes from the document's font, and an office
// suite would put its own face and size there. Every piece of text gets them written out, and
// every heading is marked to be kept together, which the package turns into "keep with next".
QTextCharFormat withFont(QTextCharFormat format, const QFont& font) {
    // The family is always replaced, but a size the text already has is kept: a 14-point heading
    // stays at 14 while unsized text takes the default font's size. That font needs a size in
    // points, since pointSizeF gives -1 for one set in pixels.
    format.setFontFamilies(QStringList{font.family()});
    format.setProperty(QTextFormat::OldFontFamily, font.family());
    if (!format.hasProperty(QTextFormat::FontPointSize)) format.setFontPointSize(font.pointSizeF());
    return format;
}

std::unique_ptr<QTextDocument> forOdfWriter(const QTextDocument& text) {
    // Works on a copy, so the caller's document keeps its formats; the clone has no parent and
    // belongs to the pointer.
    std::unique_ptr<QTextDocument> odf(text.clone());
    const QFont font = odf->defaultFont();
    for (QTextBlock block = odf->begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        if (block.blockFormat().boolProperty(KeepWithNextProperty)) {
            // setBlockFormat replaces the whole format, so the change starts from the block's own
            // one to keep its alignment and margins.
            QTextBlockFormat format = block.blockFormat();
            format.setNonBreakableLines(true);
            cursor.setBlockFormat(format);
        }
        // An empty paragraph has no fragments for the loop below, so its font can only be set
        // here.
        cursor.setBlockCharFormat(withFont(block.charFormat(), font));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = withFont(fragment.charFormat(), font);
            // Selects just this fragment: position 10 and length 5 select 10 to 15. Its format is
            // built from its own, so bold or italic survives.
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
    return odf;
}

}  // namespace

std::optional<DocumentFormat> documentFormatFor(const QString& path) {
    // Only the part after the last dot counts, in any case: "a.v2.PDF" is a PDF, while a name
    // without a dot has no format.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QStringLiteral("pdf")) return DocumentFormat::Pdf;
    if (suffix == QStringLiteral("odt")) return DocumentFormat::Odt;
    if (suffix == QStringLiteral("xlsx")) return DocumentFormat::Xlsx;
    if (suffix == QStringLiteral("txt")) return DocumentFormat::Text;
    return std::nullopt;
}

Result<QByteArray> pdfBytes(PagedDocument document) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool painted = false;
    {
        // The inner block destroys the writer before the buffer is read, and the buffer outlives
        // the writer that points to it.
        QPdfWriter writer(&buffer);
        writer.setPageLayout(document.pageLayout);
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("Sorvel2 " SORVEL_VERSION));
        // The document is moved away here, so its layout and title have to be read before this
        // call.
        painted = paintPages(std::move(document), writer);
    }
    if (!painted) return Error{"не удалось построить страницы документа PDF"};
    return buffer.data();
}

Result<QByteArray> odtBytes(const PagedDocument& document) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The format is named outright because a buffer has no file suffix to tell it from.
    QTextDocumentWriter writer(&buffer, "odf");
    const std::unique_ptr<QTextDocument> odf = forOdfWriter(*document.text);
    if (!writer.write(odf.get())) return Error{"не удалось построить документ ODF"};
    // The page layout and running heading are held beside the text, not in it, so they are added
    // to the finished package.
    return withPageStyle(buffer.data(), document.pageLayout, document.runningHeading);
}

Status exportDocument(PagedDocument document, const QString& path, DocumentFormat format) {
    // Every format other than Pdf is written as ODF here, so callers must send workbooks and plain
    // text to the functions below.
    const Result<QByteArray> bytes =
        format == DocumentFormat::Pdf ? pdfBytes(std::move(document)) : odtBytes(document);
    if (!bytes) {
        return Error{"Не удалось записать файл «" + path.toStdString() +
                     "»: " + bytes.error().message + "."};
    }
    // The size is passed along because the bytes may contain zeros, which would cut short a C
    // string.
    return replaceFileContents(path.toStdString(),
                               std::string_view(bytes->constData(), bytes->size()));
}

Status exportWorkbook(const Document& document, const QString& path) {
    return replaceFileThrough(window_text::toUtf8(path), [&document](const std::string& file) {
        return writeDocumentWorkbook(document, file);
    });
}

Status exportTextLines(const std::vector<std::string>& lines, const QString& path) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        // The last line gets its line feed too: "a" and "b" give four bytes, and no lines give an
        // empty text.
        text += '\n';
    }
    return replaceFileContents(window_text::toUtf8(path), text);
}

}  // namespace sorvel2
