// Opens "Сводка по всем вариантам..." of Sorvel2 on a database and saves what a user sees:
// summary.png (the window with its chart), summary.pdf (the printed table), summary-filtered.pdf
// (the table with a verdict filter), summary.xlsx, chart.svg, chart-log.png (the window with
// the chart on its logarithmic scale) and report.png (the main window after Enter on the
// chosen row).
//   summary_screenshot OUT_DIR CATALOGUE DATABASE|generated|large|outlier
// "large" is 109 elements × 3,000 variants × 99 locations, enough for the progress dialog;
// "outlier" the generated one with a location that takes two million tonnes a year.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <cstdio>

#include "bench/support/generated_database.h"
#include "sorvel2/data/database_file.h"
#include "sorvel2/summary/summary_chart.h"
#include "sorvel2/summary/summary_model.h"
#include "sorvel2/summary/summary_window.h"
#include "tests/mainwindow/screenshot_setup.h"
#include "tests/support/example_databases.h"
#include "tests/support/form_controls.h"
#include "tests/support/scripted_prompts.h"

using namespace sorvel2;
using namespace sorvel2::testing;

namespace {

DbArrays largeDatabase() {
    DbArrays ar = bench::databaseWithLevels(MaxElements, 3000, 99);
    bench::spreadLocations(ar);
    return ar;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const std::optional<ScreenshotArguments> arguments =
        screenshotArguments(argc, argv, "summary_screenshot OUT_DIR CATALOGUE DATABASE|generated");
    if (!arguments) return 2;
    const QDir& out = arguments->out;
    QTemporaryDir work;
    QString database = arguments->database;
    const QString which = QString::fromLocal8Bit(argv[3]);
    if (which == QLatin1String("generated") || which == QLatin1String("large") ||
        which == QLatin1String("outlier")) {
        database = work.filePath(which + QStringLiteral(".dat"));
        DbArrays ar = which == QLatin1String("large") ? largeDatabase() : summaryDatabase();
        if (which == QLatin1String("outlier")) ar.MObr[1] = 2'000'020;
        if (!writeDatabase(ar, database.toStdString()).ok()) return 1;
    }
    if (!prepareWorkingFolder(work, arguments->catalogue, database)) return 1;

    prompts::testing::ScriptedPrompts prompts;
    ProgramWindows program(prompts);
    TMForm1& window = program.window;
    if (!program.start()) return 1;
    control<QAction>(window, "N15").trigger();
    SummaryWindow* summary = window.findChild<SummaryWindow*>();
    if (!summary || !QTest::qWaitForWindowExposed(summary)) return 1;
    control<QTableView>(*summary, "table")
        .sortByColumn(static_cast<int>(SummaryColumn::Reserve), Qt::DescendingOrder);
    // The third case that could be assessed, so that Enter shows a report.
    int row = 0;
    for (int assessed = 0; row < control<SummaryModel>(*summary, "model").rowCount() - 1; ++row) {
        if (control<SummaryModel>(*summary, "model").rowAt(row).verdict != Verdict::Failed &&
            ++assessed == 3)
            break;
    }
    control<QTableView>(*summary, "table")
        .setCurrentIndex(control<SummaryModel>(*summary, "model").index(row, 0));
    QTest::qWait(200);
    bool ok = saveScreenshot(summary, out.filePath("summary.png"));
    prompts.saveAnswers << out.filePath("summary.pdf") << out.filePath("chart.svg")
                        << out.filePath("summary.xlsx");
    prompts.yesNoAnswers << true << true;
    summary->exportPdf();
    summary->exportChartSvg();
    summary->exportWorkbook();
    control<QCheckBox>(*summary, "logScale").setChecked(true);
    QTest::qWait(200);
    ok = saveScreenshot(summary, out.filePath("chart-log.png")) && ok;
    control<QCheckBox>(*summary, "logScale").setChecked(false);
    // The verdict "превышает", the third of the filter's verdicts.
    control<QComboBox>(*summary, "verdictFilter").setCurrentIndex(3);
    prompts.saveAnswers << out.filePath("summary-filtered.pdf");
    summary->exportPdf();
    control<QComboBox>(*summary, "verdictFilter").setCurrentIndex(0);
    control<QTableView>(*summary, "table")
        .setCurrentIndex(control<SummaryModel>(*summary, "model").index(row, 0));
    QTest::keyClick(&control<QTableView>(*summary, "table"), Qt::Key_Return);
    QTest::qWait(200);
    ok = saveScreenshot(&window, out.filePath("report.png")) && ok;
    for (const QString& text : prompts.messageTexts())
        std::fprintf(stderr, "%s\n", qPrintable(text));
    return ok && prompts.messages.isEmpty() ? 0 : 1;
}
