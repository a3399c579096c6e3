// Opens "Сводка по всем вариантам..." of Sorvel2 on a database and saves what a user sees:
// summary.png (the window with its chart), summary.pdf (the printed table), chart.svg and
// report.png (the main window after Enter on the chosen row).
//   summary_screenshot OUT_DIR CATALOGUE DATABASE|generated|large
// "large" is 109 elements × 3,000 variants × 99 locations, enough for the progress dialog.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <random>

#include "CaseUnit.h"
#include "database_file.h"
#include "scripted_prompts.h"
#include "scripted_wizard.h"
#include "example_databases.h"
#include "summary_model.h"
#include "summary_window.h"
#include "tmform1.h"

using namespace sorvel2;
using namespace sorvel2::testing;

namespace {

DbArrays largeDatabase() {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> level(0.5, 20.0);
    DbArrays ar;
    ar.NCh = MaxElements;
    ar.NVar = 3000;
    ar.NMR = 99;
    SetLengthAr(ar);
    for (int j = 0; j < ar.NCh; ++j) {
        ar.ChNum[j] = j + 1;
        for (int m = 0; m < MediaCount; ++m) {
            ar.KlOp[m][j] = 1 + (j + m) % 4;
            ar.PDK[m][j] = 0.001 * (1 + j % 50);
            for (int v = 0; v < ar.NVar; ++v) ar.Cij[m][v][j] = ar.PDK[m][j] * level(random);
        }
    }
    for (int k = 0; k < ar.NMR; ++k) {
        ar.MObr[k] = 1000 + 37 * k;
        ar.MIsp[k] = 100 + 11 * (k % 13);
        ar.MNak[k] = 5000 - 40 * k;
        ar.TK[k] = 2020;
        ar.TN[k] = 2000 - k % 7;
        ar.MestoR[k] = "Полигон " + std::to_string(k + 1);
    }
    return ar;
}

bool save(QWidget* widget, const QString& file) {
    if (widget->grab().save(file)) {
        std::printf("%s\n", qPrintable(file));
        return true;
    }
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: summary_screenshot OUT_DIR CATALOGUE DATABASE|generated\n");
        return 2;
    }
    const QDir out(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    const QString catalogue = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    QTemporaryDir work;
    QString database = QFileInfo(QString::fromLocal8Bit(argv[3])).absoluteFilePath();
    const QString which = QString::fromLocal8Bit(argv[3]);
    if (which == QLatin1String("generated") || which == QLatin1String("large")) {
        database = work.filePath(which + QStringLiteral(".dat"));
        const DbArrays ar = which == QLatin1String("large") ? largeDatabase() : summaryDatabase();
        if (!writeDatabase(ar, database.toStdString()).ok()) return 1;
    }
    if (!work.isValid() || !QFile::copy(catalogue, work.filePath("ChItems.itm"))) return 1;
    QFile settings(work.filePath("Sorvely.ini"));
    if (!settings.open(QIODevice::WriteOnly)) return 1;
    settings.write("[Location]\nDataBase=" + database.toUtf8() + "\n");
    settings.close();
    QDir::setCurrent(work.path());

    SharedState state;
    ScriptedPrompts prompts;
    ScriptedWizard wizard(state);
    TMForm1 window(state, prompts);
    TCaseDlg1 caseDialog(state, &window);
    window.setDialogs(wizard, caseDialog);
    window.show();
    if (!QTest::qWaitFor([&] { return window.startupDone(); }, 5000)) return 1;
    window.N15->trigger();
    SummaryWindow* summary = window.summary;
    if (!summary || !QTest::qWaitForWindowExposed(summary)) return 1;
    summary->table->sortByColumn(static_cast<int>(SummaryColumn::Reserve), Qt::DescendingOrder);
    // The third case that could be assessed, so that Enter shows a report.
    int row = 0;
    for (int assessed = 0; row < summary->model->rowCount() - 1; ++row) {
        if (summary->model->rowAt(row).verdict != Verdict::Failed && ++assessed == 3) break;
    }
    summary->table->setCurrentIndex(summary->model->index(row, 0));
    QTest::qWait(200);
    bool ok = save(summary, out.filePath("summary.png"));
    prompts.saveAnswers << out.filePath("summary.pdf") << out.filePath("chart.svg");
    prompts.yesNoAnswers << true << true;
    summary->exportPdf();
    summary->exportChartSvg();
    QTest::keyClick(summary->table, Qt::Key_Return);
    QTest::qWait(200);
    ok = save(&window, out.filePath("report.png")) && ok;
    for (const QString& text : prompts.messageTexts())
        std::fprintf(stderr, "%s\n", qPrintable(text));
    return ok && prompts.messages.isEmpty() ? 0 : 1;
}
