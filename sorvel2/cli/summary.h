#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "ch_item.h"
#include "csv_text.h"
#include "db_arrays.h"

namespace sorvel2 {

// How many cases a summary held, and how many of them could not be assessed.
struct SummaryCount {
    std::size_t cases = 0;
    std::size_t failed = 0;
};

// Assesses every variant at every location of `ar` and writes CSV (RFC 4180, UTF-8, CR LF): a
// header, then one row per variant × location with variant, location number, location name,
// MObsh, MRazm (six decimals, as the report prints them) and the verdict below / equal / above
// (MObsh against MRazm, compared exactly); a case that cannot be computed has the verdict
// "error" and the reason in the last column. The Russian spreadsheet style writes the same rows
// with its separator, decimal comma and byte-order mark. Returns the cases written.
SummaryCount writeSummary(const DbArrays& ar, const Catalogue& catalogue, std::ostream& out,
                          CsvStyle style = CsvStyle::Rfc4180);

}  // namespace sorvel2
