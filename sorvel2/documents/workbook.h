#pragma once

#include <string>

#include "common/result.h"
#include "document_model.h"
#include "summary_cases.h"

namespace sorvel2 {

using common::Error;
using common::Result;
using common::Status;
using common::success;

// Spreadsheets (.xlsx) in which numbers are numbers: a number cell holds the value itself, shown
// with the decimals the document prints. The report's is written with libxlsxwriter, the
// summary's, which may hold a million rows, with our streamed workbook. Each writes the file `path`
// itself; callers put it in place through a temporary file.

// The document on one sheet "Отчет": the title block, then every section's heading, its
// paragraphs (a number in a sentence in a cell of its own), its tables with their heads and
// the verdict in bold. Pages print on A4 with the running heading and "Страница N из M".
Status writeDocumentWorkbook(const Document& document, const std::string& path);

// The summary on sheet "Сводка", one row per case under a frozen head row with an autofilter,
// and its title block on sheet "Сведения". Rows are written as they come and not kept, so that
// a million cases take no more memory than a few. Stops with an error when `cases` stops.
Status writeSummaryWorkbook(const SummaryDocument& summary, const std::string& path);

// The most cases one sheet holds under its head row.
inline constexpr std::size_t WorkbookMaxCases = 1'048'575;

}  // namespace sorvel2
