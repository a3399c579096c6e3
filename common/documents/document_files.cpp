/*
 * Turns a paged document into a PDF, ODT or XLSX file, or into PDF bytes in memory. PDF is painted
 * from the pages, while ODT and XLSX are written from the document's model. writeDocumentTo picks
 * the writer by format; exportDocument and createDocumentFile wrap it in helpers that give it a
 * temporary path. Documents are passed by value and moved along, so a caller that moves its own in
 * avoids a copy.
 */
#include "common/documents/document_files.h"

#include <QBuffer>
#include <QFile>
#include <QPdfWriter>

#include "common/atomic_file.h"
#include "common/documents/document_workbook.h"
#include "common/documents/odt_writer.h"
#include "common/window_text/window_text.h"
#include "sorvel_version.h"

namespace documents {

using common::Error;
using common::Result;
using common::Status;

namespace {

// The writer is local and is destroyed before the caller goes on, so the PDF is finished by the
// time the device is flushed or read.
bool paintPdf(PagedDocument document, QIODevice& out) {
    QPdfWriter writer(&out);
    writer.setPageLayout(document.pageLayout);
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("Sorvel " SORVEL_VERSION));
    return paintPages(std::move(document), writer);
}

Status writePdfTo(PagedDocument document, const std::string& path) {
    QFile out(window_text::toQString(path));
    if (!out.open(QIODevice::WriteOnly)) return Error{"файл не открывается для записи"};
    const bool painted = paintPdf(std::move(document), out);
    // A file that could not be written is why the pages failed, when it is: a full disk, say.
    if (!out.flush() || out.error() != QFileDevice::NoError) {
        if (out.error() == QFileDevice::ResourceError) return Error{"нет места на диске"};
        return Error{"ошибка записи: " + window_text::toUtf8(out.errorString())};
    }
    if (!painted) return Error{"не удалось построить страницы документа PDF"};
    return common::success();
}

}  // namespace

Result<QByteArray> pdfBytes(PagedDocument document) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!paintPdf(std::move(document), buffer))
        return Error{"не удалось построить страницы документа PDF"};
    return buffer.data();
}

Status writeDocumentTo(PagedDocument document, const std::string& path, DocumentFormat format) {
    switch (format) {
        case DocumentFormat::Pdf:
            return writePdfTo(std::move(document), path);
        // ODT and XLSX need the model; without one they fail before anything is written to the
        // path. PDF does not ask for it.
        case DocumentFormat::Odt:
            if (!document.model) return Error{"нет содержания документа"};
            return writeOdt(*document.model, path,
                            document.figures ? document.figures->painter() : FigurePainter());
        case DocumentFormat::Xlsx:
            if (!document.model) return Error{"нет содержания документа"};
            return writeDocumentWorkbook(*document.model, path);
        default:
            break;
    }
    return Error{"документ не записывается как " + common::formatName(format)};
}

// The callback moves the document out, so it can serve one call only; a second would find the
// document emptied.
Status exportDocument(PagedDocument document, const QString& path, DocumentFormat format) {
    const std::string file = window_text::toUtf8(path);
    return common::replaceFileThrough(file, [&](const std::string& temporary) {
        return writeDocumentTo(std::move(document), temporary, format);
    });
}

Status createDocumentFile(PagedDocument document, const std::string& path, DocumentFormat format) {
    return common::createNewFileThrough(path, [&](const std::string& temporary) {
        return writeDocumentTo(std::move(document), temporary, format);
    });
}

Status exportTextLines(const std::vector<std::string>& lines, const QString& path) {
    // The last line gets its line end too, and an empty list gives an empty file.
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return common::replaceFileContents(window_text::toUtf8(path), text);
}

}  // namespace documents
