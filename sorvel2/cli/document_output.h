#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "common/cli_output.h"
#include "common/result.h"
#include "sorvel2/assessment/csv_text.h"
#include "sorvel2/cli/summary.h"
#include "sorvel2/data/ch_item.h"
#include "sorvel2/data/db_arrays.h"
#include "sorvel2/documents/document_parts.h"
#include "sorvel2/documents/summary_cases.h"

namespace sorvel2 {

using common::Error;
using common::Result;
using common::Status;
using common::success;

// --organization, --object and --author, which fill the documents' title block.
void addDetailOptions(CLI::App& command, ReportDetails& details);

// The program's own arguments, for the offscreen display that PDF and ODT are drawn on.
void setProgramArguments(int argc, char** argv);

// Ends the application the documents were drawn with, if one was made; called once the command
// is done, so that Qt's fonts and platform are let go before the program ends.
void endOffscreenApplication();

// Each writes the output chosen (a file through a temporary file, so that a failure leaves
// nothing behind, or standard output) in its format: PDF, ODT or XLSX for the report; PDF or
// XLSX for the summary. Failures are thrown as common::CommandFailure.
void writeDocumentOutput(const Document& document, const common::OutputChoice& output);
void writeSummaryOutput(const SummaryDocument& summary, const common::OutputChoice& output);

}  // namespace sorvel2
