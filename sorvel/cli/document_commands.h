#pragma once

#include <string>

// sorvel-cli's documents: the report and the zone figure of a calculation file, made by the
// code that makes them in the windows, painted with Qt Gui on its offscreen platform, so that
// no display is needed. Each refuses a file whose results are missing or were calculated for
// other values than the file holds. An existing output file is replaced only when `force`.
namespace sorvel::cli {

// FILE.json to a report in PDF or ODT, by the output's suffix; the exit code.
int writeReportFile(const std::string& calculationFile, const std::string& output, bool force);
// FILE.json to the zone figure in PNG, SVG or PDF, by the output's suffix; the exit code.
int writeFigureFile(const std::string& calculationFile, const std::string& output, bool force);

}  // namespace sorvel::cli
