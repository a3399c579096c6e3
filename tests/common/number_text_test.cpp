/*
 * Checks that numbers are written and read exactly as the data files, reports, input fields and
 * documents need them. Most tests are tables that pair a value with its full text, so padding,
 * rounding and separators are compared together; the parsers return an optional that must be empty
 * for refused text. Two tests instead draw 200,000 random cases and compare with std::from_chars
 * and std::to_chars as the reference. Their seeds are fixed, so a failure comes back on the next
 * run.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/number_text.h"

using namespace common;

// Fourteen is the least width: 1250.5 has eleven characters and gets three spaces, while 1e6 fills
// all fourteen. The table holds 1e6 to the fixed form and 1e36 to the exponent form, whose
// exponent has a sign and four digits. 999999.9999994 rounds down and so keeps its six whole
// digits.
TEST(NumberText, FileRealsAreFourteenWideWithSixDecimalsOrExponentForm) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "      0.000000"},   {-1.5, "     -1.500000"},   {0.0000004, "      0.000000"},
        {12.75, "     12.750000"}, {1250.5, "   1250.500000"}, {999999.9999994, " 999999.999999"},
        {1e6, "1000000.000000"},   {1e40, " 1.00000E+0040"},   {-2.5e38, "-2.50000E+0038"},
        {1e36, " 1.00000E+0036"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatFileReal(c.value), c.text) << c.value;
}

// The second argument is a least width, so 123456 in a width of 5 keeps its six digits.
TEST(NumberText, FileIntegersArePaddedOnTheLeftAndNeverCut) {
    EXPECT_EQ(formatFileInteger(2, 3), "  2");
    EXPECT_EQ(formatFileInteger(-9, 3), " -9");
    EXPECT_EQ(formatFileInteger(100, 3), "100");
    EXPECT_EQ(formatFileInteger(123456, 5), "123456");
}

// 155.082731 is exactly ten characters and gets no space; 12345.500000 has twelve and stays whole.
TEST(NumberText, ReportRealIsPaddedToTenWithSixDecimals) {
    EXPECT_EQ(formatReportReal(2.0), "  2.000000");
    EXPECT_EQ(formatReportReal(-0.5), " -0.500000");
    EXPECT_EQ(formatReportReal(155.0827314), "155.082731");
    EXPECT_EQ(formatReportReal(12345.5), "12345.500000");
}

// A double of this size is a whole number with an exact decimal expansion, and all its digits are
// expected, not zeros after the seventeenth. A buffer for this form must hold the longest case.
TEST(NumberText, HugeValuesAreWrittenWithAllTheirDigits) {
    const std::string googol =
        "100000000000000001590289110975991804683608085639452813897813275577478387721703810608134699"
        "85"
        "856815104.000000";
    EXPECT_EQ(formatReportReal(1e100), googol);
    EXPECT_EQ(formatFixedSix(-1e100), "-" + googol);
    const std::string largest = formatFixedSix(-std::numeric_limits<double>::max());
    // A minus sign, 309 whole digits, then the point with six decimals: 317 characters.
    EXPECT_EQ(largest.size(), 1 + 309 + 7);
    EXPECT_EQ(largest.substr(0, 8), "-1797693");
    EXPECT_EQ(largest.substr(largest.size() - 7), ".000000");
}

// 999999999999999 has fifteen digits and stays plain, while 1e15 has sixteen and takes the
// exponent form; at the small end 0.0001 is plain and 0.00005 is not. Trailing zeros go after
// rounding, so 0.1 + 0.2, which is 0.30000000000000004, gives "0,3". Negative zero loses its sign.
TEST(NumberText, GeneralFormHasFifteenDigitsAndADecimalComma) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {3.0, "3"},
        {0.25, "0,25"},
        {-1.5, "-1,5"},
        {0.0001, "0,0001"},
        {0.00005, "5E-5"},
        {1.5e20, "1,5E20"},
        {1e15, "1E15"},
        {999999999999999.0, "999999999999999"},
        {0.1 + 0.2, "0,3"},
        {55.845, "55,845"},
        {1.0 / 3.0, "0,333333333333333"},
        {2.0 / 3.0 * 1e-7, "6,66666666666667E-8"},
        {123456789012345678.0, "1,23456789012346E17"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatGeneral(c.value), c.text) << c.value;
}

TEST(NumberText, GeneralFormReadsBackWhatTheUserTypes) {
    EXPECT_EQ(parseGeneral("0,25"), 0.25);
    EXPECT_EQ(parseGeneral(",25"), 0.25);
    EXPECT_EQ(parseGeneral("-1,5E20"), -1.5e20);
    EXPECT_EQ(parseGeneral("5E-5"), 5e-5);
    EXPECT_EQ(parseGeneral("7"), 7.0);
    // A point is refused because the decimal sign here is the comma. 1e400 is too large for a
    // double and must give no value rather than infinity.
    for (const char* bad : {"", ",", "1.5", "1,2,3", "abc", "1E", "nan", "inf", "1e400", " 1"}) {
        EXPECT_FALSE(parseGeneral(bad).has_value()) << bad;
    }
}

TEST(NumberText, IntegersMustFitThirtyTwoBits) {
    EXPECT_EQ(parseInteger("1990"), 1990);
    EXPECT_EQ(parseInteger("-5"), -5);
    EXPECT_EQ(parseInteger("+5"), 5);
    EXPECT_EQ(parseInteger("2147483647"), 2147483647);
    // 2147483648 is one above the largest 32-bit value. "+-3" guards against skipping the plus and
    // then reading the rest as -3.
    for (const char* bad : {"", "-", "+", "2147483648", "1.0", "1,5", "12a", "+-3", "--3"}) {
        EXPECT_FALSE(parseInteger(bad).has_value()) << bad;
    }
}

// Files use the point, so the comma is refused here. Digits on one side of the point are enough,
// as in "-.5", but "." has none.
TEST(NumberText, FileRealsAcceptOnlyPlainDecimals) {
    EXPECT_EQ(parseFileReal("12.750000"), 12.75);
    EXPECT_EQ(parseFileReal("1.00000E+0040"), 1e40);
    EXPECT_EQ(parseFileReal("-.5"), -0.5);
    EXPECT_EQ(parseFileReal("+3"), 3.0);
    for (const char* bad : {"1,5", "nan", "NAN", "inf", "-INF", "1e400", "0x10", ".", "e5", "1e"}) {
        EXPECT_FALSE(parseFileReal(bad).has_value()) << bad;
    }
}

// Short plain decimals are converted by one division; every value, its bits and its sign must
// be those of the correctly rounded conversion, on both sides of the 15 digits that take it.
TEST(NumberText, FileRealsAreTheCorrectlyRoundedValueBitForBit) {
    const auto reference = [](std::string token) {
        // std::from_chars reads a minus but refuses a leading plus.
        if (token.front() == '+') token.erase(0, 1);
        double value = 0;
        std::from_chars(token.data(), token.data() + token.size(), value);
        return value;
    };
    // 9007199254740993 is 2^53 + 1, halfway between two doubles, and must round to the even one,
    // 9007199254740992.
    std::vector<std::string> tokens = {
        "0.000000",
        "-0.000000",
        "0.1",
        "2.675",
        "999999.999999",
        "-99999.999999",
        "123456789.012345",
        "1234567890.12345",
        "12345678901.234567",
        "0.000001",
        "9007199254740993",
        "900719925474099.3",
        "+5.",
        "-.000001",
        "0.30000000000000004",
        "1.00000E+0040",
        "7e-5",
    };
    std::mt19937_64 random(27);
    for (int n = 0; n < 200000; ++n) {
        std::string token = random() % 4 == 0 ? "-" : "";
        // Up to 12 whole digits and 9 decimals give at most 21 digits, so the tokens fall on both
        // sides of 15.
        const int whole = static_cast<int>(random() % 13);
        const int decimals = static_cast<int>(random() % 10);
        for (int i = 0; i < whole; ++i) token += static_cast<char>('0' + random() % 10);
        if (decimals > 0 || whole == 0) token += '.';
        // With no whole digits and no decimals drawn, one digit is still added, giving a token
        // like ".7" instead of a bare point.
        for (int i = 0; i < decimals || (whole == 0 && i == 0); ++i) {
            token += static_cast<char>('0' + random() % 10);
        }
        tokens.push_back(token);
    }
    for (const std::string& token : tokens) {
        const std::optional<double> read = parseFileReal(token);
        ASSERT_TRUE(read.has_value()) << token;
        const double expected = reference(token);
        // Bits are compared because == takes 0.0 and -0.0 as equal.
        ASSERT_EQ(std::memcmp(&*read, &expected, sizeof expected), 0)
            << token << ": " << *read << " instead of " << expected;
    }
}

TEST(NumberText, FastSixDecimalsAgreeWithTheCorrectlyRoundedConversion) {
    std::mt19937_64 random(42);
    // 0.0078125 is exactly 2^-7, so at six decimals it lies precisely halfway between 0.007812 and
    // 0.007813.
    std::vector<double> values = {0.0,    -0.0,      0.0078125, -0.0078125, 0.5e-6, 1.5e-6,
                                  2.5e-6, 0.0000004, 1e15 - 1,  123.4565,   0.1,    2.675};
    for (int i = 0; i < 200000; ++i) {
        const int digits = static_cast<int>(random() % 16);
        double v =
            std::ldexp(static_cast<double>(random() >> 11), -static_cast<int>(random() % 80));
        if (i % 3 == 0) v = static_cast<double>(random() % 100000000) / std::pow(10.0, digits % 10);
        if (i % 5 == 0) v = (static_cast<double>(random() % 2000001) + 0.5) / 1e6;  // near ties
        values.push_back(random() % 2 ? v : -v);
    }
    for (const double v : values) {
        char fast[64];
        char exact[64];
        const std::string a(fast, writeFixedSix(fast, v));
        const auto end = std::to_chars(exact, exact + 64, v, std::chars_format::fixed, 6).ptr;
        ASSERT_EQ(a, std::string(exact, end)) << v;
    }
}

namespace common {
namespace {

// The decimal sign comes first, then the group separator, a no-break space that keeps a number on
// one line.
const NumberForm Russian{",", "\u00A0"};

// Rounding comes before grouping: 999.9999996 becomes 1000.000000 and so gains a separator. With
// the default form the same call gives a point and no groups.
TEST(NumberText, DocumentFixedFormUsesTheReadersSeparatorsAndGroups) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {{1115.7086614, 6, "1\u00A0115,708661"},
                          {155.0827314, 6, "155,082731"},
                          {-0.5, 6, "-0,500000"},
                          {-1234567.25, 2, "-1\u00A0234\u00A0567,25"},
                          {999.9999996, 6, "1\u00A0000,000000"},
                          {100000, 0, "100\u00A0000"},
                          {0, 6, "0,000000"}};
    for (const Case& c : cases) EXPECT_EQ(formatFixedFor(c.value, c.decimals, Russian), c.text);
    EXPECT_EQ(formatFixedFor(1115.7086614, 6, NumberForm{}), "1115.708661");
}

// Six digits are kept from the first nonzero one, and places left of them are filled with zeros:
// 1234567.8 becomes 1 234 570. Trailing decimal zeros are dropped, so 384 has no comma.
TEST(NumberText, DocumentSignificantFormRoundsAndNeverUsesAnExponent) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {{1751.07613100883, "1\u00A0751,08"},
                          {1674.85031876909, "1\u00A0674,85"},
                          {1e-06, "0,000001"},
                          {2e-05, "0,00002"},
                          {39.68, "39,68"},
                          {384, "384"},
                          {1500, "1\u00A0500"},
                          {1234567.8, "1\u00A0234\u00A0570"},
                          {0.1 + 0.2, "0,3"},
                          {-12.3456789, "-12,3457"},
                          {1.5e20, "150\u00A0000\u00A0000\u00A0000\u00A0000\u00A0000\u00A0000"},
                          {0, "0"}};
    for (const Case& c : cases) EXPECT_EQ(formatSignificantFor(c.value, 6, Russian), c.text);
}

}  // namespace
}  // namespace common
