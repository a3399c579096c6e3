// The workbooks (.xlsx) read back with openpyxl: numbers are numbers, equal to the report's.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "common/documents/document_workbook.h"
#include "common/number_text.h"
#include "sorvel2/assessment/report_text.h"
#include "sorvel2/documents/report_model.h"
#include "sorvel2/documents/summary_cases.h"
#include "sorvel2/documents/summary_workbook.h"
#include "tests/documents/report_cases.h"
#include "tests/documents/xlsx_reader.h"
#include "tests/support/temp_folder.h"

namespace sorvel2 {

using common::createNewFileThrough;
using common::replaceFileThrough;
using common::Result;
using common::Status;
using documents::writeDocumentWorkbook;
namespace {

using namespace testing;

// Only the organization, the object and the author's name are filled in. The tests rely on that:
// with no position, checker or approver, those lines must be missing from the sheets. The "&" in
// the organization is a special character in the XML inside an .xlsx, so finding the name whole
// shows that it was escaped and read back.
const ReportDetails Details{.organization = "ООО «Полигон & Ко»",
                            .object = "Отвал № 3",
                            .author = {.name = "Иванов И. И."}};

// Finds numbers by their dot: from each one it walks left over digits and minus signs and right
// over digits, and keeps the piece when exactly six digits follow. From "150.000000 16.12.2026" it
// takes "150.000000" and drops the date, whose dots have two and four digits after them. The
// numbers come back as text, in reading order.
std::vector<std::string> sixDecimalNumbers(const std::vector<std::string>& lines) {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        for (std::size_t at = 0; (at = line.find('.', at)) != std::string::npos; ++at) {
            std::size_t start = at;
            // The cast matters because the lines hold Russian text: its UTF-8 bytes are negative
            // where char is signed, and std::isdigit is undefined for negative values other than
            // EOF.
            while (start > 0 && (std::isdigit(static_cast<unsigned char>(line[start - 1])) ||
                                 line[start - 1] == '-')) {
                --start;
            }
            std::size_t end = at + 1;
            while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
            // `end - at` counts the dot too, so 7 means the dot and six digits. `start < at` drops
            // a dot with nothing numeric before it.
            if (start < at && end - at == 7) found.push_back(line.substr(start, end - start));
        }
    }
    return found;
}

// `value` as the CSV writes it, read back.
double sixDecimals(double value) {
    // Going through the same text rounds the value just as the writer is expected to, so the tests
    // can compare doubles with plain equality: 155.0827314 becomes "155.082731" and then
    // 155.082731. std::from_chars ignores the locale, so the dot is read the same everywhere.
    const std::string text = common::formatFixedSix(value);
    double read = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), read);
    return read;
}

// The whole text of a cell has to match, not a part of it, and numeric cells are passed over. A
// number stored as a number is therefore never found here by its digits.
bool holdsText(const XlsxSheet& sheet, const std::string& text) {
    for (const XlsxCell& cell : sheet.cells) {
        if (!cell.number && cell.text == text) return true;
    }
    return false;
}

// The report is made twice from the same results, as text lines and as a workbook. The six-decimal
// numbers of both, taken in order, must then be the same list, so a number missing, added, moved
// or stored as text fails the test.
TEST(ReportWorkbook, EveryNumberIsANumericCellEqualToTheReports) {
    TempFolder dir;
    int checked = 0;
    for (const CalculatedCase& c : calculatedCases()) {
        // One case of each database is enough to read back; the model test covers them all.
        if (c.variant != 1 || c.location != 1) continue;
        SCOPED_TRACE(c.name);
        const Result<std::vector<std::string>> lines =
            reportLines(c.database->ar, c.database->catalogue, c.location, c.results);
        const Result<ReportContent> content =
            reportContent(c.database->ar, c.database->catalogue, c.location, c.results,
                          {"/data/" + c.database->name + ".dat", 1, "Место", "16.12.2026 09:30"});
        ASSERT_TRUE(lines && content);
        const std::string file = dir.file(c.database->name + ".xlsx");
        const Status written = writeDocumentWorkbook(reportDocument(*content, Details), file);
        ASSERT_TRUE(written) << written.error().message;

        const XlsxBook book = readXlsx(file);
        ASSERT_EQ(book.error, "");
        ASSERT_EQ(book.sheets.size(), 1u);
        const XlsxSheet& sheet = book.sheets[0];
        EXPECT_EQ(sheet.name, "Отчет");
        std::vector<std::string> numbers;
        // The text has the results; the input data before them are checked against the model.
        int resultsRow = 0;
        // Finds the row where the results begin. Zero means the intro was not found, and the check
        // after the loop stops the test there, since otherwise the input data would be counted
        // among the results.
        for (const XlsxCell& cell : sheet.cells) {
            if (cell.text == document_words::ResultsIntro) resultsRow = cell.row;
        }
        ASSERT_GT(resultsRow, 0);
        for (const XlsxCell& cell : sheet.cells) {
            // Text cells, whole numbers (format "0") and everything above the results have no
            // counterpart in the list taken from the text, so they are left out before the
            // comparison.
            if (!cell.number || cell.format == "0" || cell.row < resultsRow) continue;
            EXPECT_EQ(cell.format, "0.000000") << cell.row << ":" << cell.column;
            numbers.push_back(common::formatFixedSix(cell.value));
        }
        EXPECT_EQ(numbers, sixDecimalNumbers(*lines));
        for (const char* text :
             {"Расчет допустимого объема размещения отходов", "ООО «Полигон & Ко»", "Отвал № 3",
              "Иванов И. И.", c.database->name.c_str()}) {
            // The database's name stands in the sheet only as its file name, with ".dat" added;
            // the other texts are found as they are.
            EXPECT_TRUE(holdsText(sheet, text) || holdsText(sheet, std::string(text) + ".dat"))
                << text;
        }
        EXPECT_EQ(sheet.header, c.database->name + ".dat, вариант 1, место расположения «Место»");
        // &P and &N are the spreadsheet's own codes for the page number and the page count, filled
        // in at printing, so the file keeps them unexpanded.
        EXPECT_EQ(sheet.footer, "Страница &P из &N");
        ++checked;
    }
    // Guards the `continue` at the top of the loop: if no case passed that filter, every check
    // would be skipped and the test would still succeed.
    EXPECT_EQ(checked, 3);
}

// The table worked out here is the expectation, while computedSummaryDocument works out its own
// from the same database. Row r of the table must be found in sheet row r + 2, under the head.
TEST(SummaryWorkbook, OneRowPerCaseUnderAFrozenFilteredHead) {
    const NamedDatabase& database = testDatabases().at(1);  // every kind of summary row
    const std::optional<SummaryTable> table = summaryRows(database.ar, database.catalogue);
    ASSERT_TRUE(table);
    TempFolder dir;
    const std::string file = dir.file("сводка.xlsx");
    const SummaryDocument summary = computedSummaryDocument(
        database.ar, database.catalogue, {"/data/сводка.dat", "16.12.2026 09:30"}, Details);
    const Status written = writeSummaryWorkbook(summary, file);
    ASSERT_TRUE(written) << written.error().message;

    const XlsxBook book = readXlsx(file);
    ASSERT_EQ(book.error, "");
    ASSERT_EQ(book.sheets.size(), 2u);
    const XlsxSheet& cases = book.sheets[0];
    EXPECT_EQ(cases.name, "Сводка");
    EXPECT_EQ(cases.freeze, "A2");
    const std::size_t rows = table->rows.size();
    // The filter's range takes in the head row, hence rows + 1: the 16 cases of this database give
    // "A1:I17".
    EXPECT_EQ(cases.filter, "A1:I" + std::to_string(rows + 1));
    ASSERT_NE(cases.at(1, 8), nullptr);
    EXPECT_EQ(cases.at(1, 8)->text, "Оценка");
    for (std::size_t r = 0; r < rows; ++r) {
        const SummaryCase one = table->caseAt(r);
        const int row = static_cast<int>(r) + 2;
        SCOPED_TRACE("row " + std::to_string(row));
        const XlsxCell* variant = cases.at(row, 1);
        const XlsxCell* verdict = cases.at(row, 8);
        ASSERT_TRUE(variant && verdict);
        EXPECT_TRUE(variant->number);
        EXPECT_EQ(variant->value, one.variant);
        EXPECT_EQ(verdict->text, verdictText(one.verdict));
        // A case that could not be calculated has its error in column 9 and no cell in column 4,
        // not a zero. The rest of the loop expects numbers, so the row ends here.
        if (one.verdict == Verdict::Failed) {
            EXPECT_EQ(cases.at(row, 4), nullptr);
            ASSERT_NE(cases.at(row, 9), nullptr);
            EXPECT_EQ(cases.at(row, 9)->text, one.error);
            continue;
        }
        // Each number is the one the summary's CSV and the report write, six decimals.
        const std::optional<double> percent = percentOf(one);
        const std::pair<int, std::optional<double>> numbers[] = {
            {4, one.MObsh}, {5, one.MRazm}, {6, reserveOf(one)}, {7, percent}};
        for (const auto& [column, value] : numbers) {
            const XlsxCell* cell = cases.at(row, column);
            // A value that does not exist for this case must leave its cell out altogether; a zero
            // there would read as a result.
            if (!value) {
                EXPECT_EQ(cell, nullptr) << "column " << column;
                continue;
            }
            ASSERT_NE(cell, nullptr) << "column " << column;
            EXPECT_TRUE(cell->number);
            EXPECT_EQ(cell->value, sixDecimals(*value)) << "column " << column;
            // Only the display of the percentage is shortened. The cell keeps six decimals, so
            // 12.345678 is shown as 12.35 but is still compared as 12.345678.
            EXPECT_EQ(cell->format, column == 7 ? "0.00" : "0.000000");
        }
    }
    const XlsxSheet& about = book.sheets[1];
    EXPECT_EQ(about.name, "Сведения");
    EXPECT_TRUE(holdsText(about, summary.title));
    EXPECT_TRUE(holdsText(about, "ООО «Полигон & Ко»"));
    EXPECT_TRUE(holdsText(about, "сводка.dat"));
    EXPECT_EQ(cases.header, "сводка.dat, " + summary.title);
}

// The sheet of the summary's details is signed as the report's sheet is: «УТВЕРЖДАЮ» at the
// right above the title when an approver is named, the signatures below the details; what is
// not filled in leaves its lines out.
TEST(SummaryWorkbook, TheDetailsSheetCarriesTheApprovalAndTheSignatures) {
    const NamedDatabase& database = testDatabases().at(0);
    const ReportDetails signedBy{.organization = "ООО «Полигон & Ко»",
                                 .author = {.position = "Инженер-эколог", .name = "Иванов И. И."},
                                 .checker = {.position = "Главный эколог", .name = "Петров П. П."},
                                 .approver = {.position = "Директор", .name = "С. С. Сидоров"}};
    // `checked` stands for the author's position as well as the checker, since of the three cases
    // only `signedBy` fills in either.
    struct Case {
        ReportDetails details;
        bool approved;
        bool checked;
    };
    const Case cases[] = {{signedBy, true, true}, {Details, false, false}, {{}, false, false}};
    TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.details.author.name);
        const std::string file = dir.file("подписи.xlsx");
        const SummaryDocument summary = computedSummaryDocument(
            database.ar, database.catalogue, {"/data/сводка.dat", "16.12.2026 09:30"}, c.details);
        ASSERT_TRUE(writeSummaryWorkbook(summary, file));
        const XlsxBook book = readXlsx(file);
        ASSERT_EQ(book.error, "");
        const XlsxSheet& about = book.sheets.at(1);
        const XlsxCell* approval = about.at(1, 3);
        // at() gives a null pointer where there is no cell, which is the expected answer without
        // an approver, so the pointer is tested before its text.
        EXPECT_EQ(approval && approval->text == "УТВЕРЖДАЮ", c.approved);
        EXPECT_EQ(holdsText(about, "УТВЕРЖДАЮ"), c.approved);
        EXPECT_EQ(holdsText(about, "Директор"), c.approved);
        EXPECT_EQ(holdsText(about, "____________________ С. С. Сидоров"), c.approved);
        // The approval block pushes the title down to row 6; without an approver the title is in
        // row 1.
        const XlsxCell* title = about.at(c.approved ? 6 : 1, 1);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text, summary.title);
        // The author always signs, below every detail; the checker when named.
        int authorRow = 0;
        int lastDetail = 0;
        for (const XlsxCell& cell : about.cells) {
            if (cell.column == 1 && cell.text == "Исполнитель:") authorRow = cell.row;
            if (cell.column == 1 && cell.text == "Дата и время расчета") lastDetail = cell.row;
        }
        // The + 1 asks for at least one row between the last detail and the signatures.
        ASSERT_GT(authorRow, lastDetail + 1);
        const XlsxCell* line = about.at(authorRow, 3);
        ASSERT_NE(line, nullptr);
        // With no name filled in, the line to sign on is still there and ends in the space after
        // the underscores.
        EXPECT_EQ(line->text, "____________________ " + c.details.author.name);
        const XlsxCell* date = about.at(authorRow, 4);
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(date->text, "«___» ___________ 20___ г.");
        EXPECT_EQ(holdsText(about, "Инженер-эколог"), c.checked);
        EXPECT_EQ(holdsText(about, "Проверил:"), c.checked);
        EXPECT_EQ(holdsText(about, "____________________ Петров П. П."), c.checked);
    }
}

TEST(SummaryWorkbook, AFilteredSummaryHoldsTheShownRowsInTheirOrderAndSaysSo) {
    const NamedDatabase& database = testDatabases().at(1);
    const std::optional<SummaryTable> table = summaryRows(database.ar, database.catalogue);
    ASSERT_TRUE(table);
    const SummaryFilter filter{Verdict::Above, std::nullopt};
    std::vector<std::uint32_t> shown;
    for (std::uint32_t r = 0; r < table->rows.size(); ++r) {
        // Inserting at the front turns the order round: accepted rows 2, 5, 9 become 9, 5, 2. A
        // writer that went by the table's order instead of the order of `shown` would fail below.
        if (filter.accepts(table->rows[r])) shown.insert(shown.begin(), r);  // last first
    }
    // With fewer than two rows the reversed order would prove nothing.
    ASSERT_GE(shown.size(), 2u);
    TempFolder dir;
    const std::string file = dir.file("above.xlsx");
    const SummaryDocument summary = summaryDocument(*table, shown, filter, {"x.dat", ""}, {});
    ASSERT_TRUE(writeSummaryWorkbook(summary, file));
    const XlsxBook book = readXlsx(file);
    ASSERT_EQ(book.error, "");
    const XlsxSheet& cases = book.sheets.at(0);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const XlsxCell* mObsh = cases.at(static_cast<int>(i) + 2, 4);
        ASSERT_NE(mObsh, nullptr);
        EXPECT_EQ(mObsh->value, sixDecimals(table->rows[shown[i]].MObsh));
    }
    // The shown rows fill sheet rows 2 to size + 1, so the next one has to be empty: no
    // filtered-out case may follow.
    EXPECT_EQ(cases.at(static_cast<int>(shown.size()) + 2, 1), nullptr);
    EXPECT_TRUE(holdsText(book.sheets.at(1),
                          "Сводка: оценка «превышает допустимый объем "
                          "размещения»; показано " +
                              std::to_string(shown.size()) + " из 16 случаев"));
}

TEST(SummaryWorkbook, MoreCasesThanASheetHoldsAreRefusedBeforeAnythingIsWritten) {
    TempFolder dir;
    SummaryDocument summary;
    // One case more than the limit. The limit is 1048575 because a sheet has 1048576 rows and the
    // head takes one.
    summary.shown = summary.total = WorkbookMaxCases + 1;
    bool visited = false;
    // Records whether the writer asked for any case. The refusal has to come from the counts
    // alone, before a visit, so the flag must still be false at the end.
    summary.cases = [&visited](const SummaryCaseVisitor&) { return visited = true; };
    const std::string file = dir.file("large.xlsx");
    const Status written = replaceFileThrough(
        file, [&](const std::string& t) { return writeSummaryWorkbook(summary, t); });
    ASSERT_FALSE(written);
    // The writer is handed the path `t`, but the message has to name the file that was asked for.
    EXPECT_NE(written.error().message.find(file), std::string::npos) << written.error().message;
    EXPECT_NE(written.error().message.find("1048575"), std::string::npos);
    EXPECT_FALSE(visited);
    EXPECT_EQ(dir.entries(), 0u);
}

// A page heading keeps at most 255 characters: a long one (a database's long Russian name) is
// cut between characters, never inside one, in both workbooks, and an "&" stays an "&".
TEST(Workbook, ALongPageHeadingIsCutBetweenCharacters) {
    TempFolder dir;
    // The old cut at 200 bytes fell inside a letter of this one.
    std::string heading = "О&Ко, ";
    while (heading.size() < 700) heading += "Щебёночный карьер «Южный» ";
    // The heading is now 744 bytes long but 396 characters, as a Cyrillic letter takes two bytes
    // in UTF-8. It is over the limit of 255 either way.
    Document report;
    report.title = "Проба";
    report.runningHeading = heading;
    SummaryDocument summary;
    summary.title = "Сводка";
    summary.runningHeading = heading;
    // Visits no case and reports success, so the workbook is written with a head and no rows.
    summary.cases = [](const SummaryCaseVisitor&) { return true; };
    const std::string reportFile = dir.file("отчет.xlsx");
    const std::string summaryFile = dir.file("сводка.xlsx");
    ASSERT_TRUE(writeDocumentWorkbook(report, reportFile));
    ASSERT_TRUE(writeSummaryWorkbook(summary, summaryFile));
    for (const std::string& file : {reportFile, summaryFile}) {
        SCOPED_TRACE(file);
        const XlsxBook book = readXlsx(file);
        ASSERT_EQ(book.error, "");
        ASSERT_FALSE(book.sheets.empty());
        const std::string& read = book.sheets[0].header;
        // What the reader shows is the heading's start, "&&" being how the file keeps an "&".
        ASSERT_GT(read.size(), 200u);
        const std::string escaped = "О&&Ко, ";
        // rfind with position 0 looks only at the very start, so a result of 0 means "begins
        // with".
        EXPECT_EQ(read.rfind(escaped, 0), 0u) << read;
        std::string shown = read;
        shown.replace(0, escaped.size(), "О&Ко, ");
        // Once the doubled "&" is made single, what was read must be an exact beginning of the
        // heading; a letter spoiled at the cut would break the match.
        EXPECT_EQ(heading.rfind(shown, 0), 0u) << read;
    }
}

// The folder in the path does not exist. The message must name the file and give that reason, and
// the empty directory afterwards shows that the folder was not created on the way either.
TEST(Workbook, AFileThatCannotBeWrittenIsNamedAndNothingIsLeft) {
    TempFolder dir;
    const CalculatedCase c = calculatedCases().front();
    const ReportContent content = reportContent(c.database->ar, c.database->catalogue, c.location,
                                                c.results, ReportCase{"", c.variant, "", ""})
                                      .value();
    const std::string file = dir.file("нет такой папки/отчет.xlsx");
    const Status written = createNewFileThrough(file, [&](const std::string& t) {
        return writeDocumentWorkbook(reportDocument(content, {}), t);
    });
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().message.find(file), std::string::npos) << written.error().message;
    EXPECT_NE(written.error().message.find("папка не существует"), std::string::npos)
        << written.error().message;
    EXPECT_EQ(dir.entries(), 0u);
}

}  // namespace
}  // namespace sorvel2
