/*
 * Builds the calculation report, shows it in a print preview and saves it as PDF or ODT.
 * showReport makes one report and lays it out in pages; the preview paints those pages, while its
 * save button hands the unpaged report to saveReport. That function gets a path, derives the
 * format from it and only then writes.
 */
#include "sorvel/document_windows/report_preview.h"

#include <QDir>
#include <QPrinter>

#include "common/documents/paged_document.h"
#include "common/prompts/user_prompts.h"
#include "common/window_text/window_text.h"
#include "sorvel/document_windows/save_path.h"
#include "sorvel/documents/report_files.h"
#include "sorvel/documents/zone_report_model.h"

namespace sorvel {

namespace {

const QString ReportFilters = QStringLiteral("Документ PDF (*.pdf);;Текст ODF (*.odt)");

}  // namespace

documents::Document reportFor(const CalculationRecord& record, const QDateTime& madeAt) {
    return reportDocument(reportData(record),
                          window_text::toUtf8(window_text::regionalDecimalPoint()),
                          window_text::toUtf8(madeAt.toString(QStringLiteral("dd.MM.yyyy HH:mm"))));
}

void saveReport(prompts::UserPrompts& prompts, DialogPlaces& places,
                const documents::Document& report) {
    const QString path =
        askSavePath(prompts, QStringLiteral("Сохранить отчёт"), places, common::ReportFiles,
                    QStringLiteral("otchet-szz.pdf"), ReportFilters);
    if (path.isEmpty()) return;
    // The format comes from the returned path alone, so an unsupported suffix stops here before
    // anything is written.
    const auto format = reportFormatFor(path);
    if (!format) {
        prompts.message(QStringLiteral("Файл «%1»: отчёт сохраняется только в форматах "
                                       "PDF и ODT. Выберите файл с расширением .pdf или "
                                       ".odt.")
                            .arg(QDir::toNativeSeparators(path)),
                        prompts::MessageKind::Warning);
        return;
    }
    // An empty string means there is nothing to report; any other text is shown to the user as it
    // is.
    const QString fault = writeReport(report, path, *format, window_text::regionalDecimalPoint());
    if (!fault.isEmpty()) prompts.message(fault, prompts::MessageKind::Warning);
}

void showReport(prompts::UserPrompts& prompts, DialogPlaces& places,
                const CalculationRecord& record) {
    // The time is taken once, so the preview, the printout and a saved file carry the same one,
    // however long the preview stays open. The lambdas below hold references to these locals, so
    // they may run only until this function returns.
    const documents::Document report = reportFor(record, QDateTime::currentDateTime());
    const documents::PagedDocument pages = reportPages(report, window_text::regionalDecimalPoint());
    prompts.printPreview({QStringLiteral("Отчёт"),
                          pages.pageLayout,
                          [&](QPrinter& target) { documents::paintPages(pages, target); },
                          {{QStringLiteral("Сохранить в PDF или ODT..."),
                            [&](QWidget*) { saveReport(prompts, places, report); }}}});
}

}  // namespace sorvel
