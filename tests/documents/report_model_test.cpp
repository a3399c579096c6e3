// The report's document model against the text report of the same case: the document is built
// from the results, not from the text, so this is what keeps the two from drifting apart.
#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "sorvel2/assessment/catalogue_position.h"
#include "sorvel2/assessment/report_text.h"
#include "sorvel2/documents/report_model.h"
#include "sorvel2/documents/summary_cases.h"
#include "tests/documents/report_cases.h"

namespace sorvel2 {
namespace {

using namespace testing;
using common::formatFixedFor;
using common::formatFixedSix;
using common::NumberForm;

// Only spaces are cut, not tabs or line ends. For "  ab " the first kept character is at 2 and the
// last at 3, so the length is 3 - 2 + 1 = 2. Text of spaces alone gives an empty string, which
// textVerdict skips.
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Every number the text prints with six decimals, in order.
std::vector<std::string> textNumbers(const std::vector<std::string>& lines) {
    // Whole numbers, such as an element's place in its list or the "1-2" of a hazard class, do not
    // match and need no counterpart in the model. The pattern is static because building a
    // std::regex is slow and this runs for every case.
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

// A decimal comma, and a no-break space between groups of digits. The memo prints a point, so a
// number's text cannot be compared with the memo's directly; memoForm goes by way of the value.
const NumberForm Russian{",", "\u00A0"};

// The sections from the one that opens the results on: what the memo reports too.
std::vector<DocumentSection> resultSections(const std::vector<DocumentSection>& sections) {
    for (std::size_t at = 0; at < sections.size(); ++at) {
        const DocumentSection& s = sections[at];
        if (s.blocks.size() == 1 && std::holds_alternative<DocumentParagraph>(s.blocks[0]) &&
            paragraphText(std::get<DocumentParagraph>(s.blocks[0])) ==
                document_words::ResultsIntro) {
            // The copy starts one past the opening section, so that section itself is left out:
            // with the opening at 3 of ten sections, 4 to 9 are returned. The sections before it
            // hold input numbers, which would upset the comparison with the memo's numbers.
            return {sections.begin() + static_cast<std::ptrdiff_t>(at) + 1, sections.end()};
        }
    }
    // The failure does not stop the test; the caller goes on with an empty list, and its
    // comparisons may fail as well.
    ADD_FAILURE() << "no section opens the results";
    return {};
}

// The pointer leads into the given vector, so the vector must outlive it. Of several sections with
// the same heading the first is returned. When there is none the failure is recorded and null
// returned, so callers assert on the result before they use it.
const DocumentSection* sectionHeaded(const std::vector<DocumentSection>& sections,
                                     const std::string& heading) {
    for (const DocumentSection& section : sections) {
        if (section.heading == heading) return &section;
    }
    ADD_FAILURE() << "no section «" << heading << "»";
    return nullptr;
}

// The section's blocks of one kind in their order, the other kinds passed over. The pointers lead
// into the section, which must outlive them, so a section made on the spot must not be given.
template <class Block>
std::vector<const Block*> blocksOf(const DocumentSection& section) {
    std::vector<const Block*> found;
    for (const DocumentBlock& block : section.blocks) {
        if (const auto* b = std::get_if<Block>(&block)) found.push_back(b);
    }
    return found;
}

// A number of the model, as the memo would print it, after checking that its text is the
// value in the reader's form.
std::string memoForm(const DocumentCell& cell) {
    // The text is checked with the cell's own number of decimals, but the answer has six whatever
    // that number is. A cell of value 1.5 with six decimals must read "1,500000" and gives
    // "1.500000".
    EXPECT_TRUE(cell.isNumber()) << cell.text;
    EXPECT_EQ(cell.text, formatFixedFor(cell.value, cell.decimals, Russian));
    return formatFixedSix(cell.value);
}

void addNumbers(const std::vector<DocumentCell>& cells, std::vector<std::string>& found) {
    for (const DocumentCell& cell : cells) {
        // Numbers with other decimals, such as the years, are left out because textNumbers finds
        // only those with six. Counting them on one side alone would shift the rest of the list.
        if (cell.isNumber() && cell.decimals == 6) found.push_back(memoForm(cell));
    }
}

// Every six-decimal number of the document, in order.
std::vector<std::string> modelNumbers(const std::vector<DocumentSection>& sections) {
    // Tables are read row by row from left to right, without their head. The lists are later
    // compared place by place, so a right number in the wrong place fails too. Blocks that are
    // neither paragraph nor table are passed over.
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
        // rfind with the position 0 tries the start of the text alone, so this asks whether the
        // line begins with the words. The heading itself is not taken: collecting starts with the
        // line after it and stops at the heading of the environmental state.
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

// The memo keeps its own spelling; the documents are spelled right.
std::string inDocumentWords(std::string text) {
    const std::pair<std::string, std::string> mended[] = {{"превашает", "превышает"},
                                                          {"на гране", "на грани"}};
    for (const auto& [wrong, right] : mended) {
        // The search starts from the beginning after each replacement and ends because neither
        // right spelling contains its wrong one. A pair in which it did would never finish.
        for (std::size_t at; (at = text.find(wrong)) != std::string::npos;)
            text.replace(at, wrong.size(), right);
    }
    return text;
}

// The first verdict block met is the answer, and a document without one gives an empty list.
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
    // The whole line must match: "      S)   2.000000 - Опасное" gives "S 2.000000 Опасное". The
    // list of elements has five spaces and a place number first, as in "     1) S  - Сера", so its
    // lines are not taken for grades.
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
        // The grades stand in tables under headings of the third level, so tables under other
        // levels are passed over.
        if (section.level != 3) continue;
        for (const DocumentTable* table : blocksOf<DocumentTable>(section)) {
            for (const std::vector<DocumentCell>& row : table->rows) {
                // The columns are the symbol, the grade's number and its words. at() throws on a
                // shorter row, which fails the test instead of reading past the end.
                found.push_back(row.at(0).text + " " + memoForm(row.at(1)) + " " + row.at(2).text);
            }
        }
    }
    return found;
}

// "1 Pb Свинец" for every element of the list at the report's start.
std::vector<std::string> textElements(const std::vector<std::string>& lines) {
    // "     1) S  - Сера" gives "1 S Сера". The spaces that pad the symbol are dropped, so the
    // memo's column width plays no part in the comparison.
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

// The heading is matched by its beginning, since the location's name follows the opening quote. A
// reference cannot be null, so a missing section throws, and GoogleTest reports that as the test's
// failure. The reference is good only while the sections live.
const DocumentSection& locationSection(const std::vector<DocumentSection>& sections) {
    for (const DocumentSection& section : sections) {
        if (section.heading.rfind("Место размещения отходов «", 0) == 0) return section;
    }
    throw std::runtime_error("no section of the location");
}

std::vector<std::string> modelElements(const std::vector<DocumentSection>& sections) {
    std::vector<std::string> found;
    const std::vector<const DocumentTable*> tables =
        blocksOf<DocumentTable>(locationSection(sections));
    if (tables.size() < 2) return found;  // the masses' table only: nothing present
    // The first table holds the masses, so the elements are in the second: place, symbol and name.
    // The three are joined in the same form as textElements gives.
    for (const std::vector<DocumentCell>& row : tables[1]->rows) {
        found.push_back(row.at(0).text + " " + row.at(1).text + " " + row.at(2).text);
    }
    return found;
}

// Locations count from 1 and MestoR from 0, hence the 1 taken off. The time is fixed text, so the
// document does not depend on the clock.
ReportCase caseOf(const CalculatedCase& c) {
    return {"/data/" + c.database->name + ".dat", c.variant,
            c.database->ar.MestoR[static_cast<std::size_t>(c.location) - 1], "16.12.2026 09:30"};
}

TEST(ReportModel, EveryResultIsTheTextReportsOwn) {
    const std::vector<CalculatedCase> cases = calculatedCases();
    // Without cases the loop would check nothing and the test would pass.
    ASSERT_GE(cases.size(), 20u);
    for (const CalculatedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The text and the model are made from the same results, so a difference between them
        // comes from the writing and not from the calculation.
        const Result<std::vector<std::string>> lines =
            reportLines(c.database->ar, c.database->catalogue, c.location, c.results);
        const Result<ReportContent> content = reportContent(
            c.database->ar, c.database->catalogue, c.location, c.results, caseOf(c), Russian);
        ASSERT_TRUE(lines && content);
        const std::vector<DocumentSection> results = resultSections(content->sections);
        const std::vector<std::string> numbers = textNumbers(*lines);
        // The whole lists are compared, so a missing, an extra or a misplaced number fails as a
        // wrong one does.
        EXPECT_EQ(modelNumbers(results), numbers);
        std::vector<std::string> verdict = textVerdict(*lines);
        // The memo's side is brought to the documents' spelling before the comparison, so only
        // these known differences are allowed and any other change of wording fails.
        for (std::string& sentence : verdict) sentence = inDocumentWords(sentence);
        EXPECT_EQ(modelVerdict(results), verdict);
        EXPECT_EQ(modelGrades(results), textGrades(*lines));
        // The elements belong to the input data, which resultSections cuts off, so all sections
        // are given here.
        EXPECT_EQ(modelElements(content->sections), textElements(*lines));
        // Not all of it vacuous: a case holds its masses and coefficients at least.
        EXPECT_GE(numbers.size(), 10u);
    }
}

// The results' values themselves, not only their six decimals: a spreadsheet reads them.
TEST(ReportModel, EveryResultValueIsTheCalculationsOwn) {
    for (const CalculatedCase& c : calculatedCases()) {
        SCOPED_TRACE(c.name);
        const ReportContent content = reportContent(c.database->ar, c.database->catalogue,
                                                    c.location, c.results, caseOf(c), Russian)
                                          .value();
        // The tables list only the elements present at the location, while UrZ and PrZ are indexed
        // by every element of the database. This list gives the order of the rows and, in `index`,
        // the place of each in those arrays.
        const std::vector<PresentElement> present =
            presentElements(c.database->ar, c.database->catalogue, c.location, c.results).value();
        const std::vector<DocumentSection> sections = resultSections(content.sections);
        // Both tables have a row for each present element and a column for each medium, so one
        // loop checks them, given the heading and the array its values must come from.
        const std::pair<std::string_view, const std::vector<std::array<double, MediaCount>>*>
            perElement[] = {{document_words::LevelsHeading, &c.results.UrZ},
                            {document_words::ExcessHeading, &c.results.PrZ}};
        for (const auto& [heading, values] : perElement) {
            const DocumentSection* section = sectionHeaded(sections, std::string(heading));
            ASSERT_TRUE(section);
            const auto& rows = blocksOf<DocumentTable>(*section).at(0)->rows;
            ASSERT_EQ(rows.size(), present.size());
            for (std::size_t r = 0; r < rows.size(); ++r) {
                for (int m = 0; m < MediaCount; ++m)
                    EXPECT_EQ(rows[r].at(1 + m).value, (*values)[present[r].index][m]);
            }
        }
        // Here the media are the rows, and column 1 holds the single value of each.
        const std::pair<std::string_view, const std::array<double, MediaCount>*> perMedium[] = {
            {document_words::SummedHeading, &c.results.SUrZ},
            {document_words::ReducingHeading, &c.results.KPon}};
        for (const auto& [heading, values] : perMedium) {
            const DocumentSection* section = sectionHeaded(sections, std::string(heading));
            ASSERT_TRUE(section);
            const auto& rows = blocksOf<DocumentTable>(*section).at(0)->rows;
            for (int m = 0; m < MediaCount; ++m) EXPECT_EQ(rows.at(m).at(1).value, (*values)[m]);
        }
        std::vector<double> masses;
        for (const DocumentSection& section : sections) {
            for (const DocumentParagraph* p : blocksOf<DocumentParagraph>(section)) {
                // A mass is written as a paragraph of three parts: words, the number and the unit.
                // Any other paragraph of this shape would lengthen the list and fail the
                // comparison after the loop, which also fixes the order of the four masses.
                if (p->parts.size() == 3 && p->parts[1].isNumber()) {
                    masses.push_back(p->parts[1].value);
                    EXPECT_EQ(p->parts[2].text, " т/год.");
                }
            }
        }
        EXPECT_EQ(masses, (std::vector<double>{c.results.MHr, c.results.MSkl, c.results.MObsh,
                                               c.results.MRazm}));
    }
}

// Every input the results come from, as the database holds it, for a reader to check them by.
TEST(ReportModel, InputDataAreTheDatabasesOwn) {
    for (const CalculatedCase& c : calculatedCases()) {
        SCOPED_TRACE(c.name);
        const DbArrays& ar = c.database->ar;
        // The arrays count from 0 and the case's location from 1; the same holds for the variant
        // where Cij is read below.
        const auto L = static_cast<std::size_t>(c.location) - 1;
        const ReportContent content =
            reportContent(ar, c.database->catalogue, c.location, c.results, caseOf(c), Russian)
                .value();
        ASSERT_EQ(content.sections.at(0).heading, "Исходные данные");
        const DocumentSection& location = locationSection(content.sections);
        EXPECT_EQ(location.heading, "Место размещения отходов «" + ar.MestoR[L] + "»");
        const auto& masses = blocksOf<DocumentTable>(location).at(0)->rows;
        ASSERT_EQ(masses.size(), 5u);
        // Three masses, then two years. The years are whole numbers in the database and are made
        // double because a cell holds its value so.
        const double expected[] = {ar.MObr[L], ar.MIsp[L], ar.MNak[L], double(ar.TN[L]),
                                   double(ar.TK[L])};
        for (std::size_t r = 0; r < 5; ++r) EXPECT_EQ(masses[r].at(1).value, expected[r]);
        EXPECT_EQ(masses[3].at(1).text, std::to_string(ar.TN[L]));  // a year is not grouped

        std::size_t present = 0;
        // Only a flag equal to 1 counts as present; the comparison's true is added as 1.
        for (int i = 0; i < ar.NCh; ++i) present += ar.ChMR[L][static_cast<std::size_t>(i)] == 1;
        const std::vector<const DocumentParagraph*> notes = blocksOf<DocumentParagraph>(location);
        const bool allPresent = present == static_cast<std::size_t>(ar.NCh);
        // The check works both ways: with 72 of 109 elements present the last note must be this
        // sentence, and with all 109 present it must not be. back() needs a note to be there in
        // either case.
        EXPECT_EQ(paragraphText(*notes.back()) == allElementsSentence(ar.NCh, present),
                  !allPresent);

        for (int m = 0; m < MediaCount; ++m) {
            const DocumentSection* medium =
                sectionHeaded(content.sections, mediumName(AllMedia[static_cast<std::size_t>(m)]));
            ASSERT_TRUE(medium);
            const auto& rows = blocksOf<DocumentTable>(*medium).at(0)->rows;
            // These tables list every element of the database, not only those present at the
            // location, so row i is element i of the arrays and no index is needed in between.
            ASSERT_EQ(rows.size(), static_cast<std::size_t>(ar.NCh));
            for (std::size_t i = 0; i < rows.size(); ++i) {
                EXPECT_EQ(rows[i].at(0).text, elementLabel(c.database->catalogue, ar.ChNum[i]));
                // The concentration depends on medium, variant and element; PDK and KlOp have no
                // variant, so their columns are the same for every variant of a database.
                EXPECT_EQ(rows[i].at(1).value,
                          ar.Cij[m][static_cast<std::size_t>(c.variant) - 1][i]);
                EXPECT_EQ(rows[i].at(2).value, ar.PDK[m][i]);
                EXPECT_EQ(rows[i].at(3).value, ar.KlOp[m][i]);
                EXPECT_EQ(rows[i].at(2).text, formatFixedFor(ar.PDK[m][i], 6, Russian));
            }
        }
    }
}

TEST(ReportModel, TheSentenceOnAllElementsAgreesWithItsNumbers) {
    struct Row {
        std::int32_t total;
        std::size_t present;
        const char* sentence;
    };
    // The noun follows the total: 21 takes "элементу", but 11 takes "элементам" although it also
    // ends in 1, and a total of 1 drops "всем". The verb follows the number present: "присутствуют
    // 72", "присутствует 1", and for 0 a wording of its own.
    const Row rows[] = {
        {109, 72,
         "Суммарные уровни загрязнения рассчитаны по всем 109 элементам базы данных; на месте "
         "размещения присутствуют 72 из них."},
        {21, 1,
         "Суммарные уровни загрязнения рассчитаны по всем 21 элементу базы данных; на месте "
         "размещения присутствует 1 из них."},
        {11, 0,
         "Суммарные уровни загрязнения рассчитаны по всем 11 элементам базы данных; на месте "
         "размещения нет ни одного из них."},
        {1, 0,
         "Суммарные уровни загрязнения рассчитаны по 1 элементу базы данных; на месте "
         "размещения нет ни одного из них."}};
    for (const Row& row : rows)
        EXPECT_EQ(allElementsSentence(row.total, row.present), row.sentence);
}

TEST(ReportModel, NumbersAreInTheReadersForm) {
    const CalculatedCase c = calculatedCases().front();
    const ReportCase reportCase = caseOf(c);
    // No number form is given here, so this shows the default: the same text as the memo's, with a
    // point.
    const ReportContent plain =
        reportContent(c.database->ar, c.database->catalogue, c.location, c.results, reportCase)
            .value();
    const ReportContent russian = reportContent(c.database->ar, c.database->catalogue, c.location,
                                                c.results, reportCase, Russian)
                                      .value();
    const auto& rows = blocksOf<DocumentTable>(locationSection(russian.sections)).at(0)->rows;
    // MObr[0] belongs to the first location, so the first calculated case must be one of that
    // location.
    EXPECT_EQ(rows.at(0).at(1).text, formatFixedFor(c.database->ar.MObr[0], 6, Russian));
    // The expected text above comes from formatFixedFor too, so the comma is looked for on its
    // own.
    EXPECT_NE(rows.at(0).at(1).text.find(','), std::string::npos);
    EXPECT_EQ(blocksOf<DocumentTable>(locationSection(plain.sections)).at(0)->rows.at(0).at(1).text,
              formatFixedSix(c.database->ar.MObr[0]));
}

TEST(ReportModel, AVariantTheDatabaseLacksIsRefused) {
    const CalculatedCase c = calculatedCases().front();
    // Variants count from 1 to NVar, and these are the nearest numbers outside on either side.
    for (const int variant : {0, c.database->ar.NVar + 1}) {
        const Result<ReportContent> content =
            reportContent(c.database->ar, c.database->catalogue, c.location, c.results,
                          ReportCase{"", variant, "", ""});
        ASSERT_FALSE(content);
        EXPECT_NE(content.error().message.find("Вариант " + std::to_string(variant)),
                  std::string::npos);
    }
}

TEST(ReportModel, SectionsFollowTheReportsOrderInTheDocumentsSpelling) {
    const CalculatedCase c = calculatedCases().front();
    const Result<ReportContent> content =
        reportContent(c.database->ar, c.database->catalogue, c.location, c.results, caseOf(c));
    ASSERT_TRUE(content);
    std::vector<std::string> headings;
    for (const DocumentSection& section : content->sections) {
        // Sections without a heading and those of lower levels are passed over, so adding a
        // subsection does not disturb the expected list, while a changed order of the main ones
        // does.
        if (!section.heading.empty() && section.level == 1) headings.push_back(section.heading);
    }
    const std::vector<std::string> expected{
        "Исходные данные",
        "1. Уровень загрязнения химическими элементами компонентов окружающей среды (подземных "
        "вод, почвы, атмосферного воздуха).",
        "2. Превышение уровня загрязнения загрязняющего вещества над ПДК того же вещества.",
        "3. Суммарный уровень загрязнения компонентов окружающей среды с учетом коэффициентов "
        "изоэффективности.",
        "4. Понижающие коэффициенты, учитывающие:",
        "ОЦЕНКА ВЛИЯНИЯ ОТХОДОВ ПРОИЗВОДСТВА НА ОКРУЖАЮЩУЮ СРЕДУ.",
        "ЭКОЛОГИЧЕСКОЕ СОСТОЯНИЕ ОКРУЖАЮЩЕЙ СРЕДЫ"};
    EXPECT_EQ(headings, expected);
    const DocumentSection* levels =
        sectionHeaded(content->sections, std::string(document_words::LevelsHeading));
    ASSERT_TRUE(levels);
    EXPECT_EQ(blocksOf<DocumentTable>(*levels).at(0)->headTexts(),
              (std::vector<std::string>{"Элемент", "Для подземных вод", "Для почвы",
                                        "Для атмосферного воздуха"}));
    // The memo's misspellings stay in the memo.
    std::string all;
    // The headings, the paragraphs and the cells of the tables' rows are joined into one text, so
    // each word is looked for once and not in every block.
    for (const DocumentSection& section : content->sections) {
        all += section.heading + "\n";
        for (const DocumentBlock& block : section.blocks) {
            if (const auto* p = std::get_if<DocumentParagraph>(&block)) all += paragraphText(*p);
            if (const auto* t = std::get_if<DocumentTable>(&block))
                for (const auto& row : t->rows)
                    for (const DocumentCell& cell : row) all += cell.text + "\n";
        }
    }
    // " т." is a mass without its year: it would be found in "50,000000 т." but not in "50,000000
    // т/год.", where a slash follows the letter.
    for (const char* wrong : {"превашает", "вешеств", "того-же", "золового", "гране", " т."})
        EXPECT_EQ(all.find(wrong), std::string::npos) << wrong;
    // The right spellings must be there as well; otherwise the search above would also pass if
    // these lines were missing from the document.
    EXPECT_NE(all.find("эолового рассеяния"), std::string::npos);
    EXPECT_NE(all.find("Для загрязняющих веществ"), std::string::npos);
}

TEST(ReportModel, TheTextExportMendsTheMemosSpellingAndNothingElse) {
    struct Row {
        const char* memo;
        const char* text;
    };
    // Beside the misspellings, a unit " т." becomes " т/год.", while a line that has " т/год."
    // already must not get it twice. Leading spaces and the wide gaps inside a line stay as they
    // are, and a line with nothing to mend comes back unchanged.
    const Row rows[] = {
        {"   Общий объем годовых отходов производства не превашает допустимый объем размещения "
         "отходов производства.",
         "   Общий объем годовых отходов производства не превышает допустимый объем размещения "
         "отходов производства."},
        {"    - для загрязняющих вешеств 1-2 класса опасности:",
         "    - для загрязняющих веществ 1-2 класса опасности:"},
        {"  2. Превышение уровня загрязнения загрязняющего вещества над ПДК того-же вещества.",
         "  2. Превышение уровня загрязнения загрязняющего вещества над ПДК того же вещества."},
        {"    3) степень    золового    рассеяния   загрязняющих",
         "    3) степень    эолового    рассеяния   загрязняющих"},
        {"   Общий объем годовых отходов производства на гране превышения допустимого объема "
         "размещения отходов производства.",
         "   Общий объем годовых отходов производства на грани превышения допустимого объема "
         "размещения отходов производства."},
        {"  5. Годовая масса накопленного отхода, Мхр =  50.000000 т.",
         "  5. Годовая масса накопленного отхода, Мхр =  50.000000 т/год."},
        {"  7. Общий объем годовых отходов производства, Мобщ = 150.000000 т.",
         "  7. Общий объем годовых отходов производства, Мобщ = 150.000000 т/год."},
        {"  8. Допустимый объем размещения отходов производства, Мразм = 155.082731 т/год.",
         "  8. Допустимый объем размещения отходов производства, Мразм = 155.082731 т/год."},
        {"     1) S  - Сера", "     1) S  - Сера"}};
    std::vector<std::string> memo, text;
    for (const Row& row : rows) {
        memo.emplace_back(row.memo);
        text.emplace_back(row.text);
    }
    // All lines go through one call, so their number and order are checked together with their
    // wording.
    EXPECT_EQ(documentSpelling(memo), text);
}

ReportDetails everyDetail() {
    ReportDetails d;
    d.organization = "ООО «Полигон»";
    d.object = "Отвал № 3";
    d.address = "г. Пермь, ул. Заводская, 1";
    d.author = {"Инженер-эколог", "Иванов И. И."};
    d.checker = {"Ведущий инженер", "Петров П. П."};
    d.approver = {"Главный инженер", "Сидоров С. С."};
    // Two lines of text with an empty one between them; the test below expects two paragraphs from
    // them.
    d.method = "Методика предприятия\n\nРедакция 2";
    return d;
}

TEST(ReportModel, DetailsGoToTheTitleTheApprovalTheSignaturesAndTheMethod) {
    ReportContent content;
    // The full path is given, but the title block and the running heading must show only the
    // file's name, "отвал.dat".
    content.reportCase = {"/home/инженер/базы/отвал.dat", 2, "Шламонакопитель", "16.12.2026 09:30"};
    content.sections = {{"Исходные данные", 1, {}}};
    const std::vector<TitleField> caseFields{{"База данных", "отвал.dat"},
                                             {"Вариант", "2"},
                                             {"Место расположения", "Шламонакопитель"},
                                             {"Дата и время расчета", "16.12.2026 09:30"}};
    ReportDetails onlyObject;
    onlyObject.object = "Отвал № 3";
    struct Row {
        const char* what;
        ReportDetails details;
        std::vector<TitleField> first;
        ApprovalBlock approval;
        std::vector<Signature> signatures;
        std::vector<std::string> headings;
    };
    // Only filled details become title fields. The author's name appears there and, with the
    // position, among the signatures; the approver goes to the approval block alone. A line for
    // "Исполнитель" is there even when no name is known, one for "Проверил" only when the checker
    // is filled. A filled method opens the document as a section of its own.
    const Row rows[] = {{"every field",
                         everyDetail(),
                         {{"Организация", "ООО «Полигон»"},
                          {"Объект", "Отвал № 3"},
                          {"Адрес", "г. Пермь, ул. Заводская, 1"},
                          {"Исполнитель", "Иванов И. И."}},
                         {"Главный инженер", "Сидоров С. С."},
                         {{"Исполнитель", "Инженер-эколог", "Иванов И. И."},
                          {"Проверил", "Ведущий инженер", "Петров П. П."}},
                         {"Методика / нормативная база", "Исходные данные"}},
                        {"the object alone",
                         onlyObject,
                         {{"Объект", "Отвал № 3"}},
                         {},
                         {{"Исполнитель", "", ""}},
                         {"Исходные данные"}},
                        {"nothing", {}, {}, {}, {{"Исполнитель", "", ""}}, {"Исходные данные"}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const Document document = reportDocument(content, row.details);
        std::vector<TitleField> expected = row.first;
        // The four fields of the case come after the details and are the same in every row, even
        // when no detail is filled.
        expected.insert(expected.end(), caseFields.begin(), caseFields.end());
        EXPECT_EQ(document.titleFields, expected);
        EXPECT_EQ(document.approval, row.approval);
        // The block counts as filled exactly when an approver was given, so an empty one can be
        // told from a real one.
        EXPECT_EQ(document.approval.isFilled(), !row.details.approver.empty());
        EXPECT_EQ(document.signatures, row.signatures);
        std::vector<std::string> headings;
        for (const DocumentSection& section : document.sections)
            headings.push_back(section.heading);
        EXPECT_EQ(headings, row.headings);
        EXPECT_EQ(document.title, "Расчет допустимого объема размещения отходов");
        EXPECT_EQ(document.runningHeading,
                  "отвал.dat, вариант 2, место расположения «Шламонакопитель»");
    }
    // The method's lines are its paragraphs; the empty line between them is left out.
    const Document document = reportDocument(content, everyDetail());
    // This refers into the document, which therefore has a name and lives to the end of the test.
    // With the method filled its section is the first.
    const auto& method = document.sections.front().blocks;
    ASSERT_EQ(method.size(), 2u);
    EXPECT_EQ(paragraphText(std::get<DocumentParagraph>(method[1])), "Редакция 2");
}

TEST(SummaryTitle, SaysWhichCasesAreShown) {
    const std::vector<std::string> names{"Полигон ТБО", "Шламонакопитель"};
    struct Row {
        SummaryFilter filter;
        std::size_t shown, total;
        const char* title;
    };
    // The noun follows the total, not the number shown: "из 6 случаев", "из 21 случая", "из 11
    // случаев", "из 1 случая". A location is numbered from 1, so 2 takes the second name. When
    // both filters are set the location comes before the verdict, and with neither the title says
    // "все случаи".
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
