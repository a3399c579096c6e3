/*
 * Checks the chain from substances to zone distances. hazardIndex sums one power of mass over MPC
 * per row, UpdateCategory turns that sum into a category name and a base zone size, and
 * correctByWind scales a base size by the frequency of each direction. Refusals come back as
 * failed results whose message names the row, direction or box at fault. Directions are numbered 1
 * to 8 in the order of the boxes, so the loops leave slot 0 of a DirectionValues alone.
 */
#include "sorvel/core/Module1.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sorvel/core/regional_number.h"
#include "tests/sorvel/core/result_message.h"

namespace sorvel {
namespace {

// The six rows as Form1 fills them at start.
const std::vector<Substance> DefaultSubstances = {{0.01, 3}, {0.8, 8}, {0.9, 7},
                                                  {0.7, 6},  {0.8, 1}, {0.7, 0.5}};

// The frequencies of Form2 at start, north to south-east.
const DirectionValues DefaultFrequencies = {0, 2.48, 1.52, 24, 9, 15, 20, 13, 15};

struct CategoryCase {
    double kop;
    const char* name;
    double zoneSize;
};

// 1000 still gives IV and 10000 still gives III, but 1'000'000 already gives I, so the topmost
// limit belongs to the category above it. Zero and negative sums fall into IV rather than being
// refused.
TEST(UpdateCategoryTest, LowerLimitsBelongToTheLowerCategory) {
    const CategoryCase cases[] = {
        {0, "IV", 50},          {-5, "IV", 50},
        {1000, "IV", 50},       {1000.000001, "III", 100},
        {1674.85, "III", 100},  {10000, "III", 100},
        {10000.01, "II", 300},  {999999.99, "II", 300},
        {1'000'000, "I", 1500}, {1e300, "I", 1500},
    };
    for (const auto& c : cases) {
        const auto category = UpdateCategory(c.kop);
        EXPECT_EQ(category.name, c.name) << "kop " << c.kop;
        EXPECT_EQ(category.zoneSize, c.zoneSize) << "kop " << c.kop;
    }
}

// The three branches meet at exactly 0.5, which has its own exponent of 1. Zero and negative MPCs
// get 1.3 like any small value, so refusing them is left to hazardIndex.
TEST(HazardIndexTest, ExponentFollowsTheMpcAlone) {
    EXPECT_EQ(exponentFor(0.51), 0.9);
    EXPECT_EQ(exponentFor(0.5), 1);
    EXPECT_EQ(exponentFor(0.49), 1.3);
    EXPECT_EQ(exponentFor(0), 1.3);
    EXPECT_EQ(exponentFor(-2), 1.3);
}

TEST(HazardIndexTest, DefaultRowsGiveTheKnownIndexForEachCount) {
    const char* shown[] = {"1660,57169568807", "1668,51497803532", "1674,85031876909",
                           "1681,76461352162", "1682,9870294823",  "1683,72575783524"};
    // Each count sums a prefix of the same rows, so neighbouring texts differ by one term: row 2
    // adds (8 / 0.8)^0.9, about 7.94, which takes 1660.57 to 1668.51.
    for (std::size_t n = 1; n <= 6; ++n) {
        const auto kop = hazardIndex(std::span(DefaultSubstances).first(n));
        ASSERT_TRUE(kop.ok()) << messageOf(kop);
        EXPECT_EQ(formatRegional(kop.value(), ","), shown[n - 1]) << "n = " << n;
    }
    const auto three = hazardIndex(std::span(DefaultSubstances).first(3));
    // The comparison is exact, so it holds only while the terms are computed this way and added in
    // row order; regrouping the sum may change the last bit.
    EXPECT_EQ(three.value(),
              std::pow(3 / 0.01, 1.3) + std::pow(8 / 0.8, 0.9) + std::pow(7 / 0.9, 0.9));
    EXPECT_EQ(UpdateCategory(three.value()).name, "III");
}

TEST(HazardIndexTest, SumsPowersOfMassOverMpc) {
    EXPECT_EQ(hazardIndex(std::vector<Substance>{}).value(), 0);
    // The MPC of 0.5 has exponent 1, so the term is simply 4 / 0.5 = 8. An empty list and a zero
    // mass are valid input and give 0.
    EXPECT_EQ(hazardIndex(std::vector<Substance>{{0.5, 4}}).value(), 8);
    EXPECT_EQ(hazardIndex(std::vector<Substance>{{0.8, 0}}).value(), 0);
}

struct RefusalCase {
    std::vector<Substance> substances;
    // Only the start of the message, so a case can stop before the advice that follows.
    const char* expected;
};

TEST(HazardIndexTest, RefusesWhatCannotBeComputedNamingTheRow) {
    // The MPC is tested before the mass, so a row with both negative is reported for its MPC. The
    // last two cases overflow in different places: 1e300 / 1e-300 is already beyond a double,
    // while 3.2e236 / 0.4 = 8e236 raised to 1.3 gives about 9.4e307, which fits once but not when
    // row 2 adds it again.
    const RefusalCase cases[] = {
        {{{0.8, 8}, {0, 3}}, "Вещество 2, ПДК: ПДК должна быть больше нуля"},
        {{{0.8, 8}, {-0.0, 3}}, "Вещество 2, ПДК: ПДК должна быть больше нуля"},
        {{{0.8, -8}}, "Вещество 1, масса выброса: масса выброса не может быть отрицательной"},
        {{{-0.5, 3}}, "Вещество 1, ПДК: ПДК должна быть больше нуля"},
        // Two negatives would make a positive ratio and a plausible index.
        {{{0.8, 1}, {0.8, 2}, {-0.8, -8}}, "Вещество 3, ПДК: ПДК должна быть больше нуля"},
        {{{-1, 0}}, "Вещество 1, ПДК: ПДК должна быть больше нуля"},
        {{{0.8, 1}, {1e-300, 1e300}}, "Вещество 2: показатель опасности получается слишком"},
        {{{0.4, 3.2e236}, {0.4, 3.2e236}}, "Вещество 2: показатель опасности получается"},
    };
    for (const auto& c : cases) {
        const auto kop = hazardIndex(c.substances);
        ASSERT_FALSE(kop.ok()) << c.expected;
        // rfind with position 0 can match only at the very start, which makes this a test for a
        // prefix.
        EXPECT_EQ(messageOf(kop).rfind(c.expected, 0), 0u) << messageOf(kop);
    }
}

TEST(WindCorrectionTest, DefaultFrequenciesGiveTheKnownDistances) {
    const auto wind = correctByWind(100, DefaultFrequencies);
    ASSERT_TRUE(wind.ok());
    EXPECT_EQ(wind.value().h, 100) << "the default frequencies total exactly 100";
    // Each distance is base * 2 * (frequency / 12.5): the first is 100 * 2 * (2.48 / 12.5) =
    // 39.68, and the third, for 24, is 384.
    const char* shown[] = {"39,68", "24,32", "384", "144", "240", "320", "208", "240"};
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(formatRegional(wind.value().lw[k], ","), shown[k - 1]) << directionName(k);
}

TEST(WindCorrectionTest, MeanFrequencyDoublesTheBaseSize) {
    DirectionValues pw;
    // 12.5 is 100 / 8, the share of each direction in an even rose. fill also writes slot 0, which
    // is no direction, so it is cleared again.
    pw.fill(12.5);
    pw[0] = 0;
    const auto wind = correctByWind(300, pw);
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(wind.value().lw[k], 600) << directionName(k);
    EXPECT_EQ(wind.value().h, 100);
}

TEST(WindCorrectionTest, RefusesADistanceBeyondDoubleNamingTheDirection) {
    DirectionValues pw{};
    // The frequency itself is finite; it is 1500 * 2 * (1e308 / 12.5), about 2.4e310, that no
    // longer fits in a double.
    pw[3] = 1e308;
    const auto wind = correctByWind(1500, pw);
    ASSERT_FALSE(wind.ok());
    EXPECT_EQ(messageOf(wind),
              "Повторяемость ветра, направление «Восток»: число слишком велико для расчёта.");
}

TEST(WindCorrectionTest, RefusesANegativeFrequencyNamingTheDirection) {
    // The total still makes 100, so only the sign check can stop it.
    DirectionValues pw = DefaultFrequencies;
    // This takes 40 from direction 6 and the next line gives 40 to direction 3, so the total is
    // unchanged.
    pw[6] = -20;
    pw[3] = 64;
    ASSERT_TRUE(totalsHundred(frequencyTotal(pw)));
    const auto wind = correctByWind(100, pw);
    ASSERT_FALSE(wind.ok());
    EXPECT_EQ(messageOf(wind),
              "Повторяемость ветра, направление «Северо-восток»: повторяемость не может быть "
              "отрицательной. Введите число не меньше нуля.");
    // The total is now 120 and the call still succeeds: correctByWind does not insist on 100,
    // which callers can test with totalsHundred.
    pw[6] = 0;
    EXPECT_TRUE(correctByWind(100, pw).ok()) << "a calm direction is allowed";
}

// "расчёт" sums exactly the rows that "параметры веществ" shows, and refuses every other n
// naming the count box: a fractional n would sum hidden rows, n = 0 no substance at all.
TEST(SubstanceCountTest, OnlyACountThatShowsRowsIsSummed) {
    struct Case {
        double Nv;
        int rows;  // 0: no row shown, and "расчёт" refused
    };
    // 0.99 and 5.999 must not be rounded to a neighbouring count, nor 6.5 cut down to 6. 1e300
    // does not fit in an int, and converting it without a range check first would be undefined
    // behaviour.
    const Case cases[] = {{1, 1},    {3, 3},     {6, 6},   {0, 0}, {-3, 0},    {2.5, 0},
                          {0.99, 0}, {5.999, 0}, {6.5, 0}, {7, 0}, {1e300, 0}, {-0.0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(shownRows(c.Nv), c.rows) << "Nv = " << c.Nv;
        const auto rows = rowsToSum(c.Nv);
        if (c.rows == 0) {
            EXPECT_FALSE(rows.ok()) << "Nv = " << c.Nv;
            EXPECT_EQ(messageOf(rows).rfind("Количество загрязняющих веществ n: ", 0), 0u)
                << messageOf(rows);
            EXPECT_NE(messageOf(rows).find("«параметры веществ»"), std::string::npos)
                << messageOf(rows);
            // The window has a sixth row; it never said otherwise for n = 7.
            EXPECT_EQ(messageOf(rows).find("шестой и дальше"), std::string::npos)
                << messageOf(rows);
            // The hint about six rows is required only for a count above 6; it would not explain a
            // refused 0 or 2.5.
            if (c.Nv > 6) {
                EXPECT_NE(messageOf(rows).find("на экране всего шесть строк веществ"),
                          std::string::npos)
                    << messageOf(rows);
            }
        } else {
            EXPECT_TRUE(rows.ok() && rows.value() == c.rows) << "Nv = " << c.Nv;
        }
    }
}

// One direction at 100 %: with "куда" the zone stretches towards it, with "откуда" (a station's
// rose) towards the opposite one, as the wind from the north carries to the south.
TEST(WindCorrectionTest, FromStretchesTheZoneToTheOppositeDirection) {
    struct Case {
        int windy;     // the direction at 100 %
        int towards;   // where "куда" stretches the zone
        int downwind;  // where "откуда" stretches it
    };
    // С, Ю, В, З, СЗ, СВ, ЮЗ, ЮВ as the boxes stand.
    const Case cases[] = {{1, 1, 2}, {2, 2, 1}, {3, 3, 4}, {4, 4, 3},
                          {5, 5, 8}, {6, 6, 7}, {7, 7, 6}, {8, 8, 5}};
    for (const auto& c : cases) {
        // The same rose is used for both conventions, so any difference in the result comes from
        // the convention alone.
        DirectionValues pw{};
        pw[static_cast<std::size_t>(c.windy)] = 100;
        for (const auto& [convention, stretched] : {std::pair{WindConvention::Towards, c.towards},
                                                    std::pair{WindConvention::From, c.downwind}}) {
            const auto wind = correctByWind(100, pw, convention);
            ASSERT_TRUE(wind.ok()) << messageOf(wind);
            // A direction at 100 % gets 100 * 2 * (100 / 12.5) = 1600 and the other seven get 0,
            // so this also catches a distance written to a second direction.
            for (int k = 1; k <= Directions; ++k)
                EXPECT_EQ(wind.value().lw[static_cast<std::size_t>(k)], k == stretched ? 1600 : 0)
                    << directionName(c.windy) << " at 100 %, "
                    << (convention == WindConvention::From ? "откуда" : "куда") << ", direction "
                    << directionName(k);
        }
    }
}

TEST(WindCorrectionTest, ANegativeFrequencyIsNamedByItsOwnBoxWhateverTheMeaning) {
    // Slot 7 is «Юго-запад». Under From its distance would belong to the opposite «Северо-восток»,
    // but the message has to name the box where the number was typed. The total is 60 - 1 + 41 =
    // 100, so it gives no other ground for refusal.
    DirectionValues pw{0, 10, 10, 10, 10, 10, 10, -1, 41};
    const auto wind = correctByWind(100, pw, WindConvention::From);
    ASSERT_FALSE(wind.ok());
    EXPECT_EQ(messageOf(wind).rfind("Повторяемость ветра, направление «Юго-запад»", 0), 0u)
        << messageOf(wind);
}

TEST(WindCorrectionTest, TotalOfHundredAllowsTheLastPlaceOfADouble) {
    const DirectionValues decimalHundred = {0, 4.65, 10.73, 19.02, 27.8, 1.67, 13.51, 2.56, 20.06};
    const double h = frequencyTotal(decimalHundred);
    // Should this fail, the sample no longer shows a rounding error and the next check proves
    // nothing about the tolerance.
    EXPECT_NE(h, 100) << "this total misses 100 in binary";
    EXPECT_TRUE(totalsHundred(h));
    EXPECT_TRUE(totalsHundred(100));
    // The tolerance has to stay below 0.001: wide enough for rounding in the sum, too narrow for a
    // difference someone typed.
    EXPECT_FALSE(totalsHundred(100.001));
    EXPECT_FALSE(totalsHundred(99.99));
    EXPECT_FALSE(totalsHundred(0));
}

}  // namespace
}  // namespace sorvel
