#pragma once

#include <string>

#include "common/result.h"
#include "sorvel2/documents/summary_cases.h"

namespace sorvel2 {

using common::Error;
using common::Result;
using common::Status;
using common::success;

// The summary's spreadsheet (.xlsx), written with the documents' streamed workbook.

// The summary on sheet "Сводка", one row per case under a frozen head row with an autofilter,
// and its title block on sheet "Сведения". Rows are written as they come and not kept, so that
// a million cases take no more memory than a few. Stops with an error when `cases` stops.
Status writeSummaryWorkbook(const SummaryDocument& summary, const std::string& path);

// The most cases one sheet holds under its head row.
inline constexpr std::size_t WorkbookMaxCases = 1'048'575;

}  // namespace sorvel2
