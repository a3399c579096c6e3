// sorvel2-cli's documents: the report and the summary as PDF, ODT and XLSX, read back with
// pdftotext, unzip and openpyxl.
#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "common/platform.h"
#include "tests/cli/cli_fixtures.h"
#include "tests/cli/cli_run.h"
#include "tests/documents/xlsx_reader.h"

namespace sorvel2 {
namespace {

using namespace testing;

// Arguments for one fixed case, variant 2 at location 3, written to output. The path must be
// complete, as nothing expands it later; more goes last.
std::vector<std::string> report(const std::string& output, std::vector<std::string> more = {}) {
    std::vector<std::string> args{"report",     ExampleDb, "--variant", "2",
                                  "--location", "3",       "--output",  output};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// pdftotext -layout, each line with its runs of spaces made one.
std::vector<std::string> pdfLines(const std::string& pdf) {
    // -layout keeps the cells of a table row on one text line, which the row comparison depends
    // on; the final "-" sends the text to stdout.
    const ProgramRun text = runProgram("/usr/bin/pdftotext", {"-layout", pdf, "-"});
    std::vector<std::string> lines;
    std::string line;
    // Remembers a gap without writing it, until a further character shows that the line goes on.
    bool space = false;
    // The added line end flushes a last line that has none. Otherwise it yields one more empty
    // entry, which does not matter to a search for given lines.
    for (const char c : text.out + "\n") {
        // A form feed separates pages. Ending the line there keeps it from sticking to the first
        // line of the next page.
        if (c == '\n' || c == '\f') {
            lines.push_back(line);
            line.clear();
            space = false;
        } else if (c == ' ') {
            // Spaces at the start of a line are dropped because line is still empty, and those at
            // its end because no character follows: "  Pb   1.5  " becomes "Pb 1.5".
            space = !line.empty();
        } else {
            if (space) line += ' ';
            space = false;
            line += c;
        }
    }
    return lines;
}

// Matches whole lines, not parts, so the expected text must have single spaces and no margin, as
// pdfLines leaves it.
bool holds(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A successful command: status 0, nothing on stdout or stderr.
void expectQuietSuccess(const ProgramRun& run) {
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

// Writes one case in three formats, then uses the plain text report as the reference: its table
// rows must appear in the PDF, and the workbook's result numbers must appear in the text.
TEST(CliReportDocuments, PdfOdtAndXlsxHoldTheReportAndItsTitleBlock) {
    TempFolder dir;
    const std::vector<std::string> details{"--organization",      "ООО «Полигон»", "--object",
                                           "Шламонакопитель № 2", "--author",      "Иванов И. И."};
    expectQuietSuccess(runCli(report(dir.file("r.pdf"), details)));
    // The upper-case extension shows that the format is found whatever the letter case.
    expectQuietSuccess(runCli(report(dir.file("r.ODT"), details)));
    expectQuietSuccess(runCli(report(dir.file("r.xlsx"), details)));

    const ProgramRun text = runCli({"report", ExampleDb, "--variant", "2", "--location", "3"});
    ASSERT_EQ(text.status, 0);
    // The text's table row "    Pb)    1.500000       Pb)  ..." is the document's row
    // "Pb 1.500000 1.500000 1.666667".
    static const std::regex tableRow(
        R"(^ +(\S+)\) +(-?\d+\.\d{6}) +\1\) +(-?\d+\.\d{6}) +\1\) +(-?\d+\.\d{6})$)");
    std::vector<std::string> rows;
    std::istringstream lines(text.out);
    std::smatch match;
    for (std::string line; std::getline(lines, line);) {
        // The whole line must fit, and the backreferences require the same name before all three
        // numbers; headings and other lines are passed over.
        if (std::regex_match(line, match, tableRow)) {
            rows.push_back(match[1].str() + " " + match[2].str() + " " + match[3].str() + " " +
                           match[4].str());
        }
    }
    // Without a minimum, a changed table layout would leave rows empty and the loop below would
    // pass without comparing anything.
    ASSERT_GE(rows.size(), 4u);
    const std::vector<std::string> pdf = pdfLines(dir.file("r.pdf"));
    for (const std::string& row : rows) EXPECT_TRUE(holds(pdf, row)) << row;
    // The page line fixes the length at three pages, so a layout change that adds or removes one
    // fails here.
    for (const char* line :
         {"Расчет допустимого объема размещения отходов", "Организация: ООО «Полигон»",
          "Объект: Шламонакопитель № 2", "Исполнитель: Иванов И. И.", "База данных: example.dat",
          "Вариант: 2", "Исходные данные", "Страница 1 из 3"}) {
        EXPECT_TRUE(holds(pdf, line)) << line;
    }

    // An ODT is a zip archive; -p prints the named member to stdout, so nothing is unpacked to
    // disk.
    const ProgramRun content =
        runProgram("/usr/bin/unzip", {"-p", dir.file("r.ODT"), "content.xml"});
    EXPECT_NE(content.out.find("<table:table "), std::string::npos);
    EXPECT_NE(content.out.find("ООО «Полигон»"), std::string::npos);

    const XlsxBook book = readXlsx(dir.file("r.xlsx"));
    // Fatal, because the code below takes the first sheet with at(0), which throws if there is
    // none.
    ASSERT_EQ(book.error, "");
    std::size_t numbers = 0;
    // The input data come before the results; the text has only the results.
    int resultsRow = 0;
    // A first pass finds where the results begin. If the caption is missing, resultsRow stays 0
    // and the check after the loop fails.
    for (const XlsxCell& cell : book.sheets.at(0).cells) {
        if (cell.text == "Результаты вычислений представлены ниже.") resultsRow = cell.row;
    }
    EXPECT_GT(resultsRow, 0);
    for (const XlsxCell& cell : book.sheets.at(0).cells) {
        // Leaves numeric cells shown with six decimals from the results on; other cells have no
        // counterpart in the text to compare.
        if (!cell.number || cell.format != "0.000000" || cell.row < resultsRow) continue;
        ++numbers;
        // The cell holds a number, not text, so it is formatted as the report prints it: 1.5 is
        // sought as "1.500000".
        EXPECT_NE(text.out.find(common::formatFixedSix(cell.value)), std::string::npos)
            << cell.row << ":" << cell.column;
    }
    EXPECT_GE(numbers, 30u);
}

// Each refusal must give its exit code and one line on stderr, and the whole table must leave the
// folder as it was set up.
TEST(CliReportDocuments, RefusedWithoutWritingAnything) {
    TempFolder dir;
    writeBytes(dir.file("old.pdf"), "keep me");
    // The folder's name ends in .pdf so that the extension is accepted and the refusal comes from
    // its being a folder.
    std::filesystem::create_directory(dir.path() / common::pathFromUtf8("папка.pdf"));
    struct Row {
        const char* what;
        std::vector<std::string> args;
        // A part of the message that tells this refusal from the others; the full wording is not
        // fixed here.
        const char* message;
        int status;  // 2 for what the command line asks wrongly
    };
    const std::vector<Row> rows{
        {"an existing file", report(dir.file("old.pdf")), "уже существует", 1},
        {"the text's width", report(dir.file("w.pdf"), {"--width", "60"}), "--width", 2},
        {"the text's encoding", report(dir.file("e.xlsx"), {"--encoding", "utf-8"}), "--encoding",
         2},
        {"a missing folder", report(dir.file("нет/r.odt")), "папка не существует", 1},
        {"a folder, for a document", report(dir.file("папка.pdf")), "» — папка, а не файл.", 1},
        {"a folder, for a summary",
         {"summary", SmallDb, "--output", dir.file("папка.pdf")},
         "» — папка, а не файл.",
         1},
        {"a summary as ODT", {"summary", SmallDb, "--output", dir.file("s.odt")}, ".xlsx", 2},
        {"--excel with a workbook",
         {"summary", SmallDb, "--excel", "--output", dir.file("s.xlsx")},
         "--excel",
         2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const ProgramRun run = runCli(row.args);
        EXPECT_EQ(run.status, row.status);
        EXPECT_EQ(run.out, "");
        // One line end means one message, with no usage text or second error after it.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
    }
    // Checked after all rows: a partial or temporary file left by one of them would appear in the
    // listing.
    EXPECT_EQ(dir.listing(), (std::vector<std::string>{"old.pdf", "папка.pdf"}));
    EXPECT_EQ(readBytes(dir.file("old.pdf")), "keep me");
}

// Takes the CSV on stdout as the reference for the number of cases, then checks that the CSV file,
// the workbook and the PDF agree with it.
TEST(CliSummaryDocuments, WorkbookPagesAndCsvHoldEveryCase) {
    TempFolder dir;
    // Location 2 of small.dat cannot be assessed in either variant.
    auto expectTwoFailedCases = [](const ProgramRun& run) {
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "sorvel2-cli: не рассчитано случаев: 2 из 6; причины — в сводке.\n");
    };
    expectTwoFailedCases(runCli({"summary", SmallDb, "--output", dir.file("s.xlsx")}));
    expectTwoFailedCases(
        runCli({"summary", SmallDb, "--output", dir.file("s.pdf"), "--author", "Петров П. П."}));
    expectTwoFailedCases(runCli({"summary", SmallDb, "--output", dir.file("s.csv")}));
    const ProgramRun csv = runCli({"summary", SmallDb});
    ASSERT_EQ(csv.status, 0);
    EXPECT_EQ(readBytes(dir.file("s.csv")), csv.out);
    // The header line is taken off: six cases make seven line ends, and 7 - 1 = 6.
    const auto cases = std::count(csv.out.begin(), csv.out.end(), '\n') - 1;
    ASSERT_GE(cases, 4);

    const XlsxBook book = readXlsx(dir.file("s.xlsx"));
    ASSERT_EQ(book.error, "");
    const XlsxSheet& sheet = book.sheets.at(0);
    EXPECT_EQ(sheet.freeze, "A2");
    // The header is row 1, so with six cases the filter covers A1:I7; row 7 must be filled and row
    // 8 empty.
    EXPECT_EQ(sheet.filter, "A1:I" + std::to_string(cases + 1));
    ASSERT_NE(sheet.at(static_cast<int>(cases) + 1, 1), nullptr);
    EXPECT_EQ(sheet.at(static_cast<int>(cases) + 2, 1), nullptr);

    const std::vector<std::string> pdf = pdfLines(dir.file("s.pdf"));
    EXPECT_TRUE(holds(pdf, "Сводка: все случаи; показано " + std::to_string(cases) + " из " +
                               std::to_string(cases) + " случаев"));
    EXPECT_TRUE(holds(pdf, "Исполнитель: Петров П. П."));
    EXPECT_TRUE(holds(pdf, "Страница 1 из 1"));

    // s.xlsx is still there from the first run, so repeating the command without --force must be
    // refused.
    const ProgramRun again = runCli({"summary", SmallDb, "--output", dir.file("s.xlsx")});
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("уже существует"), std::string::npos) << again.err;
}

// Both commands must describe the document options, so a text dropped from one of them is reported
// with the command's name.
TEST(CliDocumentOptions, HelpNamesThemInRussian) {
    for (const char* command : {"report", "summary"}) {
        const ProgramRun help = runCli({command, "--help"});
        EXPECT_EQ(help.status, 0);
        for (const char* text : {"--organization", "Организация в заголовке документа", "--object",
                                 "--author", "Исполнитель", ".xlsx"}) {
            EXPECT_NE(help.out.find(text), std::string::npos) << command << ": " << text;
        }
    }
}

}  // namespace
}  // namespace sorvel2
