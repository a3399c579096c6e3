// The wizard on a large database: 109 elements and 10,000 concentration variants. Opening it in
// edit mode, switching the component shown and storing the page with "Дальше" must each stay
// well under half a second, as must pasting 109 elements by 1,000 variants of one component
// (one undo step) and taking that paste back. Runs offscreen unless a platform is chosen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <random>

#include "sorvel2/wizard/CrBD.h"
#include "tests/support/form_controls.h"

using sorvel2::testing::control;

using sorvel2::TDlg1;

namespace {

constexpr int Elements = 109;
constexpr int Variants = 10000;

// Symbols repeat after a hundred entries (1 and 101 are both "E1"), while numbers and names stay
// distinct.
sorvel2::Catalogue syntheticCatalogue() {
    sorvel2::Catalogue items;
    for (int n = 1; n <= sorvel2::CatalogueSize; ++n) {
        items.push_back(
            {n, "E" + std::to_string(n % 100), "Элемент " + std::to_string(n), 2.0 * n});
    }
    return items;
}

// Values as a database file holds them: at most six decimals.
sorvel2::DbArrays largeDatabase() {
    sorvel2::DbArrays ar;
    ar.NCh = Elements;
    ar.NVar = Variants;
    ar.NMR = 3;
    // Sizes the arrays from the counts set above, so it has to come before any element is written.
    sorvel2::SetLengthAr(ar);
    std::mt19937 random(20261215);
    // Whole millionths are drawn and divided by 1e6, which keeps each value to six decimals:
    // 123456789 becomes 123.456789, and the largest is 999.999999.
    std::uniform_int_distribution<int> micro(0, 999999999);
    for (int j = 0; j < Elements; ++j) ar.ChNum[j] = j + 1;
    for (int m = 0; m < sorvel2::MediaCount; ++m) {
        for (auto& row : ar.Cij[m]) {
            for (double& value : row) value = micro(random) / 1e6;
        }
        for (int j = 0; j < Elements; ++j) {
            ar.KlOp[m][j] = 1 + j % 4;
            ar.PDK[m][j] = micro(random) / 1e6;
        }
    }
    for (int k = 0; k < ar.NMR; ++k) {
        ar.MObr[k] = 1000 + k;
        ar.MIsp[k] = 100 + k;
        ar.MNak[k] = 5000 + k;
        ar.TK[k] = 2024;
        ar.TN[k] = 2010;
        ar.MestoR[k] = "Место " + std::to_string(k + 1);
        // Marks every second element, shifted by one from each location to the next: odd j at
        // location 0, even j at location 1.
        for (int j = 0; j < Elements; ++j) ar.ChMR[k][j] = (j + k) % 2;
    }
    return ar;
}

// The dialog is given a pointer to the database, so the database is declared first: it is filled
// before prepare runs and destroyed after the dialog. Passing a database, not null as PasteWizard
// does, is what makes this the edit case.
struct LargeWizard {
    LargeWizard() : database(largeDatabase()) { dialog.prepare(syntheticCatalogue(), &database); }
    sorvel2::DbArrays database;
    TDlg1 dialog;
};

// Built on the first call, inside a running benchmark, because a widget needs the QApplication to
// exist. The benchmarks that use it share this one dialog and inherit the page the last one left,
// so they call FormActivate before doing anything else.
LargeWizard& wizard() {
    static LargeWizard instance;
    return instance;
}

void BM_OpenInEditMode(benchmark::State& state) {
    TDlg1& dialog = wizard().dialog;
    for (auto _ : state) {
        dialog.FormActivate();
        dialog.show();
        // Handles the events that showing the dialog queued, so that their cost falls within the
        // measured time.
        QApplication::processEvents();
    }
}
BENCHMARK(BM_OpenInEditMode)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void BM_NextToEnvironmentPage(benchmark::State& state) {
    TDlg1& dialog = wizard().dialog;
    dialog.FormActivate();
    dialog.show();
    QApplication::processEvents();
    for (auto _ : state) {
        dialog.NextBtn1Click();
        QApplication::processEvents();
        state.PauseTiming();
        // Goes back untimed, so that each iteration starts from the first page and only the step
        // forward is measured.
        dialog.BackBtn2Click();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NextToEnvironmentPage)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_SwitchComponent(benchmark::State& state) {
    TDlg1& dialog = wizard().dialog;
    dialog.FormActivate();
    dialog.show();
    dialog.NextBtn1Click();
    QApplication::processEvents();
    int medium = 0;
    for (auto _ : state) {
        // Runs 1, 2, 0, 1 and so on, so no iteration selects the component that the one before it
        // selected.
        medium = (medium + 1) % 3;
        control<QComboBox>(dialog, "CBSreda1").setCurrentIndex(medium);
        dialog.CBSreda1Change();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_SwitchComponent)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// Reaches the second page before the loop, then times only the step that leaves it; the check and
// the way back are untimed.
void BM_StoreWithNext(benchmark::State& state) {
    TDlg1& dialog = wizard().dialog;
    dialog.FormActivate();
    dialog.show();
    dialog.NextBtn1Click();
    QApplication::processEvents();
    for (auto _ : state) {
        dialog.NextBtn2Click();
        QApplication::processEvents();
        state.PauseTiming();
        // Confirms that the working copy holds all 10,000 variants after the step. SkipWithError
        // does not leave the loop body, so the lines below still run and the timer is resumed.
        if (wizard().dialog.workingCopy().NVar != Variants) state.SkipWithError("not stored");
        dialog.BackBtn3Click();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StoreWithNext)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

constexpr int PastedVariants = 1000;

// A new database of every catalogue element with its first variant row, on page 2; the block a
// spreadsheet puts on the clipboard for 1,000 variants of them, with CR LF.
struct PasteWizard {
    // Takes the dialog through the steps of creating a database: a null database, each element
    // selected in the grid and added, then on to the next page. The clipboard text is made here
    // too, outside any timing.
    PasteWizard() {
        dialog.prepare(syntheticCatalogue(), nullptr);
        dialog.FormActivate();
        for (int row = 1; row <= Elements; ++row) {
            control<sorvel2::StringGrid>(dialog, "SGrid1").setCurrentCell(1, row);
            dialog.AddBtn1Click();
        }
        dialog.NextBtn1Click();
        dialog.show();
        QApplication::processEvents();
        std::mt19937 random(20261216);
        std::uniform_int_distribution<int> micro(0, 99999999);
        QString text;
        for (int v = 0; v < PastedVariants; ++v) {
            for (int e = 0; e < Elements; ++e) {
                const int value = micro(random);
                // Writes millionths as a decimal with a comma: 12345678 gives "12,345678". The
                // padding keeps leading zeros, so 1000005 gives "1,000005" and not "1,5".
                text += QString::number(value / 1000000) + QLatin1Char(',') +
                        QString::number(value % 1000000).rightJustified(6, QLatin1Char('0'));
                // Tabs separate the cells; the last cell of a row gets CR instead, and the LF
                // added after the inner loop completes the line end.
                text += e + 1 < Elements ? QLatin1Char('\t') : QLatin1Char('\r');
            }
            text += QLatin1Char('\n');
        }
        block = text;
    }

    // Ctrl+V or Ctrl+Z in the first concentration cell, as the user presses it.
    void press(Qt::Key key) {
        // The current cell is where the block starts, and it must have the focus before its editor
        // is sent the key.
        control<sorvel2::StringGrid>(dialog, "SGCij1").setCurrentCell(1, 1);
        control<sorvel2::StringGrid>(dialog, "SGCij1").focusCurrentCell();
        QTest::keyClick(control<sorvel2::StringGrid>(dialog, "SGCij1").editor(), key,
                        Qt::ControlModifier);
        QApplication::processEvents();
    }

    // True when the whole block arrived as a single undo step: 1,001 grid rows (one more than the
    // variants), 1,000 variants in the working copy, and a history index of 1.
    bool pasted() const {
        return control<sorvel2::StringGrid>(dialog, "SGCij1").rowCount() == PastedVariants + 1 &&
               dialog.workingCopy().NVar == PastedVariants &&
               dialog.environmentHistory().index() == 1;
    }

    TDlg1 dialog;
    QString block;
};

// Uses a PasteWizard of its own, not the shared dialog, since the paste has to start from a new
// database. The untimed Ctrl+Z takes each paste back, so that every iteration pastes into the same
// state and the history index is 1 again afterwards.
void BM_Paste109ElementsBy1000Variants(benchmark::State& state) {
    PasteWizard wizard;
    QGuiApplication::clipboard()->setText(wizard.block);
    for (auto _ : state) {
        wizard.press(Qt::Key_V);
        state.PauseTiming();
        if (!wizard.pasted()) state.SkipWithError("not pasted as one step");
        wizard.press(Qt::Key_Z);
        state.ResumeTiming();
    }
    // 109 × 1,000 = 109,000 cells for each paste.
    state.counters["cells"] = Elements * PastedVariants;
}
BENCHMARK(BM_Paste109ElementsBy1000Variants)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// The mirror of the paste benchmark: pasting and checking are untimed, and only Ctrl+Z with the
// events it causes is measured. Each iteration needs a fresh paste, because the undo before it has
// removed the last one.
void BM_UndoThePaste(benchmark::State& state) {
    PasteWizard wizard;
    QGuiApplication::clipboard()->setText(wizard.block);
    for (auto _ : state) {
        state.PauseTiming();
        wizard.press(Qt::Key_V);
        if (!wizard.pasted()) state.SkipWithError("not pasted as one step");
        state.ResumeTiming();
        wizard.press(Qt::Key_Z);
    }
}
BENCHMARK(BM_UndoThePaste)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
