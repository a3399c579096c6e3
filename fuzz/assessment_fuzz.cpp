// The whole road of a database file through Sorvel2: load it, assess every variant at every
// location, build each report, wrap it as the window and the file do, and encode it for saving.
// A case may be refused with a message; a result it gives must be finite, and a report whole.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_catalogue.h"
#include "fuzz/fuzz_checks.h"
#include "sorvel2/assessment/assessment.h"
#include "sorvel2/assessment/report_file.h"
#include "sorvel2/assessment/report_text.h"
#include "sorvel2/assessment/wrap_lines.h"
#include "sorvel2/cli/summary.h"
#include "sorvel2/data/cp1251.h"
#include "sorvel2/data/database_file.h"

using namespace sorvel2;
using fuzz::check;

namespace {

// Files of a few kilobytes can still claim thousands of cases; beyond this many per input the
// first, second and last of each count stand for the rest, so that one input never hangs.
constexpr std::int64_t MaxCases = 64;

std::vector<int> casesUpTo(int count, bool all) {
    std::vector<int> numbers;
    if (all) {
        for (int n = 1; n <= count; ++n) numbers.push_back(n);
    } else {
        for (int n : {1, 2, count}) {
            if (n >= 1 && n <= count &&
                std::find(numbers.begin(), numbers.end(), n) == numbers.end()) {
                numbers.push_back(n);
            }
        }
    }
    return numbers;
}

bool finite(const AssessmentResults& r) {
    auto all = [](const auto& rows) {
        for (const auto& row : rows) {
            for (double x : row) {
                if (!std::isfinite(x)) return false;
            }
        }
        return true;
    };
    return all(r.UrZ) && all(r.PrZ) && all(std::vector{r.SUrZ, r.KPon}) && std::isfinite(r.MHr) &&
           std::isfinite(r.MSkl) && std::isfinite(r.MObsh) && std::isfinite(r.MRazm);
}

// Wrapping breaks lines and drops the blanks at the breaks, nothing else.
std::string nonBlank(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        for (char c : line) {
            if (c != ' ') out += c;
        }
    }
    return out;
}

void checkWrapped(const std::vector<std::string>& lines, int columns) {
    const std::vector<std::string> wrapped = wrapLines(lines, columns);
    for (const std::string& line : wrapped) {
        check(characterCount(line) <= static_cast<std::size_t>(columns), "wrapped line fits", line);
        check(fuzz::isValidUtf8(line), "wrapped line is UTF-8", line);
    }
    check(nonBlank(wrapped) == nonBlank(lines), "wrapping keeps every character");
}

void checkReport(const DbArrays& ar, const Catalogue& catalogue, int variant, int location,
                 const AssessmentResults& results) {
    const Result<Report> report = buildReport(ar, catalogue, variant, location, results);
    if (!report) {
        fuzz::checkMessage(report.error().message, "report error message");
        return;
    }
    std::vector<std::string> lines{report->caption};
    lines.insert(lines.end(), report->lines.begin(), report->lines.end());
    for (const std::string& line : lines)
        check(fuzz::isValidUtf8(line), "report line is UTF-8", line);
    // Every text of a report loaded from a file came from Windows-1251, so it saves as such.
    const Result<std::string> file = formatReportFile(lines);
    if (!file) fuzz::fail("a report of a loaded database does not encode", file.error().message);
    check(formatReportFile(lines, ReportEncoding::Utf8).ok(), "UTF-8 report file");
    for (int columns : {1, 7, 80}) checkWrapped(lines, columns);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Result<DbArrays> loaded =
        parseDatabase(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!loaded) return 0;
    const DbArrays& ar = *loaded;
    const Catalogue& catalogue = fuzz::shippedCatalogue();

    const bool all = static_cast<std::int64_t>(ar.NVar) * ar.NMR <= MaxCases;
    for (int variant : casesUpTo(ar.NVar, all)) {
        for (int location : casesUpTo(ar.NMR, all)) {
            const Result<AssessmentResults> results = Calculate(ar, variant, location, catalogue);
            if (!results) {
                fuzz::checkMessage(results.error().message, "assessment error message");
                continue;
            }
            check(finite(*results), "an assessment that succeeds gives finite numbers");
            checkReport(ar, catalogue, variant, location, *results);
        }
    }
    // Out of range cases are refused, not computed.
    check(!Calculate(ar, 0, 1, catalogue).ok() && !Calculate(ar, ar.NVar + 1, 1, catalogue).ok() &&
              !Calculate(ar, 1, ar.NMR + 1, catalogue).ok(),
          "a case outside the database is refused");
    if (all) {
        std::ostringstream csv;
        writeSummary(ar, catalogue, csv);
        check(fuzz::isValidUtf8(csv.str()), "summary is UTF-8");
    }
    return 0;
}
