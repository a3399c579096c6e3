// The summary's model, without a view: its figures are those of `sorvel2-cli summary`.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QTest>
#include <string>
#include <vector>

#include "common/window_text/window_text.h"
#include "sorvel2/data/database_file.h"
#include "sorvel2/documents/summary_pages.h"
#include "sorvel2/summary/summary_model.h"
#include "tests/cli/cli_run.h"
#include "tests/support/case_names.h"
#include "tests/support/example_databases.h"
#include "tests/support/qt_printers.h"

using namespace sorvel2;
using namespace sorvel2::testing;
using window_text::toQString;

namespace {

// One CSV line split into fields, quotes undone.
std::vector<std::string> csvFields(const std::string& line) {
    // Starting with one empty field keeps fields.back() valid from the first character on and
    // makes an empty line one empty field.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // This must be tested before the single quote below: inside quotes, "" stands for one
        // literal quote, and ++i steps over its second half. So "a ""b"", c" gives the one field a
        // "b", c, whose comma is kept because quoted is still true.
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            // A comma at the end of the line leaves an empty last field, so "a,," gives three
            // fields and the columns keep their positions.
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// Returns the CLI's data rows in the order printed. A failed run ends the whole program through
// qFatal, since ASSERT_* can be used only in functions that return void.
std::vector<std::vector<std::string>> cliSummary(const std::string& database) {
    const ProgramRun run = runCli({"summary", database, "--csv-tokens"});
    if (run.status != 0) qFatal("sorvel2-cli summary failed: %s", run.err.c_str());
    std::vector<std::vector<std::string>> rows;
    std::size_t start = run.out.find("\r\n") + 2;  // past the header
    // A row is taken only when its "\r\n" is found, so text after the last one is left out.
    for (std::size_t end; (end = run.out.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
        rows.push_back(csvFields(run.out.substr(start, end - start)));
    }
    return rows;
}

}  // namespace

// GoogleTest builds a new fixture for each test, so SetUp fills catalogue_ and writes
// generated.dat anew before each test body.
class SummaryModelTest : public ::testing::Test {
  protected:
    void SetUp() override;
    std::string databaseFile(const QString& which);
    SummaryTable tableOf(const std::string& path);

    Catalogue catalogue_;
    TempFolder dir_;
};

void SummaryModelTest::SetUp() {
    // The CLI's CSV writes its numbers as the C locale does; the table follows the user's.
    QLocale::setDefault(QLocale::c());
    CatalogueReading reading = readCatalogue(SORVEL2_CATALOGUE_FILE);
    // A fatal failure in SetUp keeps the test body from running, so no test sees a partly read
    // catalogue.
    ASSERT_TRUE(reading.complete());
    catalogue_ = std::move(reading.items);
    ASSERT_TRUE(writeDatabase(summaryDatabase(), dir_.file("generated.dat")).ok());
}

// Only "example" selects the bundled database; any other name gives the file that SetUp wrote.
std::string SummaryModelTest::databaseFile(const QString& which) {
    return which == QLatin1String("example") ? std::string(SORVEL2_EXAMPLE_DB)
                                             : dir_.file("generated.dat");
}

// Reads the database from disk, as the CLI is made to do, rather than using the arrays in memory.
// If summaryRows gives no value the result is an empty table, which a test's row count check can
// catch.
SummaryTable SummaryModelTest::tableOf(const std::string& path) {
    Result<DbArrays> ar = readDatabase(path);
    if (!ar) qFatal("cannot read %s", path.c_str());
    std::optional<SummaryTable> table = summaryRows(*ar, catalogue_);
    return table ? std::move(*table) : SummaryTable{};
}

struct SummaryModelFiguresEqualTheCliCase {
    const char* label;
    QString database;
};

const SummaryModelFiguresEqualTheCliCase summaryModelFiguresEqualTheCliCases[] = {
    {"bundled example", "example"},
    {"generated database", "generated"},
};

class SummaryModelFiguresEqualTheCliTest
    : public SummaryModelTest,
      public ::testing::WithParamInterface<SummaryModelFiguresEqualTheCliCase> {};

// CaseNamed supplies the end of the test's name: "bundled example" runs as
// Each/SummaryModelFiguresEqualTheCliTest.FiguresEqualTheCli/bundled_example.
INSTANTIATE_TEST_SUITE_P(Each, SummaryModelFiguresEqualTheCliTest,
                         ::testing::ValuesIn(summaryModelFiguresEqualTheCliCases), CaseNamed());

// The same file goes through the CLI and through the model, and rows are paired by position. The
// model must therefore be neither sorted nor filtered before the loop.
TEST_P(SummaryModelFiguresEqualTheCliTest, FiguresEqualTheCli) {
    const QString& database = GetParam().database;
    const std::vector<std::vector<std::string>> cli = cliSummary(databaseFile(database));
    SummaryModel model;
    model.setTable(tableOf(databaseFile(database)));
    // Equal counts keep cli[r] within range in the loop; the next check stops two empty results
    // from passing as equal.
    ASSERT_EQ(model.rowCount(), static_cast<int>(cli.size()));
    ASSERT_FALSE(cli.empty());
    const QMap<std::string, Verdict> verdicts{{"below", Verdict::Below},
                                              {"equal", Verdict::Equal},
                                              {"above", Verdict::Above},
                                              {"error", Verdict::Failed}};
    // Every row is checked, and every row that differs is named, not only the first.
    QStringList mismatches;
    for (int r = 0; r < model.rowCount(); ++r) {
        const std::vector<std::string>& c = cli[static_cast<std::size_t>(r)];
        const QString where = QStringLiteral("row %1: ").arg(r + 1);
        const auto expect = [&](bool holds, const QString& what) {
            if (!holds) mismatches << where + what;
        };
        const auto expectText = [&](SummaryColumn column, const QString& expected) {
            const QString said = model.text(r, column);
            expect(said == expected, QStringLiteral("\"%1\", not \"%2\"").arg(said, expected));
        };
        // The size is tested first, so c[5] and c[6] exist when read. The token must be known
        // because QMap::value would return a default Verdict for a missing key. Such a row is
        // noted and skipped, and the loop goes on.
        if (c.size() != 7 || !verdicts.contains(c[5])) {
            expect(false, QStringLiteral("the CLI's line has no verdict"));
            continue;
        }
        const Verdict verdict = verdicts.value(c[5]);
        expectText(SummaryColumn::Variant, toQString(c[0]));
        // The model shows the CLI's number and name as one text: "1" and "Полигон 1" become "1.
        // Полигон 1".
        expectText(SummaryColumn::Location, toQString(c[1] + ". " + c[2]));
        expectText(SummaryColumn::MObsh, toQString(c[3]));
        expectText(SummaryColumn::MRazm, toQString(c[4]));
        expect(model.rowAt(r).verdict == verdict, QStringLiteral("another verdict"));
        // For a failed row the CLI's seventh field holds the reason, and the reserve must be empty
        // text rather than a zero.
        if (verdict == Verdict::Failed) {
            expectText(SummaryColumn::Verdict,
                       QStringLiteral("расчет не выполнен: ") + toQString(c[6]));
            expectText(SummaryColumn::Reserve, QString());
        } else {
            expectText(SummaryColumn::Verdict, toQString(std::string(verdictText(verdict))));
            const double reserve = model.text(r, SummaryColumn::Reserve).toDouble();
            // The reserve's sign tells the verdict: below leaves room, above has none.
            expect((reserve > 0) == (verdict == Verdict::Below) &&
                       (reserve < 0) == (verdict == Verdict::Above),
                   QStringLiteral("a reserve of %1 against the verdict").arg(reserve));
        }
        // Colour and mark are asked for through data() by role, as a view would ask for them.
        const QModelIndex index = model.index(r, static_cast<int>(SummaryColumn::Verdict));
        expect(model.data(index, Qt::BackgroundRole).value<QColor>() == verdictColour(verdict),
               QStringLiteral("another colour"));
        expect(!model.data(index, Qt::DecorationRole).value<QIcon>().isNull(),
               QStringLiteral("no verdict mark"));
    }
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // collected mismatches.
    ASSERT_EQ(mismatches, QStringList());
}

TEST_F(SummaryModelTest, SortedByReserveAndFiltered) {
    const std::vector<std::vector<std::string>> cli = cliSummary(databaseFile("generated"));
    SummaryModel model;
    model.setTable(tableOf(databaseFile("generated")));
    const auto above =
        std::count_if(cli.begin(), cli.end(), [](const auto& row) { return row[5] == "above"; });
    // At least two such rows are needed, or the order check below would have nothing to compare.
    ASSERT_TRUE(above > 1);
    // Sorting comes before filtering, so the test also shows that setFilter keeps the order
    // already chosen.
    model.sort(static_cast<int>(SummaryColumn::Reserve), Qt::AscendingOrder);
    model.setFilter({Verdict::Above, std::nullopt});
    ASSERT_EQ(model.rowCount(), static_cast<int>(above));
    // Minus infinity lets the first row pass whatever its reserve; equal neighbours pass too,
    // through >=.
    double previous = -std::numeric_limits<double>::infinity();
    for (int r = 0; r < model.rowCount(); ++r) {
        ASSERT_EQ(model.rowAt(r).verdict, Verdict::Above);
        const double reserve = model.text(r, SummaryColumn::Reserve).toDouble();
        ASSERT_TRUE(reserve >= previous) << qPrintable(QStringLiteral("row %1").arg(r + 1));
        previous = reserve;
    }
    // Dropping the filter shows every case again, still by reserve, the failed ones last.
    model.setFilter({});
    ASSERT_EQ(model.rowCount(), static_cast<int>(cli.size()));
    ASSERT_EQ(model.rowAt(model.rowCount() - 1).verdict, Verdict::Failed);
}

TEST_F(SummaryModelTest, StaysAConsistentModelThroughSortFilterAndReset) {
    SummaryModel model;
    // The tester is attached before the first setTable, so it follows the model's signals from the
    // empty state on, and Fatal ends the program at the first inconsistency.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setTable(tableOf(databaseFile("generated")));
    const int all = model.rowCount();
    ASSERT_TRUE(all > 0);
    const std::optional<Verdict> verdicts[] = {std::nullopt, Verdict::Below, Verdict::Equal,
                                               Verdict::Above, Verdict::Failed};
    const std::optional<int> locations[] = {std::nullopt, 1, 2};
    // The range starts at -1 and includes SummaryColumnCount, so sort() also gets columns just
    // outside the table. Each column and order meets 5 verdicts × 3 locations = 15 filters, where
    // nullopt leaves a criterion open.
    for (int column = -1; column <= SummaryColumnCount; ++column) {
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            for (const std::optional<Verdict>& verdict : verdicts) {
                for (const std::optional<int>& location : locations) {
                    // Sorted under a filter, then filtered under a sort.
                    model.setFilter({verdict, location});
                    // Sorting may only reorder: the count taken under the new filter must survive
                    // it.
                    const int shown = model.rowCount();
                    model.sort(column, order);
                    ASSERT_EQ(model.rowCount(), shown);
                }
            }
        }
    }
    model.setFilter({});
    ASSERT_EQ(model.rowCount(), all);
    // The table is replaced while a filter is active, then an empty model is sorted and filled
    // again under that sort. The last check needs this filter, as it proves that it has been
    // dropped.
    model.setFilter({Verdict::Above, std::nullopt});
    model.setTable({});
    ASSERT_EQ(model.rowCount(), 0);
    model.sort(static_cast<int>(SummaryColumn::Reserve), Qt::DescendingOrder);
    model.setTable(tableOf(databaseFile("example")));
    ASSERT_TRUE(model.rowCount() > 0);
    ASSERT_FALSE(model.filter().verdict) << "a new table starts unfiltered";
}

TEST_F(SummaryModelTest, NumbersFollowTheUsersLocale) {
    SummaryModel model;
    model.setTable(tableOf(databaseFile("example")));
    // The locale changes after the table is set and the model is not told, so text() has to format
    // with the default locale of the moment.
    QLocale::setDefault(QLocale(QLocale::Russian));
    const QString russian = model.text(0, SummaryColumn::MObsh);
    const QString percent = model.text(0, SummaryColumn::Percent);
    // The default locale is shared by the whole program, so it is restored before the assertions,
    // which could leave the test early.
    QLocale::setDefault(QLocale::c());
    // "1 950,500000": digits grouped by a no-break space, a decimal comma.
    ASSERT_EQ(russian, QStringLiteral("1\u00a0950,500000"));
    ASSERT_TRUE(percent.contains(QLatin1Char(',')) && !percent.contains(QLatin1Char('.')))
        << qPrintable(percent);
    ASSERT_EQ(model.text(0, SummaryColumn::MObsh), QStringLiteral("1950.500000"));
}
