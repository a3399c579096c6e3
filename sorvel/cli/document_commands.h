#pragma once

#include <string>

#include "common/cli_output.h"

// sorvel-cli's documents: the report and the zone figure of a calculation file, made by the
// code that makes them in the windows, painted with Qt Gui on its offscreen platform, so that
// no display is needed. Each refuses a file whose results are missing or were calculated for
// other values than the file holds, unless `calculate` asks for its results to be computed from
// its inputs first, as the windows' buttons compute them.
namespace sorvel::cli {

inline const common::OutputFormats ReportFormats{
    "report", {common::FileFormat::Pdf, common::FileFormat::Odt}};
inline const common::OutputFormats FigureFormats{
    "figure", {common::FileFormat::Png, common::FileFormat::Svg, common::FileFormat::Pdf}};

// FILE.json to a report in PDF or ODT; the exit code.
int writeReportFile(const std::string& calculationFile, const common::OutputChoice& output,
                    bool calculate);
// FILE.json to the zone figure in PNG, SVG or PDF; the exit code.
int writeFigureFile(const std::string& calculationFile, const common::OutputChoice& output,
                    bool calculate);

}  // namespace sorvel::cli
