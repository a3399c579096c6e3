#pragma once

#include <string>

#include "common/documents/document_model.h"
#include "sorvel/documents/report_data.h"

// The report of a calculation as a document: the title block, the substances with the index
// and its formula, the category with the thresholds it was chosen from, the wind rose with the
// corrected distances and their formula, the figure, and a line for the author's signature.
// Where a calculation is out of date or missing, its section says why instead.
namespace sorvel {

// The figure's height for its width in a report, printed or as ODT, as the figure window is
// first shown.
inline constexpr double ReportFigureHeightToWidth = 0.66;

// Numbers are written with `decimalSeparator`, as the windows show them; `madeAt` is when the
// report is made, as shown ("01.03.2026 09:07").
documents::Document reportDocument(const ReportData& data, const std::string& decimalSeparator,
                                   const std::string& madeAt);

}  // namespace sorvel
