#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "assessment_results.h"
#include "ch_item.h"
#include "db_arrays.h"
#include "result.h"

namespace sorvel2 {

// The text of one assessment report: the caption above it and its lines, unwrapped.
struct Report {
    std::string caption;
    std::vector<std::string> lines;
};

// " Вариант - 1;  Место расположения - Полигон 1".
std::string reportCaption(int SVar, std::string_view locationName);

// The report's lines for location `SMR` (from 1) and the results of its calculation. Elements
// are named by the catalogue entry at position ChNum; a position the catalogue lacks, a location
// that does not exist or results of another database are errors.
Result<std::vector<std::string>> reportLines(const DbArrays& ar, const Catalogue& catalogue,
                                             int SMR, const AssessmentResults& results);

// Caption and lines together.
Result<Report> buildReport(const DbArrays& ar, const Catalogue& catalogue, int SVar, int SMR,
                           const AssessmentResults& results);

}  // namespace sorvel2
