#pragma once

#include <string>
#include <vector>

#include "common/cli_output.h"
#include "sorvel/core/calculation.h"

// sorvel-cli's commands over calculation files: reading one ("-" for standard input), the
// results of several as text, JSON or a table, and storing the results in the file.
namespace sorvel::cli {

inline constexpr const char* ProgramName = "sorvel-cli";

// The calculation of `path`; failures are thrown as common::CommandFailure naming the file.
SorvelCalculation readCalculation(const std::string& path);

// The calculation with both windows' buttons pressed now, as the window saves it.
SorvelCalculation calculatedNow(const std::string& path, const SorvelCalculation& calculation);

struct CalcOptions {
    std::vector<std::string> files;
    bool json = false;
    bool save = false;
    std::string output;
    bool force = false;
    std::string format;
};
inline const common::OutputFormats CalcFormats{
    "calc", {common::FileFormat::Text, common::FileFormat::Json}};
int runCalc(const CalcOptions& options);

struct SummaryOptions {
    std::vector<std::string> files;
    bool excel = false;
    std::string output;
    bool force = false;
    std::string format;
};
inline const common::OutputFormats SummaryFormats{
    "summary", {common::FileFormat::Csv, common::FileFormat::Xlsx}};
int runSummary(const SummaryOptions& options);

}  // namespace sorvel::cli
