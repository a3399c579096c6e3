/*
 * Checks the conversion of twips to whole pixels and the reading of numbers typed into the
 * windows' boxes. readNumberBox takes the typed text, the regional decimal separator and the box's
 * name, and gives either a double or a message that quotes the input and names the box. The tests
 * fix which spellings count as numbers and the exact Russian wording of the refusals.
 */
#include "sorvel/core/box_reading.h"

#include <gtest/gtest.h>

#include "sorvel/core/twips.h"
#include "tests/sorvel/core/result_message.h"

namespace sorvel {
namespace {

struct PixelCase {
    double twips;
    double dpi;
    int pixels;
};

TEST(TwipsTest, FifteenTwipsMakeAPixelAt96Dpi) {
    // The result is twips * dpi / 1440 rounded to the nearest pixel: at 96 dpi, 7 twips are 0.47
    // and give 0, while 8 are 0.53 and give 1. At 120 dpi, 1935 twips are 161.25 and give 161.
    const PixelCase cases[] = {{1440, 96, 96}, {15, 96, 1}, {6660, 96, 444}, {4635, 96, 309},
                               {7, 96, 0},     {8, 96, 1},  {120, 144, 12},  {1935, 120, 161}};
    for (const auto& c : cases)
        EXPECT_EQ(twipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " at " << c.dpi;
}

TEST(BoxReadingTest, MessageNamesTheBoxAndWhatIsWrong) {
    // The separator also shapes the advice: the sample number is written 0,5 or 0.5 to match it.
    EXPECT_EQ(readNumberBox("0,8", ",", mpcBoxName(2)).value(), 0.8);
    EXPECT_EQ(messageOf(readNumberBox("", ",", mpcBoxName(2))),
              "Вещество 2, ПДК: поле пустое. Введите число, например 0,5.");
    EXPECT_EQ(messageOf(readNumberBox("0,5т", ".", massBoxName(6))),
              "Вещество 6, масса выброса: «0,5т» — не число. Введите число, например 0.5.");
    EXPECT_EQ(messageOf(readNumberBox("1e999", ",", frequencyBoxName(7))),
              "Повторяемость ветра, направление «Юго-запад»: число «1e999» вне допустимого "
              "диапазона.");
}

TEST(BoxReadingTest, PointIsReadWhereTheRegionalSeparatorIsAComma) {
    struct Case {
        const char* text;
        const char* separator;
        // When false, the text must be refused and the value beside it is not looked at.
        bool number;
        double value;
    };
    const Case cases[] = {
        {"0.01", ",", true, 0.01},
        {"2,48", ",", true, 2.48},
        {" 1.5E+2 ", ",", true, 150},
        {".5", ",", true, 0.5},
        {"-0.9", ",", true, -0.9},
        {"1,5.3", ",", false, 0},
        {"1.5,3", ",", false, 0},
        {"1.000.000", ",", false, 0},
        {"1 000", ",", false, 0},
        // Where "." is the separator, "," stays a group mark and is not a number.
        {"0,5", ".", false, 0},
        {"0.5", ".", true, 0.5},
    };
    for (const auto& c : cases) {
        const auto value = readNumberBox(c.text, c.separator, mpcBoxName(1));
        EXPECT_EQ(value.ok(), c.number) << c.text << " with " << c.separator;
        // Checked again because value() has a number only after a successful read, and the
        // expectation above does not stop the loop when it fails.
        if (value.ok() && c.number) {
            EXPECT_EQ(value.value(), c.value) << c.text;
        }
    }
    // A second point makes the text no number, even though one point would be accepted. The
    // quotation keeps what was typed, while the sample follows the regional comma.
    EXPECT_EQ(messageOf(readNumberBox("0.5.", ",", mpcBoxName(1))),
              "Вещество 1, ПДК: «0.5.» — не число. Введите число, например 0,5.");
}

TEST(BoxReadingTest, LongInputIsQuotedByItsFirstThirtyCharacters) {
    std::string typed, quoted;
    // Each letter takes two bytes in UTF-8, so the limit has to count characters: 30 of them are
    // 60 bytes, and a cut at 30 bytes would keep only 15.
    for (int i = 0; i < 40; ++i) typed += "ж";
    for (int i = 0; i < 30; ++i) quoted += "ж";
    EXPECT_EQ(messageOf(readNumberBox(typed, ",", CountBoxName)),
              "Количество загрязняющих веществ n: «" + quoted +
                  "…» — не число. Введите число, например 0,5.");
}

}  // namespace
}  // namespace sorvel
