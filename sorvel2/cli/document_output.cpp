#include "sorvel2/cli/document_output.h"

#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "common/atomic_file.h"
#include "common/cli_messages.h"
#include "common/cli_support.h"
#include "common/documents/document_files.h"
#include "common/documents/document_workbook.h"
#include "common/documents/text_document.h"
#include "common/window_text/window_text.h"
#include "sorvel2/cli/summary.h"
#include "sorvel2/documents/summary_pages.h"
#include "sorvel2/documents/summary_workbook.h"
#include "sorvel_version.h"

namespace sorvel2 {

using common::Error;
using common::FileFormat;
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
// offscreen platform gives one without a display. It is made once and lives until the command
// is done: Qt takes "-platform offscreen" out of the arguments it is given, so a second
// application made from them would look for a display, and a batch of reports makes many
// documents.
std::unique_ptr<QGuiApplication> offscreen;

void ensureOffscreenApplication() {
    if (offscreen) return;
    qInstallMessageHandler(quietQtNotes);
    static char platformOption[] = "-platform";
    static char offscreenPlatform[] = "offscreen";
    static char name[] = "sorvel2-cli";
    static int argc = 3;
    static char* argv[] = {programArgc > 0 ? programArgv[0] : name, platformOption,
                           offscreenPlatform, nullptr};
    offscreen = std::make_unique<QGuiApplication>(argc, argv);
}

// Why `file` could not be written, in the user's words.
Error fileFault(const QFile& file) {
    if (file.error() == QFileDevice::ResourceError) return Error{"нет места на диске"};
    return Error{"ошибка записи: " + window_text::toUtf8(file.errorString())};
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
    // A file that could not be written is why the pages failed, when it is: a full disk, say.
    if (!out.flush() || out.error() != QFileDevice::NoError) return fileFault(out);
    if (!painted) return Error{"не удалось построить страницы документа PDF"};
    return success();
}

}  // namespace

void addDetailOptions(CLI::App& command, ReportDetails& details) {
    command.add_option("--organization", details.organization, "Организация в заголовке документа")
        ->type_name("ТЕКСТ");
    command.add_option("--object", details.object, "Объект в заголовке документа")
        ->type_name("ТЕКСТ");
    command.add_option("--author", details.author.name, "Исполнитель в заголовке документа")
        ->type_name("ТЕКСТ");
    command.add_option("--address", details.address, "Адрес объекта в заголовке документа")
        ->type_name("ТЕКСТ");
    command.add_option("--author-position", details.author.position, "Должность исполнителя")
        ->type_name("ТЕКСТ");
    command.add_option("--checker", details.checker.name, "Проверил: фамилия и инициалы")
        ->type_name("ТЕКСТ");
    command.add_option("--checker-position", details.checker.position, "Должность проверившего")
        ->type_name("ТЕКСТ");
    command
        .add_option("--approver", details.approver.name,
                    "Утверждаю: фамилия и инициалы (блок «УТВЕРЖДАЮ»)")
        ->type_name("ТЕКСТ");
    command.add_option("--approver-position", details.approver.position, "Должность утверждающего")
        ->type_name("ТЕКСТ");
    command.add_option("--method", details.method, "Методика / нормативная база, своими словами")
        ->type_name("ТЕКСТ");
}

void setProgramArguments(int argc, char** argv) {
    programArgc = argc;
    programArgv = argv;
}

void endOffscreenApplication() { offscreen.reset(); }

void writeDocumentOutput(const Document& document, const common::OutputChoice& output) {
    if (output.format == FileFormat::Xlsx) {
        common::writeOutputThrough(output, [&document](const std::string& file) {
            return documents::writeDocumentWorkbook(document, file);
        });
        return;
    }
    ensureOffscreenApplication();
    const documents::DocumentFormat format = output.format == FileFormat::Pdf
                                                 ? documents::DocumentFormat::Pdf
                                                 : documents::DocumentFormat::Odt;
    common::writeOutputThrough(output, [&document, format](const std::string& file) {
        return documents::writeDocumentTo(documents::pagedDocument(document), file, format);
    });
}

void writeSummaryOutput(const SummaryDocument& summary, const common::OutputChoice& output) {
    if (output.format == FileFormat::Xlsx) {
        common::writeOutputThrough(output, [&summary](const std::string& file) {
            return writeSummaryWorkbook(summary, file);
        });
        return;
    }
    ensureOffscreenApplication();
    common::writeOutputThrough(
        output, [&summary](const std::string& file) { return writeSummaryPdf(summary, file); });
}

}  // namespace sorvel2
