// The JSON import of sorvel2-cli reading a large export (109 elements, 100 locations): its time
// and the most memory it holds at once, over what the database it gives takes itself (counted
// by replacing the global allocator).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "bench/support/allocation_counter.h"
#include "bench/support/generated_database.h"
#include "sorvel2/cli/database_json.h"

namespace {

using namespace sorvel2;
using allocation_counter::bytesHeldBy;
using allocation_counter::peakDuring;

std::string exportFile() {
    return (std::filesystem::temp_directory_path() / "sorvel2-json-import-bench.json").string();
}

// About 37 MB of JSON, as `sorvel2-cli export` writes it.
void writeLargeExport(const std::string& path) {
    DbArrays ar = bench::databaseWithLevels(MaxElements, 5500, MaxLocations);
    bench::spreadLocations(ar);
    for (int k = 0; k < ar.NMR; ++k) {
        for (int j = 0; j < ar.NCh; j += 3) ar.ChMR[k][j] = 1;
    }
    std::ofstream(path, std::ios::binary) << databaseToJson(ar, bench::generatedCatalogue());
}

void ImportLargeExport(benchmark::State& state) {
    const std::string path = exportFile();
    writeLargeExport(path);
    const std::size_t inMemory = bytesHeldBy([&] { return *readDatabaseJsonFile(path); });
    double peakRatio = 0;
    for (auto _ : state) {
        const std::size_t peak = peakDuring([&] {
            Result<DbArrays> imported = readDatabaseJsonFile(path);
            if (!imported) state.SkipWithError(imported.error().message.c_str());
            benchmark::DoNotOptimize(imported);
        });
        peakRatio = std::max(peakRatio, double(peak) / double(inMemory));
    }
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(path));
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["json_MB"] = double(size) / 1e6;
    state.counters["db_MB"] = double(inMemory) / 1e6;
    state.counters["peak_MB"] = peakRatio * double(inMemory) / 1e6;
    state.counters["peak_over_db"] = peakRatio;
    std::filesystem::remove(path);
}
BENCHMARK(ImportLargeExport)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
