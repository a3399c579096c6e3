// The summary of every case of a large database (109 elements × 10,000 variants × 99
// locations, 990,000 cases): computing its rows, opening its window, sorting by each column,
// and the memory it takes above the database. Runs offscreen unless a platform is chosen.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/support/allocation_counter.h"
#include "bench/support/generated_database.h"
#include "sorvel2/assessment/summary_rows.h"
#include "sorvel2/summary/summary_model.h"
#include "sorvel2/summary/summary_window.h"
#include "tests/support/scripted_prompts.h"

namespace {

using namespace sorvel2;
using allocation_counter::liveBytes;
using allocation_counter::peakBytes;

constexpr int Variants = 10000;
constexpr int Locations = 99;
constexpr double MB = 1024.0 * 1024.0;

// Every element everywhere, levels from half to twenty times the ПДК; the masses make some
// cases fall below the limit and others above it.
DbArrays largeDatabase() {
    DbArrays ar = bench::databaseWithLevels(MaxElements, Variants, Locations);
    bench::spreadLocations(ar);
    return ar;
}

struct Fixture {
    std::size_t databaseBytes = 0;
    DbArrays ar;
    Catalogue catalogue = bench::generatedCatalogue();
};

const Fixture& fixture() {
    static const Fixture* made = [] {
        const std::size_t before = liveBytes;
        auto* f = new Fixture;
        f->ar = largeDatabase();
        f->databaseBytes = liveBytes - before;
        return f;
    }();
    return *made;
}

void BM_SummaryRows(benchmark::State& state) {
    const Fixture& f = fixture();
    for (auto _ : state) {
        std::optional<SummaryTable> table = summaryRows(f.ar, f.catalogue);
        benchmark::DoNotOptimize(table->rows.data());
    }
}
BENCHMARK(BM_SummaryRows)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// What opening the summary costs before the view: the rows, then the model over them. The
// peak is the most memory held above the loaded database at any moment, a sort included.
void BM_SummaryModelOpen(benchmark::State& state) {
    const Fixture& f = fixture();
    double peak = 0.0;
    for (auto _ : state) {
        const std::size_t before = liveBytes;
        peakBytes = before;
        SummaryModel model;
        model.setTable(*summaryRows(f.ar, f.catalogue));
        state.PauseTiming();
        model.sort(static_cast<int>(SummaryColumn::Reserve), Qt::DescendingOrder);
        peak = static_cast<double>(peakBytes - before) / MB;
        state.ResumeTiming();
    }
    state.counters["database_MB"] = static_cast<double>(f.databaseBytes) / MB;
    state.counters["peak_above_db_MB"] = peak;
    state.counters["ratio"] = peak * MB / static_cast<double>(f.databaseBytes);
}
BENCHMARK(BM_SummaryModelOpen)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// F6 as the user sees it: the window assesses every case (behind its progress dialog at this
// size), fills its table and chart and is painted.
void BM_SummaryWindowOpen(benchmark::State& state) {
    const Fixture& f = fixture();
    prompts::testing::ScriptedPrompts prompts;  // opening asks nothing
    for (auto _ : state) {
        SummaryWindow window(prompts);
        window.load(f.ar, f.catalogue, QStringLiteral("large.dat"));
        window.show();
        QApplication::processEvents();
        window.repaint();
        state.PauseTiming();
        window.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SummaryWindowOpen)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// One click on a column head: the argument is the column, then 1 for ascending.
void BM_SummarySort(benchmark::State& state) {
    const Fixture& f = fixture();
    static SummaryModel* model = [&] {
        auto* m = new SummaryModel;
        m->setTable(*summaryRows(f.ar, f.catalogue));
        return m;
    }();
    const int column = static_cast<int>(state.range(0));
    const Qt::SortOrder order = state.range(1) ? Qt::AscendingOrder : Qt::DescendingOrder;
    for (auto _ : state) {
        model->sort(column, order);
        benchmark::DoNotOptimize(model->shown().data());
    }
}
BENCHMARK(BM_SummarySort)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

}  // namespace
