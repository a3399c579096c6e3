// The wizard on a large database: 109 elements and 10,000 concentration variants. Opening it in
// edit mode, switching the component shown and storing the page with "Дальше" must each stay
// well under half a second. Runs offscreen unless a platform is chosen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <memory>
#include <random>

#include "CrBD.h"

namespace {

constexpr int Elements = 109;
constexpr int Variants = 10000;

sorvel2::Catalogue syntheticCatalogue() {
    sorvel2::Catalogue items;
    for (int n = 1; n <= sorvel2::CatalogueSize; ++n) {
        // The second field repeats after a hundred entries: n = 1 and n = 101 both give "E1".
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
    sorvel2::SetLengthAr(ar);
    std::mt19937 random(20261215);
    // Whole millionths, divided by 1e6 below: 123456789 becomes 123.456789, and the largest value
    // is 999.999999.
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
        for (int j = 0; j < Elements; ++j) ar.ChMR[k][j] = (j + k) % 2;
    }
    return ar;
}

// The dialog is constructed from `shared`, so `shared` must stay declared before it: members are
// built in that order and destroyed in reverse. The data arrives after the dialog is built, and
// the benchmarks call FormActivate after that.
struct LargeWizard {
    LargeWizard() : dialog(shared) {
        shared.ChCatalogue = syntheticCatalogue();
        shared.Ar = largeDatabase();
        shared.DbLoaded = true;
    }
    sorvel2::SharedState shared;
    TDlg1 dialog;
};

// Built on the first call, which comes from inside a benchmark, when main has already made the
// QApplication that widgets need. The benchmarks share this one instance, so each calls
// FormActivate itself instead of relying on the state another left.
LargeWizard& wizard() {
    static LargeWizard instance;
    return instance;
}

void BM_OpenInEditMode(benchmark::State& state) {
    TDlg1& dialog = wizard().dialog;
    for (auto _ : state) {
        dialog.FormActivate();
        dialog.show();
        // Handles the events that are waiting, so the work the dialog has queued counts in the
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
        // Goes back with the clock stopped, so that each iteration starts from the same page and
        // only the step forward is measured.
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
    // Reaches the page with the component list before the loop, outside the measured time.
    dialog.NextBtn1Click();
    QApplication::processEvents();
    int medium = 0;
    for (auto _ : state) {
        // Runs 1, 2, 0, 1 and so on, so each iteration asks for another index than the one before.
        medium = (medium + 1) % 3;
        dialog.CBSreda1->setCurrentIndex(medium);
        dialog.CBSreda1Change();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_SwitchComponent)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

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
        // Checks, with the clock stopped, that the click really stored the 10,000 variants; a page
        // that refused its input would otherwise be timed as a quick store. The step back then
        // readies the next iteration.
        if (wizard().shared.Ar2.NVar != Variants) state.SkipWithError("not stored");
        dialog.BackBtn3Click();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StoreWithNext)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
