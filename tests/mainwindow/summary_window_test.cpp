// Sorvel2: "Сводка по всем вариантам..." driven through the main window with keys and clicks.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QXmlStreamReader>
#include <cmath>
#include <filesystem>
#include <map>

#include "common/number_text.h"
#include "sorvel2/assessment/assessment.h"
#include "sorvel2/assessment/report_text.h"
#include "sorvel2/assessment/wrap_lines.h"
#include "sorvel2/summary/background_work.h"
#include "sorvel2/summary/summary_chart.h"
#include "sorvel2/summary/summary_model.h"
#include "sorvel2/summary/summary_window.h"
#include "tests/common/desktop/menu_testing.h"
#include "tests/documents/xlsx_reader.h"
#include "tests/mainwindow/test_data.h"
#include "tests/mainwindow/window_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/example_databases.h"
#include "tests/support/form_controls.h"

using namespace sorvel2;
using namespace sorvel2::testing;

namespace {

// Runs the external program pdftotext and returns what it prints. The result is empty when the
// program can't be started, takes over 30 seconds or exits with an error, so a caller should look
// for some expected text before comparing two results: two failures would compare equal.
QString pdfText(const QString& path) {
    QProcess pdftotext;
    // The layout option keeps the table's columns side by side as on the page, and the lone dash
    // sends the text to standard output, where it is read below, instead of to a file.
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// Splits a CSV file at CR LF only, so a bare LF stays inside its line and shows up in comparisons.
// The text after the final CR LF is an empty piece and is dropped: "a\r\nb\r\n" splits into three
// pieces and gives two lines.
QStringList csvLines(const QString& path) {
    QString text = QString::fromUtf8(readBytes(path));
    // A byte order mark left in place would sit before the first heading and break checks on how
    // the line starts.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

}  // namespace

// Opens the summary through the main window, as a user does, and compares what it shows with
// results calculated apart from the window. The parameterized suites below derive from it to use
// the same helpers.
class SummaryWindowTest : public WindowFixture {
  protected:
    // Gives null when F6 brought up no window, so each test asserts the result before using it.
    SummaryWindow* openSummary();
    void clickRow(SummaryWindow* summary, int row, bool twice = false);
    // The report "Расчет" shows for the case, wrapped as the memo wraps it.
    QStringList expectedReport(int variant, int location) const;
};

SummaryWindow* SummaryWindowTest::openSummary() {
    // The key goes to the main window, so a disabled command opens nothing. The summary is then
    // found as a child of the main window, and the wait makes sure it is on screen before clicks
    // are sent to it.
    press(Qt::Key_F6);
    SummaryWindow* summary = s_->window.findChild<SummaryWindow*>();
    if (!summary || !QTest::qWaitForWindowExposed(summary)) return nullptr;
    // Every sort, filter and reset the window makes from here on is checked as it happens.
    if (!control<SummaryModel>(*summary, "model").findChild<QAbstractItemModelTester*>()) {
        // The tester is a child of the model: it lives as long as the model does, and the search
        // above finds it when the same model turns up at a second opening, so it is not attached
        // twice. In Fatal mode a broken model signal ends the test program at once, at the change
        // that caused it.
        new QAbstractItemModelTester(&control<SummaryModel>(*summary, "model"),
                                     QAbstractItemModelTester::FailureReportingMode::Fatal,
                                     &control<SummaryModel>(*summary, "model"));
    }
    return summary;
}

// Clicks the middle of the row's cell in column 1. The row counts in the order shown, after
// sorting and filtering, and must already be in view, since nothing here scrolls to it. With
// `twice`, a plain click comes first and the double click follows at the same point.
void SummaryWindowTest::clickRow(SummaryWindow* summary, int row, bool twice) {
    const QPoint at = control<QTableView>(*summary, "table")
                          .visualRect(control<SummaryModel>(*summary, "model").index(row, 1))
                          .center();
    // The cell's rectangle is in the viewport's coordinates, so the events go to the viewport and
    // not to the table itself, whose origin is shifted by the headers.
    QTest::mouseClick(control<QTableView>(*summary, "table").viewport(), Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(control<QTableView>(*summary, "table").viewport(), Qt::LeftButton, {},
                           at);
}

// Calculates the case and builds its report directly, without the windows, then wraps it to the
// memo's present width so that the lines can be compared one to one. It is meant for cases that
// can be calculated, because the results are dereferenced straight away.
QStringList SummaryWindowTest::expectedReport(int variant, int location) const {
    const DbArrays& ar = s_->session.Ar();
    Result<AssessmentResults> results = Calculate(ar, variant, location, s_->session.ChCatalogue());
    Result<Report> report = buildReport(ar, s_->session.ChCatalogue(), variant, location, *results);
    QStringList lines;
    for (const std::string& line : wrapLines(report->lines, s_->window.memoColumns())) {
        lines << QString::fromStdString(line);
    }
    return lines;
}

// Goes through the whole path by mouse and keyboard: sort, filter, choose a row, press Enter, and
// then find the same case in the session, the caption and the memo of the main window.
TEST_F(SummaryWindowTest, SortFilterAndEnterShowTheCase) {
    prepareDefaultDatabase(summaryDatabase());
    Session& s = start();
    SummaryWindow* summary = openSummary();
    ASSERT_TRUE(summary);
    // Four variants with four locations each, one row per pair.
    ASSERT_EQ(control<SummaryModel>(*summary, "model").rowCount(), 16);

    // Sort by the reserve with a click on its column head.
    QHeaderView* header = control<QTableView>(*summary, "table").horizontalHeader();
    const int reserve = static_cast<int>(SummaryColumn::Reserve);
    // Aims at the middle of the column's head, away from the edges where a drag would resize it. A
    // section that starts at 300 and is 80 wide is clicked at 340.
    QTest::mouseClick(
        header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(reserve) + header->sectionSize(reserve) / 2,
               header->height() / 2));
    ASSERT_EQ(header->sortIndicatorSection(), reserve);

    // The verdict filter: "все", then the three verdicts; the third is "above the limit".
    control<QComboBox>(*summary, "verdictFilter").setFocus();
    // The box starts at index 0, so three presses end at index 3. The text is checked next,
    // because the number alone would not notice verdicts in another order.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&control<QComboBox>(*summary, "verdictFilter"), Qt::Key_Down);
    ASSERT_EQ(control<QComboBox>(*summary, "verdictFilter").currentText(),
              QString::fromUtf8(verdictText(Verdict::Above).data()));
    const int shown = control<SummaryModel>(*summary, "model").rowCount();
    // One row would prove nothing about the order, and row 1 is opened below.
    ASSERT_TRUE(shown >= 2);
    // Starts below any reserve expected here, so the first row passes. The loop then shows two
    // things at once: the filter lets only the one verdict through, and the ascending order of the
    // earlier click survives filtering.
    double previous = -1e300;
    for (int r = 0; r < shown; ++r) {
        ASSERT_EQ(control<SummaryModel>(*summary, "model").rowAt(r).verdict, Verdict::Above);
        const double value = reserveOf(control<SummaryModel>(*summary, "model").rowAt(r));
        ASSERT_TRUE(value >= previous);
        previous = value;
    }

    clickRow(summary, 1);
    // Copied before Enter is pressed, so the checks below compare with the case that was chosen,
    // whatever the model does afterwards.
    const SummaryRow chosen = control<SummaryModel>(*summary, "model").rowAt(1);
    ASSERT_EQ(control<SummaryChart>(*summary, "chart").variant(), chosen.variant);
    QTest::keyClick(&control<QTableView>(*summary, "table"), Qt::Key_Return);

    ASSERT_EQ(s.prompts.messageTexts(), QStringList());
    ASSERT_EQ(s.session.SVar(), chosen.variant);
    ASSERT_EQ(s.session.SMR(), static_cast<int>(chosen.location));
    // Locations count from 1 and the array of their names from 0, so location 2 has its name at
    // index 1.
    ASSERT_EQ(control<QLabel>(s.window, "CName1").text(),
              QString::fromStdString(
                  reportCaption(chosen.variant, s.session.Ar().MestoR[chosen.location - 1u])));
    ASSERT_EQ(memoLines(), expectedReport(chosen.variant, chosen.location));
    ASSERT_TRUE(
        memoLines().join(QLatin1Char(' ')).contains(QStringLiteral("производства превышает")));
    ASSERT_EQ(menu(), (MenuState{true, true, true}));
}

TEST_F(SummaryWindowTest, DoubleClickShowsTheCase) {
    prepareDefaultDatabase(summaryDatabase());
    Session& s = start();
    SummaryWindow* summary = openSummary();
    ASSERT_TRUE(summary);
    // Unsorted rows run through the locations of one variant before the next: with four locations,
    // row 5 is variant 5 / 4 + 1 = 2 and location 5 % 4 + 1 = 2.
    clickRow(summary, 5, true);  // variant 2, location 2
    ASSERT_EQ(s.session.SVar(), 2);
    ASSERT_EQ(s.session.SMR(), 2);
    ASSERT_EQ(memoLines(), expectedReport(2, 2));
    ASSERT_TRUE(control<QAction>(s.window, "N12").isEnabled());
}

TEST_F(SummaryWindowTest, FailedCasesShowTheirReasonInTheirRows) {
    prepareDefaultDatabase(summaryDatabase());
    Session& s = start();
    // Puts a report in the memo first, so that the end of the test can show that a failed case
    // leaves it alone.
    ASSERT_TRUE(runCase(true));
    const QStringList before = memoLines();
    SummaryWindow* summary = openSummary();
    ASSERT_TRUE(summary);
    ASSERT_EQ(s.prompts.messageTexts(), QStringList());  // no box per failed case
    const int verdict = static_cast<int>(SummaryColumn::Verdict);
    // Row 2 is variant 1 at location 3, and row 8, checked below, is variant 3 at location 1. They
    // fail for different reasons, so each row must carry its own text and not a common one.
    const QString equalYears =
        control<SummaryModel>(*summary, "model").index(2, verdict).data().toString();
    ASSERT_TRUE(equalYears.startsWith(QStringLiteral("расчет не выполнен: ")) &&
                equalYears.contains(QStringLiteral("совпадают")))
        << qPrintable(equalYears);
    ASSERT_TRUE(control<SummaryModel>(*summary, "model")
                    .index(8, verdict)
                    .data()
                    .toString()
                    .contains(QStringLiteral("равен")));

    // Opening a failed case ends as "Расчет" would: one error, the report as it was.
    clickRow(summary, 2);
    // This is the keypad's Enter; the sorting test sends the main Return key, so that between them
    // both keys are covered.
    QTest::keyClick(&control<QTableView>(*summary, "table"), Qt::Key_Enter);
    ASSERT_EQ(s.prompts.messages.size(), 1);
    ASSERT_EQ(s.prompts.messages[0].kind, prompts::MessageKind::Error);
    ASSERT_TRUE(s.prompts.messages[0].text.contains(QStringLiteral("совпадают")));
    ASSERT_EQ(memoLines(), before);
}

// The database is written but not made the default, so the program starts with nothing loaded.
// That lets the test see the summary command disabled together with the calculation, and enabled
// once F3 has loaded the file.
TEST_F(SummaryWindowTest, CommandFollowsCalculate) {
    writeCatalogue(folder());
    writeDatabaseFile(path("db.dat"), summaryDatabase());
    Session& s = start();
    ASSERT_EQ(desktop::testing::shownCaption(&control<QAction>(s.window, "N15")),
              QStringLiteral("Сводка по всем вариантам..."));
    // Compares positions in the menu: the summary has to come directly after the calculation, with
    // no item or separator between them.
    ASSERT_EQ(
        control<QMenu>(s.window, "N1").actions().indexOf(&control<QAction>(s.window, "N15")),
        control<QMenu>(s.window, "N1").actions().indexOf(&control<QAction>(s.window, "N11")) + 1);
    ASSERT_TRUE(!control<QAction>(s.window, "N11").isEnabled());
    ASSERT_TRUE(!control<QAction>(s.window, "N15").isEnabled());
    // The shortcut has to be dead as well while the command is disabled, so no summary window may
    // exist after it.
    press(Qt::Key_F6);
    ASSERT_TRUE(!s.window.findChild<SummaryWindow*>());
    s.prompts.openAnswers << path("db.dat");
    press(Qt::Key_F3);
    ASSERT_TRUE(control<QAction>(s.window, "N15").isEnabled());
    ASSERT_TRUE(openSummary());
}

TEST_F(SummaryWindowTest, LoadingAnotherDatabaseClosesTheSummary) {
    prepareDefaultDatabase(summaryDatabase());
    writeDatabaseFile(path("other.dat"), otherDatabase());
    Session& s = start();
    SummaryWindow* summary = openSummary();
    ASSERT_TRUE(summary);
    s.prompts.openAnswers << path("other.dat");
    press(Qt::Key_F3);
    // The old window must be hidden as soon as loading is done, since its rows describe cases of a
    // database that is no longer in the session.
    ASSERT_TRUE(!summary->isVisible());
    // Its cases are gone with it: the next opening shows the new database's.
    summary = openSummary();
    ASSERT_TRUE(summary);
    // The row count comes from the new database, so rows kept from the earlier one would be
    // noticed.
    ASSERT_EQ(control<SummaryModel>(*summary, "model").rowCount(),
              otherDatabase().NVar * otherDatabase().NMR);
}

struct SummaryWindowCsvAsksBeforeReplacingCase {
    const char* label;
    // Selects the command, and with it the expected separator, decimal sign and byte order mark.
    bool excel;
};

const SummaryWindowCsvAsksBeforeReplacingCase summaryWindowCsvAsksBeforeReplacingCases[] = {
    {"plain", false},
    {"Russian spreadsheet", true},
};

class SummaryWindowCsvAsksBeforeReplacingTest
    : public SummaryWindowTest,
      public ::testing::WithParamInterface<SummaryWindowCsvAsksBeforeReplacingCase> {};

INSTANTIATE_TEST_SUITE_P(Each, SummaryWindowCsvAsksBeforeReplacingTest,
                         ::testing::ValuesIn(summaryWindowCsvAsksBeforeReplacingCases),
                         CaseNamed());

// The same file name is given twice. The first answer, No, must lead back to the save dialog, and
// the second, Yes, replaces the file, which makes two questions in one export.
TEST_P(SummaryWindowCsvAsksBeforeReplacingTest, CsvAsksBeforeReplacing) {
    const bool excel = GetParam().excel;
    prepareDefaultDatabase(summaryDatabase());
    Session& s = start();
    SummaryWindow* summary = openSummary();
    ASSERT_TRUE(summary);
    control<QComboBox>(*summary, "locationFilter").setCurrentIndex(2);  // location 2 only
    writeBytes(path("t.csv"), "old");
    s.prompts.saveAnswers << path("t.csv") << path("t.csv");
    s.prompts.yesNoAnswers << false << true;
    (excel ? &control<QAction>(*summary, "actionCsvExcel")
           : &control<QAction>(*summary, "actionCsv"))
        ->trigger();
    ASSERT_EQ(s.prompts.questions.size(), 2);
    ASSERT_TRUE(s.prompts.questions[0].contains(path("t.csv")));
    ASSERT_EQ(s.prompts.unexpected, QStringList());
    const QStringList lines = csvLines(path("t.csv"));
    // One heading line and one line for each of the four variants, as only location 2 passes the
    // filter.
    ASSERT_EQ(lines.size(), 1 + 4);
    // The mark is expected in the spreadsheet form and must be absent from the plain one, so
    // equality with the flag checks both.
    ASSERT_EQ(readBytes(path("t.csv")).startsWith("\xEF\xBB\xBF"), excel);
    const QString sep = excel ? QStringLiteral(";") : QStringLiteral(",");
    ASSERT_TRUE(lines[0].startsWith(QStringLiteral("Вариант") + sep));
    // Wrong lines are gathered and compared with an empty list, so that a failure prints all of
    // them and not just the first.
    QStringList wrongRows;
    for (int r = 1; r < lines.size(); ++r) {
        // Line r belongs to variant r. The name holds quotes and a comma, so it is quoted and its
        // inner quotes are doubled under either separator: the plain file's first row starts
        // 1,2,"Карьер ""Север"", уч. 2".
        if (!lines[r].startsWith(QString::number(r) + sep + QStringLiteral("2") + sep +
                                 QStringLiteral("\"Карьер \"\"Север\"\", уч. 2\""))) {
            wrongRows << lines[r];
        }
    }
    ASSERT_EQ(wrongRows, QStringList());
    ASSERT_TRUE(lines[1].contains(excel ? QStringLiteral("0,000000") : QStringLiteral("0.000000")));
    // The trailing asterisk in the pattern also catches names such as t.csv with something added,
    // so a leftover beside the finished file would raise the count.
    ASSERT_EQ(QDir(folder()).entryList({QStringLiteral("*.csv*")}, QDir::Files).size(), 1);
}

// A failed write must end in exactly one error that names the full path, so the user can tell
// which folder is missing.
TEST_F(SummaryWindowTest, ExportToMissingFolderNamesTheFile) {
    prepareDefaultDatabase(summaryDatabase());
    Session& s = start();
    SummaryWindow* summary = openSummary();
    ASSERT_TRUE(summary);
    const QString target = path("missing/t.csv");
    s.prompts.saveAnswers << target;
    control<QAction>(*summary, "actionCsv").trigger();
    ASSERT_EQ(s.prompts.messages.size(), 1);
    ASSERT_EQ(s.prompts.messages[0].kind, prompts::MessageKind::Error);
    ASSERT_TRUE(s.prompts.messages[0].text.contains(target))
        << qPrintable(s.prompts.messages[0].text);
    ASSERT_FALSE(QFileInfo::exists(target));
}

TEST_F(SummaryWindowTest, PdfAndPrintoutHoldTheShownRows) {
    prepareDefaultDatabase(summaryDatabase());
    Session& s = start();
    SummaryWindow* summary = openSummary();
    ASSERT_TRUE(summary);
    // Filters first, so that the PDF and the printout can be told from ones made of all 16 rows.
    control<QComboBox>(*summary, "verdictFilter").setCurrentIndex(1);  // below the limit
    const int shown = control<SummaryModel>(*summary, "model").rowCount();
    ASSERT_TRUE(shown >= 2);
    s.prompts.saveAnswers << path("t.pdf");
    control<QAction>(*summary, "actionPdf").trigger();
    // The scripted preview paints its pages into this PDF file, which lets the printout be read
    // back in the same way as the export.
    s.prompts.printAnswers << path("printed.pdf");
    control<QAction>(*summary, "actionPrint").trigger();
    ASSERT_EQ(s.prompts.unexpected, QStringList());
    // The print preview, as the report's, opens on the pages the table is painted on.
    ASSERT_EQ(s.prompts.prints.size(), 0);
    ASSERT_EQ(s.prompts.previews.size(), 1);
    ASSERT_EQ(s.prompts.previews[0].layout.orientation(), QPageLayout::Landscape);
    ASSERT_EQ(s.prompts.previews[0].title, summary->windowTitle());
    ASSERT_EQ(s.prompts.messageTexts(), QStringList());

    const QString exported = pdfText(path("t.pdf"));
    const QString title =
        QStringLiteral(
            "Сводка: оценка «не превышает допустимый объем размещения»; показано %1 из "
            "16 случаев")
            .arg(shown);
    // A long title may be broken over several lines on the page. Joining all runs of white space
    // into single spaces makes it one searchable piece again.
    ASSERT_TRUE(exported.simplified().contains(title)) << qPrintable(exported);
    ASSERT_TRUE(exported.contains(QStringLiteral("db.dat, Сводка: оценка")));
    ASSERT_TRUE(exported.contains(QStringLiteral("Запас,")) &&
                exported.contains(QStringLiteral("т/год")));
    ASSERT_TRUE(exported.contains(QStringLiteral("Страница 1 из 1")));
    // Looks for each row's text after the place of the previous one, which proves that the rows
    // are there and in the table's order. A missing text gives -1 and fails. A hit at the previous
    // place fails too, so neighbouring rows need different values.
    int from = 0;
    for (int r = 0; r < shown; ++r) {
        const QString mObsh =
            control<SummaryModel>(*summary, "model").text(r, SummaryColumn::MRazm);
        const int at = exported.indexOf(mObsh, from);
        ASSERT_TRUE(at > from) << qPrintable(
            QStringLiteral("row %1 (%2) missing or out of order").arg(r + 1).arg(mObsh));
        from = at;
    }
    // The printout is the same pages.
    ASSERT_EQ(pdfText(path("printed.pdf")), exported);
}

struct SummaryWindowExportsThroughLinksWriteTheirFileCase {
    const char* label;
    // Names the file's extension and, through the map of commands in the test, the export to run.
    QString suffix;
    bool symbolic;
};

const SummaryWindowExportsThroughLinksWriteTheirFileCase
    summaryWindowExportsThroughLinksWriteTheirFileCases[] = {
        {"csv, symbolic link", "csv", true},   {"csv, hard link", "csv", false},
        {"xlsx, symbolic link", "xlsx", true}, {"xlsx, hard link", "xlsx", false},
        {"pdf, symbolic link", "pdf", true},   {"pdf, hard link", "pdf", false},
        {"png, symbolic link", "png", true},   {"png, hard link", "png", false},
        {"svg, symbolic link", "svg", true},   {"svg, hard link", "svg", false},
};

class SummaryWindowExportsThroughLinksWriteTheirFileTest
    : public SummaryWindowTest,
      public ::testing::WithParamInterface<SummaryWindowExportsThroughLinksWriteTheirFileCase> {};

INSTANTIATE_TEST_SUITE_P(Each, SummaryWindowExportsThroughLinksWriteTheirFileTest,
                         ::testing::ValuesIn(summaryWindowExportsThroughLinksWriteTheirFileCases),
                         CaseNamed());

// Replacing an export that is a link writes the file it leads to, and the link stays.
TEST_P(SummaryWindowExportsThroughLinksWriteTheirFileTest, ExportsThroughLinksWriteTheirFile) {
    const QString& suffix = GetParam().suffix;
    const bool symbolic = GetParam().symbolic;
    prepareDefaultDatabase(summaryDatabase());
    QDir(folder()).mkdir(QStringLiteral("kept"));
    // The real file lies in a folder of its own and the link outside it, so that anything left
    // behind next to the real file is easy to see.
    const QString file = path("kept/summary." + suffix);
    const QString link = path("summary." + suffix);
    writeBytes(file, "keep me");
    if (symbolic) {
        std::filesystem::create_symlink(file.toStdString(), link.toStdString());
    } else {
        // Both names lead to the same data on disk. An export that put a new file in the place of
        // the link would leave the other name with the old contents.
        std::filesystem::create_hard_link(file.toStdString(), link.toStdString());
    }
    Session& s = start();
    SummaryWindow* summary = openSummary();
    ASSERT_TRUE(summary);
    clickRow(summary, 4);  // a variant for the chart
    s.prompts.saveAnswers << link;
    s.prompts.yesNoAnswers << true;
    // Looked up with at(), which throws for a suffix without an entry, so a new case needs a line
    // here as well.
    const std::map<QString, QAction*> actions = {
        {"csv", &control<QAction>(*summary, "actionCsv")},
        {"xlsx", &control<QAction>(*summary, "actionXlsx")},
        {"pdf", &control<QAction>(*summary, "actionPdf")},
        {"png", &control<QAction>(*summary, "actionPng")},
        {"svg", &control<QAction>(*summary, "actionSvg")}};
    actions.at(suffix)->trigger();
    ASSERT_EQ(s.prompts.messageTexts(), QStringList());
    ASSERT_EQ(s.prompts.unexpected, QStringList());
    // The earlier contents were seven bytes, so this size shows that the export reached the real
    // file.
    ASSERT_TRUE(readBytes(file).size() > 100);
    ASSERT_EQ(readBytes(link), readBytes(file));
    // A symbolic link must still be one afterwards. For a hard link this is false from the start,
    // and it is the equal contents above that show the two names are still joined.
    ASSERT_EQ(std::filesystem::is_symlink(link.toStdString()), symbolic);
    // Hidden files are listed too, so a temporary file left beside the target would fail the test.
    ASSERT_EQ(QDir(path("kept")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"summary." + suffix});
}

TEST_F(SummaryWindowTest, ChartFiles) {
    prepareDefaultDatabase(summaryDatabase());
    Session& s = start();
    SummaryWindow* summary = openSummary();
    ASSERT_TRUE(summary);
    clickRow(summary, 4);  // variant 2
    ASSERT_EQ(control<SummaryChart>(*summary, "chart").variant(), 2);
    // The answers are used in order, so they have to stand in the order of the two commands below.
    s.prompts.saveAnswers << path("c.png") << path("c.svg");
    control<QAction>(*summary, "actionPng").trigger();
    control<QAction>(*summary, "actionSvg").trigger();
    ASSERT_EQ(s.prompts.messageTexts(), QStringList());
    const QImage png(path("c.png"));
    ASSERT_EQ(png.size(), QSize(1200, 600));
    QFile svgFile(path("c.svg"));
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    QXmlStreamReader svg(&svgFile);
    QStringList texts;
    bool root = false;
    // Reads the drawing as XML: the first element must be svg, and the words of each text element
    // are collected, including those in nested elements.
    while (!svg.atEnd()) {
        if (svg.readNext() != QXmlStreamReader::StartElement) continue;
        if (!root) root = svg.name() == QLatin1String("svg");
        if (svg.name() == QLatin1String("text"))
            texts << svg.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    // The loop also ends at a syntax error, so only this check tells a complete document from a
    // broken one.
    ASSERT_FALSE(svg.hasError()) << qPrintable(svg.errorString());
    ASSERT_TRUE(root);
    ASSERT_TRUE(texts.join(' ').contains(QStringLiteral("Вариант 2")))
        << qPrintable(texts.join('|'));
}

TEST_F(SummaryWindowTest, WorkbookHoldsTheShownRowsAsNumbers) {
    prepareDefaultDatabase(summaryDatabase());
    Session& s = start();
    SummaryWindow* summary = openSummary();
    ASSERT_TRUE(summary);
    control<QComboBox>(*summary, "locationFilter")
        .setCurrentIndex(1);  // the first location in every variant
    // A descending sort makes the order on screen differ from the order of the variants' numbers
    // where the values call for it, so the workbook is held to what is shown.
    control<QTableView>(*summary, "table")
        .sortByColumn(static_cast<int>(SummaryColumn::MObsh), Qt::DescendingOrder);
    const int shown = control<SummaryModel>(*summary, "model").rowCount();
    ASSERT_EQ(shown, 4);
    s.prompts.saveAnswers << path("t.xlsx");
    control<QAction>(*summary, "actionXlsx").trigger();
    ASSERT_EQ(s.prompts.unexpected, QStringList());
    ASSERT_EQ(s.prompts.messageTexts(), QStringList());
    ASSERT_EQ(s.prompts.saveRequests.last().filter, QStringLiteral("Книга Excel (*.xlsx)"));

    const XlsxBook book = readXlsx(path("t.xlsx").toStdString());
    ASSERT_EQ(QString::fromStdString(book.error), QString());
    ASSERT_EQ(book.sheets.size(), std::size_t(2));
    const XlsxSheet& cases = book.sheets[0];
    ASSERT_EQ(cases.freeze, std::string("A2"));
    // Nine columns, A to I, and five rows: the heading and the four cases.
    ASSERT_EQ(cases.filter, std::string("A1:I5"));
    for (int r = 0; r < shown; ++r) {
        const SummaryRow& row = control<SummaryModel>(*summary, "model").rowAt(r);
        // Sheet rows count from 1 and the first holds the headings, so table row 0 is sheet row 2.
        // Columns count from 1 as well.
        const XlsxCell* variant = cases.at(r + 2, 1);
        const XlsxCell* verdict = cases.at(r + 2, 8);
        ASSERT_TRUE(variant && verdict && variant->number);
        ASSERT_EQ(static_cast<int>(variant->value), row.variant);
        ASSERT_EQ(verdict->text, std::string(verdictText(row.verdict)));
        // A failed case has no amounts to compare; its number and verdict were checked above.
        if (row.verdict == Verdict::Failed) continue;
        const XlsxCell* mObsh = cases.at(r + 2, 4);
        ASSERT_TRUE(mObsh && mObsh->number);
        // Compares the amounts as text with six decimals, so a difference beyond that from storing
        // the number does not count.
        ASSERT_EQ(common::formatFixedSix(mObsh->value), common::formatFixedSix(row.MObsh));
    }
    ASSERT_EQ(QDir(folder()).entryList({QStringLiteral(".t.xlsx*")}, QDir::Hidden | QDir::Files),
              QStringList());
}

TEST_F(SummaryWindowTest, ChartOfAnOutlierReadsInTheUsersNumbersAndTellsItsBars) {
    DbArrays ar = summaryDatabase();
    ar.MObr[1] = 2'000'020;  // location 2: МОбщ 2,000,000 t, ten thousand times the others'
    prepareDefaultDatabase(ar);
    Session& s = start();
    // Set before the summary opens, so that its numbers are written the Russian way, with a
    // no-break space between groups of digits.
    QLocale::setDefault(QLocale(QLocale::Russian));
    SummaryWindow* summary = openSummary();
    ASSERT_TRUE(summary);
    ASSERT_TRUE(!control<SummaryChart>(*summary, "chart").logarithmic());
    control<QCheckBox>(*summary, "logScale").setFocus();
    QTest::keyClick(&control<QCheckBox>(*summary, "logScale"), Qt::Key_Space);
    ASSERT_TRUE(control<SummaryChart>(*summary, "chart").logarithmic());

    s.prompts.saveAnswers << path("c.svg");
    control<QAction>(*summary, "actionSvg").trigger();
    QFile svgFile(path("c.svg"));
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(svgFile.readAll());
    ASSERT_TRUE(svg.contains(QStringLiteral("логарифмическая шкала")))
        << "the title names the scale";
    ASSERT_TRUE(svg.contains(QStringLiteral("1\u00a0000\u00a0000"))) << "a grouped axis label";
    ASSERT_FALSE(svg.contains(QStringLiteral("e+0"))) << "an axis label in exponent form";
    // The axis starts a decade below the smallest value, so that its bar is no stub.
    double smallest = 0;
    // No row has been clicked, so the chart is expected to show variant 1 and only its rows count.
    // Zero means that no value has been found yet, and amounts of zero are passed over because
    // they have no logarithm.
    for (int r = 0; r < control<SummaryModel>(*summary, "model").rowCount(); ++r) {
        const SummaryRow& row = control<SummaryModel>(*summary, "model").rowAt(r);
        if (row.variant != 1 || row.verdict == Verdict::Failed) continue;
        for (const double value : {row.MObsh, row.MRazm}) {
            if (value > 0 && (smallest == 0 || value < smallest)) smallest = value;
        }
    }
    ASSERT_TRUE(smallest > 0);
    // For a smallest value of 200 the logarithm is about 2.3, its floor 2, and the axis starts at
    // 10 to the power 1, labelled 10. For 0.05 the floor is -2, the power -3, and the label gets
    // three decimals.
    const int bottom = static_cast<int>(std::floor(std::log10(smallest))) - 1;
    const QString bottomLabel =
        QLocale().toString(std::pow(10.0, bottom), 'f', std::max(0, -bottom));
    // The tag's end and the closing tag around the number make this match a whole label, not the
    // last digits of a longer one.
    ASSERT_TRUE(svg.contains(QStringLiteral(">%1</text>").arg(bottomLabel)))
        << qPrintable(QStringLiteral("no axis label %1 below %2").arg(bottomLabel).arg(smallest));

    // Each bar tells its location and values.
    const QRectF area(control<SummaryChart>(*summary, "chart").rect());
    QString tip;
    // Moves across the chart in steps of two pixels, 40 above its lower edge, until the tip is
    // that of location 2, so the test needn't know where the bars are drawn.
    for (qreal x = area.left(); x < area.right() && !tip.contains(QStringLiteral("2. ")); x += 2) {
        tip = control<SummaryChart>(*summary, "chart").toolTipAt(QPointF(x, area.bottom() - 40));
    }
    // The default locale belongs to the whole process. It is put back before the last checks,
    // which leave the test when they fail.
    QLocale::setDefault(QLocale::c());
    ASSERT_TRUE(tip.contains(QStringLiteral("Мобщ: 2\u00a0000"))) << qPrintable(tip);
    ASSERT_TRUE(tip.contains(QStringLiteral("Мразм: "))) << qPrintable(tip);
}

TEST_F(SummaryWindowTest, PrintoutOfThousandsOfRowsIsConfirmed) {
    DbArrays ar = summaryDatabase();
    // 1300 variants at four locations make the 5200 rows expected below.
    ar.NVar = 1300;  // 5,200 cases; the new variants' zero ПДК fails them all alike
    SetLengthAr(ar);
    ar.ChNum = {16, 82};
    prepareDefaultDatabase(ar);
    Session& s = start();
    SummaryWindow* summary = openSummary();
    ASSERT_TRUE(summary);
    ASSERT_EQ(control<SummaryModel>(*summary, "model").rowCount(), 5200);
    // Refused first: the question has to come before the save dialog, so no file name may have
    // been asked for.
    s.prompts.yesNoAnswers << false;
    control<QAction>(*summary, "actionPdf").trigger();
    ASSERT_EQ(s.prompts.questions.size(), 1);
    ASSERT_TRUE(s.prompts.questions[0].contains(QStringLiteral("5200 строк")))
        << qPrintable(s.prompts.questions[0]);
    ASSERT_TRUE(s.prompts.saveRequests.isEmpty());
    s.prompts.yesNoAnswers << true;
    s.prompts.saveAnswers << path("t.pdf");
    control<QAction>(*summary, "actionPdf").trigger();
    ASSERT_EQ(s.prompts.unexpected, QStringList());
    const QString text = pdfText(path("t.pdf"));
    const qsizetype pages = text.count(QLatin1Char('\f'));  // pdftotext ends each page so
    ASSERT_TRUE(pages > 100);
    // The last page must carry the same number as the total, and that total must match the pages
    // really written.
    ASSERT_TRUE(text.contains(QStringLiteral("Страница %1 из %1").arg(pages)));
}

// Tries the background runner by itself, without a summary window: the cancel button of its
// progress dialog must reach the work, and the work's own result must come back.
TEST_F(SummaryWindowTest, BackgroundWorkStopsOnCancel) {
    QWidget parent;
    ModalAnswer answer([](QDialog* dialog) {
        auto* progress = qobject_cast<QProgressDialog*>(dialog);
        ASSERT_TRUE(progress);
        QPushButton* cancel = progress->findChild<QPushButton*>();
        ASSERT_TRUE(cancel);
        ASSERT_EQ(cancel->text(), QStringLiteral("Отмена"));
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    // Work that would run for a minute unless told to stop.
    const bool stopped = runInBackground<bool>(&parent, QStringLiteral("Работа..."),
                                               [](const WorkProgress& progress) {
                                                   QElapsedTimer clock;
                                                   clock.start();
                                                   while (clock.elapsed() < 60000) {
                                                       // The callback returns false once the user has
                                                       // cancelled. The work then returns true, which
                                                       // stands for having been stopped; running out the
                                                       // full minute returns false and fails the test.
                                                       if (!progress(1, 2)) return true;
                                                       QThread::msleep(2);
                                                   }
                                                   return false;
                                               });
    ASSERT_TRUE(answer.answered());
    ASSERT_TRUE(stopped);
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A name whose extension says another format is refused, never written as something else.
TEST_F(SummaryWindowTest, ExportNamedAsAnotherFormatIsAskedAgain) {
    prepareDefaultDatabase(summaryDatabase());
    Session& s = start();
    SummaryWindow* summary = openSummary();
    ASSERT_TRUE(summary);
    // One export uses all three names: the first two are refused with a message and asked for
    // again, and the third is written.
    s.prompts.saveAnswers << path("sum.pdf") << path("sum") << path("sum.xlsx");
    control<QAction>(*summary, "actionXlsx").trigger();
    ASSERT_EQ(s.prompts.unexpected, QStringList());
    ASSERT_EQ(s.prompts.messageTexts(),
              (QStringList{"Файл «sum.pdf»: этот документ не записывается как PDF; укажите .xlsx.",
                           "Файл «sum»: нет расширения; укажите .xlsx."}));
    ASSERT_EQ(QDir(folder()).entryList({QStringLiteral("sum*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("sum.xlsx")});
    ASSERT_EQ(QString::fromStdString(readXlsx(path("sum.xlsx").toStdString()).error), QString());

    // Cleared so that the second export's messages are counted alone. There the workbook's name is
    // refused for a CSV file, and the empty answer then cancels the dialog.
    s.prompts.messages.clear();
    s.prompts.saveAnswers << path("sum.xlsx") << QString();
    control<QAction>(*summary, "actionCsv").trigger();
    ASSERT_EQ(s.prompts.messageTexts().size(), 1);
    ASSERT_TRUE(s.prompts.messageTexts()[0].startsWith(
        QStringLiteral("Файл «sum.xlsx»: этот документ не записывается как Excel (.xlsx)")))
        << qPrintable(s.prompts.messageTexts()[0]);
}

struct SummaryWindowCancelledExportsLeaveNoFileCase {
    const char* label;
    // Its extension selects both the export and the size of the database.
    QString file;
};

const SummaryWindowCancelledExportsLeaveNoFileCase summaryWindowCancelledExportsLeaveNoFileCases[] =
    {
        {"PDF of 5,200 rows", QStringLiteral("t.pdf")},
        {"workbook of 240,000 rows", QStringLiteral("t.xlsx")},
};

class SummaryWindowCancelledExportsLeaveNoFileTest
    : public SummaryWindowTest,
      public ::testing::WithParamInterface<SummaryWindowCancelledExportsLeaveNoFileCase> {};

INSTANTIATE_TEST_SUITE_P(Each, SummaryWindowCancelledExportsLeaveNoFileTest,
                         ::testing::ValuesIn(summaryWindowCancelledExportsLeaveNoFileCases),
                         CaseNamed());

// Long work shows its progress with «Отмена»; cancelled, it leaves neither the file nor a
// temporary one, and says nothing more.
TEST_P(SummaryWindowCancelledExportsLeaveNoFileTest, CancelledExportsLeaveNoFile) {
    const QString& file = GetParam().file;
    const bool pdf = file.endsWith(QStringLiteral(".pdf"));
    DbArrays ar = summaryDatabase();
    // The two exports differ in speed, so each gets enough rows for its progress dialog to appear
    // and be cancelled before the work is done.
    ar.NVar = pdf ? 1300 : 60000;  // 5,200 or 240,000 cases, failing alike on zero ПДК
    SetLengthAr(ar);
    ar.ChNum = {16, 82};
    prepareDefaultDatabase(ar);
    Session& s = start();
    SummaryWindow* summary = openSummary();
    ASSERT_TRUE(summary);
    s.prompts.yesNoAnswers << true;  // the large printout's question
    s.prompts.saveAnswers << path(file.toUtf8().constData());
    QString label;
    ModalAnswer answer(
        [&label](QDialog* dialog) {
            auto* progress = qobject_cast<QProgressDialog*>(dialog);
            ASSERT_TRUE(progress);
            label = progress->labelText();
            QPushButton* cancel = progress->findChild<QPushButton*>();
            ASSERT_TRUE(cancel);
            ASSERT_EQ(cancel->text(), QStringLiteral("Отмена"));
            QTest::mouseClick(cancel, Qt::LeftButton);
        },
        30000);
    (pdf ? &control<QAction>(*summary, "actionPdf") : &control<QAction>(*summary, "actionXlsx"))
        ->trigger();
    ASSERT_TRUE(answer.answered());
    // The label is filled in only when the dialog that came up was a progress dialog, so an empty
    // one means that none was seen.
    ASSERT_FALSE(label.isEmpty()) << "no progress was shown";
    ASSERT_EQ(s.prompts.unexpected, QStringList());
    ASSERT_EQ(s.prompts.messageTexts(), QStringList());
    // The pattern covers t.pdf as well as hidden names such as .t.pdf with an ending added, but
    // not db.dat, which has no dot after its t.
    ASSERT_EQ(QDir(folder()).entryList({QStringLiteral("*t.*")}, QDir::Files | QDir::Hidden),
              QStringList());
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(SummaryWindowTest, F10OpensTheFileMenu) {
    prepareDefaultDatabase(summaryDatabase());
    start();
    SummaryWindow* summary = openSummary();
    ASSERT_TRUE(summary);
    // The key press is meant for the active window, so the test waits for the summary to become
    // active before sending it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(summary));
    QMenu* file = control<QMenuBar>(*summary, "menuBar").actions().constFirst()->menu();
    ASSERT_EQ(file->menuAction()->text(), QStringLiteral("&Файл"));
    QTest::keyClick(summary, Qt::Key_F10);
    // The outcome of the wait is dropped on purpose: the next check repeats the comparison and
    // prints both pointers when they differ.
    static_cast<void>(
        QTest::qWaitFor([&] { return (QApplication::activePopupWidget()) == (file); }));
    ASSERT_EQ(QApplication::activePopupWidget(), file);
    file->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(!QApplication::activePopupWidget()); }));
    // Every item has a letter of its own.
    QSet<QChar> letters;
    for (const QAction* item : file->actions()) {
        if (item->isSeparator()) continue;
        const qsizetype at = item->text().indexOf(u'&');
        ASSERT_TRUE(at >= 0) << qPrintable(item->text());
        // The letter after the ampersand is the item's shortcut in the menu. Letters are compared
        // in lower case, and a repeated one leaves the set smaller than the number of items
        // checked below.
        letters.insert(item->text().at(at + 1).toLower());
    }
    ASSERT_EQ(letters.size(), file->actions().size() - 2);  // two separators
}

// Beside the database at first, then in the folder the last export went to, which the main
// window's exports share.
TEST_F(SummaryWindowTest, ExportsOpenWhereTheMainWindowsExportsGo) {
    prepareDefaultDatabase(summaryDatabase());
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("выгрузки")));
    Session& s = start();
    SummaryWindow* summary = openSummary();
    ASSERT_TRUE(summary);
    s.prompts.saveAnswers = {path("выгрузки/сводка.csv")};
    control<QAction>(*summary, "actionCsv").trigger();
    ASSERT_EQ(s.prompts.saveRequests.last().folder, folder());
    ASSERT_TRUE(QFileInfo::exists(path("выгрузки/сводка.csv")));
    // An empty answer cancels, which is enough here: the request is recorded with its starting
    // folder before the answer is used, and a cancelled export must not change the remembered
    // folder.
    s.prompts.saveAnswers = {QString()};
    control<QAction>(*summary, "actionXlsx").trigger();
    ASSERT_EQ(s.prompts.saveRequests.last().folder, path("выгрузки"));
    summary->close();
    // Runs a calculation so that the main window has a report to export.
    ASSERT_TRUE(runCase(true));
    s.prompts.saveAnswers = {QString()};
    control<QAction>(s.window, "NExport").trigger();
    ASSERT_EQ(s.prompts.saveRequests.last().folder, path("выгрузки"));
}
