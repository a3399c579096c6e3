// The workbooks (.xlsx) read back with openpyxl: numbers are numbers, equal to the report's.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "common/number_text.h"
#include "report_cases.h"
#include "report_model.h"
#include "report_text.h"
#include "summary_cases.h"
#include "temp_folder.h"
#include "workbook.h"
#include "xlsx_reader.h"

namespace sorvel2 {

using common::createNewFileThrough;
using common::replaceFileThrough;
using common::Result;
using common::Status;
namespace {

using namespace testing;

const ReportDetails Details{"ООО «Полигон & Ко»", "Отвал № 3", "Иванов И. И."};

std::vector<std::string> sixDecimalNumbers(const std::vector<std::string>& lines) {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        for (std::size_t at = 0; (at = line.find('.', at)) != std::string::npos; ++at) {
            std::size_t start = at;
            while (start > 0 && (std::isdigit(static_cast<unsigned char>(line[start - 1])) ||
                                 line[start - 1] == '-')) {
                --start;
            }
            std::size_t end = at + 1;
            while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
            if (start < at && end - at == 7) found.push_back(line.substr(start, end - start));
        }
    }
    return found;
}

bool holdsText(const XlsxSheet& sheet, const std::string& text) {
    for (const XlsxCell& cell : sheet.cells) {
        if (!cell.number && cell.text == text) return true;
    }
    return false;
}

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
        for (const XlsxCell& cell : sheet.cells) {
            if (!cell.number || cell.format == "0") continue;
            EXPECT_EQ(cell.format, "0.000000") << cell.row << ":" << cell.column;
            numbers.push_back(common::formatFixedSix(cell.value));
        }
        EXPECT_EQ(numbers, sixDecimalNumbers(*lines));
        for (const char* text :
             {"Расчет допустимого объема размещения отходов", "ООО «Полигон & Ко»", "Отвал № 3",
              "Иванов И. И.", c.database->name.c_str()}) {
            EXPECT_TRUE(holdsText(sheet, text) || holdsText(sheet, std::string(text) + ".dat"))
                << text;
        }
        EXPECT_EQ(sheet.header, c.database->name + ".dat, вариант 1, место расположения «Место»");
        EXPECT_EQ(sheet.footer, "Страница &P из &N");
        ++checked;
    }
    EXPECT_EQ(checked, 3);
}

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
        if (one.verdict == Verdict::Failed) {
            EXPECT_EQ(cases.at(row, 4), nullptr);
            ASSERT_NE(cases.at(row, 9), nullptr);
            EXPECT_EQ(cases.at(row, 9)->text, one.error);
            continue;
        }
        const XlsxCell* mObsh = cases.at(row, 4);
        const XlsxCell* mRazm = cases.at(row, 5);
        ASSERT_TRUE(mObsh && mRazm);
        EXPECT_TRUE(mObsh->number && mRazm->number);
        // A cell keeps 16 significant digits, more than the six decimals the summary shows.
        EXPECT_EQ(common::formatFixedSix(mObsh->value), common::formatFixedSix(one.MObsh));
        EXPECT_EQ(common::formatFixedSix(mRazm->value), common::formatFixedSix(one.MRazm));
        EXPECT_EQ(mObsh->format, "0.000000");
    }
    const XlsxSheet& about = book.sheets[1];
    EXPECT_EQ(about.name, "Сведения");
    EXPECT_TRUE(holdsText(about, summary.title));
    EXPECT_TRUE(holdsText(about, "ООО «Полигон & Ко»"));
    EXPECT_TRUE(holdsText(about, "сводка.dat"));
    EXPECT_EQ(cases.header, "сводка.dat, " + summary.title);
}

TEST(SummaryWorkbook, AFilteredSummaryHoldsTheShownRowsInTheirOrderAndSaysSo) {
    const NamedDatabase& database = testDatabases().at(1);
    const std::optional<SummaryTable> table = summaryRows(database.ar, database.catalogue);
    ASSERT_TRUE(table);
    const SummaryFilter filter{Verdict::Above, std::nullopt};
    std::vector<std::uint32_t> shown;
    for (std::uint32_t r = 0; r < table->rows.size(); ++r) {
        if (filter.accepts(table->rows[r])) shown.insert(shown.begin(), r);  // last first
    }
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
        EXPECT_EQ(common::formatFixedSix(mObsh->value),
                  common::formatFixedSix(table->rows[shown[i]].MObsh));
    }
    EXPECT_EQ(cases.at(static_cast<int>(shown.size()) + 2, 1), nullptr);
    EXPECT_TRUE(holdsText(book.sheets.at(1),
                          "Сводка: оценка «превышает допустимый объем "
                          "размещения»; показано " +
                              std::to_string(shown.size()) + " из 16 случаев"));
}

TEST(SummaryWorkbook, MoreCasesThanASheetHoldsAreRefusedBeforeAnythingIsWritten) {
    TempFolder dir;
    SummaryDocument summary;
    summary.shown = summary.total = WorkbookMaxCases + 1;
    bool visited = false;
    summary.cases = [&visited](const SummaryCaseVisitor&) { return visited = true; };
    const std::string file = dir.file("large.xlsx");
    const Status written = replaceFileThrough(
        file, [&](const std::string& t) { return writeSummaryWorkbook(summary, t); });
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().message.find(file), std::string::npos) << written.error().message;
    EXPECT_NE(written.error().message.find("1048575"), std::string::npos);
    EXPECT_FALSE(visited);
    EXPECT_EQ(dir.entries(), 0u);
}

TEST(Workbook, AFileThatCannotBeWrittenIsNamedAndNothingIsLeft) {
    TempFolder dir;
    const CalculatedCase c = calculatedCases().front();
    const ReportContent content =
        reportContent(c.database->ar, c.database->catalogue, c.location, c.results, {}).value();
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
