#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "sorvel2/data/assessment_results.h"
#include "sorvel2/data/ch_item.h"
#include "sorvel2/data/db_arrays.h"

namespace sorvel2 {

using common::Error;
using common::Result;
using common::Status;
using common::success;

// The text of one assessment report: the caption above it and its lines, unwrapped.
struct Report {
    std::string caption;
    std::vector<std::string> lines;
};

// An element present at the reported location, with its catalogue entry's symbol and name.
struct PresentElement {
    std::size_t index;  // position in the database
    std::string symbol;
    std::string name;
    bool oneLetter;
};

// The elements present at location `SMR` (from 1), in database order, after the checks that
// reportLines makes of its inputs.
Result<std::vector<PresentElement>> presentElements(const DbArrays& ar, const Catalogue& catalogue,
                                                    int SMR, const AssessmentResults& results);

// The report's own texts that its documents share, as the report writes them (leading spaces
// and spelling included).
namespace report_words {
inline constexpr std::string_view Title =
    "  РАСЧЕТ ДОПУСТИМОГО ОБЪЕМА РАЗМЕЩЕНИЯ ОТХОДОВ ПРОИЗВОДСТВА";
inline constexpr std::string_view ElementsIntro =
    "  Отходы промышленных предприятий на данной территории содержат следующие химические "
    "элементы:";
inline constexpr std::string_view ResultsIntro = "  Результаты вычислений представлены ниже.";
inline constexpr std::string_view LevelsHeading =
    "  1. Уровень загрязнения химическими элементами компонентов окружающей среды (подземных "
    "вод, почвы, атмосферного воздуха).";
inline constexpr std::string_view ExcessHeading =
    "  2. Превышение уровня загрязнения загрязняющего вещества над ПДК того-же вещества.";
inline constexpr std::string_view SummedHeading =
    "  3. Суммарный уровень загрязнения компонентов окружающей среды с учетом коэффициентов "
    "изоэффективности.";
inline constexpr std::string_view ReducingHeading = "  4. Понижающие коэффициенты, учитывающие:";
inline constexpr std::string_view VerdictHeading =
    "  ОЦЕНКА ВЛИЯНИЯ ОТХОДОВ ПРОИЗВОДСТВА НА ОКРУЖАЮЩУЮ СРЕДУ.";
inline constexpr std::string_view StateHeading = "  ЭКОЛОГИЧЕСКОЕ СОСТОЯНИЕ ОКРУЖАЮЩЕЙ СРЕДЫ";
inline constexpr std::string_view StateByExcess = "  По превышению ПДК, раз";
// The column heads of tables 1 and 2, one per component.
inline constexpr std::string_view ColumnHeads[MediaCount] = {
    "Для подземных вод:", "Для почвы:", "Для атмосферного воздуха:"};
// Per component, what sections 3 and 4 and the environmental state call it.
inline constexpr std::string_view SummedLabels[MediaCount] = {"1) Для подземных вод", "2) Для почв",
                                                              "3) Для атмосферного воздуха"};
inline constexpr std::string_view ReducingLabels[MediaCount] = {
    "1) миграцию загрязняющих веществ в подземные воды",
    "2) степень переноса загрязняющих веществ из заскладированных отходов производства на "
    "почву",
    "3) степень золового рассеяния загрязняющих веществ в атмосфере путем выноса отходов из "
    "накопителя в виде пыли"};
inline constexpr std::string_view StateMedia[MediaCount] = {
    "   Для водных ресурсов", "   Для почвы", "   Для атмосферного воздуха"};
}  // namespace report_words

// One of the report's masses (sections 5 to 8): the text before the number and the unit after.
struct ReportMass {
    std::string_view lead;  // "  5. Годовая масса накопленного отхода, Мхр = "
    double value;
    std::string_view unit;  // " т."
};
std::vector<ReportMass> reportMasses(const AssessmentResults& results);

// The verdict's one or two lines, comparing МОбщ with МРазм exactly.
std::vector<std::string_view> verdictLines(const AssessmentResults& results);

// A group of hazard classes lowest..highest under one heading of the environmental state.
struct HazardGroup {
    int lowest;
    int highest;
    std::string_view heading;
};
// The groups of component `m` (index 0..2), in the report's order.
std::span<const HazardGroup> hazardGroupsOf(int m);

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
