/*
 * Builds whole reports for the document tests, from the bundled example or from a generated
 * database with every element present. Both public functions read the catalogue and pass a
 * database to reportOf, which calculates one variant and location and makes the plain lines and
 * the document from the same results. Failures travel in the `error` field, so a caller must look
 * at it before using the other two.
 */
#include "tests/documents/example_report.h"

#include "sorvel2/assessment/assessment.h"
#include "sorvel2/assessment/report_text.h"
#include "sorvel2/data/database_file.h"
#include "tests/documents/report_cases.h"

namespace sorvel2::testing {

namespace {

ExampleReport reportOf(const DbArrays& ar, const Catalogue& catalogue, int variant, int location,
                       const std::string& file, const ReportDetails& details) {
    ExampleReport made;
    const Result<AssessmentResults> results = Calculate(ar, variant, location, catalogue);
    if (!results) {
        made.error = results.error().message;
        return made;
    }
    Result<std::vector<std::string>> lines = reportLines(ar, catalogue, location, *results);
    // Locations count from 1, the array from 0. The time is a constant, so the report reads the
    // same on each run; `file` is only passed on as text and not opened here.
    const ReportCase reportCase{file, variant, ar.MestoR[static_cast<std::size_t>(location - 1)],
                                "16.12.2026 09:30"};
    const Result<ReportContent> content =
        reportContent(ar, catalogue, location, *results, reportCase);
    // Both texts are needed: if either fails, neither is stored, and the error of the lines is
    // told first.
    if (!lines || !content) {
        made.error = lines ? content.error().message : lines.error().message;
        return made;
    }
    made.lines = std::move(lines).value();
    made.document = reportDocument(*content, details);
    return made;
}

}  // namespace

ExampleReport bundledExampleReport(int variant, int location, const ReportDetails& details) {
    const CatalogueReading catalogue = readCatalogue(SORVEL2_CATALOGUE_FILE);
    const Result<DbArrays> ar = readDatabase(SORVEL2_EXAMPLE_DB);
    if (!catalogue.complete() || !ar) {
        ExampleReport failed;
        failed.error = catalogue.complete() ? ar.error().message : catalogue.error;
        return failed;
    }
    return reportOf(*ar, catalogue.items, variant, location, SORVEL2_EXAMPLE_DB, details);
}

ExampleReport largestReport(const ReportDetails& details) {
    DbArrays ar = generatedDatabase(1, 1);
    // The generator marks only about two thirds of the elements as present; setting them all makes
    // the report as long as it can be.
    for (int j = 0; j < MaxElements; ++j) ar.ChMR[0][j] = 1;
    const CatalogueReading catalogue = readCatalogue(SORVEL2_CATALOGUE_FILE);
    return reportOf(ar, catalogue.items, 1, 1, "/data/все элементы.dat", details);
}

}  // namespace sorvel2::testing
