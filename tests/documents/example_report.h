#pragma once

#include <string>
#include <vector>

#include "sorvel2/documents/report_model.h"

namespace sorvel2::testing {

// A report's text and its document, or `error` telling why there is none.
struct ExampleReport {
    std::vector<std::string> lines;
    Document document;
    std::string error;
};

// The report of a case of the bundled example database, calculated at a fixed time, its title
// block naming `details`.
ExampleReport bundledExampleReport(int variant, int location, const ReportDetails& details = {});

// The report of the one location of a database of all 109 elements, every one present: the
// longest report there is, over several pages.
ExampleReport largestReport(const ReportDetails& details = {});

}  // namespace sorvel2::testing
