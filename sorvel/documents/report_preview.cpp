/*
 * Builds the report document from the windows' state and offers it in a print preview or as a PDF.
 * Both ways out use the same document, so they carry the same numbers and the same time.
 */
#include "report_preview.h"

#include <QDir>
#include <QLocale>
#include <QPrinter>
#include <QTextDocument>

#include "save_path.h"
#include "user_prompts.h"
#include "zone_report_document.h"

namespace sorvel {

std::unique_ptr<QTextDocument> reportFor(const CalculationState& state, const QDateTime& madeAt) {
    const ReportData data = reportData(state);
    ZoneResults shown = state.zone;
    // The correction may have run for a size the category no longer gives. Clearing the flag makes
    // zoneFigure leave the outline out, in step with the missing distances.
    shown.windCorrected = data.wind == WindStatus::Corrected;
    return reportDocument(data, zoneFigure(shown), madeAt, QLocale::system().decimalPoint());
}

void saveReportPdf(QWidget* parent, UserPrompts& prompts, QTextDocument& report) {
    const QString path = askSavePath(parent, prompts, QStringLiteral("Отчёт в PDF"),
                                     QDir::home().filePath(QStringLiteral("otchet-szz.pdf")),
                                     QStringLiteral("Документ PDF (*.pdf)"));
    if (path.isEmpty()) return;
    const QString fault = writeReportPdf(report, path);
    if (!fault.isEmpty()) prompts.message(parent, fault);
}

void showReport(QWidget* parent, UserPrompts& prompts, const CalculationState& state) {
    const auto report = reportFor(state, QDateTime::currentDateTime());
    QPrinter printer(QPrinter::HighResolution);
    // Both lambdas refer to locals of this function, so they may run only until printPreview
    // returns.
    prompts.printPreview(parent, QStringLiteral("Отчёт"), printer,
                         [&](QPrinter* target) { report->print(target); },
                         {{QStringLiteral("Сохранить в PDF..."),
                           [&](QWidget* preview) { saveReportPdf(preview, prompts, *report); }}});
}

}  // namespace sorvel
