#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "ch_item.h"
#include "common/result.h"
#include "csv_text.h"
#include "db_arrays.h"
#include "report_details.h"
#include "summary.h"
#include "summary_cases.h"

namespace sorvel2 {

using common::Error;
using common::Result;
using common::Status;
using common::success;

// The documents sorvel2-cli writes besides its text: the file name's extension chooses.
enum class OutputKind { Pdf, Odt, Xlsx };

// The kind `path` names by its extension (".pdf", ".odt", ".xlsx", in any case); nothing for
// any other name, which gets the text output.
std::optional<OutputKind> documentOutputKind(const std::string& path);
// "PDF", "ODT", "Excel (.xlsx)".
std::string outputKindName(OutputKind kind);

// --organization, --object and --author, which fill the documents' title block.
void addDetailOptions(CLI::App& command, ReportDetails& details);

// The program's own arguments, for the offscreen display that PDF and ODT are drawn on.
void setProgramArguments(int argc, char** argv);

// Each creates the new file `path` through a temporary file; an existing file is never replaced
// and a failure leaves nothing behind.
Status writeDocumentFile(const Document& document, const std::string& path, OutputKind kind);
Status writeSummaryFile(const SummaryDocument& summary, const std::string& path, OutputKind kind);
Result<SummaryCount> writeSummaryCsvFile(const DbArrays& ar, const Catalogue& catalogue,
                                         CsvStyle style, const std::string& path);

}  // namespace sorvel2
