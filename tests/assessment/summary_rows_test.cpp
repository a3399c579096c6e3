// The summary of every case: its rows against the one-case assessment, its orders and its CSV.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "sorvel2/assessment/assessment.h"
#include "sorvel2/assessment/summary_csv.h"
#include "sorvel2/assessment/summary_order.h"
#include "sorvel2/assessment/summary_rows.h"
#include "tests/assessment/test_database.h"
#include "tests/support/example_databases.h"

namespace sorvel2 {

using common::ByteSink;
namespace {

using testing::summaryDatabase;
using testing::testCatalogue;

// Keeps everything written to it as one string for comparison. It reports success each time, so a
// write error never cuts the output short.
class StringSink : public ByteSink {
  public:
    bool write(std::string_view bytes) override {
        text.append(bytes);
        return true;
    }
    std::string text;
};

// Builds the table with no progress callback, so an empty optional can only be a fault. It is
// recorded, and an empty table is returned so that the caller's own checks can go on.
SummaryTable tableOf(const DbArrays& ar) {
    std::optional<SummaryTable> table = summaryRows(ar, testCatalogue());
    if (!table) ADD_FAILURE() << "the summary was cancelled with no one to cancel it";
    return table.value_or(SummaryTable{});
}

// Assesses each variant and location separately with Calculate and demands the same outcome from
// the summary. The masses are compared exactly, not within a tolerance, so the two ways of
// calculating may not differ even in the last bit.
TEST(SummaryRows, EveryCaseAgreesWithItsOwnAssessment) {
    const DbArrays ar = summaryDatabase();
    const SummaryTable table = tableOf(ar);
    ASSERT_EQ(table.rows.size(), 16u);
    std::set<Verdict> seen;
    for (int v = 1; v <= ar.NVar; ++v) {
        for (int k = 1; k <= ar.NMR; ++k) {
            // Rows lie variant by variant: firstRowOf(v) is that variant's location 1, and
            // location k comes k - 1 rows later.
            const std::size_t at = table.firstRowOf(v) + static_cast<std::size_t>(k - 1);
            const SummaryRow& row = table.rows[at];
            SCOPED_TRACE("variant " + std::to_string(v) + ", location " + std::to_string(k));
            EXPECT_EQ(row.variant, v);
            EXPECT_EQ(row.location, k);
            seen.insert(row.verdict);
            const Result<AssessmentResults> one = Calculate(ar, v, k, testCatalogue());
            if (!one) {
                // A failed case has no masses to compare; its row must carry the same error text
                // as the single assessment.
                EXPECT_EQ(row.verdict, Verdict::Failed);
                EXPECT_EQ(table.errorOf(at), one.error().message);
                continue;
            }
            EXPECT_EQ(row.MObsh, one->MObsh);
            EXPECT_EQ(row.MRazm, one->MRazm);
            const Verdict expected = one->MObsh < one->MRazm   ? Verdict::Below
                                     : one->MObsh > one->MRazm ? Verdict::Above
                                                               : Verdict::Equal;
            EXPECT_EQ(row.verdict, expected);
            EXPECT_TRUE(table.errorOf(at).empty());
        }
    }
    EXPECT_EQ(seen.size(), 4u) << "the fixture should give every verdict";
}

TEST(SummaryRows, EachFailureTextIsStoredOnce) {
    const SummaryTable table = tableOf(summaryDatabase());
    // Variant 3 fails at its four locations, location 3 at the other three variants.
    EXPECT_EQ(table.failures.size(), 7u);
    // Seven failures refer to two texts, one caused by the variant and one by the location's
    // years.
    EXPECT_EQ(table.errorTexts.size(), 2u);
    EXPECT_EQ(table.errorOf(table.firstRowOf(3) + 1), table.errorOf(table.firstRowOf(3) + 3));
    // Offset 2 from the start of variant 1 is location 3, whose two years are the same.
    EXPECT_NE(table.errorOf(table.firstRowOf(1) + 2).find("совпадают"), std::string_view::npos);
}

TEST(SummaryRows, EdgeDatabases) {
    DbArrays none = summaryDatabase();
    none.NVar = 0;
    EXPECT_TRUE(tableOf(none).rows.empty());
    DbArrays empty = summaryDatabase();
    empty.NCh = 0;
    // No element: every coefficient is 1, so МРазм = 1.5 МОбщ where the years allow a case.
    const SummaryTable table = tableOf(empty);
    ASSERT_EQ(table.rows.size(), 16u);
    // The first case has МОбщ 150, and 1.5 * 150 = 225.
    EXPECT_DOUBLE_EQ(table.rows[0].MRazm, 225.0);
    // Row 2 is variant 1 at location 3: its equal years fail the case even with no element to
    // assess.
    EXPECT_EQ(table.rows[2].verdict, Verdict::Failed);
}

TEST(SummaryRows, CancelledSummaryGivesNothing) {
    int calls = 0;
    const auto stopAtOnce = [&](std::size_t, std::size_t) {
        ++calls;
        return false;
    };
    // Returning false ends the work at the first call, and the result is no table at all rather
    // than a short one.
    EXPECT_FALSE(summaryRows(summaryDatabase(), testCatalogue(), stopAtOnce).has_value());
    EXPECT_EQ(calls, 1);
}

TEST(SummaryRows, ReserveAndPercent) {
    const SummaryRow below{150, 155.082731, 1, 1, Verdict::Below};
    // The reserve is МРазм less МОбщ: 155.082731 - 150 = 5.082731.
    EXPECT_NEAR(reserveOf(below), 5.082731, 1e-9);
    // The percentage is the share of МРазм that МОбщ takes up: 100 * 150 / 155.082731 = 96.722568.
    EXPECT_NEAR(*percentOf(below), 96.722568, 1e-6);
    // There is no percentage when МРазм is zero, nor for a failed case, even one whose masses
    // would allow the division.
    EXPECT_FALSE(percentOf(SummaryRow{0, 0, 1, 1, Verdict::Equal}).has_value());
    EXPECT_FALSE(percentOf(SummaryRow{1, 2, 1, 1, Verdict::Failed}).has_value());
}

// A table with ties, a failed case and a zero МРазм, in the table's own order (v, k).
SummaryTable orderFixture() {
    SummaryTable table;
    table.locationNames = {"А", "Б"};
    const double nan = std::nan("");
    // By row the reserves are -10, 0, 20, NaN, -10 and 30, and the percentages 111.1, none, 83.3,
    // none, 111.1 and 62.5. Rows 0 and 4 tie in both.
    table.rows = {{100, 90, 1, 1, Verdict::Above},  {0, 0, 1, 2, Verdict::Equal},
                  {100, 120, 2, 1, Verdict::Below}, {nan, nan, 2, 2, Verdict::Failed},
                  {100, 90, 3, 1, Verdict::Above},  {50, 80, 3, 2, Verdict::Below}};
    table.errorTexts = {"Годы совпадают"};
    table.failures = {{3, 0}};
    return table;
}

TEST(SummaryOrder, EveryColumnBothWays) {
    struct Case {
        SummaryColumn column;
        bool ascending;
        std::vector<std::uint32_t> expected;
    };
    // Ties keep the table's order in both directions: by MObsh going down, rows 0, 2 and 4 with
    // 100 each still come as 0, 2, 4, so descending is not ascending reversed. In the columns of
    // calculated values a failed row counts as the greatest, last going up and first going down.
    // By percentage, row 1 has no value either and follows the computed rows. Verdicts rank Below,
    // Equal, Above, Failed.
    const Case cases[] = {
        {SummaryColumn::Variant, true, {0, 1, 2, 3, 4, 5}},
        {SummaryColumn::Variant, false, {4, 5, 2, 3, 0, 1}},
        {SummaryColumn::Location, true, {0, 2, 4, 1, 3, 5}},
        {SummaryColumn::MObsh, true, {1, 5, 0, 2, 4, 3}},
        {SummaryColumn::MObsh, false, {3, 0, 2, 4, 5, 1}},
        {SummaryColumn::MRazm, true, {1, 5, 0, 4, 2, 3}},
        {SummaryColumn::Reserve, true, {0, 4, 1, 2, 5, 3}},
        {SummaryColumn::Reserve, false, {3, 5, 2, 1, 0, 4}},
        {SummaryColumn::Percent, true, {5, 2, 0, 4, 1, 3}},
        {SummaryColumn::Verdict, true, {2, 5, 1, 0, 4, 3}},
        {SummaryColumn::Verdict, false, {3, 0, 4, 1, 2, 5}},
    };
    const SummaryTable table = orderFixture();
    for (const Case& c : cases) {
        EXPECT_EQ(sortedRows(table, c.column, c.ascending), c.expected)
            << "column " << static_cast<int>(c.column) << (c.ascending ? " up" : " down");
    }
}

TEST(SummaryOrder, FilterKeepsTheOrder) {
    const SummaryTable table = orderFixture();
    const std::vector<std::uint32_t> order = sortedRows(table, SummaryColumn::Reserve, false);
    // The incoming order is 3, 5, 2, 1, 0, 4. The filter drops rows from it without sorting again,
    // so location 2 leaves 3, 5, 1, and two conditions must both hold.
    EXPECT_EQ(filteredRows(table, order, {Verdict::Above, std::nullopt}),
              (std::vector<std::uint32_t>{0, 4}));
    EXPECT_EQ(filteredRows(table, order, {std::nullopt, 2}), (std::vector<std::uint32_t>{3, 5, 1}));
    EXPECT_EQ(filteredRows(table, order, {Verdict::Below, 2}), (std::vector<std::uint32_t>{5}));
    EXPECT_EQ(filteredRows(table, order, {}), order);
}

TEST(SummaryCsv, BothStyles) {
    SummaryTable table = orderFixture();
    // Quotes in the name force quoting in both styles, with the inner ones doubled; the comma
    // alone would do so just where it separates fields.
    table.locationNames[1] = "Карьер \"Север\", уч. 2";
    struct Case {
        CsvStyle style;
        std::string start;
        std::string row0;
        std::string failed;
    };
    // Row 0 gives the reserve 90 - 100 = -10 and the percentage 100 * 100 / 90 = 111.111111.
    // Failed row 3 leaves its four numbers empty and fills the last column, which is empty for a
    // computed row.
    const Case cases[] = {
        {CsvStyle::Rfc4180, "Вариант,Место расположения,",
         "1,1,А,100.000000,90.000000,-10.000000,111.111111,превышает допустимый объем "
         "размещения,\r\n",
         "2,2,\"Карьер \"\"Север\"\", уч. 2\",,,,,расчет не выполнен,Годы совпадают\r\n"},
        {CsvStyle::RussianSpreadsheet, "\xEF\xBB\xBFВариант;Место расположения;",
         "1;1;А;100,000000;90,000000;-10,000000;111,111111;превышает допустимый объем "
         "размещения;\r\n",
         "2;2;\"Карьер \"\"Север\"\", уч. 2\";;;;;расчет не выполнен;Годы совпадают\r\n"},
    };
    for (const Case& c : cases) {
        StringSink sink;
        writeSummaryCsv(table, {0, 3}, c.style, sink);
        EXPECT_EQ(sink.text.rfind(c.start, 0), 0u) << sink.text;
        // The rows start after the first CR LF, which ends the header. Comparing all the rest also
        // shows that nothing follows the two chosen rows.
        const std::size_t firstRow = sink.text.find("\r\n") + 2;
        EXPECT_EQ(sink.text.substr(firstRow), c.row0 + c.failed);
    }
}

TEST(SummaryCsv, CancelStopsTheRows) {
    const SummaryTable table = orderFixture();
    StringSink sink;
    writeSummaryCsv(table, {0, 1, 2}, CsvStyle::Rfc4180, sink,
                    [](std::size_t, std::size_t) { return false; });
    // Looks for the start of a row and not for an empty text, so a header written before the
    // cancel does no harm. Rows 0 and 1 belong to variant 1 and would begin with "1,".
    EXPECT_EQ(sink.text.find("\r\n1,"), std::string::npos);
}

// The summary words its verdicts itself, spelled right; the report keeps its own sentence.
TEST(SummaryVerdict, TheSummarysWordsAreSpelledRight) {
    EXPECT_EQ(verdictText(Verdict::Below), "не превышает допустимый объем размещения");
    EXPECT_EQ(verdictText(Verdict::Equal), "на грани превышения допустимого объема размещения");
    EXPECT_EQ(verdictText(Verdict::Above), "превышает допустимый объем размещения");
    EXPECT_EQ(verdictText(Verdict::Failed), "расчет не выполнен");
}

TEST(SummaryVerdict, VisitedCasesAreTheTablesRows) {
    const DbArrays ar = summaryDatabase();
    const SummaryTable table = tableOf(ar);
    std::size_t row = 0;
    const bool complete = visitSummaryCases(ar, testCatalogue(), [&](const SummaryCase& one) {
        const SummaryCase kept = table.caseAt(row++);
        EXPECT_EQ(one.variant, kept.variant);
        EXPECT_EQ(one.location, kept.location);
        EXPECT_EQ(one.name, kept.name);
        EXPECT_EQ(one.verdict, kept.verdict);
        EXPECT_EQ(one.error, kept.error);
        // Masses of a failed case are left out: if they are NaN, they would not compare equal even
        // to themselves.
        if (one.verdict != Verdict::Failed) {
            EXPECT_EQ(one.MObsh, kept.MObsh);
            EXPECT_EQ(one.MRazm, kept.MRazm);
        }
        // The counter has already moved on, so this stops the visit after the fifth case, which is
        // variant 2 at location 1.
        return row < 5;
    });
    EXPECT_FALSE(complete) << "the visit stops when the visitor says so";
    EXPECT_EQ(row, 5u);
}

}  // namespace
}  // namespace sorvel2
