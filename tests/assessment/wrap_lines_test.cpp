/*
 * Checks the breaking of report lines to a width counted in characters, through a table of small
 * cases and one real report sentence.
 */
#include "sorvel2/assessment/wrap_lines.h"

#include <gtest/gtest.h>

namespace sorvel2 {
namespace {

struct WrapCase {
    const char* what;
    std::vector<std::string> lines;
    int columns;
    std::vector<std::string> wrapped;
};

TEST(WrapLines, Cases) {
    // At width 7, "aaa bbb" fits exactly and the blank after it is dropped. Indentation is kept
    // and counts towards the width: at 4, two blanks leave room for two letters of "  абвгде", and
    // the other four go to the next line.
    const WrapCase cases[] = {
        {"a line that fits exactly", {"abc def"}, 7, {"abc def"}},
        {"breaks after the last word that fits", {"aaa bbb ccc"}, 7, {"aaa bbb", "ccc"}},
        {"a blank just past the width is a break", {"aaaa bbbb"}, 4, {"aaaa", "bbbb"}},
        {"blanks at the break are dropped", {"aa   bb"}, 3, {"aa", "bb"}},
        {"a long word is cut at the width", {"abcdefghij"}, 4, {"abcd", "efgh", "ij"}},
        {"a long word after a short one", {"ab cdefghij"}, 4, {"ab", "cdef", "ghij"}},
        {"characters, not bytes, are counted", {"привет мир"}, 6, {"привет", "мир"}},
        {"a long Cyrillic word is cut between characters", {"абвгдеж"}, 3, {"абв", "где", "ж"}},
        {"indentation is no break point", {"    слово слово"}, 9, {"    слово", "слово"}},
        {"indented long word is cut", {"  абвгде"}, 4, {"  аб", "вгде"}},
        {"empty lines and fitting lines stay", {"", "x - ", ""}, 4, {"", "x - ", ""}},
        {"trailing blanks past the width end the line", {"abc   "}, 3, {"abc"}},
        {"every line is wrapped on its own", {"aa bb", "cc dd"}, 2, {"aa", "bb", "cc", "dd"}},
        {"no width wraps nothing", {"aaa bbb ccc"}, 0, {"aaa bbb ccc"}},
    };
    for (const WrapCase& c : cases) EXPECT_EQ(wrapLines(c.lines, c.columns), c.wrapped) << c.what;
}

TEST(WrapLines, ReportLineAtSeventyTwoColumns) {
    const std::vector<std::string> wrapped = wrapLines(
        {"  1. Уровень загрязнения химическими элементами компонентов окружающей среды (подземных "
         "вод, почвы, атмосферного воздуха)."},
        72);
    // The first part is 70 characters long; " среды" would make it 76, over the 72 allowed. The
    // second part starts at the margin, without the indentation of the first.
    EXPECT_EQ(wrapped, (std::vector<std::string>{
                           "  1. Уровень загрязнения химическими элементами компонентов окружающей",
                           "среды (подземных вод, почвы, атмосферного воздуха)."}));
}

}  // namespace
}  // namespace sorvel2
