// Saving and loading a large database: throughput, and the memory a load needs beyond the
// database itself (counted by replacing the global allocator).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "bench/support/allocation_counter.h"
#include "sorvel2/data/database_file.h"

namespace {

using namespace sorvel2;
using allocation_counter::bytesHeldBy;
using allocation_counter::peakDuring;

DbArrays largeDatabase() {
    DbArrays ar;
    ar.NCh = 109;
    ar.NVar = 10000;
    ar.NMR = MaxLocations;  // a count that fills its field and takes a blank of its own
    SetLengthAr(ar);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(0.0, 1000.0);
    for (int j = 0; j < ar.NCh; ++j) ar.ChNum[j] = j + 1;
    for (int m = 0; m < MediaCount; ++m) {
        for (auto& row : ar.Cij[m])
            for (double& c : row) c = value(random);
        for (int j = 0; j < ar.NCh; ++j) {
            ar.KlOp[m][j] = 1 + j % 4;
            ar.PDK[m][j] = value(random);
        }
    }
    for (int k = 0; k < ar.NMR; ++k) {
        for (int j = 0; j < ar.NCh; ++j) ar.ChMR[k][j] = (j + k) % 2;
        ar.MObr[k] = value(random);
        ar.MIsp[k] = value(random);
        ar.MNak[k] = value(random);
        ar.TK[k] = 2020;
        ar.TN[k] = 2000;
        ar.MestoR[k] = "Место " + std::to_string(k + 1);
    }
    return ar;
}

std::string benchFile() {
    return (std::filesystem::temp_directory_path() / "sorvel2-bench.dat").string();
}

void SaveLargeDatabase(benchmark::State& state) {
    const DbArrays ar = largeDatabase();
    const std::string path = benchFile();
    for (auto _ : state) {
        if (!writeDatabase(ar, path)) state.SkipWithError("save failed");
    }
    // Each save replaces the same file, so its size after the loop is that of one save, and the
    // iterations multiply it to the total.
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(SaveLargeDatabase)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole text as one string in memory, as the JSON import makes it to check it before
// writing; a save streams the text instead and never holds it whole. The string is held once,
// at its size: a peak of twice the file or more means it grew past a wrong estimate.
void FormatLargeDatabase(benchmark::State& state) {
    const DbArrays ar = largeDatabase();
    std::size_t size = 0;
    double peakRatio = 0;
    for (auto _ : state) {
        const std::size_t peak = peakDuring([&] {
            Result<std::string> bytes = formatDatabase(ar);
            size = bytes->size();
            benchmark::DoNotOptimize(bytes);
        });
        peakRatio = std::max(peakRatio, double(peak) / double(size));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
    state.counters["file_MB"] = double(size) / 1e6;
    state.counters["peak_over_file"] = peakRatio;
}
BENCHMARK(FormatLargeDatabase)->Unit(benchmark::kMillisecond)->UseRealTime();

void LoadLargeDatabase(benchmark::State& state) {
    const std::string path = benchFile();
    if (!writeDatabase(largeDatabase(), path)) state.SkipWithError("save failed");
    const std::size_t inMemory = bytesHeldBy([&] { return *readDatabase(path); });
    double peakRatio = 0;
    for (auto _ : state) {
        const std::size_t peak = peakDuring([&] {
            Result<DbArrays> loaded = readDatabase(path);
            if (!loaded) state.SkipWithError("load failed");
            benchmark::DoNotOptimize(loaded);
        });
        peakRatio = std::max(peakRatio, double(peak) / double(inMemory));
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
    state.counters["db_MB"] = double(inMemory) / 1e6;
    state.counters["peak_over_db"] = peakRatio;
}
BENCHMARK(LoadLargeDatabase)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
