#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "sorvel2/assessment/csv_text.h"
#include "sorvel2/assessment/summary_rows.h"

namespace sorvel2 {

using common::ByteSink;
using common::Error;
using common::Result;
using common::Status;
using common::success;

// The CSV header line of the summary (with its line end), after the column `Файл` when
// `fileColumn`.
void appendSummaryCsvHead(std::string& buffer, CsvStyle style, bool fileColumn = false);
// The columns that every form of a case's line begins with, each with the separator after it:
// the variant, location number and name, then МОбщ and МРазм (empty for a case that failed).
void appendSummaryCaseColumns(std::string& buffer, const SummaryCase& one, CsvStyle style);
// One case as a CSV line, with its line end: the columns of the header without `Файл`.
void appendSummaryCsvRow(std::string& buffer, const SummaryCase& one, CsvStyle style);

// The summary's rows `order` as CSV of `style`: a header, then per case its variant, location
// number and name, МОбщ, МРазм, the reserve, МОбщ as a percentage of МРазм, the verdict in the
// report's words and, for a case that failed, the reason. Stops early when `progress` says so.
void writeSummaryCsv(const SummaryTable& table, const std::vector<std::uint32_t>& order,
                     CsvStyle style, ByteSink& sink, const SummaryProgress& progress = {});

}  // namespace sorvel2
