#include "document_output.h"

#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "common/atomic_file.h"
#include "common/platform.h"
#include "document_files.h"
#include "document_workbook.h"
#include "sorvel_version.h"
#include "summary.h"
#include "summary_pages.h"
#include "summary_workbook.h"
#include "text_document.h"
#include "window_text.h"

namespace sorvel2 {

using common::createNewFile;
using common::createNewFileThrough;
using common::Error;
using common::Result;
using common::Status;
using common::success;

namespace {

int programArgc = 0;
char** programArgv = nullptr;

// Qt's notes on its own set-up ("XDG_RUNTIME_DIR not set") are no business of the tool's
// user, whose stderr carries one line per failure; Qt's errors still reach it, said to come from
// Qt since Qt words them in English.
void quietQtNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "sorvel2-cli: ошибка Qt: %s\n", qPrintable(message));
    }
}

// PDF and ODT are laid out with Qt's fonts and painter, which need an application object; the
// offscreen platform gives one without a display.
std::unique_ptr<QGuiApplication> offscreenApplication() {
    qInstallMessageHandler(quietQtNotes);
    static char platformOption[] = "-platform";
    static char offscreen[] = "offscreen";
    static char name[] = "sorvel2-cli";
    static int argc = 3;
    static char* argv[] = {programArgc > 0 ? programArgv[0] : name, platformOption, offscreen,
                           nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

// The summary's pages go straight into the file: a large summary has thousands of them.
Status writeSummaryPdf(const SummaryDocument& summary, const std::string& file) {
    QFile out(window_text::toQString(file));
    if (!out.open(QIODevice::WriteOnly)) return Error{"файл не открывается для записи"};
    bool painted = false;
    {
        QPdfWriter writer(&out);
        writer.setTitle(window_text::toQString(summary.title));
        writer.setCreator(QStringLiteral("sorvel2-cli " SORVEL_VERSION));
        painted = paintSummaryPages(writer, summary);
    }
    if (!painted) return Error{"не удалось построить страницы документа PDF"};
    if (!out.flush()) return Error{"ошибка записи (нет места на диске?)"};
    return success();
}

}  // namespace

std::optional<OutputKind> documentOutputKind(const std::string& path) {
    switch (documents::formatForFileName(path).value_or(documents::DocumentFormat::Text)) {
        case documents::DocumentFormat::Pdf:
            return OutputKind::Pdf;
        case documents::DocumentFormat::Odt:
            return OutputKind::Odt;
        case documents::DocumentFormat::Xlsx:
            return OutputKind::Xlsx;
        default:
            break;
    }
    return std::nullopt;
}

std::string outputKindName(OutputKind kind) {
    switch (kind) {
        case OutputKind::Pdf:
            return "PDF";
        case OutputKind::Odt:
            return "ODT";
        case OutputKind::Xlsx:
            break;
    }
    return "Excel (.xlsx)";
}

void addDetailOptions(CLI::App& command, ReportDetails& details) {
    command.add_option("--organization", details.organization, "Организация в заголовке документа")
        ->type_name("ТЕКСТ");
    command.add_option("--object", details.object, "Объект в заголовке документа")
        ->type_name("ТЕКСТ");
    command.add_option("--author", details.author, "Исполнитель в заголовке документа")
        ->type_name("ТЕКСТ");
}

void setProgramArguments(int argc, char** argv) {
    programArgc = argc;
    programArgv = argv;
}

Status writeDocumentFile(const Document& document, const std::string& path, OutputKind kind) {
    if (kind == OutputKind::Xlsx) {
        return createNewFileThrough(path, [&document](const std::string& file) {
            return documents::writeDocumentWorkbook(document, file);
        });
    }
    const std::unique_ptr<QGuiApplication> application = offscreenApplication();
    return documents::createDocumentFile(
        documents::pagedDocument(document), path,
        kind == OutputKind::Pdf ? documents::DocumentFormat::Pdf : documents::DocumentFormat::Odt);
}

Status writeSummaryFile(const SummaryDocument& summary, const std::string& path, OutputKind kind) {
    if (kind == OutputKind::Xlsx) {
        return createNewFileThrough(path, [&summary](const std::string& file) {
            return writeSummaryWorkbook(summary, file);
        });
    }
    if (kind == OutputKind::Odt) {
        return Error{
            "Сводка не записывается в ODT: укажите файл .xlsx, .pdf или другое имя для "
            "CSV (файл «" +
            path + "» не создан)."};
    }
    const std::unique_ptr<QGuiApplication> application = offscreenApplication();
    return createNewFileThrough(
        path, [&summary](const std::string& file) { return writeSummaryPdf(summary, file); });
}

Result<SummaryCount> writeSummaryCsvFile(const DbArrays& ar, const Catalogue& catalogue,
                                         CsvStyle style, const std::string& path) {
    SummaryCount count;
    const Status written = createNewFileThrough(path, [&](const std::string& file) -> Status {
        std::ofstream out(common::pathFromUtf8(file), std::ios::binary | std::ios::trunc);
        if (!out) return Error{"файл не открывается для записи"};
        count = writeSummary(ar, catalogue, out, style);
        if (!out.flush()) return Error{"ошибка записи (нет места на диске?)"};
        return success();
    });
    if (!written) return written.error();
    return count;
}

}  // namespace sorvel2
