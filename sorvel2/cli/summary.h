#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "sorvel2/assessment/csv_text.h"
#include "sorvel2/data/ch_item.h"
#include "sorvel2/data/db_arrays.h"

namespace sorvel2 {

// How many cases a summary held, and how many of them could not be assessed.
struct SummaryCount {
    std::size_t cases = 0;
    std::size_t failed = 0;
};

// The words of sorvel2-cli's summary CSV. The Russian form has the columns of the workbook and
// of the summary window (variant, location number and name, МОбщ, МРазм, the reserve, МОбщ as
// a percentage of МРазм, the verdict in the report's words, the reason of a failed case). The
// token form is for programs written against the tool's first CSV: variant, location, name,
// MObsh, MRazm, verdict as below / equal / above / error, error.
struct SummaryCsvForm {
    CsvStyle style = CsvStyle::Rfc4180;
    bool tokens = false;
};

// The header line, after a column "Файл" (or "file") when `fileColumn`.
std::string summaryCsvHead(const SummaryCsvForm& form, bool fileColumn = false);

// Assesses every variant at every location of `ar` and writes one CSV line per case (UTF-8,
// CR LF; MObsh and MRazm with six decimals, as the report prints them), headed by the header
// line when `head` (with the spreadsheet style's byte-order mark before it). A non-empty `file`
// is written before each line, in the column "Файл". Returns the cases written.
SummaryCount writeSummary(const DbArrays& ar, const Catalogue& catalogue, std::ostream& out,
                          const SummaryCsvForm& form = {}, std::string_view file = {},
                          bool head = true);

}  // namespace sorvel2
