/*
 * Tests how a database and its assessment results become the lines of the text report. Most cases
 * build a small DbArrays, run Calculate on it, hand both to reportLines and then compare the lines
 * found under a fixed heading. Cases that need a state the calculation would not give change the
 * results, the database or the catalogue between the two calls. Lines are compared byte for byte,
 * so a change of wording or padding in the report shows up here.
 */
#include "sorvel2/assessment/report_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "sorvel2/assessment/assessment.h"
#include "tests/assessment/test_database.h"
#include "tests/support/worked_example_report.h"

namespace sorvel2 {
namespace {

using testing::databaseOf;
using testing::testCatalogue;
using testing::workedExample;
using testing::WorkedExampleCaption;
using testing::workedExampleReport;

// Assesses variant 1 at location SMR and formats the outcome. A failing step is recorded with
// EXPECT and gives an empty vector, since a GoogleTest ASSERT cannot be used in a function that
// returns a value.
std::vector<std::string> linesFor(const DbArrays& ar, int SMR = 1) {
    const Result<AssessmentResults> results = Calculate(ar, 1, SMR, testCatalogue());
    EXPECT_TRUE(results.ok()) << (results.ok() ? "" : results.error().message);
    if (!results.ok()) return {};
    Result<std::vector<std::string>> lines = reportLines(ar, testCatalogue(), SMR, *results);
    EXPECT_TRUE(lines.ok()) << (lines.ok() ? "" : lines.error().message);
    return lines.ok() ? *lines : std::vector<std::string>{};
}

// Lines between `first` (exclusive) and the next empty line.
std::vector<std::string> section(const std::vector<std::string>& lines, const std::string& first) {
    // The first match counts: the three-column heading stands twice in a report, and this gives
    // the rows of the earlier table.
    auto from = std::find(lines.begin(), lines.end(), first);
    EXPECT_NE(from, lines.end()) << first;
    if (from == lines.end()) return {};
    ++from;
    // If no empty line follows, the search gives end() and the section runs to the last line, so
    // one at the end of the report needs no blank line after it.
    return {from, std::find(from, lines.end(), std::string())};
}

TEST(Report, WorkedExampleLineForLine) {
    EXPECT_EQ(linesFor(workedExample()), workedExampleReport());
}

TEST(Report, CaptionNamesVariantAndLocation) {
    const DbArrays ar = workedExample();
    const Result<AssessmentResults> results = Calculate(ar, 1, 1, testCatalogue());
    ASSERT_TRUE(results.ok());
    const Result<Report> report = buildReport(ar, testCatalogue(), 1, 1, *results);
    ASSERT_TRUE(report.ok());
    EXPECT_EQ(report->caption, WorkedExampleCaption);
}

TEST(Report, OneAndTwoLetterSymbolsShareOnlyTheFirstColumn) {
    const std::vector<std::string> rows =
        section(linesFor(workedExample()),
                "  Для подземных вод:    Для почвы:         Для атмосферного воздуха:");
    ASSERT_EQ(rows.size(), 2u);
    const std::string& one = rows[0];  // S
    const std::string& two = rows[1];  // Pb; both lines are ASCII, bytes are columns
    // Finds where each value starts: a symbol's parenthesis is followed by at least two blanks,
    // and the first other character after them opens the value.
    auto valueColumns = [](const std::string& row) {
        std::vector<std::size_t> columns;
        for (std::size_t at = row.find(")  "); at != std::string::npos;
             at = row.find(")  ", at + 1)) {
            columns.push_back(row.find_first_not_of(' ', at + 1));
        }
        return columns;
    };
    const auto c1 = valueColumns(one);
    const auto c2 = valueColumns(two);
    ASSERT_EQ(c1.size(), 3u);
    ASSERT_EQ(c2.size(), 3u);
    EXPECT_EQ(c1[0], c2[0]);
    // Only the first column lines up. The longer symbol moves the rest of its row by two columns
    // each time, so the shift is 2 at the second value and 2 + 2 = 4 at the third.
    EXPECT_EQ(c1[1] + 2, c2[1]);
    EXPECT_EQ(c1[2] + 4, c2[2]);
}

TEST(Report, ListsOnlyPresentElementsNumberedFromOne) {
    DbArrays ar = databaseOf({{1, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}},
                              {26, {3, 3, 3}, {1, 1, 1}, {1, 1, 1}},
                              {82, {2, 2, 2}, {1, 1, 1}, {1, 1, 1}}});
    ar.ChMR[0][0] = 0;
    ar.ChMR[0][2] = 2;  // only 1 means present
    const std::vector<std::string> lines = linesFor(ar);
    // Fe is second in the database but number 1 in the list: numbers go to the elements printed,
    // not to their places in the arrays.
    EXPECT_EQ(lines[5], "     1) Fe - Железо");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(section(lines, "   Для водных ресурсов"),
              (std::vector<std::string>{"    - для загрязняющих вешеств 3-4 класса опасности:",
                                        "       Fe)    1.000000 - Допустимое"}));
}

TEST(Report, LocationWithoutPresentElements) {
    DbArrays ar = workedExample();
    ar.ChMR[0][0] = 0;
    ar.ChMR[0][1] = 0;
    const std::vector<std::string> lines = linesFor(ar);
    const std::string heads =
        "  Для подземных вод:    Для почвы:         Для атмосферного воздуха:";
    // The element list would start at index 5. With nothing in it, the blank line before the list
    // and the one after it stand side by side.
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "  Результаты вычислений представлены ниже.");
    // Both three-column tables keep their headings though neither has a row.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), heads), 2);
    EXPECT_EQ(section(lines, heads), std::vector<std::string>{});
    // Comparing the last eight lines also pins the very end: nothing, not even a blank line,
    // follows the last heading.
    const std::vector<std::string> tail(lines.end() - 8, lines.end());
    EXPECT_EQ(tail,
              (std::vector<std::string>{"  ЭКОЛОГИЧЕСКОЕ СОСТОЯНИЕ ОКРУЖАЮЩЕЙ СРЕДЫ", "",
                                        "  По превышению ПДК, раз", "   Для водных ресурсов", "",
                                        "   Для почвы", "", "   Для атмосферного воздуха"}));
}

TEST(Report, SoilClassFourIsNotListedUnderSoil) {
    const std::vector<std::string> lines =
        linesFor(databaseOf({{26, {4, 4, 4}, {2, 2, 2}, {1, 1, 1}}}));
    // The element is of class 4 in all three media. Water has a group for classes 3-4 and shows it
    // with 2 / 1 = 2, while soil prints neither the element nor a group caption.
    EXPECT_EQ(section(lines, "   Для почвы"), std::vector<std::string>{});
    EXPECT_EQ(section(lines, "   Для водных ресурсов"),
              (std::vector<std::string>{"    - для загрязняющих вешеств 3-4 класса опасности:",
                                        "       Fe)    2.000000 - Опасное"}));
}

// One row of the verdict test: the two masses to put into the results and the lines expected under
// the heading. The text in what names the row when it fails.
struct VerdictCase {
    const char* what;
    double MObsh;
    double MRazm;
    std::vector<std::string> lines;
};

TEST(Report, VerdictComparesExactly) {
    const std::string equal1 =
        "   Общий объем годовых отходов производства на гране превышения допустимого объема "
        "размещения отходов производства.";
    const std::string equal2 =
        "   Необходимо задуматься о снижении объема отходов производства в накопителе.";
    // nextafter gives the closest double above 150, about 2.8e-14 away. A comparison with a
    // tolerance, or one of values rounded to the six decimals the report prints, would take the
    // first two rows for equal.
    const VerdictCase cases[] = {
        {"below by one ulp",
         150.0,
         std::nextafter(150.0, 200.0),
         {"   Общий объем годовых отходов производства не превашает допустимый объем размещения "
          "отходов производства."}},
        {"above by one ulp",
         std::nextafter(150.0, 200.0),
         150.0,
         {"   Общий объем годовых отходов производства превышает допустимый объем размещения "
          "отходов производства.",
          "   Это говорит о целесообразности снижения объема отходов производства в накопителе."}},
        {"equal", 150.0, 150.0, {equal1, equal2}},
        {"no waste", 0.0, 0.0, {equal1, equal2}},
    };
    const DbArrays ar = databaseOf({});
    // One set of results serves every row; just the two masses are overwritten, so the verdict
    // depends on nothing the calculation found.
    AssessmentResults results = *Calculate(ar, 1, 1, testCatalogue());
    for (const VerdictCase& c : cases) {
        results.MObsh = c.MObsh;
        results.MRazm = c.MRazm;
        const Result<std::vector<std::string>> lines = reportLines(ar, testCatalogue(), 1, results);
        EXPECT_TRUE(lines.ok()) << c.what;
        if (!lines.ok()) continue;
        const auto heading =
            std::find(lines->begin(), lines->end(),
                      "  ОЦЕНКА ВЛИЯНИЯ ОТХОДОВ ПРОИЗВОДСТВА НА ОКРУЖАЮЩУЮ СРЕДУ.");
        // The heading, a blank line, the verdict's lines and the blank line after them.
        const long needed = static_cast<long>(c.lines.size()) + 3;
        EXPECT_GE(lines->end() - heading, needed) << c.what;
        // Leaves the row before any indexing: with the heading missing the distance is 0, and
        // at[-1] or the later elements would lie outside the vector.
        if (lines->end() - heading < needed) continue;
        const auto at = heading + 2;
        EXPECT_EQ(at[-1], "") << c.what;
        EXPECT_EQ(std::vector<std::string>(at, at + static_cast<long>(c.lines.size())), c.lines)
            << c.what;
        EXPECT_EQ(at[static_cast<long>(c.lines.size())], "") << c.what;
    }
}

TEST(Report, ZeroWasteFromTheCalculationIsTheEqualityVerdict) {
    // The amounts 100, 100 and 0 make Calculate itself arrive at equal masses, where the table
    // above writes them in by hand.
    const std::vector<std::string> lines = linesFor(
        databaseOf({{16, {1, 2, 3}, {0.02, 40, 0.5}, {0.01, 20, 1.0}}}, 100, 100, 0, 2000, 1990));
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "   Необходимо задуматься о снижении объема отходов производства в "
                        "накопителе."),
              lines.end());
}

TEST(Report, EmptyGradeLeavesTheLineEndingInADash) {
    const DbArrays ar = workedExample();
    AssessmentResults results = *Calculate(ar, 1, 1, testCatalogue());
    results.EkSost[0][0].clear();
    const Result<std::vector<std::string>> lines = reportLines(ar, testCatalogue(), 1, results);
    ASSERT_TRUE(lines.ok());
    // Index 0 of the section is the caption of the danger class, so the first element stands at 1.
    // Its value and dash are printed without the grade, and the blank after the dash stays.
    EXPECT_EQ(section(*lines, "   Для водных ресурсов")[1], "      S)    2.000000 - ");
}

TEST(Report, NegativeValuesAndLongNumbersKeepTheirLayout) {
    const std::vector<std::string> lines =
        linesFor(databaseOf({{82, {2, 2, 2}, {0.5, 1234.5, 2}, {1, 1, 4}}}));
    const auto heads = std::find(lines.begin(), lines.end(),
                                 "  Для подземных вод:    Для почвы:         Для атмосферного "
                                 "воздуха:");
    // The first table shows concentration over ПДК: 0.5 / 1, 1234.5 / 1 and 2 / 4 = 0.5. The long
    // number still has two blanks before it, where the short ones have four.
    EXPECT_EQ(heads[1], "    Pb)    0.500000       Pb)  1234.500000    Pb)    0.500000");
    const auto excess = std::find(heads + 1, lines.end(), *heads);
    // The second table shows the same ratios less 1, so 0.5 turns into -0.5 and 1234.5 into
    // 1233.5. The minus sign takes one of the blanks and moves nothing. The search starts at heads
    // + 1 to pass over the first table's heading.
    EXPECT_EQ(excess[1], "    Pb)   -0.500000       Pb)  1233.500000    Pb)   -0.500000");
}

// A catalogue number and a catalogue length that do not fit together, with the error they should
// give.
struct CatalogueFault {
    const char* what;
    std::int32_t chNum;
    std::size_t catalogueSize;
    std::string message;
};

TEST(Report, ElementWithoutCatalogueEntryIsAnError) {
    const CatalogueFault cases[] = {
        {"number 0", 0, 109,
         "В каталоге элементов нет записи № 0 (элемент 2 базы данных); записей в каталоге: 109."},
        {"number beyond 109", 110, 109,
         "В каталоге элементов нет записи № 110 (элемент 2 базы данных); записей в каталоге: 109."},
        {"short catalogue", 82, 50,
         "В каталоге элементов нет записи № 82 (элемент 2 базы данных); записей в каталоге: 50."},
    };
    for (const CatalogueFault& c : cases) {
        DbArrays ar = workedExample();
        // Calculated while the number is still good, so that the error comes from the report and
        // not from Calculate. The message counts elements from 1, hence element 2 for ChNum[1].
        const AssessmentResults results = *Calculate(ar, 1, 1, testCatalogue());
        ar.ChNum[1] = c.chNum;
        Catalogue catalogue = testCatalogue();
        catalogue.resize(c.catalogueSize);
        const Result<std::vector<std::string>> lines = reportLines(ar, catalogue, 1, results);
        EXPECT_FALSE(lines.ok()) << c.what;
        if (lines.ok()) continue;
        EXPECT_EQ(lines.error().message, c.message) << c.what;
    }
}

TEST(Report, ElementsAreNamedByCataloguePosition) {
    DbArrays ar = workedExample();
    const AssessmentResults results = *Calculate(ar, 1, 1, testCatalogue());
    // Catalogue numbers count from 1, so element 82 is the record at index 81.
    Catalogue catalogue = testCatalogue();
    catalogue[81].Num = 7;  // an odd number in the record does not matter
    const Result<std::vector<std::string>> lines = reportLines(ar, catalogue, 1, results);
    ASSERT_TRUE(lines.ok());
    EXPECT_EQ((*lines)[6], "     2) Pb - Свинец");
}

TEST(Report, ResultsOfAnotherDatabaseAreRefused) {
    // These results cover no element at all, while the worked example has elements to print, so
    // there would be no values for its rows.
    const AssessmentResults results = *Calculate(databaseOf({}), 1, 1, testCatalogue());
    const Result<std::vector<std::string>> lines =
        reportLines(workedExample(), testCatalogue(), 1, results);
    ASSERT_FALSE(lines.ok());
    EXPECT_EQ(lines.error().message,
              "Результаты расчета не соответствуют базе данных: отчет не построен.");
}

}  // namespace
}  // namespace sorvel2
