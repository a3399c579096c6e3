/*
 * Checks how eight pasted frequencies become a wind rose. stationRose splits the text, reads the
 * numbers clockwise from north as a station lists them, and puts each into the slot its direction
 * has among the boxes; other text fails with a message. holdsSeveralValues tells such a paste from
 * a single number meant for one box.
 */
#include "sorvel/core/station_rose.h"

#include <gtest/gtest.h>

#include "tests/sorvel/core/result_message.h"

namespace sorvel {
namespace {

// С 1, СВ 2, В 3, ЮВ 4, Ю 5, ЮЗ 6, З 7, СЗ 8 in the boxes' order С, Ю, В, З, СЗ, СВ, ЮЗ, ЮВ.
const DirectionValues InBoxes = {0, 1, 5, 3, 7, 8, 2, 6, 4};

TEST(StationRoseTest, EightNumbersInTheStationsOrderGoToTheirDirections) {
    // A separator or line break after the eighth number must not count as a ninth, empty value.
    const char* const pasted[] = {
        "1\t2\t3\t4\t5\t6\t7\t8",                    // a spreadsheet row
        "1\t2\t3\t4\t5\t6\t7\t8\n",                  // ... with its line break
        "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n",  // a column from Windows
        "1;2;3;4;5;6;7;8;",                          // semicolons, one at the end
        " 1 ; 2 ;3;4;5;6;7;8",                       // blanks around the numbers
    };
    for (const char* text : pasted) {
        const auto rose = stationRose(text);
        ASSERT_TRUE(rose.ok()) << text << ": " << messageOf(rose);
        EXPECT_EQ(rose.value(), InBoxes) << text;
    }
    // Comma and point are both taken as decimal separators, even within one paste. The second
    // number, 20, belongs to СВ and so lands in slot 6, while the fifth, 1.52, belongs to Ю and
    // lands in slot 2.
    const auto decimals = stationRose("2,48\t20\t24\t15\t1.52\t13\t9\t15");
    ASSERT_TRUE(decimals.ok()) << messageOf(decimals);
    EXPECT_EQ(decimals.value(), (DirectionValues{0, 2.48, 1.52, 24, 9, 15, 20, 13, 15}))
        << "the program's own defaults, typed in a station's order";
}

TEST(StationRoseTest, AnythingElseIsRefusedSayingWhatWasExpected) {
    struct Case {
        const char* text;
        const char* message;  // its start
    };
    // The table of four rows by two holds eight values and is still refused. An empty cell keeps
    // its place, so the message can point to the second value instead of reporting seven. «1 000»
    // fails as a number because of the blank inside it.
    const Case cases[] = {
        {"", "Буфер обмена пуст."},
        {"1\t2\t3\t4\t5\t6\t7", "В буфере обмена 7 значений вместо восьми."},
        {"1\t2\t3\t4\t5\t6\t7\t8\t9", "В буфере обмена 9 значений вместо восьми."},
        {"1\t2\n3\t4\n5\t6\n7\t8", "В буфере обмена таблица в несколько строк и столбцов."},
        {"1\t2\t3\tсеверо-восток\t5\t6\t7\t8",
         "Роза ветров из буфера обмена, 4-е значение (направление ЮВ): «северо-восток» — не "
         "число."},
        {"1\t\t3\t4\t5\t6\t7\t8",
         "Роза ветров из буфера обмена, 2-е значение (направление СВ): пусто."},
        {"1\t2\t3\t4\t-5\t6\t7\t8",
         "Роза ветров из буфера обмена, 5-е значение (направление Ю): "
         "повторяемость не может быть отрицательной."},
        {"1 000\t2\t3\t4\t5\t6\t7\t8", "Роза ветров из буфера обмена, 1-е значение"},
    };
    for (const auto& c : cases) {
        const auto rose = stationRose(c.text);
        ASSERT_FALSE(rose.ok()) << c.text;
        EXPECT_EQ(messageOf(rose).rfind(c.message, 0), 0u) << messageOf(rose);
        // Whatever the cause, the message must also spell out the expected order of directions.
        EXPECT_NE(messageOf(rose).find("С, СВ, В, ЮВ, Ю, ЮЗ, З, СЗ"), std::string::npos)
            << messageOf(rose);
    }
    EXPECT_FALSE(holdsSeveralValues("12,5")) << "one value is a box's own paste";
    // Neither the decimal comma nor a closing line break makes a second value; copying a single
    // spreadsheet cell can add such a break.
    EXPECT_FALSE(holdsSeveralValues("12,5\n"));
    EXPECT_TRUE(holdsSeveralValues("12,5\t3"));
}

}  // namespace
}  // namespace sorvel
