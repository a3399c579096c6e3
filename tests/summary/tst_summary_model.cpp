// The summary's model, without a view: its figures are those of `sorvel2-cli summary`.
#include <QtTest>
#include <string>
#include <vector>

#include "cli_run.h"
#include "database_file.h"
#include "example_databases.h"
#include "summary_model.h"

using namespace sorvel2;
using namespace sorvel2::testing;

namespace {

// One CSV line split into fields, quotes undone.
std::vector<std::string> csvFields(const std::string& line) {
    // There is always a current field to append to, even before the first character is read.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // A doubled quote inside quotes is one literal quote, so it has to be recognised before
        // the branch that toggles quoted. The extra ++i keeps its second character from closing
        // the field.
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            // Only a comma outside quotes starts a new field; one inside a location's name falls
            // through to the last branch.
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// Gives the CLI's rows without the header. It returns a value, so it cannot use QVERIFY, which
// leaves by a plain return; qFatal ends the program instead.
std::vector<std::vector<std::string>> cliSummary(const std::string& database) {
    const ProgramRun run = runCli({"summary", database});
    if (run.status != 0) qFatal("sorvel2-cli summary failed: %s", run.err.c_str());
    std::vector<std::vector<std::string>> rows;
    std::size_t start = run.out.find("\r\n") + 2;  // past the header
    for (std::size_t end; (end = run.out.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
        rows.push_back(csvFields(run.out.substr(start, end - start)));
    }
    return rows;
}

// fromStdString reads the bytes as UTF-8, which the Cyrillic names and messages need.
QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Qt Test runs the private slots as tests, with initTestCase once before the others, so the tests
// share one catalogue_ and one generated.dat. The helpers stand outside the slots section and so
// are not run as tests.
class TestSummaryModel : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void figuresEqualTheCli_data();
    void figuresEqualTheCli();
    void sortedByReserveAndFiltered();

  private:
    std::string databaseFile(const QString& which);
    SummaryTable tableOf(const std::string& path);

    Catalogue catalogue_;
    TempFolder dir_;
};

// If a check fails here, Qt Test does not run the test functions that depend on this data.
void TestSummaryModel::initTestCase() {
    CatalogueReading reading = readCatalogue(SORVEL2_CATALOGUE_FILE);
    QVERIFY(reading.complete());
    catalogue_ = std::move(reading.items);
    QVERIFY(writeDatabase(summaryDatabase(), dir_.file("generated.dat")).ok());
}

std::string TestSummaryModel::databaseFile(const QString& which) {
    return which == QLatin1String("example") ? std::string(SORVEL2_EXAMPLE_DB)
                                             : dir_.file("generated.dat");
}

// An unreadable file ends the program, while a missing summary becomes an empty table that the
// callers' row counts are checked against.
SummaryTable TestSummaryModel::tableOf(const std::string& path) {
    Result<DbArrays> ar = readDatabase(path);
    if (!ar) qFatal("cannot read %s", path.c_str());
    std::optional<SummaryTable> table = summaryRows(*ar, catalogue_);
    return table ? std::move(*table) : SummaryTable{};
}

// Qt Test pairs this with figuresEqualTheCli by the _data suffix and calls that slot once for each
// row; the column's name must match the one in QFETCH.
void TestSummaryModel::figuresEqualTheCli_data() {
    QTest::addColumn<QString>("database");
    QTest::newRow("bundled example") << "example";
    QTest::newRow("generated database") << "generated";
}

// Compares CLI and model row by row in their original order. A failed check returns at once, so
// only the first difference in a database is reported, though the other database is still tested.
void TestSummaryModel::figuresEqualTheCli() {
    QFETCH(QString, database);
    const std::vector<std::vector<std::string>> cli = cliSummary(databaseFile(database));
    SummaryModel model;
    model.setTable(tableOf(databaseFile(database)));
    // This comes before the loop because the model's row number is used to index cli.
    QCOMPARE(model.rowCount(), static_cast<int>(cli.size()));
    QVERIFY(!cli.empty());
    const QMap<std::string, Verdict> verdicts{{"below", Verdict::Below},
                                              {"equal", Verdict::Equal},
                                              {"above", Verdict::Above},
                                              {"error", Verdict::Failed}};
    for (int r = 0; r < model.rowCount(); ++r) {
        const std::vector<std::string>& c = cli[static_cast<std::size_t>(r)];
        const QByteArray where = QByteArray("row ") + QByteArray::number(r + 1);
        // The seven fields are checked before c[5] and c[6] are read, and the next check keeps
        // value() from returning a default for an unknown token.
        QVERIFY2(c.size() == 7, where);
        QVERIFY2(verdicts.contains(c[5]), where);
        const Verdict verdict = verdicts.value(c[5]);
        QCOMPARE(model.text(r, SummaryColumn::Variant), q(c[0]));
        QCOMPARE(model.text(r, SummaryColumn::Location), q(c[1] + ". " + c[2]));
        QCOMPARE(model.text(r, SummaryColumn::MObsh), q(c[3]));
        QCOMPARE(model.text(r, SummaryColumn::MRazm), q(c[4]));
        QCOMPARE(model.rowAt(r).verdict, verdict);
        const QString said = model.text(r, SummaryColumn::Verdict);
        // A failed row shows the CLI's reason from the last field and no reserve; the other rows
        // show a fixed verdict text and a number.
        if (verdict == Verdict::Failed) {
            QCOMPARE(said, QStringLiteral("расчет не выполнен: ") + q(c[6]));
            QCOMPARE(model.text(r, SummaryColumn::Reserve), QString());
        } else {
            QCOMPARE(said, q(std::string(verdictText(verdict))));
            const double reserve = model.text(r, SummaryColumn::Reserve).toDouble();
            // The reserve's sign tells the verdict: below leaves room, above has none.
            QCOMPARE(reserve > 0, verdict == Verdict::Below);
            // Together with the line above, this leaves a reserve of exactly 0 for Equal.
            QCOMPARE(reserve < 0, verdict == Verdict::Above);
        }
        const QModelIndex index = model.index(r, static_cast<int>(SummaryColumn::Verdict));
        QCOMPARE(model.data(index, Qt::BackgroundRole).value<QColor>(), verdictColour(verdict));
        QVERIFY2(!model.data(index, Qt::DecorationRole).value<QIcon>().isNull(), where);
    }
}

void TestSummaryModel::sortedByReserveAndFiltered() {
    const std::vector<std::vector<std::string>> cli = cliSummary(databaseFile("generated"));
    SummaryModel model;
    model.setTable(tableOf(databaseFile("generated")));
    const auto above =
        std::count_if(cli.begin(), cli.end(), [](const auto& row) { return row[5] == "above"; });
    // With fewer than two rows the ascending order would hold trivially.
    QVERIFY(above > 1);
    model.sort(static_cast<int>(SummaryColumn::Reserve), Qt::AscendingOrder);
    // The filter is set after the sort and must leave the order as it is.
    model.setFilter({Verdict::Above, std::nullopt});
    QCOMPARE(model.rowCount(), static_cast<int>(above));
    double previous = -std::numeric_limits<double>::infinity();
    for (int r = 0; r < model.rowCount(); ++r) {
        QCOMPARE(model.rowAt(r).verdict, Verdict::Above);
        const double reserve = model.text(r, SummaryColumn::Reserve).toDouble();
        QVERIFY2(reserve >= previous, qPrintable(QStringLiteral("row %1").arg(r + 1)));
        previous = reserve;
    }
    // Dropping the filter shows every case again, still by reserve, the failed ones last.
    model.setFilter({});
    // The full count shows that filtering only hid rows and removed none from the table.
    QCOMPARE(model.rowCount(), static_cast<int>(cli.size()));
    QCOMPARE(model.rowAt(model.rowCount() - 1).verdict, Verdict::Failed);
}

// Supplies main(), which creates the Qt application and runs the slots. The .moc include after it
// is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestSummaryModel)
#include "tst_summary_model.moc"
