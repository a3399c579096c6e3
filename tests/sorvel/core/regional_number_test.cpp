/*
 * Checks both directions of the regional number text: formatRegional writes a double with a given
 * decimal separator, and parseRegional reads such text back into a status and a value. The
 * separator is passed in with each call, so the cases need no system locale. The last test joins
 * the two and requires that what is shown reads back as the same double.
 */
#include "sorvel/core/regional_number.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sorvel {
namespace {

struct FormatCase {
    double value;
    const char* separator;
    const char* text;
};

TEST(RegionalNumberTest, FormatsFifteenSignificantDigitsWithoutGroupingOrTrailingZeros) {
    // Rounding to 15 digits comes before the choice of notation: 999999999999999.9 rounds up to
    // 1e15 and so takes the exponent form, while 999999999999999 stays plain. At the small end
    // 0.0001 is plain and 0.00001 is not. The exponent has a sign and at least two digits, and
    // minus zero loses its sign.
    const FormatCase cases[] = {
        {1674.85031876909, ",", "1674,85031876909"},
        {1682.9870294823, ",", "1682,9870294823"},
        {1674.85031876909, ".", "1674.85031876909"},
        {50, ",", "50"},
        {0, ",", "0"},
        {-0.0, ",", "0"},
        {0.5, ",", "0,5"},
        {-2.25, ",", "-2,25"},
        {0.1 + 0.2, ",", "0,3"},
        {1.0 / 3, ",", "0,333333333333333"},
        {2.0 / 3, ",", "0,666666666666667"},
        {100 * 2 * (2.48 / 12.5), ",", "39,68"},
        {1234567, ",", "1234567"},
        {999999999999999, ",", "999999999999999"},
        {123456789012345.6, ",", "123456789012346"},
        {999999999999999.9, ",", "1E+15"},
        {1e15, ",", "1E+15"},
        {1.5e20, ",", "1,5E+20"},
        {-1e100, ",", "-1E+100"},
        {0.0001, ",", "0,0001"},
        {0.000123456789012345, ",", "0,000123456789012345"},
        {0.00001, ",", "1E-05"},
        {1.25e-7, ".", "1.25E-07"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatRegional(c.value, c.separator), c.text) << "value " << c.value;
}

struct ParseCase {
    const char* text;
    const char* separator;
    RegionalReading::Status status;
    // Compared only when the status is Number; the zeros in the other cases are fillers.
    double value;
};

TEST(RegionalNumberTest, ReadsOnlyTheRegionalDecimalForm) {
    using S = RegionalReading::Status;
    // Blanks are dropped around a number but refused inside it, the no-break space included, so
    // grouped digits do not pass. Forms that strtod would take, such as nan, inf and 0x10, are
    // refused too. 1e400 is well formed but too large, hence a status of its own.
    const ParseCase cases[] = {
        {"0,01", ",", S::Number, 0.01},      {" 3 ", ",", S::Number, 3},
        {",5", ",", S::Number, 0.5},         {"5,", ",", S::Number, 5},
        {"-2,5", ",", S::Number, -2.5},      {"+7", ",", S::Number, 7},
        {"1,5E+20", ",", S::Number, 1.5e20}, {"1e3", ",", S::Number, 1000},
        {"0.5", ".", S::Number, 0.5},        {"", ",", S::Empty, 0},
        {"  \t", ",", S::Empty, 0},          {"abc", ",", S::NotNumber, 0},
        {"0.5", ",", S::NotNumber, 0},       {"0,5", ".", S::NotNumber, 0},
        {"1 674,85", ",", S::NotNumber, 0},  {"1\u00a0674,85", ",", S::NotNumber, 0},
        {"1,234,5", ",", S::NotNumber, 0},   {"nan", ",", S::NotNumber, 0},
        {"inf", ",", S::NotNumber, 0},       {"0x10", ",", S::NotNumber, 0},
        {"1e", ",", S::NotNumber, 0},        {",", ",", S::NotNumber, 0},
        {"-", ",", S::NotNumber, 0},         {"--1", ",", S::NotNumber, 0},
        {"3 т", ",", S::NotNumber, 0},       {"1e400", ",", S::OutOfRange, 0},
        {"-1e400", ",", S::OutOfRange, 0},
    };
    for (const auto& c : cases) {
        const auto reading = parseRegional(c.text, c.separator);
        EXPECT_EQ(reading.status, c.status) << "text \"" << c.text << "\"";
        if (c.status == S::Number) {
            EXPECT_EQ(reading.value, c.value) << "text \"" << c.text << "\"";
        }
    }
}

TEST(RegionalNumberTest, ShownNumbersReadBackAsTheSameValue) {
    // Each value has at most 15 significant digits, which a double keeps through text and back;
    // 1.0 / 3 would not survive.
    for (double value : {1674.85031876909, 0.01, -2.5e-9, 1.5e20, 39.68, 123456789012345.0})
        EXPECT_EQ(parseRegional(formatRegional(value, ","), ",").value, value) << value;
}

}  // namespace
}  // namespace sorvel
