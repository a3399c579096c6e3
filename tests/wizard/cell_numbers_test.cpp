// Reading the wizard's cells back as numbers, and the conversion messages.
#include <gtest/gtest.h>

#include <cmath>

#include "common/number_text.h"
#include "sorvel2/wizard_model/cell_numbers.h"

using namespace sorvel2;
using common::formatGeneral;
using common::parseGeneral;

// Compares two routes to the same number: the direct one and the one through the cell's text.
// Doubles such as 0.1 + 0.2, which lies just above 0.3, have long decimal forms that a shorter
// text rounds, so the expected value is taken from the text and not from the original double. The
// comparison is exact, without a tolerance.
TEST(CellNumbers, ANumberCellReadsBackAsItsTextWould) {
    const double values[] = {0.5,        12.75,     -0.004,
                             1e-300,     1.5e20,    123456789.123456,
                             0.1 + 0.2,  2.0 / 3.0, 1234567890.1234567,
                             1e15 + 0.3, -7e-5};
    for (const double value : values) {
        const double viaText = *parseGeneral(formatGeneral(value));
        EXPECT_EQ(generalRounded(value), viaText) << value;
        EXPECT_EQ(readReal(StringGridModel::Cell{value}), viaText) << value;
    }
}

TEST(CellNumbers, TextsAreReadWithADecimalComma) {
    struct Case {
        const char* text;
        double value;
    };
    // Digits may be missing on one side of the comma: ",25" is 0.25 and "5," is 5.
    const Case cases[] = {
        {"0,25", 0.25}, {",25", 0.25}, {"5,", 5.0}, {"12", 12.0}, {"1,5E20", 1.5e20}};
    for (const Case& c : cases) {
        EXPECT_EQ(readReal(QString::fromUtf8(c.text)), c.value) << c.text;
    }
    EXPECT_EQ(readInteger(QStringLiteral("1990")), 1990);
    // A cell that holds the number 3.0, not a text, reads as an integer too.
    EXPECT_EQ(readInteger(StringGridModel::Cell{3.0}), 3);
}

TEST(CellNumbers, AnUnreadableCellStopsWithTheConversionMessage) {
    struct Case {
        const char* text;
        bool integer;
        const char* message;
    };
    // A comma with no digit, a decimal point and an empty text are all refused as reals. The last
    // text has 80 digits and an x; the message keeps the 80 digits and puts an ellipsis for the
    // rest.
    const Case cases[] = {
        {",", false, "',' is not a valid floating point value"},
        {"0.5", false, "'0.5' is not a valid floating point value"},
        {"abc", false, "'abc' is not a valid floating point value"},
        {"", false, "'' is not a valid floating point value"},
        {"99999999999", true, "'99999999999' is not a valid integer value"},
        {"19,5", true, "'19,5' is not a valid integer value"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890x", false,
         "'12345678901234567890123456789012345678901234567890123456789012345678901234567890…' "
         "is not a valid floating point value"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        try {
            // The results are dropped, as these calls are made for the exception.
            if (c.integer) {
                readInteger(text);
            } else {
                readReal(text);
            }
            // Reached only when nothing was thrown, so a text that is wrongly accepted fails the
            // test.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.message.toStdString(), c.message);
        }
    }
}
