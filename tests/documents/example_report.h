#pragma once

#include <string>
#include <vector>

#include "report_document.h"

namespace sorvel2::testing {

// A report with what its document's heading names; `error` tells why there is none.
struct HeadedReport {
    ReportHeading heading;
    std::vector<std::string> lines;
    std::string error;
};

// The report of a case of the bundled example database, calculated at a fixed time.
HeadedReport bundledExampleReport(int variant, int location);

}  // namespace sorvel2::testing
