/*
 * Builds what the summary's documents show, either from a finished table or straight from the
 * database arrays. Both ways go through documentFor, which fills the headings, the title fields
 * and the signatories, and then set `cases`, a callable that walks the cases anew each time it is
 * called. The callable refers to the caller's data instead of holding the cases, so that data must
 * stay alive and unchanged until the document is written.
 */
#include "sorvel2/documents/summary_cases.h"

#include <algorithm>

#include "sorvel2/documents/report_model.h"

namespace sorvel2 {

namespace {

// "из 1 случая", "из 21 случая", but "из 11 случаев", "из 5 случаев".
std::string casesWord(std::size_t count) {
    // The last digit decides, except for 11: 1, 21 and 101 take «случая», while 11 and 111 both
    // leave 11 when divided by 100 and take «случаев».
    return count % 10 == 1 && count % 100 != 11 ? "случая" : "случаев";
}

std::vector<TitleField> summaryFields(const SummarySource& source, const ReportDetails& details) {
    std::vector<TitleField> fields = detailTitleFields(details);
    fields.push_back({"База данных", fileNameOf(source.databaseFile)});
    fields.push_back({"Дата и время расчета", source.calculatedAt});
    return fields;
}

SummaryDocument documentFor(const SummarySource& source, const ReportDetails& details,
                            std::string title, std::size_t shown, std::size_t total) {
    SummaryDocument document;
    // Built before the title is moved from; after the next line `title` no longer holds its words.
    document.runningHeading = fileNameOf(source.databaseFile) + ", " + title;
    document.title = std::move(title);
    document.titleFields = summaryFields(source, details);
    document.approval = documents::approvalOf(details);
    document.signatures = documents::signaturesOf(details);
    document.shown = shown;
    document.total = total;
    return document;
}

}  // namespace

std::string summaryLocationLabel(int location, const std::string& name) {
    return std::to_string(location) + ". " + name;
}

std::string summaryTitle(const SummaryFilter& filter, const std::vector<std::string>& locationNames,
                         std::size_t shown, std::size_t total) {
    std::string chosen;
    // A number outside the names is left out of the title, as there is no name to index with it.
    if (filter.location && *filter.location >= 1 &&
        static_cast<std::size_t>(*filter.location) <= locationNames.size()) {
        const auto at = static_cast<std::size_t>(*filter.location - 1);
        chosen = "место расположения «" +
                 summaryLocationLabel(*filter.location, locationNames[at]) + "»";
    }
    if (filter.verdict) {
        if (!chosen.empty()) chosen += ", ";
        chosen += "оценка «" + std::string(verdictText(*filter.verdict)) + "»";
    }
    if (chosen.empty()) chosen = "все случаи";
    return "Сводка: " + chosen + "; показано " + std::to_string(shown) + " из " +
           std::to_string(total) + " " + casesWord(total);
}

SummaryDocument summaryDocument(const SummaryTable& table, const std::vector<std::uint32_t>& shown,
                                const SummaryFilter& filter, const SummarySource& source,
                                const ReportDetails& details) {
    SummaryDocument document = documentFor(
        source, details, summaryTitle(filter, table.locationNames, shown.size(), table.rows.size()),
        shown.size(), table.rows.size());
    // Ends at the visitor's first false and passes it on, so that a caller can tell a stopped walk
    // from a finished one.
    document.cases = [&table, &shown](const SummaryCaseVisitor& visit) {
        for (const std::uint32_t index : shown) {
            if (!visit(table.caseAt(index))) return false;
        }
        return true;
    };
    return document;
}

SummaryDocument computedSummaryDocument(const DbArrays& ar, const Catalogue& catalogue,
                                        const SummarySource& source, const ReportDetails& details) {
    // Negative counts become 0 before the cast, which would turn them into huge numbers: 3
    // variants at 2 locations give 6 cases, -1 variants give 0.
    const std::size_t total = static_cast<std::size_t>(std::max(ar.NVar, 0)) *
                              static_cast<std::size_t>(std::clamp(ar.NMR, 0, MaxLocations));
    SummaryDocument document =
        documentFor(source, details, summaryTitle({}, {}, total, total), total, total);
    document.cases = [&ar, &catalogue](const SummaryCaseVisitor& visit) {
        return visitSummaryCases(ar, catalogue, visit);
    };
    return document;
}

}  // namespace sorvel2
