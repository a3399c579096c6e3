#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "assessment_results.h"
#include "ch_item.h"
#include "common/result.h"
#include "db_arrays.h"
#include "report_details.h"

namespace sorvel2 {

using common::Error;
using common::Result;
using common::Status;
using common::success;

// The case a report was computed for, as its documents name it.
struct ReportCase {
    std::string databaseFile;  // path (UTF-8); the documents show its file name
    int variant = 0;           // from 1
    std::string location;      // the location's name
    std::string calculatedAt;  // "16.12.2026 09:30"
};

// The report of one case as the sections of a document, built from the assessment's results
// in the report's order and words. It holds everything it shows, so its documents stay those
// of this case whatever database is loaded afterwards.
struct ReportContent {
    ReportCase reportCase;
    std::vector<DocumentSection> sections;
};

// The content of the report of location `SMR` (from 1) with these results; fails where the
// report text would (a location or a catalogue entry that does not exist, results of another
// database).
Result<ReportContent> reportContent(const DbArrays& ar, const Catalogue& catalogue, int SMR,
                                    const AssessmentResults& results, ReportCase reportCase);

// The whole document: the title block with the details that are filled in and the case, the
// running heading, and the content's sections.
Document reportDocument(const ReportContent& content, const ReportDetails& details);

// The title of the report's documents.
inline constexpr const char* ReportTitle = "Расчет допустимого объема размещения отходов";

// A moment in local time as the documents write it: "16.12.2026 09:30".
std::string documentTimeText(std::time_t moment);

// The file-name part of a path: "example.dat" of "/home/user/example.dat".
std::string fileNameOf(const std::string& path);

}  // namespace sorvel2
