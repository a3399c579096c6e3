#include "report_model.h"

#include <cstdio>
#include <filesystem>

#include "report_text.h"

namespace sorvel2 {

namespace {

using Cell = DocumentCell;

// The report's texts come with the spaces that lay them out in the memo; a document lays
// them out itself.
std::string words(std::string_view line) {
    std::string text;
    bool space = false;
    for (const char c : line) {
        if (c == ' ') {
            space = !text.empty();
            continue;
        }
        if (space) text += ' ';
        space = false;
        text += c;
    }
    return text;
}

// "Для подземных вод:" as a column head.
std::string columnHead(std::string_view head) {
    std::string text = words(head);
    if (!text.empty() && text.back() == ':') text.pop_back();
    return text;
}

DocumentParagraph paragraph(std::string_view line) {
    return DocumentParagraph{{Cell::textCell(words(line))}};
}

DocumentSection elementsSection(const std::vector<PresentElement>& present) {
    DocumentTable list{{"№", "Символ", "Химический элемент"}, {}, {8, 14, 48}};
    int n = 0;
    for (const PresentElement& e : present) {
        list.rows.push_back(
            {Cell::numberCell(++n, 0), Cell::textCell(e.symbol), Cell::textCell(e.name)});
    }
    return DocumentSection{{},
                           1,
                           {paragraph(report_words::ElementsIntro), std::move(list),
                            paragraph(report_words::ResultsIntro)}};
}

using PerMedium = std::vector<std::array<double, MediaCount>>;

// Tables 1 and 2: one row per present element, one column per component.
DocumentSection elementTableSection(std::string_view heading,
                                    const std::vector<PresentElement>& present,
                                    const PerMedium& values) {
    DocumentTable table{{"Элемент"}, {}, {16, 28, 28, 28}};
    for (const std::string_view head : report_words::ColumnHeads) {
        table.heads.push_back(columnHead(head));
    }
    for (const PresentElement& e : present) {
        std::vector<Cell> row{Cell::textCell(e.symbol)};
        for (const double value : values[e.index]) row.push_back(Cell::numberCell(value));
        table.rows.push_back(std::move(row));
    }
    return DocumentSection{words(heading), 1, {std::move(table)}};
}

// Sections 3 and 4: one value per component.
DocumentSection perMediumSection(std::string_view heading,
                                 const std::string_view (&labels)[MediaCount],
                                 const std::array<double, MediaCount>& values) {
    DocumentTable table{{}, {}, {78, 22}};
    for (int m = 0; m < MediaCount; ++m) {
        table.rows.push_back({Cell::textCell(words(labels[m])), Cell::numberCell(values[m])});
    }
    return DocumentSection{words(heading), 1, {std::move(table)}};
}

// Sections 5 to 8 read as sentences with their number in them.
DocumentSection massesSection(const AssessmentResults& results) {
    DocumentSection section{{}, 1, {}};
    for (const ReportMass& mass : reportMasses(results)) {
        DocumentParagraph sentence{{Cell::textCell(words(mass.lead) + " "),
                                    Cell::numberCell(mass.value),
                                    Cell::textCell(" " + words(mass.unit))}};
        section.blocks.emplace_back(std::move(sentence));
    }
    return section;
}

DocumentSection verdictSection(const AssessmentResults& results) {
    DocumentVerdict verdict;
    for (const std::string_view line : verdictLines(results))
        verdict.sentences.push_back(words(line));
    return DocumentSection{words(report_words::VerdictHeading), 1, {std::move(verdict)}};
}

// The environmental state: per component, its present elements in groups by hazard class,
// each group a table of levels and grades.
void addStateSections(std::vector<DocumentSection>& sections, const DbArrays& ar,
                      const std::vector<PresentElement>& present,
                      const AssessmentResults& results) {
    sections.push_back(
        {words(report_words::StateHeading), 1, {paragraph(report_words::StateByExcess)}});
    for (int m = 0; m < MediaCount; ++m) {
        sections.push_back({words(report_words::StateMedia[m]), 2, {}});
        for (const HazardGroup& group : hazardGroupsOf(m)) {
            DocumentTable table{{"Элемент", "Уровень загрязнения", "Оценка"}, {}, {16, 28, 28}};
            for (const PresentElement& e : present) {
                const std::int32_t klOp = ar.KlOp[m][e.index];
                if (klOp < group.lowest || klOp > group.highest) continue;
                table.rows.push_back({Cell::textCell(e.symbol),
                                      Cell::numberCell(results.UrZ[e.index][m]),
                                      Cell::textCell(results.EkSost[e.index][m])});
            }
            if (table.rows.empty()) continue;
            sections.push_back({words(group.heading), 3, {std::move(table)}});
        }
    }
}

}  // namespace

Result<ReportContent> reportContent(const DbArrays& ar, const Catalogue& catalogue, int SMR,
                                    const AssessmentResults& results, ReportCase reportCase) {
    Result<std::vector<PresentElement>> found = presentElements(ar, catalogue, SMR, results);
    if (!found) return found.error();
    const std::vector<PresentElement>& present = *found;

    ReportContent content{std::move(reportCase), {}};
    std::vector<DocumentSection>& sections = content.sections;
    sections.push_back(elementsSection(present));
    sections.push_back(elementTableSection(report_words::LevelsHeading, present, results.UrZ));
    sections.push_back(elementTableSection(report_words::ExcessHeading, present, results.PrZ));
    sections.push_back(
        perMediumSection(report_words::SummedHeading, report_words::SummedLabels, results.SUrZ));
    sections.push_back(perMediumSection(report_words::ReducingHeading, report_words::ReducingLabels,
                                        results.KPon));
    sections.push_back(massesSection(results));
    sections.push_back(verdictSection(results));
    addStateSections(sections, ar, present, results);
    return content;
}

Document reportDocument(const ReportContent& content, const ReportDetails& details) {
    const ReportCase& c = content.reportCase;
    const std::string file = fileNameOf(c.databaseFile);
    const std::string variant = std::to_string(c.variant);
    Document document;
    document.title = ReportTitle;
    document.titleFields = detailFields(details);
    document.titleFields.insert(document.titleFields.end(),
                                {{"База данных", file},
                                 {"Вариант", variant},
                                 {"Место расположения", c.location},
                                 {"Дата и время расчета", c.calculatedAt}});
    document.runningHeading =
        file + ", вариант " + variant + ", место расположения «" + c.location + "»";
    document.fileTitle = "Отчет: вариант " + variant + ", " + c.location;
    document.sections = content.sections;
    return document;
}

std::string documentTimeText(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900, local.tm_hour, local.tm_min);
    return text;
}

std::string fileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

}  // namespace sorvel2
