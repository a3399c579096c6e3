// The report's document model against the text report of the same case: the document is built
// from the results, not from the text, so this is what keeps the two from drifting apart.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "report_cases.h"
#include "report_model.h"
#include "report_text.h"
#include "summary_cases.h"

namespace sorvel2 {
namespace {

using namespace testing;

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Every number the text prints with six decimals, in order.
std::vector<std::string> textNumbers(const std::vector<std::string>& lines) {
    static const std::regex number(R"(-?\d+\.\d{6})");
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        for (auto it = std::sregex_iterator(line.begin(), line.end(), number);
             it != std::sregex_iterator(); ++it) {
            found.push_back(it->str());
        }
    }
    return found;
}

void addNumbers(const std::vector<DocumentCell>& cells, std::vector<std::string>& found) {
    for (const DocumentCell& cell : cells) {
        if (cell.isNumber() && cell.decimals == 6) found.push_back(cell.text);
    }
}

// Every six-decimal number of the document, in order.
std::vector<std::string> modelNumbers(const std::vector<DocumentSection>& sections) {
    std::vector<std::string> found;
    for (const DocumentSection& section : sections) {
        for (const DocumentBlock& block : section.blocks) {
            if (const auto* paragraph = std::get_if<DocumentParagraph>(&block)) {
                addNumbers(paragraph->parts, found);
            } else if (const auto* table = std::get_if<DocumentTable>(&block)) {
                for (const std::vector<DocumentCell>& row : table->rows) addNumbers(row, found);
            }
        }
    }
    return found;
}

// The verdict's sentences as the text writes them, spaces of the layout aside.
std::vector<std::string> textVerdict(const std::vector<std::string>& lines) {
    std::vector<std::string> sentences;
    bool inVerdict = false;
    for (const std::string& line : lines) {
        const std::string words = trimmed(line);
        if (words.rfind("ОЦЕНКА ВЛИЯНИЯ", 0) == 0) {
            inVerdict = true;
        } else if (words.rfind("ЭКОЛОГИЧЕСКОЕ СОСТОЯНИЕ", 0) == 0) {
            break;
        } else if (inVerdict && !words.empty()) {
            sentences.push_back(words);
        }
    }
    return sentences;
}

std::vector<std::string> modelVerdict(const std::vector<DocumentSection>& sections) {
    for (const DocumentSection& section : sections) {
        for (const DocumentBlock& block : section.blocks) {
            if (const auto* verdict = std::get_if<DocumentVerdict>(&block))
                return verdict->sentences;
        }
    }
    return {};
}

// "S 2.000000 Опасное" for every line of the environmental state, in order.
std::vector<std::string> textGrades(const std::vector<std::string>& lines) {
    static const std::regex state(R"(^ {6,7}(\S+)\) +(-?\d+\.\d{6}) - (.*)$)");
    std::vector<std::string> found;
    std::smatch match;
    for (const std::string& line : lines) {
        if (std::regex_match(line, match, state)) {
            found.push_back(match[1].str() + " " + match[2].str() + " " + match[3].str());
        }
    }
    return found;
}

std::vector<std::string> modelGrades(const std::vector<DocumentSection>& sections) {
    std::vector<std::string> found;
    for (const DocumentSection& section : sections) {
        if (section.level != 3) continue;
        for (const DocumentBlock& block : section.blocks) {
            const auto* table = std::get_if<DocumentTable>(&block);
            if (table == nullptr) continue;
            for (const std::vector<DocumentCell>& row : table->rows) {
                found.push_back(row.at(0).text + " " + row.at(1).text + " " + row.at(2).text);
            }
        }
    }
    return found;
}

// "1 Pb Свинец" for every element of the list at the report's start.
std::vector<std::string> textElements(const std::vector<std::string>& lines) {
    static const std::regex element(R"(^     (\d+)\) (\S+) +- (.*)$)");
    std::vector<std::string> found;
    std::smatch match;
    for (const std::string& line : lines) {
        if (std::regex_match(line, match, element)) {
            found.push_back(match[1].str() + " " + match[2].str() + " " + match[3].str());
        }
    }
    return found;
}

std::vector<std::string> modelElements(const std::vector<DocumentSection>& sections) {
    std::vector<std::string> found;
    const auto& list = std::get<DocumentTable>(sections.at(0).blocks.at(1));
    for (const std::vector<DocumentCell>& row : list.rows) {
        found.push_back(row.at(0).text + " " + row.at(1).text + " " + row.at(2).text);
    }
    return found;
}

TEST(ReportModel, EveryNumberVerdictAndGradeIsTheTextReportsOwn) {
    const std::vector<CalculatedCase> cases = calculatedCases();
    ASSERT_GE(cases.size(), 20u);
    for (const CalculatedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<std::vector<std::string>> lines =
            reportLines(c.database->ar, c.database->catalogue, c.location, c.results);
        const Result<ReportContent> content = reportContent(c.database->ar, c.database->catalogue,
                                                            c.location, c.results, ReportCase{});
        ASSERT_TRUE(lines && content);
        const std::vector<DocumentSection>& sections = content->sections;
        const std::vector<std::string> numbers = textNumbers(*lines);
        EXPECT_EQ(modelNumbers(sections), numbers);
        EXPECT_EQ(modelVerdict(sections), textVerdict(*lines));
        EXPECT_EQ(modelGrades(sections), textGrades(*lines));
        EXPECT_EQ(modelElements(sections), textElements(*lines));
        // Not all of it vacuous: a case holds its masses and coefficients at least.
        EXPECT_GE(numbers.size(), 10u);
    }
}

TEST(ReportModel, SectionsFollowTheReportsOrderAndWords) {
    const CalculatedCase c = calculatedCases().front();
    const Result<ReportContent> content =
        reportContent(c.database->ar, c.database->catalogue, c.location, c.results, ReportCase{});
    ASSERT_TRUE(content);
    std::vector<std::string> headings;
    for (const DocumentSection& section : content->sections) {
        if (!section.heading.empty() && section.level == 1) headings.push_back(section.heading);
    }
    const std::vector<std::string> expected{
        "1. Уровень загрязнения химическими элементами компонентов окружающей среды (подземных "
        "вод, почвы, атмосферного воздуха).",
        "2. Превышение уровня загрязнения загрязняющего вещества над ПДК того-же вещества.",
        "3. Суммарный уровень загрязнения компонентов окружающей среды с учетом коэффициентов "
        "изоэффективности.",
        "4. Понижающие коэффициенты, учитывающие:",
        "ОЦЕНКА ВЛИЯНИЯ ОТХОДОВ ПРОИЗВОДСТВА НА ОКРУЖАЮЩУЮ СРЕДУ.",
        "ЭКОЛОГИЧЕСКОЕ СОСТОЯНИЕ ОКРУЖАЮЩЕЙ СРЕДЫ"};
    EXPECT_EQ(headings, expected);
    const auto& levels = std::get<DocumentTable>(content->sections.at(1).blocks.at(0));
    EXPECT_EQ(levels.headTexts(), (std::vector<std::string>{"Элемент", "Для подземных вод", "Для почвы",
                                                      "Для атмосферного воздуха"}));
}

TEST(ReportModel, TitleBlockNamesTheFilledDetailsAndTheCase) {
    ReportContent content;
    content.reportCase = {"/home/инженер/базы/отвал.dat", 2, "Шламонакопитель", "16.12.2026 09:30"};
    struct Row {
        ReportDetails details;
        std::vector<TitleField> first;
    };
    const Row rows[] = {{{"ООО «Полигон»", "Отвал № 3", "Иванов И. И."},
                         {{"Организация", "ООО «Полигон»"},
                          {"Объект", "Отвал № 3"},
                          {"Исполнитель", "Иванов И. И."}}},
                        {{"", "Отвал № 3", ""}, {{"Объект", "Отвал № 3"}}},
                        {{}, {}}};
    const std::vector<TitleField> caseFields{{"База данных", "отвал.dat"},
                                             {"Вариант", "2"},
                                             {"Место расположения", "Шламонакопитель"},
                                             {"Дата и время расчета", "16.12.2026 09:30"}};
    for (const Row& row : rows) {
        const Document document = reportDocument(content, row.details);
        std::vector<TitleField> expected = row.first;
        expected.insert(expected.end(), caseFields.begin(), caseFields.end());
        EXPECT_EQ(document.titleFields, expected);
        EXPECT_EQ(document.title, "Расчет допустимого объема размещения отходов");
        EXPECT_EQ(document.runningHeading,
                  "отвал.dat, вариант 2, место расположения «Шламонакопитель»");
    }
}

TEST(SummaryTitle, SaysWhichCasesAreShown) {
    const std::vector<std::string> names{"Полигон ТБО", "Шламонакопитель"};
    struct Row {
        SummaryFilter filter;
        std::size_t shown, total;
        const char* title;
    };
    const Row rows[] = {
        {{}, 6, 6, "Сводка: все случаи; показано 6 из 6 случаев"},
        {{std::nullopt, 2},
         2,
         6,
         "Сводка: место расположения «2. Шламонакопитель»; показано 2 из 6 случаев"},
        {{Verdict::Equal, std::nullopt},
         0,
         21,
         "Сводка: оценка «на грани превышения допустимого объема размещения»; показано 0 из 21 "
         "случая"},
        {{Verdict::Below, 1},
         1,
         1,
         "Сводка: место расположения «1. Полигон ТБО», оценка «не превышает допустимый объем "
         "размещения»; показано 1 из 1 случая"},
        {{Verdict::Above, std::nullopt},
         3,
         11,
         "Сводка: оценка «превышает допустимый объем размещения»; показано 3 из 11 случаев"}};
    for (const Row& row : rows) {
        EXPECT_EQ(summaryTitle(row.filter, names, row.shown, row.total), row.title);
    }
}

}  // namespace
}  // namespace sorvel2
