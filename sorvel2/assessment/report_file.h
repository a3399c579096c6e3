#pragma once

#include <string>
#include <vector>

#include "common/result.h"

namespace sorvel2 {

using common::Error;
using common::Result;
using common::Status;
using common::success;

enum class ReportEncoding { Cp1251, Utf8 };

// The bytes of a report file: every line followed by CR LF, in Windows-1251 unless told
// otherwise. A character Windows-1251 lacks is an error naming the line.
Result<std::string> formatReportFile(const std::vector<std::string>& lines,
                                     ReportEncoding encoding = ReportEncoding::Cp1251);

// Creates the report file `path` (UTF-8) with those bytes; never replaces an existing file and
// never leaves a partial one.
Status writeReportFile(const std::string& path, const std::vector<std::string>& lines,
                       ReportEncoding encoding = ReportEncoding::Cp1251);

}  // namespace sorvel2
