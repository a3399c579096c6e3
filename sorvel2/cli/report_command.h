#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "sorvel2/documents/report_model.h"

// sorvel2-cli report: one case to a text or a document, or every case (--all) to a folder.
namespace sorvel2 {

struct ReportOptions {
    std::vector<std::string> databases;  // one, or several with --all
    std::vector<int> variants;
    std::vector<std::string> locations;
    bool all = false;
    std::string outputFolder;
    std::string catalogue;
    int width = 0;
    std::string encoding;
    std::string output;
    bool force = false;
    std::string format;
    ReportDetails details;
    bool acceptTruncated = false;
};

// The command and its options, which fill `options`.
CLI::App* addReportCommand(CLI::App& app, ReportOptions& options);

// The exit code; failures are thrown as common::CommandFailure or common::UsageFailure.
int runReport(const ReportOptions& options);

// The file name of a case's report in a folder, safe on every file system:
// "Вариант 1 - место 2 - Шламонакопитель.pdf"; after the database's name ("example - …") when
// `database` is given, as for reports of several databases in one folder.
std::string caseFileName(int variant, int location, const std::string& locationName,
                         const std::string& extension, const std::string& database = {});

}  // namespace sorvel2
