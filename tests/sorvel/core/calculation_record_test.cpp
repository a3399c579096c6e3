/*
 * Checks how a finished calculation tells which input boxes no longer hold what it read, and which
 * strings count as its time stamp. The tests run withResults on the default inputs, turn the
 * result into box values with boxValuesOf, and pass these to changedSince with either the hazard
 * or the zone part. The zone part answers for the frequencies and also for the substances behind
 * the category it took, so the two lists can differ for one edit.
 */
#include "sorvel/core/calculation_record.h"

#include <gtest/gtest.h>

#include "tests/sorvel/core/result_message.h"

namespace sorvel {
namespace {

using Names = std::vector<std::string>;

SorvelCalculation calculated() {
    auto done = withResults(defaultCalculation(), "2026-03-01T09:05:00");
    // ASSERT macros return void and cannot stand in a function that returns a value, so a refused
    // calculation is reported with ADD_FAILURE.
    if (!done.ok()) ADD_FAILURE() << messageOf(done);
    return done.value();
}

// A calculation stays current while every box it read holds the value it read; what it did not
// read (rows beyond n, the count box's text before "параметры веществ") does not matter.
TEST(ChangedInputsTest, NamesEveryBoxThatNoLongerHoldsWhatTheCalculationRead) {
    struct Case {
        const char* what;
        void (*edit)(BoxValues&);
        Names hazard;
        Names zone;
    };
    const Case cases[] = {
        {"nothing edited", [](BoxValues&) {}, {}, {}},
        {"a mass",
         [](BoxValues& b) { b.mass[2] = 12000; },
         {"Вещество 2, масса выброса"},
         {"Вещество 2, масса выброса"}},
        {"an MPC no longer a number",
         [](BoxValues& b) { b.pdk[1].reset(); },
         {"Вещество 1, ПДК"},
         {"Вещество 1, ПДК"}},
        {"n",
         [](BoxValues& b) { b.Nv = 4; },
         {"Количество загрязняющих веществ n"},
         {"Количество загрязняющих веществ n"}},
        {"a frequency",
         [](BoxValues& b) { b.frequencies[3] = 25; },
         {},
         {"Повторяемость ветра, направление «Восток»"}},
        {"a row beyond n", [](BoxValues& b) { b.mass[4] = 99; }, {}, {}},
        {"zero for minus zero", [](BoxValues& b) { b.frequencies[1] = 2.48 + 0.0; }, {}, {}},
        {"two boxes, in order",
         [](BoxValues& b) {
             // The frequency is edited before the mass, yet the zone list names the mass first:
             // names follow the order of the inputs, not of the edits.
             b.frequencies[8].reset();
             b.mass[3] = 1;
         },
         {"Вещество 3, масса выброса"},
         {"Вещество 3, масса выброса", "Повторяемость ветра, направление «Юго-восток»"}},
    };
    const auto calculation = calculated();
    for (const auto& c : cases) {
        // The boxes are built anew for each case, so no edit leaks into the next one.
        BoxValues boxes = boxValuesOf(calculation);
        c.edit(boxes);
        EXPECT_EQ(changedSince(*calculation.hazard, boxes), c.hazard) << c.what;
        EXPECT_EQ(changedSince(*calculation.zone, boxes), c.zone) << c.what;
    }
}

// The zone read the substances through the category it took: a category calculated since for
// other substances leaves the zone behind, though the boxes match the newer category.
TEST(ChangedInputsTest, ZoneOfAnOlderCategoryIsBehindTheBoxes) {
    auto calculation = calculated();
    calculation.substances[1].mass = 12000;
    const auto newer = withResults(calculation, "2026-03-01T09:07:00");
    ASSERT_TRUE(newer.ok());
    // Only the hazard comes from the newer run. The zone keeps the category computed with the old
    // mass of row 1, so it alone reports a change.
    calculation.hazard = newer.value().hazard;
    const auto boxes = boxValuesOf(calculation);
    EXPECT_EQ(changedSince(*calculation.hazard, boxes), Names{});
    EXPECT_EQ(changedSince(*calculation.zone, boxes), Names{"Вещество 1, масса выброса"});
}

TEST(CalculationTimeTest, OnlyARealLocalDateAndTimeIsATime) {
    for (const char* good : {"2026-03-01T09:05:00", "2024-02-29T23:59:59", "0001-01-01T00:00:00"})
        EXPECT_TRUE(isCalculationTime(good)) << good;
    // 2025 has no 29 February, hour 24 and second 60 are out of range, year 0 is refused though
    // year 1 passes, and a sign cannot stand in for a digit.
    for (const char* bad : {"", "2026-03-01", "2026-03-01 09:05:00", "2026-03-01T09:05:00Z",
                            "2025-02-29T09:05:00", "2026-13-01T09:05:00", "2026-04-31T09:05:00",
                            "2026-03-01T24:00:00", "2026-03-01T09:60:00", "2026-03-01T09:05:60",
                            "0000-01-01T00:00:00", "2026-03-01T09:05:0x", "+026-03-01T09:05:00"})
        EXPECT_FALSE(isCalculationTime(bad)) << bad;
    // The shown form leaves out the seconds, and an empty time stays empty.
    EXPECT_EQ(shownCalculationTime("2026-03-01T09:05:07"), "01.03.2026 09:05");
    EXPECT_EQ(shownCalculationTime(""), "");
}

}  // namespace
}  // namespace sorvel
