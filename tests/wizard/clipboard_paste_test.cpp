// Clipboard text read as a block of cells, each cell checked against its rule, a paste planned as
// a whole, and a step of the editing history taken back and done again: without widgets.
#include <gtest/gtest.h>

#include "sorvel2/wizard_model/cell_change.h"
#include "sorvel2/wizard_model/cell_paste.h"
#include "sorvel2/wizard_model/cell_rules.h"
#include "sorvel2/wizard_model/clipboard_text.h"
#include "tests/support/qt_printers.h"

using namespace sorvel2;

namespace {

using Rows = std::vector<QStringList>;

// Turns a block into nested lists that compare and print easily; a block without rows gives an
// empty list.
Rows rowsOf(const CellBlock& block) {
    Rows rows;
    for (int r = 0; r < block.rows; ++r) {
        QStringList row;
        for (int c = 0; c < block.cols; ++c) row << block.at(r, c);
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

TEST(ClipboardText, IsReadAsTheBlockASpreadsheetMeant) {
    struct Case {
        const char* name;
        const char* text;
        Rows rows;
    };
    // A tab anywhere makes the tab the separator, and a semicolon is then plain text, as in
    // "a;b\t2"; without tabs the semicolon separates. A line end closes a row instead of opening
    // another, so "1\n\n" has two rows and not three. Short rows are filled with empty cells up to
    // the widest one. A quote counts as quoting only at the start of a cell and when it is closed,
    // and a doubled quote inside stands for one.
    const Case cases[] = {
        {"Calc: tabs, LF, a last line end", "1\t2\n3\t4\n", {{"1", "2"}, {"3", "4"}}},
        {"Excel: CR LF", "1\t2\r\n3\t4\r\n", {{"1", "2"}, {"3", "4"}}},
        {"no last line end", "1\t2\n3\t4", {{"1", "2"}, {"3", "4"}}},
        {"old Mac CR", "1\r2\r", {{"1"}, {"2"}}},
        {"semicolons when no tab", "0,5;1,25\n2;3\n", {{"0,5", "1,25"}, {"2", "3"}}},
        {"a semicolon in a tab-separated cell", "a;b\t2\n", {{"a;b", "2"}}},
        {"empty cells stay empty", "1\t\t3\n\t5\t\n", {{"1", "", "3"}, {"", "5", ""}}},
        {"an empty last cell after a separator", "1;2;", {{"1", "2", ""}}},
        {"an empty row in the middle", "1\n\n3\n", {{"1"}, {""}, {"3"}}},
        {"an empty last row is a row", "1\n\n", {{"1"}, {""}}},
        {"one empty cell", "\n", {{""}}},
        {"ragged rows are filled",
         "1\t2\t3\n4\n5\t6\n",
         {{"1", "2", "3"}, {"4", "", ""}, {"5", "6", ""}}},
        {"a quoted cell with a tab, a line end and a quote",
         "\"a\tb\nc \"\"d\"\"\"\t2\n",
         {{"a\tb\nc \"d\"", "2"}}},
        {"quotes inside a cell are kept", "Полигон \"Южный\"\t1\n", {{"Полигон \"Южный\"", "1"}}},
        {"an unclosed quote is text", "\"abc\t1\n", {{"\"abc", "1"}}},
        {"one number", "12,5", {{"12,5"}}},
        {"blanks are kept for the cell's rule", " 1 250,5 \t2\n", {{" 1 250,5 ", "2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rowsOf(parseClipboardText(QString::fromUtf8(c.text))), c.rows);
    }
    // No text at all gives no cells, unlike a lone line end, which gives one empty cell.
    EXPECT_TRUE(parseClipboardText(QString()).empty());
}

// Writing and reading must be inverses, or a copy pasted back would change the cells.
TEST(ClipboardText, CopiedCellsReadBackAsTheSameBlock) {
    CellBlock block;
    block.rows = 2;
    block.cols = 3;
    // The cells lie row by row: with 3 columns, the fourth text is the first cell of the second
    // row.
    block.cells = {"0,5", "", "1,5E-5", "Место \"1\"", "a\tb", "3"};
    const QString text = clipboardText(block);
    // Cells with a quote or a tab are put in quotes, and inner quotes are doubled. The decimal
    // comma needs no quoting, an empty cell leaves two tabs side by side, and the last row ends
    // with a line end too.
    EXPECT_EQ(text, QString::fromUtf8("0,5\t\t1,5E-5\n\"Место \"\"1\"\"\"\t\"a\tb\"\t3\n"));
    EXPECT_EQ(rowsOf(parseClipboardText(text)), rowsOf(block));
}

// Checks for each rule how a foreign spelling is brought to the cell's own form, or which reason
// is given when it can't be.
TEST(CellRules, APastedTextBecomesWhatTheCellWouldHoldHadItBeenTyped) {
    struct Case {
        CellRule rule;
        const char* pasted;
        bool accepted;
        const char* result;  // the cell text, or the reason it is refused
    };
    // For a real, a point or a comma is taken as the decimal separator and comes out as a comma;
    // plain, no-break and narrow no-break spaces between digits are dropped. So "1 250,75" becomes
    // "1250,75", while "1,234.5" has two separators and is refused, not guessed at. Blank text
    // clears the cell. A hazard class must be a single digit from 1 to 4, so even "3,0" is
    // refused. A name keeps its outer blanks and may have 24 characters, but not 25.
    const Case cases[] = {
        {CellRule::Real, "0,5", true, "0,5"},
        {CellRule::Real, "0.5", true, "0,5"},
        {CellRule::Real, ".25", true, "0,25"},
        {CellRule::Real, "1 250,75", true, "1250,75"},
        {CellRule::Real, "1\u00A0250.75", true, "1250,75"},
        {CellRule::Real, "1\u202F250", true, "1250"},
        {CellRule::Real, "  12 ", true, "12"},
        {CellRule::Real, "", true, ""},
        {CellRule::Real, "   ", true, ""},
        {CellRule::Real, "1,5E-5", true, "1,5E-5"},
        {CellRule::Real, "2.5e40", true, "2,5E40"},
        {CellRule::Real, "abc", false, "это не число"},
        {CellRule::Real, "12a", false, "это не число"},
        {CellRule::Real, "5%", false, "это не число"},
        {CellRule::Real, "1,234.5", false, "в числе больше одного десятичного разделителя"},
        {CellRule::Real, "-3", false, "отрицательные значения не допускаются"},
        {CellRule::Real, "1E400", false, "число вне допустимых пределов"},
        {CellRule::Real, "1E", false, "это не число"},
        {CellRule::Integer, "2 010", true, "2010"},
        {CellRule::Integer, "1990", true, "1990"},
        {CellRule::Integer, "1990,5", false, "нужно целое число"},
        {CellRule::Integer, "-5", false, "отрицательные значения не допускаются"},
        {CellRule::Integer, "99999999999", false, "число вне допустимых пределов"},
        {CellRule::Integer, "год", false, "это не число"},
        {CellRule::HazardClass, "3", true, "3"},
        {CellRule::HazardClass, " 4 ", true, "4"},
        {CellRule::HazardClass, "", true, ""},
        {CellRule::HazardClass, "0", false, "класс опасности — целое число от 1 до 4"},
        {CellRule::HazardClass, "5", false, "класс опасности — целое число от 1 до 4"},
        {CellRule::HazardClass, "12", false, "класс опасности — целое число от 1 до 4"},
        {CellRule::HazardClass, "3,0", false, "класс опасности — целое число от 1 до 4"},
        {CellRule::Name, "Полигон ТБО", true, "Полигон ТБО"},
        {CellRule::Name, " с пробелом ", true, " с пробелом "},
        {CellRule::Name, "123456789012345678901234", true, "123456789012345678901234"},
        {CellRule::Name, "1234567890123456789012345", false, "название длиннее 24 символов"},
        {CellRule::Name, "Место 😀", false,
         "символа «😀» нет в кодировке Windows-1251, в которой записывается файл Базы Данных"},
        {CellRule::Name, "две\nстроки", false, "в названии не может быть перевода строки"},
        {CellRule::Name, "две\r\nстроки", false, "в названии не может быть перевода строки"},
        {CellRule::Name, "с\tтабуляцией", false, "в названии не может быть табуляции"},
        {CellRule::Name, "звонок\a", false,
         "в названии не может быть управляющего символа (код 7)"},
        {CellRule::Name, "удаление\x7f", false,
         "в названии не может быть управляющего символа (код 127)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        const CellCheck check = checkPastedCell(c.rule, QString::fromUtf8(c.pasted));
        EXPECT_EQ(check.accepted, c.accepted);
        // The same field of the case is the expected text or the expected reason, depending on
        // `accepted`.
        if (c.accepted) {
            EXPECT_EQ(check.text, c.result);
        } else {
            EXPECT_EQ(check.reason, QString::fromUtf8(c.result));
        }
    }
}

// The file keeps six decimals, and a real below 1000000 or from 1e36 on, a year up to 99999.
TEST(CellRules, ANumberIsWhatTheFileKeepsOrIsRefusedSayingWhatTheFileWouldKeep) {
    struct Case {
        CellRule rule;
        const char* text;
        const char* result;  // the cell text, or "" when refused
        FileRefusal why;
    };
    // Rounding to six decimals is accepted while the error stays small: 0,0004996 becomes 0,0005,
    // off by 0.0000004 / 0.0004996 = 0.08 %, but 0,0001996 would become 0,0002, off by 0.2 %, and
    // is refused. The width is judged after rounding, so 999999,9999996 is too wide though it is
    // below 1000000. The very large 1,23456789E40 is kept with six significant digits.
    const Case cases[] = {
        {CellRule::Real, "0,123456", "0,123456", FileRefusal::None},
        {CellRule::Real, "0,12345678", "0,123457", FileRefusal::None},  // 0.0003 % off
        {CellRule::Real, "1250,0000004", "1250", FileRefusal::None},
        {CellRule::Real, "0,001", "0,001", FileRefusal::None},
        {CellRule::Real, "0,0004996", "0,0005", FileRefusal::None},  // 0.08 % off
        {CellRule::Real, "0,0001996", "", FileRefusal::TooPrecise},  // 0.2 % off
        {CellRule::Real, "0,0000035", "", FileRefusal::TooPrecise},  // 14 % off
        {CellRule::Real, "0,0000001", "", FileRefusal::TooPrecise},  // would be 0
        {CellRule::Real, "5E-5", "5E-5", FileRefusal::None},
        {CellRule::Real, "0", "0", FileRefusal::None},
        {CellRule::Real, "999999,999999", "999999,999999", FileRefusal::None},
        {CellRule::Real, "999999,9999996", "", FileRefusal::TooWide},  // rounds to 1000000
        {CellRule::Real, "1000000", "", FileRefusal::TooWide},
        {CellRule::Real, "2,5E20", "", FileRefusal::TooWide},
        {CellRule::Real, "1,23456789E40", "1,23457E40", FileRefusal::None},
        {CellRule::Integer, "99999", "99999", FileRefusal::None},
        {CellRule::Integer, "100000", "", FileRefusal::TooWide},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Typing and pasting must agree, or the same number could enter the grid by one way and
        // not by the other.
        for (const bool pasted : {false, true}) {
            const QString text = QString::fromUtf8(c.text);
            const CellCheck check =
                pasted ? checkPastedCell(c.rule, text) : checkTypedCell(c.rule, text);
            EXPECT_EQ(check.fileRefusal, c.why) << (pasted ? "pasted" : "typed");
            EXPECT_EQ(check.accepted, c.why == FileRefusal::None);
            // A refused case has no text to compare; its empty result is a placeholder.
            if (check.accepted) {
                EXPECT_EQ(check.text, c.result);
            }
        }
    }
    // The reason quotes both the value entered and the value the file would give back: 0,000003
    // for 0,0000035, an error of 0.5 / 3.5 = 14 %.
    EXPECT_EQ(checkTypedCell(CellRule::Real, u"0,0000035").reason,
              QStringLiteral("в файле Базы Данных число хранится с 6 знаками после запятой, и "
                             "вместо 0,0000035 сохранилось бы 0,000003"));
    EXPECT_EQ(checkTypedCell(CellRule::Real, u"0,0000001").reason,
              QStringLiteral("в файле Базы Данных число хранится с 6 знаками после запятой, и "
                             "вместо 0,0000001 сохранилось бы 0"));
}

// Pins the limit from both sides: 80 characters pass uncut, and the 81st is replaced by an
// ellipsis.
TEST(CellRules, AMessageQuotesAtMostEightyCharactersOfAValue) {
    EXPECT_EQ(quotedValue(u"0,5"), QStringLiteral("0,5"));
    const QString eighty(80, QLatin1Char('a'));
    EXPECT_EQ(quotedValue(eighty), eighty);
    EXPECT_EQ(quotedValue(eighty + QLatin1Char('b')), eighty + QChar(0x2026));
    // A Cyrillic letter takes two bytes in UTF-8, so this shows that the limit does not count
    // bytes.
    const QString million(1000000, QChar(0x0416));
    EXPECT_EQ(quotedValue(million), QString(80, QChar(0x0416)) + QChar(0x2026));
    // A character outside the basic plane is two units: it is kept whole or left out whole.
    const QString smile = QString(79, QLatin1Char('a')) + QStringLiteral("😀😀");
    // The 79 letters and half of the first smile would make 80 units; cutting there would split
    // the pair, so the text stops at 79.
    EXPECT_EQ(quotedValue(smile), QString(79, QLatin1Char('a')) + QChar(0x2026));
}

namespace {

// A concentration grid: 3 element columns, 2 variant rows (the fixed ones included: 4 x 3).
PasteTarget concentrations(int col, int row) {
    // Column 0 and row 0 are the fixed ones, so the cells open to a paste are columns 1 to 3 and
    // rows 1 to 2. The `true` lets the grid grow downwards, and the rule is Real for each cell.
    return {col, row, 4, 3, true, [](int, int) { return CellRule::Real; }};
}

PastePlan planned(const CellBlock& block, const PasteTarget& target) {
    auto result = planPaste(block, target);
    // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value. When
    // the plan was refused, the empty plan below keeps std::get from throwing.
    EXPECT_TRUE(std::holds_alternative<PastePlan>(result));
    return std::holds_alternative<PastePlan>(result) ? std::get<PastePlan>(result) : PastePlan{};
}

std::vector<std::string> textsOf(const PastePlan& plan) {
    std::vector<std::string> texts;
    // std::get throws for a cell that holds a number, so a test using this also requires that the
    // plan holds texts.
    for (const auto& cell : plan.cells) texts.push_back(std::get<std::string>(cell));
    return texts;
}

}  // namespace

// A paste may add rows at the bottom, and the plan says how many rows the grid then needs.
TEST(PastePlan, RowsPastTheEndGrowTheGrid) {
    // The block has 2 columns and 3 rows and starts at column 2, row 2. It covers rows 2 to 4, so
    // the grid of 3 rows must have 2 + 3 = 5.
    const PastePlan plan = planned(parseClipboardText(u"1\t2\n4\t5\n7\t8\n"), concentrations(2, 2));
    EXPECT_EQ(plan.cols, 2) << "columns 2 and 3 of 3";
    EXPECT_EQ(plan.rows, 3);
    EXPECT_EQ(plan.gridRows, 5) << "the variants 2, 3 and 4 below the header";
    // The planned cells are listed row by row, as in the block.
    EXPECT_EQ(textsOf(plan), (std::vector<std::string>{"1", "2", "4", "5", "7", "8"}));
}

TEST(PastePlan, ABlockPastAnEdgeThatDoesNotGrowIsRefusedWholeWithTheCountLeftOut) {
    // The same grid with growth turned off, so that its last row is a hard edge like its last
    // column.
    PasteTarget fixed = concentrations(1, 1);
    fixed.rowsGrow = false;
    struct Case {
        const char* name;
        QString text;
        PasteTarget target;
        long long leftOut;
    };
    // The count is of cells outside the grid. Three columns from column 2 leave one cell over in
    // each of 2 rows, which makes 2. Three rows from row 1 in a grid ending at row 2 leave 1. The
    // long line has 999999 + 1 cells, of which columns 1 to 3 take three.
    const Case cases[] = {
        {"a column too many", QStringLiteral("1\t2\t3\n4\t5\t6\n"), concentrations(2, 1), 2},
        {"rows where the grid does not grow", QStringLiteral("1\n2\n3\n"), fixed, 1},
        {"a line of a million cells", QStringLiteral("1\t").repeated(999999) + QLatin1Char('1'),
         concentrations(1, 1), 1000000 - 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PasteOutcome result = planPaste(parseClipboardText(c.text), c.target);
        // ASSERT ends the test here, since std::get on another outcome would throw.
        ASSERT_TRUE(std::holds_alternative<PasteTooLarge>(result));
        EXPECT_EQ(std::get<PasteTooLarge>(result).cellsLeftOut, c.leftOut);
    }
}

// A paste is all or nothing: one bad cell yields a refusal that names it, and no plan.
TEST(PastePlan, TheFirstRefusedCellRefusesTheWholePaste) {
    PasteTarget classes{
        1, 1,     4,
        3, false, [](int, int row) {
                            // The rule depends on the row: row 1 takes hazard classes, the rows
                            // below take reals.
                            return row == 1 ? CellRule::HazardClass : CellRule::Real; }};
    // Three cells are bad: 12 and 5 in the class row, and x below. The 12 comes first and is the
    // one reported; 0.3 is fine for a real.
    const auto result = planPaste(parseClipboardText(u"1\t12\t5\n0.3\tx\t1\n"), classes);
    ASSERT_TRUE(std::holds_alternative<PasteRefusal>(result));
    const PasteRefusal& refusal = std::get<PasteRefusal>(result);
    // The position is in the grid and not in the block: the second cell of a block that starts at
    // column 1 is column 2.
    EXPECT_EQ(refusal.col, 2);
    EXPECT_EQ(refusal.row, 1);
    EXPECT_EQ(refusal.text, "12");
    EXPECT_EQ(refusal.reason, "класс опасности — целое число от 1 до 4");
    // A block past the edge is refused as such, before its cells are looked at.
    EXPECT_TRUE(std::holds_alternative<PasteTooLarge>(
        planPaste(parseClipboardText(u"1\t2\t3\tjunk\n"), classes)));
}

// Follows one change forward, back, forward and back again, on a grid that has to grow by a row
// for it.
TEST(CellChange, IsTakenBackAndDoneAgainWithTheRowsItAdded) {
    StringGridModel grid;
    grid.setCols(4);
    grid.setRows(3);
    grid.setText(1, 1, "a");
    grid.setNumber(2, 2, 0.5);
    // Two columns by three rows, listed row by row: x y, then an empty cell and z, then u v.
    // Placed at column 1, row 1, the last pair falls on row 3, which the grid does not have yet.
    const std::vector<StringGridModel::Cell> after{std::string("x"), std::string("y"),
                                                   std::string(),    std::string("z"),
                                                   std::string("u"), std::string("v")};
    // The change is captured before anything is applied, because the old contents it must restore
    // are still in the grid now. The last argument is the row count the grid is to have
    // afterwards.
    const CellChange change = captureChange(grid, 1, 1, 2, 3, after, 4);
    EXPECT_EQ(change.gridRowsBefore, 3);
    EXPECT_EQ(change.gridRowsAfter, 4);

    change.apply(grid, true);
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.text(1, 1), "x");
    // The fourth text, z, lands in the second column of the second row, over the number 0.5.
    EXPECT_EQ(grid.text(2, 2), "z");
    EXPECT_EQ(grid.text(2, 3), "v");

    change.apply(grid, false);
    EXPECT_EQ(grid.rows(), 3) << "the added row goes again";
    EXPECT_EQ(grid.text(1, 1), "a");
    // Compared as a cell and not as text, so a number restored as the text "0,5" would fail.
    EXPECT_EQ(grid.cell(2, 2), StringGridModel::Cell(0.5)) << "the number comes back as it was";
    EXPECT_TRUE(grid.isEmpty(1, 2));

    // An added row that holds something the step did not put there stays.
    change.apply(grid, true);
    // Column 3 lies outside the block, which covers columns 1 and 2, so the change knows nothing
    // of this text.
    grid.setText(3, 3, "kept");
    // Taking the step back now clears its own cells in row 3 but must not drop the row, or "kept"
    // would be lost with it.
    change.apply(grid, false);
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.text(3, 3), "kept");
    EXPECT_TRUE(grid.isEmpty(2, 3));
}
