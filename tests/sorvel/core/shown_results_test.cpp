/*
 * Checks when results on screen count as stale and when inputs count as unsaved. categoryFreshness
 * and zoneFreshness compare a stored run with the current boxes, and the zone also with the run
 * whose distances are drawn; staleNotice and staleDetail turn the answer into text. SavedInputs
 * works on whole calculations instead: remember stores one, and differ compares later ones with
 * it.
 */
#include "sorvel/core/shown_results.h"

#include <gtest/gtest.h>

#include "sorvel/core/saved_inputs.h"
#include "tests/sorvel/core/result_message.h"

namespace sorvel {
namespace {

// Copies slots 1 to 8 only, so the boxes agree with a zone's rose and the case does not end as
// InputsChanged.
void typeRose(BoxValues& boxes, const DirectionValues& pw) {
    for (std::size_t k = 1; k <= Directions; ++k) boxes.frequencies[k] = pw[k];
}

SorvelCalculation calculatedDefaults() {
    auto done = withResults(defaultCalculation(), "2026-03-01T09:05:00");
    if (!done.ok()) ADD_FAILURE() << messageOf(done);
    return done.value();
}

// The zone window's marks: a box changed, distances of an earlier zone left standing (with a
// total of 100 or not), or current.
TEST(ShownResultsTest, ZoneIsStaleForChangedBoxesAndForDistancesOfAnEarlierZone) {
    const auto done = calculatedDefaults();
    // A reference into done, which therefore has to outlive every use of drawn.
    const ZoneRun& drawn = *done.zone;
    struct Case {
        const char* what;
        void (*edit)(ZoneRun& zone, BoxValues& boxes);
        Staleness expected;
    };
    const Case cases[] = {
        {"as drawn", [](ZoneRun&, BoxValues&) {}, Staleness::Current},
        {"a frequency typed", [](ZoneRun&, BoxValues& b) { b.frequencies[1] = 30; },
         Staleness::InputsChanged},
        {"a mass typed on the category window", [](ZoneRun&, BoxValues& b) { b.mass[1] = 30; },
         Staleness::InputsChanged},
        {"a new zone over the same rose",
         [](ZoneRun& z, BoxValues&) { z.calculatedAt = "2026-03-01T10:00:00"; },
         Staleness::Current},
        {"a new zone of 100 % over another rose",
         [](ZoneRun& z, BoxValues& b) {
             // Ten points move from direction 3 to direction 1 (2.48 to 12.48, 24 to 14), so the
             // total stays 100 and only the distances are out of date.
             z.frequencies[1] = 12.48, z.frequencies[3] = 14;
             typeRose(b, z.frequencies);
         },
         Staleness::EarlierDistances},
        {"a new zone of 119 %",
         [](ZoneRun& z, BoxValues& b) {
             // Adds 19 to 2.48 and takes nothing away, which brings the total to 119.
             z.frequencies[1] = 21.48;
             typeRose(b, z.frequencies);
         },
         Staleness::EarlierDistancesNotHundred},
        {"a new zone of another size",
         [](ZoneRun& z, BoxValues&) { z.category.result.zoneSize = 300; },
         Staleness::EarlierDistances},
    };
    for (const auto& c : cases) {
        // Both copies start in agreement with the drawn zone, so the edit is the only source of
        // staleness.
        ZoneRun zone = drawn;
        BoxValues boxes = boxValuesOf(done);
        c.edit(zone, boxes);
        const auto freshness = zoneFreshness(zone, drawn, boxes);
        EXPECT_EQ(freshness.state, c.expected) << c.what;
        // The notice has to be empty for Current and filled for every other state tried here.
        EXPECT_EQ(staleNotice(freshness).empty(), c.expected == Staleness::Current) << c.what;
    }
    // Without a zone there is nothing to be stale, even against boxes that were never filled.
    EXPECT_FALSE(zoneFreshness(std::nullopt, std::nullopt, {}).stale()) << "nothing shown";
    EXPECT_EQ(zoneFreshness(drawn, std::nullopt, boxValuesOf(done)).state, Staleness::Current)
        << "no outline drawn yet";
}

TEST(ShownResultsTest, StaleDetailNamesTheChangedBoxes) {
    const auto done = calculatedDefaults();
    auto boxes = boxValuesOf(done);
    boxes.mass[2] = 1;
    // A cleared box counts as changed just like a different number.
    boxes.pdk[3].reset();
    const auto freshness = categoryFreshness(done.hazard, boxes);
    EXPECT_EQ(staleNotice(freshness), StaleResultsNotice);
    EXPECT_EQ(staleDetail(freshness),
              "Изменены после расчёта: «Вещество 2, масса выброса», «Вещество 3, ПДК».");
    // The boxes are still the edited ones, yet a category that was never calculated is not stale.
    EXPECT_FALSE(categoryFreshness(std::nullopt, boxes).stale());
}

TEST(SavedInputsTest, EveryInputCountsAndResultsDoNot) {
    const SorvelCalculation saved = defaultCalculation();
    struct Case {
        const char* what;
        void (*edit)(SorvelCalculation&);
        bool differ;
    };
    // Row 6 lies beyond the default n and would leave the results current, but it still counts as
    // an unsaved input. Results do not, so recalculating alone asks for no saving.
    const Case cases[] = {
        {"nothing", [](SorvelCalculation&) {}, false},
        {"results only",
         [](SorvelCalculation& c) { c = withResults(c, "2026-03-01T09:05:00").value(); }, false},
        {"n", [](SorvelCalculation& c) { c.n = 4; }, true},
        {"a hidden row's mass", [](SorvelCalculation& c) { c.substances[6].mass = 2; }, true},
        {"an MPC", [](SorvelCalculation& c) { c.substances[1].pdk = 0.02; }, true},
        {"a name", [](SorvelCalculation& c) { c.substances[2].name = "Свинец"; }, true},
        {"a frequency", [](SorvelCalculation& c) { c.frequencies[8] = 16; }, true},
        {"the report's author", [](SorvelCalculation& c) { c.details.author.name = "Иванов"; },
         true},
    };
    SavedInputs inputs;
    inputs.remember(saved);
    for (const auto& c : cases) {
        // Every case starts from the remembered calculation, which stays the same throughout the
        // loop.
        SorvelCalculation now = saved;
        c.edit(now);
        EXPECT_EQ(inputs.differ(now), c.differ) << c.what;
    }
    // Boxes that cannot be read arrive as an error instead of a calculation, and that counts as a
    // difference, since they cannot equal what was saved.
    EXPECT_TRUE(inputs.differ(Error{"Вещество 1, ПДК: поле пустое."})) << "a box not a number";
    EXPECT_TRUE(SavedInputs{}.differ(saved)) << "nothing remembered";
}

}  // namespace
}  // namespace sorvel
