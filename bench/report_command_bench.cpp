// A one-case report from a 46 MB database, as a script runs it (`sorvel2-cli report`), against
// `wc -w` reading the same file: the time of reading the database should stay near the time of
// merely splitting it into words. Prints the medians of alternating runs and their ratio.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/generated_database.h"
#include "sorvel2/data/database_file.h"

namespace {

namespace fs = std::filesystem;

struct ProcessRun {
    bool ok = false;
    double seconds = 0.0;
    double peakMegabytes = 0.0;
};

// Runs the program to its end with its output thrown away, measuring its time and the most
// memory it held (ru_maxrss).
ProcessRun runProcess(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, elapsed.count(),
            static_cast<double>(usage.ru_maxrss) / 1024.0};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    // 109 elements, 10,000 variants, 99 locations: 46 MB.
    sorvel2::DbArrays ar = sorvel2::bench::databaseWithLevels(109, 10000, 99);
    sorvel2::bench::spreadLocations(ar);
    for (int j = 0; j < ar.NCh; j += 2) ar.ChMR[0][j] = 1;
    const fs::path database = fs::temp_directory_path() / "sorvel2-report-bench.dat";
    if (!sorvel2::writeDatabase(ar, database.string())) {
        std::fprintf(stderr, "cannot write %s\n", database.c_str());
        return 1;
    }
    const std::vector<std::string> wc = {"wc", "-w", database.string()};
    const std::vector<std::string> report = {SORVEL2_CLI, "report",      database.string(),
                                             "--variant", "1",           "--location",
                                             "1",         "--catalogue", SORVEL2_CATALOGUE};
    std::vector<double> wcTimes, reportTimes, reportMemory;
    for (int round = 0; round < rounds; ++round) {
        const ProcessRun words = runProcess(wc);
        const ProcessRun assessed = runProcess(report);
        if (!words.ok || !assessed.ok) {
            std::fprintf(stderr, "a run failed\n");
            return 1;
        }
        wcTimes.push_back(words.seconds);
        reportTimes.push_back(assessed.seconds);
        reportMemory.push_back(assessed.peakMegabytes);
    }
    const double megabytes = static_cast<double>(fs::file_size(database)) / 1e6;
    fs::remove(database);
    std::printf("database             %8.1f MB\n", megabytes);
    std::printf("wc -w                %8.1f ms (median of %d)\n", median(wcTimes) * 1e3, rounds);
    std::printf("sorvel2-cli report   %8.1f ms, %.1f MB at most\n", median(reportTimes) * 1e3,
                median(reportMemory));
    std::printf("report / wc -w       %8.2f\n", median(reportTimes) / median(wcTimes));
    return 0;
}
