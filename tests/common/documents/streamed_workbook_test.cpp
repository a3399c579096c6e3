// Workbooks written as they come, read back by openpyxl after a strict check of the package
// (zip checksums, well-formed XML, content types, relationships).
#include "common/documents/streamed_workbook.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/documents/xlsx_reader.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace documents::xlsx {
namespace {

using sorvel2::testing::readXlsx;
using sorvel2::testing::TempFolder;
using sorvel2::testing::XlsxBook;
using sorvel2::testing::XlsxCell;
using sorvel2::testing::XlsxSheet;

// `value` as the report writes it ("%.6f"), read back.
double sixDecimals(double value) {
    // The largest double has 309 digits before the point; with a sign, the point and six decimals
    // that makes 317 characters, so 400 is enough for any finite value.
    char text[400];
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6).ptr;
    double read = 0.0;
    std::from_chars(text, end, read);
    // -0.0 compares equal to 0.0, so a negative zero leaves here as a positive one: -0.00000005
    // prints as "-0.000000" and gives 0.
    return read == 0.0 ? 0.0 : read;
}

// The file is complete only after `finish`, so it has to come before the reading. EXPECT is used
// because ASSERT cannot stand in a function that returns a value.
XlsxBook written(const std::string& path, StreamedWorkbook& book) {
    const common::Status finished = book.finish();
    EXPECT_TRUE(finished) << finished.error().message;
    return readXlsx(path);
}

TEST(StreamedWorkbook, NumbersReadBackExactlyWhateverTheirSize) {
    // The values go from zero to both ends of the double range. One third has no short decimal
    // form, so it comes back equal only if enough digits were written.
    const std::vector<double> values = {0.0,
                                        7.0,
                                        -0.5,
                                        0.1,
                                        1.0 / 3.0,
                                        2472.5368621234567,
                                        123456789012.125,
                                        1e21,
                                        1e-300,
                                        std::numeric_limits<double>::max(),
                                        std::numeric_limits<double>::denorm_min()};
    TempFolder dir;
    const std::string path = dir.file("numbers.xlsx");
    StreamedWorkbook book(path, "Числа");
    book.beginSheet({.name = "Числа"});
    for (std::uint32_t r = 0; r < values.size(); ++r) {
        book.row(r);
        book.number(0, values[r]);
        book.sixDecimalNumber(1, values[r]);
        // The division pushes small values below six decimals: -0.1 / 1e7 rounds to nothing, while
        // -7 / 1e7 still gives -0.000001.
        book.sixDecimalNumber(2, -values[r] / 1e7);
    }
    // Infinity and NaN get a row of their own after the last value, as they are expected to read
    // back as errors and not as numbers.
    book.row(static_cast<std::uint32_t>(values.size()));
    book.number(0, std::numeric_limits<double>::infinity());
    book.number(1, std::nan(""));

    const XlsxBook read = written(path, book);
    ASSERT_EQ(read.error, "");
    const XlsxSheet& sheet = read.sheets.at(0);
    for (std::size_t r = 0; r < values.size(); ++r) {
        // The writer counts rows and columns from 0 and the reader from 1, so row `r`, column 0 is
        // read as `r + 1`, 1.
        const XlsxCell* cell = sheet.at(static_cast<int>(r) + 1, 1);
        ASSERT_NE(cell, nullptr) << "row " << r + 1;
        EXPECT_TRUE(cell->number);
        EXPECT_EQ(cell->value, values[r]) << "row " << r + 1;
        // Rounded as the report prints it; a negative number rounded to nothing is 0.
        for (const auto& [column, value] : {std::pair{2, values[r]}, {3, -values[r] / 1e7}}) {
            const XlsxCell* rounded = sheet.at(static_cast<int>(r) + 1, column);
            ASSERT_NE(rounded, nullptr) << "row " << r + 1 << ", column " << column;
            EXPECT_EQ(rounded->value, sixDecimals(value))
                << "row " << r + 1 << ", column " << column;
            // The comparison above cannot tell -0.0 from 0.0, so the sign bit is looked at
            // separately.
            if (rounded->value == 0.0) {
                EXPECT_FALSE(std::signbit(rounded->value)) << "row " << r + 1;
            }
        }
    }
    // A value that is no number is never shown as one.
    for (const int column : {1, 2}) {
        const XlsxCell* cell = sheet.at(static_cast<int>(values.size()) + 1, column);
        ASSERT_NE(cell, nullptr);
        // The cell must be a real error cell, not merely a text that reads "#NUM!".
        EXPECT_TRUE(cell->error);
        EXPECT_EQ(cell->text, "#NUM!");
    }
}

TEST(StreamedWorkbook, TextsKeepEveryCharacterInlineOrShared) {
    // The spreadsheet's own "_xHHHH_" codes carry what XML cannot; openpyxl hands them back as
    // they stand (Excel and LibreOffice turn them into the characters), except that it decodes
    // a coded underscore in the shared texts.
    struct Case {
        // The reader returns some coded texts differently from inline and from shared cells, so
        // each case states both results.
        std::string text;
        std::string readInline;
        std::string readShared;
    };
    // The control character 1 and the carriage return come back as "_x0001_" and "_x000D_". A text
    // that already looks like a code has its first underscore written as "_x005F_", so that a
    // spreadsheet does not turn "_x0041_" into "A". The inline result shows that code, the shared
    // one has it decoded.
    const std::vector<Case> cases = {
        {"Место № 1", "Место № 1", "Место № 1"},
        {"ООО «Полигон & Ко» <3> \"кавычки\" 'апостроф'",
         "ООО «Полигон & Ко» <3> \"кавычки\" 'апостроф'",
         "ООО «Полигон & Ко» <3> \"кавычки\" 'апостроф'"},
        {"  пробелы по краям  ", "  пробелы по краям  ", "  пробелы по краям  "},
        {"две\nстроки", "две\nстроки", "две\nстроки"},
        {"табуляция\tвнутри", "табуляция\tвнутри", "табуляция\tвнутри"},
        {"знак\x01управления\r", "знак_x0001_управления_x000D_", "знак_x0001_управления_x000D_"},
        {"похоже на код _x0041_", "похоже на код _x005F_x0041_", "похоже на код _x0041_"},
    };
    TempFolder dir;
    const std::string path = dir.file("texts.xlsx");
    StreamedWorkbook book(path, "Тексты");
    book.beginSheet({.name = "Тексты"});
    for (std::uint32_t r = 0; r < cases.size(); ++r) {
        book.row(r);
        book.text(0, cases[r].text);
        // Columns 1 and 2 get the same text, so both must lead to the one shared entry and read
        // back alike.
        book.sharedText(1, cases[r].text);
        book.sharedText(2, cases[r].text);  // the same text again, kept once
    }
    const XlsxBook read = written(path, book);
    ASSERT_EQ(read.error, "");
    const XlsxSheet& sheet = read.sheets.at(0);
    for (std::size_t r = 0; r < cases.size(); ++r) {
        for (const int column : {1, 2, 3}) {
            const XlsxCell* cell = sheet.at(static_cast<int>(r) + 1, column);
            ASSERT_NE(cell, nullptr) << "row " << r + 1 << ", column " << column;
            EXPECT_FALSE(cell->number);
            // The reader's column 1 is the inline cell; 2 and 3 are the shared ones.
            EXPECT_EQ(cell->text, column == 1 ? cases[r].readInline : cases[r].readShared)
                << "row " << r + 1 << ", column " << column;
        }
    }
}

TEST(StreamedWorkbook, CellsAndRowsLeftOutLeaveTheOthersInTheirPlaces) {
    TempFolder dir;
    const std::string path = dir.file("gaps.xlsx");
    StreamedWorkbook book(path, "");
    book.beginSheet({.name = "Пропуски"});
    // Columns 0, 2 and 5 are read back as 1, 3 and 6, so a cell's place must come from its own
    // number and not from how many were written before it.
    book.row(0);
    book.number(0, 1);
    book.number(2, 3);
    book.text(5, "F1");
    book.row(1);
    book.number(1, 22);
    // Rows 2 and 3 are skipped. The text "A5" names the cell where it must land: row index 4 is
    // the fifth row.
    book.row(4);
    book.sharedText(0, "A5");
    book.number(1, 25);
    book.row(5);
    // Column index 27 is the 28th column, AB, which goes past the single letters.
    book.number(27, 28);
    const XlsxBook read = written(path, book);
    ASSERT_EQ(read.error, "");
    const XlsxSheet& sheet = read.sheets.at(0);
    struct Expected {
        int row;
        int column;
        std::string text;
        double value;
    };
    const std::vector<Expected> expected = {{1, 1, "", 1},  {1, 3, "", 3},   {1, 6, "F1", 0},
                                            {2, 2, "", 22}, {5, 1, "A5", 0}, {5, 2, "", 25},
                                            {6, 28, "", 28}};
    // The equal count shows that the gaps were not filled with empty cells, and it keeps the index
    // below within both lists.
    ASSERT_EQ(sheet.cells.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const XlsxCell& cell = sheet.cells[i];
        SCOPED_TRACE("cell " + std::to_string(i));
        EXPECT_EQ(cell.row, expected[i].row);
        EXPECT_EQ(cell.column, expected[i].column);
        EXPECT_EQ(cell.text, expected[i].text);
        // An empty text marks a case that expects a number; for the text cells the value is not
        // compared.
        if (expected[i].text.empty()) {
            EXPECT_EQ(cell.value, expected[i].value);
        }
    }
}

TEST(StreamedWorkbook, StylesSheetsPanesFilterAndPagesAreWhatSpreadsheetsRead) {
    TempFolder dir;
    const std::string path = dir.file("оформление.xlsx");
    StreamedWorkbook book(path, "Сводка: все случаи");
    // Each `style` call returns an id that is handed to the cell calls later. Asking again for the
    // same settings must return the same id, as the check below the five calls shows.
    const StyleId head =
        book.style({.bold = true, .shaded = true, .framed = true, .wrapped = true, .top = true});
    const StyleId title = book.style({.bold = true, .fontSize = 14});
    const StyleId six = book.style({.numberFormat = "0.000000"});
    const StyleId two = book.style({.framed = true, .numberFormat = "0.00"});
    const StyleId whole = book.style({.numberFormat = "0"});
    EXPECT_EQ(book.style({.numberFormat = "0.000000"}), six) << "a style is made once";

    SheetSetup cases;
    cases.name = "Сводка";
    // The read-back check expects 9 as 9.7109375, which is (9 * 7 + 5) / 7 cut down to a whole
    // 256th. Half a character follows another rule, 0.5 * 12 / 7, and is cut to 0.85546875 in the
    // same way.
    cases.columnWidths = {9, 26, 0.5};
    cases.frozenRows = 1;
    cases.repeatedRows = 1;
    cases.filterColumns = 3;
    cases.landscape = true;
    cases.fitToWidth = true;
    // "&L" and "&C" choose the left and the centre part, and the reader returns the text without
    // them. "&&" stands for one ampersand, while "&P" and "&N" are the page number and the page
    // count.
    cases.header = "&Lбаза.dat, О&&Ко";
    cases.footer = "&CСтраница &P из &N";
    book.beginSheet(cases);
    book.row(0);
    for (std::uint32_t c = 0; c < 3; ++c) book.sharedText(c, "Столбец", head);
    // Forty rows under the head make 41, which is where the filter range A1:C41 comes from.
    for (std::uint32_t r = 1; r <= 40; ++r) {
        book.row(r);
        book.number(0, r, whole);
        book.number(1, r / 7.0, six);
        book.number(2, r * 1.5, two);
    }
    // Starting the next sheet is all that ends the first one; there is no closing call. It sets
    // only a name, so the checks on it show that panes, filter and page settings do not carry
    // over.
    book.beginSheet({.name = "Сведения"});
    book.row(0);
    book.text(0, "Заголовок", title);

    const XlsxBook read = written(path, book);
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.title, "Сводка: все случаи");
    EXPECT_EQ(read.creator, "Sorvel2");
    ASSERT_EQ(read.sheets.size(), 2u);
    const XlsxSheet& sheet = read.sheets[0];
    EXPECT_EQ(sheet.name, "Сводка");
    // One frozen row is reported as the first cell that still scrolls, A2.
    EXPECT_EQ(sheet.freeze, "A2");
    EXPECT_EQ(sheet.filter, "A1:C41");
    EXPECT_EQ(sheet.header, "база.dat, О&&Ко");
    EXPECT_EQ(sheet.footer, "Страница &P из &N");
    EXPECT_TRUE(sheet.landscape);
    EXPECT_TRUE(sheet.fitToWidth);
    EXPECT_EQ(sheet.printTitles, "$1:$1");
    // The widths Excel itself stores for 9, 26 and half a character.
    EXPECT_EQ(sheet.widths, (std::map<std::string, double>{
                                {"A", 9.7109375}, {"B", 26.7109375}, {"C", 0.85546875}}));

    const XlsxCell* headCell = sheet.at(1, 2);
    ASSERT_NE(headCell, nullptr);
    EXPECT_TRUE(headCell->bold && headCell->framed && headCell->wrapped && headCell->top);
    EXPECT_EQ(headCell->fill, "FFE8E8E8");
    // The reader's row 8 is row index 7, an ordinary data row; its three cells carry the styles
    // `whole`, `six` and `two`.
    const XlsxCell* number = sheet.at(8, 2);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->format, "0.000000");
    EXPECT_FALSE(number->bold || number->framed);
    // The reader reports "-" where nothing is set, here for the fill and below for the panes and
    // the filter.
    EXPECT_EQ(number->fill, "-");
    EXPECT_EQ(sheet.at(8, 3)->format, "0.00");
    EXPECT_TRUE(sheet.at(8, 3)->framed);
    EXPECT_EQ(sheet.at(8, 1)->format, "0");

    const XlsxSheet& about = read.sheets[1];
    EXPECT_EQ(about.name, "Сведения");
    EXPECT_EQ(about.freeze, "-");
    EXPECT_EQ(about.filter, "-");
    EXPECT_FALSE(about.landscape || about.fitToWidth);
    ASSERT_NE(about.at(1, 1), nullptr);
    EXPECT_TRUE(about.at(1, 1)->bold);
    EXPECT_EQ(about.at(1, 1)->fontSize, 14);

    // What file-type guessers say of it (they look at the first entries' names).
    const sorvel2::testing::ProgramRun file =
        sorvel2::testing::runProgram("/usr/bin/file", {"-b", path});
    EXPECT_EQ(file.out, "Microsoft Excel 2007+\n");
}

// Row indexes start at 0, so the last one permitted is `MaxRows - 1`, which is 1048575, and
// `MaxRows` itself is the first to be refused. Repeating a row is refused just like going back.
TEST(StreamedWorkbook, RowsOutOfOrderOrBeyondTheSheetAreRefused) {
    TempFolder dir;
    struct Case {
        const char* name;
        std::vector<std::uint32_t> rows;
        std::string error;  // empty: written
    };
    const std::vector<Case> cases = {
        {"the last row a sheet has", {0, MaxRows - 1}, ""},
        {"a row past it", {0, MaxRows - 1, MaxRows}, "не более 1048576 строк"},
        {"a row above the one before", {3, 2}, "не по порядку"},
        {"a row twice", {3, 3}, "не по порядку"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name becomes the file name, so each case writes a workbook of its own.
        const std::string path = dir.file(std::string(c.name) + ".xlsx");
        StreamedWorkbook book(path, "");
        book.beginSheet({.name = "Лист"});
        // The loop carries on after a refused row: the test looks for the error only in what
        // `finish` returns.
        for (const std::uint32_t row : c.rows) {
            book.row(row);
            book.number(0, row);
        }
        const common::Status finished = book.finish();
        if (c.error.empty()) {
            EXPECT_TRUE(finished) << finished.error().message;
        } else {
            ASSERT_FALSE(finished);
            // Only part of the message is compared, so its other words may change without breaking
            // the test.
            EXPECT_NE(finished.error().message.find(c.error), std::string::npos)
                << finished.error().message;
        }
    }
}

}  // namespace
}  // namespace documents::xlsx
