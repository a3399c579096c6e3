/*
 * Makes a report from the bundled catalogue and example database by the program's own steps: read
 * both, calculate, build the text. The first step that fails stores its message in `error` and
 * returns without lines, so callers have to look at `error` first.
 */
#include "example_report.h"

#include "assessment.h"
#include "database_file.h"
#include "report_text.h"

namespace sorvel2::testing {

HeadedReport bundledExampleReport(int variant, int location) {
    HeadedReport made;
    const CatalogueReading catalogue = readCatalogue(SORVEL2_CATALOGUE_FILE);
    const Result<DbArrays> ar = readDatabase(SORVEL2_EXAMPLE_DB);
    if (!catalogue.complete() || !ar) {
        // If both readings failed, the catalogue's message is the one reported.
        made.error = catalogue.complete() ? ar.error().message : catalogue.error;
        return made;
    }
    const Result<AssessmentResults> results = Calculate(*ar, variant, location, catalogue.items);
    if (!results) {
        made.error = results.error().message;
        return made;
    }
    Result<Report> report = buildReport(*ar, catalogue.items, variant, location, *results);
    if (!report) {
        made.error = report.error().message;
        return made;
    }
    // Locations count from 1 and MestoR from 0. The fixed time keeps the heading the same on every
    // run.
    made.heading = ReportHeading{SORVEL2_EXAMPLE_DB, variant,
                                 ar->MestoR[static_cast<std::size_t>(location - 1)],
                                 QDateTime(QDate(2026, 12, 16), QTime(9, 30))};
    made.lines = std::move(report->lines);
    return made;
}

}  // namespace sorvel2::testing
