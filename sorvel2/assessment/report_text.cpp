/*
 * Lays out a finished assessment as the lines of a text report, plus a caption. reportLines checks
 * the inputs, collects the elements present at the location once, and passes that list to the
 * functions that print elements; the sections are appended in reading order to one shared vector.
 * Results are stored for the whole database, so the per-element sections reach them through
 * PresentElement::index. Component 0 is groundwater, 1 soil and 2 air throughout, which the fixed
 * texts take for granted.
 */
#include "report_text.h"

#include <cstddef>
#include <initializer_list>

#include "assessment.h"
#include "catalogue_position.h"
#include "cp1251.h"
#include "number_text.h"

namespace sorvel2 {

namespace {

const char* const ColumnHeads =
    "  Для подземных вод:    Для почвы:         Для атмосферного воздуха:";

struct PresentElement {
    std::size_t index;  // position in the database
    std::string symbol;
    std::string name;
    bool oneLetter;
};

std::string F(double x) { return formatReportReal(x); }

// With one letter the first number follows 5 + 1 + 3 characters, with two it follows 4 + 2 + 3, so
// both start in the same column. The later gaps differ as well, so a change to one branch needs a
// look at the other.
std::string tableRow(const PresentElement& e, const std::array<double, MediaCount>& values) {
    const std::string lead = e.symbol + ")  ";
    if (e.oneLetter) {
        return "     " + lead + F(values[0]) + "      " + lead + F(values[1]) + "   " + lead +
               F(values[2]);
    }
    return "    " + lead + F(values[0]) + "       " + lead + F(values[1]) + "    " + lead +
           F(values[2]);
}

const char* const Heading12 = "    - для загрязняющих вешеств 1-2 класса опасности:";
const char* const Heading34 = "    - для загрязняющих вешеств 3-4 класса опасности:";

using Lines = std::vector<std::string>;
using PerMedium = std::vector<std::array<double, MediaCount>>;

// Why no report can be built from these inputs, if anything stops it.
Status checkReportInputs(const DbArrays& ar, int SMR, const AssessmentResults& results) {
    if (Status checked = checkLocation(ar, SMR); !checked) return checked;
    // checkLocation does not look at NCh, and no variant is known here to run checkVariant with,
    // so the range is tested again before the cast.
    if (ar.NCh < 0 || ar.NCh > MaxElements) {
        return Error{"Число элементов базы данных равно " + std::to_string(ar.NCh) +
                     ": допустимо от 0 до " + std::to_string(MaxElements) + "."};
    }
    const auto nCh = static_cast<std::size_t>(ar.NCh);
    // Result arrays must match NCh exactly, while database arrays may be longer. Database
    // positions are used as subscripts on the results, so a shorter array would be read past its
    // end.
    bool shaped = ar.ChNum.size() >= nCh && results.UrZ.size() == nCh &&
                  results.PrZ.size() == nCh && results.EkSost.size() == nCh;
    for (int m = 0; m < MediaCount; ++m) shaped = shaped && ar.KlOp[m].size() >= nCh;
    if (!shaped) {
        return Error{"Результаты расчета не соответствуют базе данных: отчет не построен."};
    }
    return success();
}

// The elements present at location `SMR`, in database order, with their catalogue entries.
Result<std::vector<PresentElement>> presentElements(const DbArrays& ar, const Catalogue& catalogue,
                                                    int SMR) {
    const auto L = static_cast<std::size_t>(SMR) - 1;
    std::vector<PresentElement> present;
    for (std::size_t i = 0; i < static_cast<std::size_t>(ar.NCh); ++i) {
        // Only 1 marks presence. The test comes before the catalogue lookup, so a missing entry
        // matters only for an element that is at the location.
        if (ar.ChMR[L][i] != 1) continue;
        const ChItem* entry = catalogueEntryAt(catalogue, ar.ChNum[i]);
        if (entry == nullptr) {
            return Error{"В каталоге элементов нет записи № " + std::to_string(ar.ChNum[i]) +
                         " (элемент " + std::to_string(i + 1) +
                         " базы данных); записей в каталоге: " + std::to_string(catalogue.size()) +
                         "."};
        }
        // i is kept because skipped elements shift the positions: with the first and third
        // present, the second entry of the list has index 2.
        present.push_back({i, entry->Sym, entry->Name, characterCount(entry->Sym) == 1});
    }
    return present;
}

void addTitleAndElements(Lines& lines, const std::vector<PresentElement>& present) {
    lines.emplace_back("");
    lines.emplace_back("  РАСЧЕТ ДОПУСТИМОГО ОБЪЕМА РАЗМЕЩЕНИЯ ОТХОДОВ ПРОИЗВОДСТВА");
    lines.emplace_back("");
    lines.emplace_back(
        "  Отходы промышленных предприятий на данной территории содержат следующие "
        "химические элементы:");
    lines.emplace_back("");
    int n = 0;
    for (const PresentElement& e : present) {
        ++n;
        // Numbers run over the present elements, not over their database positions. The space
        // after a one-letter symbol brings its dash in line with those of two-letter ones.
        lines.push_back("     " + std::to_string(n) + ") " + e.symbol + (e.oneLetter ? " " : "") +
                        " - " + e.name);
    }
    lines.emplace_back("");
    lines.emplace_back("  Результаты вычислений представлены ниже.");
    lines.emplace_back("");
}

// Sections 1 and 2: one row per present element, one column per component.
void addElementTable(Lines& lines, const char* heading, const std::vector<PresentElement>& present,
                     const PerMedium& values) {
    lines.emplace_back(heading);
    lines.emplace_back("");
    lines.emplace_back(ColumnHeads);
    // values covers the whole database and present may be a subset, so the row is taken by index,
    // not by the loop's position.
    for (const PresentElement& e : present) lines.push_back(tableRow(e, values[e.index]));
    lines.emplace_back("");
}

void addSummedLevels(Lines& lines, const AssessmentResults& results) {
    lines.emplace_back(
        "  3. Суммарный уровень загрязнения компонентов окружающей среды с учетом "
        "коэффициентов изоэффективности.");
    lines.emplace_back("");
    lines.push_back("    1) Для подземных вод       : " + F(results.SUrZ[0]) + ";");
    lines.push_back("    2) Для почв                : " + F(results.SUrZ[1]) + ";");
    lines.push_back("    3) Для атмосферного воздуха: " + F(results.SUrZ[2]) + ".");
    lines.emplace_back("");
}

// Items 2 and 3 run over several lines with the value on the last; the padding before each colon
// keeps the three values in one column, so a changed wording needs its spaces counted again.
void addReducingCoefficients(Lines& lines, const AssessmentResults& results) {
    lines.emplace_back("  4. Понижающие коэффициенты, учитывающие:");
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
    lines.push_back("  5. Годовая масса накопленного отхода, Мхр = " + F(results.MHr) + " т.");
    lines.emplace_back("");
    lines.push_back("  6. Годовой текущий объем отходов, направленных на складирование, Мскл = " +
                    F(results.MSkl) + " т.");
    lines.emplace_back("");
    lines.push_back("  7. Общий объем годовых отходов производства, Мобщ = " + F(results.MObsh) +
                    " т.");
    lines.emplace_back("");
    lines.push_back("  8. Допустимый объем размещения отходов производства, Мразм = " +
                    F(results.MRazm) + " т/год.");
    lines.emplace_back("");
}

// calculateMasses makes MRazm half the sum of the coefficients times MObsh, so for a positive
// MObsh the sum decides: above 2 the waste is within the limit, below 2 over it. Summed levels 1,
// 4 and 4 give coefficients 1, 0.5 and 0.5, a sum of 2 and the borderline text.
void addVerdict(Lines& lines, const AssessmentResults& results) {
    lines.emplace_back("  ОЦЕНКА ВЛИЯНИЯ ОТХОДОВ ПРОИЗВОДСТВА НА ОКРУЖАЮЩУЮ СРЕДУ.");
    lines.emplace_back("");
    // The verdict compares the stored values exactly: any difference decides it.
    if (results.MObsh < results.MRazm) {
        lines.emplace_back(
            "   Общий объем годовых отходов производства не превашает допустимый "
            "объем размещения отходов производства.");
    } else if (results.MObsh > results.MRazm) {
        lines.emplace_back(
            "   Общий объем годовых отходов производства превышает допустимый объем "
            "размещения отходов производства.");
        lines.emplace_back(
            "   Это говорит о целесообразности снижения объема отходов производства "
            "в накопителе.");
    } else {
        lines.emplace_back(
            "   Общий объем годовых отходов производства на гране превышения "
            "допустимого объема размещения отходов производства.");
        lines.emplace_back(
            "   Необходимо задуматься о снижении объема отходов производства в "
            "накопителе.");
    }
    lines.emplace_back("");
}

// A group of hazard classes lowest..highest under one heading.
struct Group {
    // Both ends belong to the group; equal ends make a group of one class.
    int lowest;
    int highest;
    const char* heading;
};

// The environmental-state groups of one component: its present elements by hazard class.
void addStateGroups(Lines& lines, const DbArrays& ar, const std::vector<PresentElement>& present,
                    const AssessmentResults& results, int m, std::initializer_list<Group> groups) {
    // One pass over the elements per group puts the lines in class order, with database order kept
    // inside a group.
    for (const Group& group : groups) {
        bool headingWritten = false;
        for (const PresentElement& e : present) {
            const std::int32_t klOp = ar.KlOp[m][e.index];
            // An element whose class no group covers gets no line for this component.
            if (klOp < group.lowest || klOp > group.highest) continue;
            // The heading waits for the first match, so a group without elements leaves no trace.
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
    lines.emplace_back("  ЭКОЛОГИЧЕСКОЕ СОСТОЯНИЕ ОКРУЖАЮЩЕЙ СРЕДЫ");
    lines.emplace_back("");
    lines.emplace_back("  По превышению ПДК, раз");
    lines.emplace_back("   Для водных ресурсов");
    // The groups follow bandsFor: in water classes 1 and 2 share limits, as do 3 and 4.
    addStateGroups(lines, ar, present, results, 0, {{1, 2, Heading12}, {3, 4, Heading34}});
    lines.emplace_back("");
    lines.emplace_back("   Для почвы");
    // Soil limits differ for classes 1, 2 and 3, so each has its own group. Class 4, which
    // gradeFor leaves without a grade in soil, is not listed.
    addStateGroups(lines, ar, present, results, 1,
                   {{1, 1, "    - для загрязняющих вешеств 1 класса опасности:"},
                    {2, 2, "    - для загрязняющих вешеств 2 класса опасности:"},
                    {3, 3, "    - для загрязняющих вешеств 3 класса опасности:"}});
    lines.emplace_back("");
    lines.emplace_back("   Для атмосферного воздуха");
    addStateGroups(lines, ar, present, results, 2, {{1, 2, Heading12}, {3, 4, Heading34}});
}

}  // namespace

// The caption is kept apart from the lines, so reportLines needs no variant number. SVar is
// printed as given, without a range check.
std::string reportCaption(int SVar, std::string_view locationName) {
    return " Вариант - " + std::to_string(SVar) + ";  Место расположения - " +
           std::string(locationName);
}

Result<std::vector<std::string>> reportLines(const DbArrays& ar, const Catalogue& catalogue,
                                             int SMR, const AssessmentResults& results) {
    if (Status checked = checkReportInputs(ar, SMR, results); !checked) return checked.error();
    Result<std::vector<PresentElement>> found = presentElements(ar, catalogue, SMR);
    if (!found) return found.error();
    const std::vector<PresentElement>& present = *found;

    Lines lines;
    // An element adds at most six lines: one in the list, one in each of two tables and one per
    // component in the state groups. The fixed text with its headings stays under 64, so the
    // vector does not regrow.
    lines.reserve(64 + 8 * present.size());
    addTitleAndElements(lines, present);
    addElementTable(lines,
                    "  1. Уровень загрязнения химическими элементами компонентов окружающей среды "
                    "(подземных вод, почвы, атмосферного воздуха).",
                    present, results.UrZ);
    addElementTable(
        lines,
        "  2. Превышение уровня загрязнения загрязняющего вещества над ПДК того-же вещества.",
        present, results.PrZ);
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
    // The subscript is valid because reportLines has run checkLocation on SMR; building the
    // caption before that call would lose the guarantee.
    return Report{reportCaption(SVar, ar.MestoR[static_cast<std::size_t>(SMR) - 1]),
                  std::move(lines).value()};
}

}  // namespace sorvel2
