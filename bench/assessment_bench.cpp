// The assessment of one case with its report, and the summary of every case of a large database.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <random>
#include <streambuf>

#include "bench/support/generated_database.h"
#include "sorvel2/assessment/assessment.h"
#include "sorvel2/assessment/report_text.h"
#include "sorvel2/assessment/wrap_lines.h"
#include "sorvel2/cli/summary.h"
#include "sorvel2/data/database_file.h"

namespace {

using namespace sorvel2;

// Output that goes nowhere, as to /dev/null, so that only producing it is measured.
class DiscardBuffer : public std::streambuf {
  protected:
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

// Every element present everywhere, levels from half to twenty times the ПДК.
DbArrays database(int elements, int variants, int locations) {
    DbArrays ar = bench::databaseWithLevels(elements, variants, locations);
    for (int k = 0; k < locations; ++k) {
        ar.MObr[k] = 1000 + k;
        ar.MIsp[k] = 100;
        ar.MNak[k] = 5000;
        ar.TK[k] = 2020;
        ar.TN[k] = 2000 - k % 7;
        ar.MestoR[k] = "Полигон " + std::to_string(k + 1);
        for (int j = 0; j < elements; ++j) ar.ChMR[k][j] = 1;
    }
    return ar;
}

void BM_CalculateAndReport(benchmark::State& state) {
    const DbArrays ar = database(MaxElements, 1, 1);
    const Catalogue catalogue = bench::generatedCatalogue();
    for (auto _ : state) {
        Result<AssessmentResults> results = Calculate(ar, 1, 1, catalogue);
        Result<Report> report = buildReport(ar, catalogue, 1, 1, *results);
        std::vector<std::string> lines = wrapLines(report->lines, 72);
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_CalculateAndReport)->Unit(benchmark::kMicrosecond);

// 10,000 variants × 99 locations in memory, with as many elements as the argument says.
void BM_Summary(benchmark::State& state) {
    const DbArrays ar = database(static_cast<int>(state.range(0)), 10000, 99);
    const Catalogue catalogue = bench::generatedCatalogue();
    for (auto _ : state) {
        DiscardBuffer discard;
        std::ostream csv(&discard);
        writeSummary(ar, catalogue, csv);
    }
}
BENCHMARK(BM_Summary)->Arg(10)->Arg(MaxElements)->Unit(benchmark::kMillisecond);

// What `sorvel2-cli summary` does for such a database: read the file, then assess every case.
void BM_SummaryFromFile(benchmark::State& state) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("assessment_bench_" + std::to_string(::getpid()) + ".dat");
    if (!writeDatabase(database(MaxElements, 10000, 99), path.string()).ok()) {
        state.SkipWithError("cannot write the database");
        return;
    }
    const Catalogue catalogue = bench::generatedCatalogue();
    for (auto _ : state) {
        Result<DbArrays> ar = readDatabase(path.string());
        DiscardBuffer discard;
        std::ostream csv(&discard);
        writeSummary(*ar, catalogue, csv);
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_SummaryFromFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
