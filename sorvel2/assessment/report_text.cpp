/*
 * Builds the text report of one assessment as a list of lines with a caption. buildReport calls
 * reportLines, which first asks presentElements for the elements flagged at the location and then
 * appends the sections in printed order to one shared vector. presentElements also runs the checks
 * on counts and array sizes, so the section writers index the arrays without checking again.
 */
#include "sorvel2/assessment/report_text.h"

#include <cstddef>

#include "common/number_text.h"
#include "sorvel2/assessment/assessment.h"
#include "sorvel2/assessment/catalogue_position.h"
#include "sorvel2/data/cp1251.h"

namespace sorvel2 {

using common::formatReportReal;

namespace {

const char* const ColumnHeadsLine =
    "  Для подземных вод:    Для почвы:         Для атмосферного воздуха:";

std::string F(double x) { return formatReportReal(x); }

// `values` holds one figure per component. A one-letter symbol gets one more leading space, so the
// first column lines up: five spaces and "K)" are as wide as four and "Pb)".
std::string tableRow(const PresentElement& e, const std::array<double, MediaCount>& values) {
    const std::string lead = e.symbol + ")  ";
    if (e.oneLetter) {
        return "     " + lead + F(values[0]) + "      " + lead + F(values[1]) + "   " + lead +
               F(values[2]);
    }
    return "    " + lead + F(values[0]) + "       " + lead + F(values[1]) + "    " + lead +
           F(values[2]);
}

constexpr std::string_view Heading12 = "    - для загрязняющих вешеств 1-2 класса опасности:";
constexpr std::string_view Heading34 = "    - для загрязняющих вешеств 3-4 класса опасности:";
// Both bounds of a group are inclusive. The arrays have static storage, so the spans from
// hazardGroupsOf stay valid after it returns.
constexpr HazardGroup WaterOrAirGroups[] = {{1, 2, Heading12}, {3, 4, Heading34}};
// Soil has a group per class and none for 4, matching bandsFor; a present element of that class
// gets no line under soil.
constexpr HazardGroup SoilGroups[] = {{1, 1, "    - для загрязняющих вешеств 1 класса опасности:"},
                                      {2, 2, "    - для загрязняющих вешеств 2 класса опасности:"},
                                      {3, 3, "    - для загрязняющих вешеств 3 класса опасности:"}};

using Lines = std::vector<std::string>;
using ElementValues = std::vector<std::array<double, MediaCount>>;

// Why no report can be built from these inputs, if anything stops it.
Status checkReportInputs(const DbArrays& ar, int SMR, const AssessmentResults& results) {
    // The location is checked first, then NCh before it is cast to an unsigned size.
    if (Status checked = checkLocation(ar, SMR); !checked) return checked;
    if (ar.NCh < 0 || ar.NCh > MaxElements) {
        return Error{"Число элементов базы данных равно " + std::to_string(ar.NCh) +
                     ": допустимо от 0 до " + std::to_string(MaxElements) + "."};
    }
    const auto nCh = static_cast<std::size_t>(ar.NCh);
    // The database arrays may be longer than NCh, but the result vectors must match it exactly,
    // which catches results calculated from a database with another element count.
    bool shaped = ar.ChNum.size() >= nCh && results.UrZ.size() == nCh &&
                  results.PrZ.size() == nCh && results.EkSost.size() == nCh;
    for (int m = 0; m < MediaCount; ++m) shaped = shaped && ar.KlOp[m].size() >= nCh;
    if (!shaped) {
        return Error{"Результаты расчета не соответствуют базе данных: отчет не построен."};
    }
    return success();
}

void addTitleAndElements(Lines& lines, const std::vector<PresentElement>& present) {
    lines.emplace_back("");
    lines.emplace_back(report_words::Title);
    lines.emplace_back("");
    lines.emplace_back(report_words::ElementsIntro);
    lines.emplace_back("");
    int n = 0;
    for (const PresentElement& e : present) {
        ++n;
        // The extra space after a one-letter symbol keeps the dashes in one column while the
        // numbers have equally many digits.
        lines.push_back("     " + std::to_string(n) + ") " + e.symbol + (e.oneLetter ? " " : "") +
                        " - " + e.name);
    }
    lines.emplace_back("");
    lines.emplace_back(report_words::ResultsIntro);
    lines.emplace_back("");
}

// Sections 1 and 2: one row per present element, one column per component.
void addElementTable(Lines& lines, std::string_view heading,
                     const std::vector<PresentElement>& present, const ElementValues& values) {
    lines.emplace_back(heading);
    lines.emplace_back("");
    lines.emplace_back(ColumnHeadsLine);
    // `e.index` is the position in the database, not the row number: if only the third element is
    // present, the single row reads values[2].
    for (const PresentElement& e : present) lines.push_back(tableRow(e, values[e.index]));
    lines.emplace_back("");
}

void addSummedLevels(Lines& lines, const AssessmentResults& results) {
    lines.emplace_back(report_words::SummedHeading);
    lines.emplace_back("");
    // Indexes 0, 1 and 2 are groundwater, soil and air, the order the captions rely on.
    lines.push_back("    1) Для подземных вод       : " + F(results.SUrZ[0]) + ";");
    lines.push_back("    2) Для почв                : " + F(results.SUrZ[1]) + ";");
    lines.push_back("    3) Для атмосферного воздуха: " + F(results.SUrZ[2]) + ".");
    lines.emplace_back("");
}

void addReducingCoefficients(Lines& lines, const AssessmentResults& results) {
    lines.emplace_back(report_words::ReducingHeading);
    lines.emplace_back("");
    lines.push_back(
        "    1) миграцию загрязняющих веществ в подземные воды : " + F(results.KPon[0]) + ";");
    lines.emplace_back("    2) степень  переноса   загрязняющих  веществ  из");
    lines.push_back(
        "       заскладированных отходов производства на почву : " + F(results.KPon[1]) + ";");
    lines.emplace_back("    3) степень    золового    рассеяния   загрязняющих");
    lines.emplace_back("       веществ в атмосфере  путем  выноса  отходов из");
    lines.push_back(
        "       накопителя в виде пыли                         : " + F(results.KPon[2]) + ".");
    lines.emplace_back("");
}

// Sections 5 to 8.
void addMasses(Lines& lines, const AssessmentResults& results) {
    // The lead carries the section number and caption, so the sections print in the order
    // reportMasses lists them.
    for (const ReportMass& mass : reportMasses(results)) {
        lines.push_back(std::string(mass.lead) + F(mass.value) + std::string(mass.unit));
        lines.emplace_back("");
    }
}

void addVerdict(Lines& lines, const AssessmentResults& results) {
    lines.emplace_back(report_words::VerdictHeading);
    lines.emplace_back("");
    for (const std::string_view line : verdictLines(results)) lines.emplace_back(line);
    lines.emplace_back("");
}

// The environmental-state groups of one component: its present elements by hazard class.
void addStateGroups(Lines& lines, const DbArrays& ar, const std::vector<PresentElement>& present,
                    const AssessmentResults& results, int m) {
    for (const HazardGroup& group : hazardGroupsOf(m)) {
        // The heading waits for the first element of the group, so a group without present
        // elements prints nothing.
        bool headingWritten = false;
        // Database order is kept within a group: with classes 4, 1 and 2 in groundwater, the
        // second and third elements are listed under 1-2, then the first under 3-4.
        for (const PresentElement& e : present) {
            const std::int32_t klOp = ar.KlOp[m][e.index];
            if (klOp < group.lowest || klOp > group.highest) continue;
            if (!headingWritten) {
                lines.emplace_back(group.heading);
                headingWritten = true;
            }
            lines.push_back((e.oneLetter ? "      " : "       ") + e.symbol + ")  " +
                            F(results.UrZ[e.index][m]) + " - " + results.EkSost[e.index][m]);
        }
    }
}

void addEnvironmentalState(Lines& lines, const DbArrays& ar,
                           const std::vector<PresentElement>& present,
                           const AssessmentResults& results) {
    lines.emplace_back(report_words::StateHeading);
    lines.emplace_back("");
    lines.emplace_back(report_words::StateByExcess);
    for (int m = 0; m < MediaCount; ++m) {
        // A blank line separates the components, with none before the first.
        if (m > 0) lines.emplace_back("");
        lines.emplace_back(report_words::StateMedia[m]);
        addStateGroups(lines, ar, present, results, m);
    }
}

}  // namespace

Result<std::vector<PresentElement>> presentElements(const DbArrays& ar, const Catalogue& catalogue,
                                                    int SMR, const AssessmentResults& results) {
    // The checks come first because SMR and NCh bound the indexes into ChMR and ChNum below.
    if (Status checked = checkReportInputs(ar, SMR, results); !checked) return checked.error();
    const auto L = static_cast<std::size_t>(SMR) - 1;
    std::vector<PresentElement> present;
    for (std::size_t i = 0; i < static_cast<std::size_t>(ar.NCh); ++i) {
        if (ar.ChMR[L][i] != 1) continue;
        // Entries are looked up for present elements only, so a gap in the catalogue for an absent
        // one does not stop the report.
        const ChItem* entry = catalogueEntryAt(catalogue, ar.ChNum[i]);
        if (entry == nullptr) {
            return Error{"В каталоге элементов нет записи № " + std::to_string(ar.ChNum[i]) +
                         " (элемент " + std::to_string(i + 1) +
                         " базы данных); записей в каталоге: " + std::to_string(catalogue.size()) +
                         "."};
        }
        // characterCount is used rather than Sym.size(), as one letter can take several bytes in
        // UTF-8.
        present.push_back({i, entry->Sym, entry->Name, characterCount(entry->Sym) == 1});
    }
    return present;
}

// The section numbers are part of the text, so a change of order or an added entry means
// renumbering the leads by hand.
std::vector<ReportMass> reportMasses(const AssessmentResults& results) {
    return {{"  5. Годовая масса накопленного отхода, Мхр = ", results.MHr, " т."},
            {"  6. Годовой текущий объем отходов, направленных на складирование, Мскл = ",
             results.MSkl, " т."},
            {"  7. Общий объем годовых отходов производства, Мобщ = ", results.MObsh, " т."},
            {"  8. Допустимый объем размещения отходов производства, Мразм = ", results.MRazm,
             " т/год."}};
}

std::vector<std::string_view> verdictLines(const AssessmentResults& results) {
    // The verdict compares the stored values exactly: any difference decides it.
    if (results.MObsh < results.MRazm) {
        return {
            "   Общий объем годовых отходов производства не превашает допустимый "
            "объем размещения отходов производства."};
    }
    // MObsh 40 against MRazm 30 ends here, with two lines instead of one.
    if (results.MObsh > results.MRazm) {
        return {
            "   Общий объем годовых отходов производства превышает допустимый объем "
            "размещения отходов производства.",
            "   Это говорит о целесообразности снижения объема отходов производства "
            "в накопителе."};
    }
    // Left for equal values: since MRazm is the sum of the three KPon times MObsh / 2, they meet
    // when the coefficients sum to 2 or MObsh is 0.
    return {
        "   Общий объем годовых отходов производства на гране превышения "
        "допустимого объема размещения отходов производства.",
        "   Необходимо задуматься о снижении объема отходов производства в "
        "накопителе."};
}

std::span<const HazardGroup> hazardGroupsOf(int m) {
    // Index 1 is soil; groundwater and air share the other table.
    if (m == 1) return SoilGroups;
    return WaterOrAirGroups;
}

std::string reportCaption(int SVar, std::string_view locationName) {
    return " Вариант - " + std::to_string(SVar) + ";  Место расположения - " +
           std::string(locationName);
}

Result<std::vector<std::string>> reportLines(const DbArrays& ar, const Catalogue& catalogue,
                                             int SMR, const AssessmentResults& results) {
    Result<std::vector<PresentElement>> found = presentElements(ar, catalogue, SMR, results);
    if (!found) return found.error();
    const std::vector<PresentElement>& present = *found;

    Lines lines;
    // An element takes at most 6 lines: one in the list, two in the tables and up to three under
    // the states, so 8 each leaves slack.
    lines.reserve(64 + 8 * present.size());
    addTitleAndElements(lines, present);
    addElementTable(lines, report_words::LevelsHeading, present, results.UrZ);
    addElementTable(lines, report_words::ExcessHeading, present, results.PrZ);
    addSummedLevels(lines, results);
    addReducingCoefficients(lines, results);
    addMasses(lines, results);
    addVerdict(lines, results);
    addEnvironmentalState(lines, ar, present, results);
    return lines;
}

Result<Report> buildReport(const DbArrays& ar, const Catalogue& catalogue, int SVar, int SMR,
                           const AssessmentResults& results) {
    Result<std::vector<std::string>> lines = reportLines(ar, catalogue, SMR, results);
    if (!lines) return lines.error();
    // MestoR can be indexed because reportLines has passed checkLocation for the same SMR. SVar
    // goes into the caption alone and is not compared with `results`.
    return Report{reportCaption(SVar, ar.MestoR[static_cast<std::size_t>(SMR) - 1]),
                  std::move(lines).value()};
}

}  // namespace sorvel2
