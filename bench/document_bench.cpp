// The report's documents of the largest case (109 elements, every one present): its PDF (and the
// text laid out for it alone), its ODT and its XLSX; and `sorvel2-cli summary` of 990,000 cases
// (109 elements × 10,000 variants × 99 locations) written as CSV and as XLSX, each run as its own
// process so that its peak resident memory can be read from the system (the counter peak_rss_MB).
// Runs offscreen unless a platform is chosen.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/generated_database.h"
#include "common/documents/document_files.h"
#include "common/documents/document_workbook.h"
#include "common/documents/odt_writer.h"
#include "common/documents/text_document.h"
#include "sorvel2/assessment/assessment.h"
#include "sorvel2/data/database_file.h"
#include "sorvel2/documents/report_model.h"
#include "sorvel2/documents/summary_workbook.h"

namespace {

using namespace sorvel2;
using documents::pagedDocument;
using documents::pdfBytes;
using documents::writeDocumentWorkbook;
namespace fs = std::filesystem;

// Every element present at the one location, with levels from half to twenty times the ПДК.
DbArrays largestCase() {
    DbArrays ar = bench::databaseWithLevels(MaxElements, 1, 1);
    bench::spreadLocations(ar);
    for (int j = 0; j < MaxElements; ++j) ar.ChMR[0][j] = 1;
    return ar;
}

Document largestReport() {
    const DbArrays ar = largestCase();
    const Catalogue catalogue = bench::generatedCatalogue();
    const AssessmentResults results = Calculate(ar, 1, 1, catalogue).value();
    const ReportCase reportCase{"/home/user/большая база.dat", 1, ar.MestoR[0], "16.12.2026 09:30"};
    const ReportContent content = reportContent(ar, catalogue, 1, results, reportCase).value();
    return reportDocument(content, {.organization = "ООО «Полигон»",
                                    .object = "Полигон ТБО № 2",
                                    .author = {.name = "Иванов И. И."}});
}

void BM_ReportPdf(benchmark::State& state) {
    const Document document = largestReport();
    for (auto _ : state) {
        const Result<QByteArray> pdf = pdfBytes(pagedDocument(document));
        benchmark::DoNotOptimize(pdf->data());
    }
}
BENCHMARK(BM_ReportPdf)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// The text laid into a QTextDocument alone, the first part of every PDF and print.
void BM_ReportText(benchmark::State& state) {
    const Document document = largestReport();
    for (auto _ : state) {
        const documents::PagedDocument pages = pagedDocument(document);
        benchmark::DoNotOptimize(pages.text.get());
    }
}
BENCHMARK(BM_ReportText)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void BM_ReportOdt(benchmark::State& state) {
    const Document document = largestReport();
    const fs::path file =
        fs::temp_directory_path() / ("document_bench_" + std::to_string(::getpid()) + ".odt");
    for (auto _ : state) {
        const Status written = documents::writeOdt(document, file.string());
        if (!written) state.SkipWithError(written.error().message.c_str());
    }
    fs::remove(file);
}
BENCHMARK(BM_ReportOdt)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void BM_ReportXlsx(benchmark::State& state) {
    const Document document = largestReport();
    const fs::path file =
        fs::temp_directory_path() / ("document_bench_" + std::to_string(::getpid()) + ".xlsx");
    for (auto _ : state) {
        const Status written = writeDocumentWorkbook(document, file.string());
        if (!written) state.SkipWithError(written.error().message.c_str());
    }
    fs::remove(file);
}
BENCHMARK(BM_ReportXlsx)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// A folder with the generated database of 990,000 cases, written once.
struct LargeSummaryFolder {
    fs::path folder;
    fs::path database;
    LargeSummaryFolder() {
        folder = fs::temp_directory_path() / ("document_bench_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        database = folder / "large.dat";
        DbArrays ar = bench::databaseWithLevels(MaxElements, 10000, 99);
        bench::spreadLocations(ar);
        if (!writeDatabase(ar, database.string())) database.clear();
    }
    ~LargeSummaryFolder() { fs::remove_all(folder); }
};

const LargeSummaryFolder& largeSummary() {
    static const LargeSummaryFolder made;
    return made;
}

struct ProcessRun {
    bool ok = false;
    double seconds = 0.0;
    double peakMegabytes = 0.0;
};

// Runs the program to its end, measuring its time and the most memory it held (ru_maxrss).
ProcessRun runProcess(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, elapsed.count(),
            static_cast<double>(usage.ru_maxrss) / 1024.0};
}

void runSummary(benchmark::State& state, const std::string& suffix) {
    const LargeSummaryFolder& large = largeSummary();
    if (large.database.empty()) {
        state.SkipWithError("cannot write the generated database");
        return;
    }
    const fs::path output = large.folder / ("summary." + suffix);
    double peak = 0.0;
    for (auto _ : state) {
        fs::remove(output);
        const ProcessRun run = runProcess(
            {SORVEL2_CLI, "summary", large.database.string(), "--output", output.string()});
        if (!run.ok) {
            state.SkipWithError("sorvel2-cli summary failed");
            return;
        }
        state.SetIterationTime(run.seconds);
        peak = run.peakMegabytes;
    }
    state.counters["peak_rss_MB"] = peak;
    state.counters["file_MB"] = static_cast<double>(fs::file_size(output)) / (1024.0 * 1024.0);
}

void BM_CliSummaryCsv(benchmark::State& state) { runSummary(state, "csv"); }
void BM_CliSummaryXlsx(benchmark::State& state) { runSummary(state, "xlsx"); }
BENCHMARK(BM_CliSummaryCsv)
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_CliSummaryXlsx)
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
