#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "common/number_text.h"
#include "common/result.h"
#include "sorvel2/data/assessment_results.h"
#include "sorvel2/data/ch_item.h"
#include "sorvel2/data/db_arrays.h"
#include "sorvel2/documents/document_parts.h"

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

// The documents' own wording of the report, where it differs from the memo's: spelled as a
// document to be filed must be, the masses per year.
namespace document_words {
inline constexpr std::string_view InputHeading = "Исходные данные";
inline constexpr std::string_view NoElementPresent =
    "На месте размещения нет ни одного элемента базы данных.";
inline constexpr std::string_view ResultsIntro = "Результаты вычислений представлены ниже.";
inline constexpr std::string_view LevelsHeading =
    "1. Уровень загрязнения химическими элементами компонентов окружающей среды (подземных "
    "вод, почвы, атмосферного воздуха).";
inline constexpr std::string_view ExcessHeading =
    "2. Превышение уровня загрязнения загрязняющего вещества над ПДК того же вещества.";
inline constexpr std::string_view SummedHeading =
    "3. Суммарный уровень загрязнения компонентов окружающей среды с учетом коэффициентов "
    "изоэффективности.";
inline constexpr std::string_view ReducingHeading = "4. Понижающие коэффициенты, учитывающие:";
inline constexpr std::string_view SummedLabels[MediaCount] = {"1) Для подземных вод", "2) Для почв",
                                                              "3) Для атмосферного воздуха"};
inline constexpr std::string_view ReducingLabels[MediaCount] = {
    "1) миграцию загрязняющих веществ в подземные воды",
    "2) степень переноса загрязняющих веществ из заскладированных отходов производства на "
    "почву",
    "3) степень эолового рассеяния загрязняющих веществ в атмосфере путем выноса отходов из "
    "накопителя в виде пыли"};
}  // namespace document_words

// The content of the report of location `SMR` (from 1) and the case's variant with these
// results, every number written in `form`; fails where the report text would (a location or a
// catalogue entry that does not exist, results of another database) and for a variant the
// database lacks.
Result<ReportContent> reportContent(const DbArrays& ar, const Catalogue& catalogue, int SMR,
                                    const AssessmentResults& results, ReportCase reportCase,
                                    const common::NumberForm& form = {});

// The memo's lines as the UTF-8 text export writes them: the same lines and numbers, spelled
// as the documents are ("не превышает", "веществ", "того же", "эолового", "на грани") and the
// masses 5 to 7 in "т/год".
std::vector<std::string> documentSpelling(std::vector<std::string> lines);

// The verdict's sentences as the documents write them, by the memo's exact comparison.
std::vector<std::string_view> documentVerdict(const AssessmentResults& results);

// "Суммарные уровни загрязнения рассчитаны по всем 109 элементам базы данных; на месте
// размещения присутствуют 72 из них."
std::string allElementsSentence(std::int32_t total, std::size_t present);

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
