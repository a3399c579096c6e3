/*
 * Checks the geometry of the site, its zone and the wind outline in metres, and the report data
 * gathered from the same calculations. Zone results built by corrected() go into zoneFigure, whose
 * vertices are compared with hand-computed points and with the drawing kept in twips. The report
 * tests start from a complete default state, or from a snapshot of the calculation core, change
 * one thing and expect the matching wind status. Direction values are indexed 1 to 8 with element
 * 0 unused, in the order north, south, east, west, north-west, north-east, south-west, south-east.
 */
#include "zone_figure.h"

#include <gtest/gtest.h>

#include <cmath>

#include "report_data.h"
#include "zone_drawing.h"

namespace sorvel {
namespace {

// The eight shares, in percent, add up to 100, the total the wind results need. Changing one of
// them calls for a matching change in another and in the expected distances below.
const DirectionValues DefaultFrequencies = {0, 2.48, 1.52, 24, 9, 15, 20, 13, 15};
// Cosine of 45 degrees: a distance d along a diagonal moves the point by d * R in both x and y.
const double R = std::sqrt(2.0) / 2;

// At lo = 100 each percent counts for 16 metres, so 2.48 gives 39.68 and 24 gives 384. The
// distances grow in proportion to lo.
DirectionValues defaultDistances(double lo) {
    return correctByWind(lo, DefaultFrequencies).value().lw;
}

// The distances come from the same lo and frequencies that are stored beside them, so the result
// is consistent. Tests that need stale results break one part afterwards.
ZoneResults corrected(double lo) { return {lo, DefaultFrequencies, true, defaultDistances(lo)}; }

TEST(ZoneFigureTest, DefaultWindVerticesInMetres) {
    const auto figure = zoneFigure(corrected(100));
    struct Case {
        int k;
        MetrePoint expected;
    };
    // A vertex lies its corrected distance outside the site, whose half side is 480 metres. East
    // has 24 %, so x = 480 + 384 = 864. North-west goes 240 metres along the diagonal from the
    // corner (-480, 480), about 169.7 on each axis.
    const Case cases[] = {
        {1, {0, 480 + 39.68}},
        {2, {0, -(480 + 24.32)}},
        {3, {480 + 384, 0}},
        {4, {-(480 + 144), 0}},
        {5, {-480 - 240 * R, 480 + 240 * R}},
        {6, {480 + 320 * R, 480 + 320 * R}},
        {7, {-480 - 208 * R, -480 - 208 * R}},
        {8, {480 + 240 * R, -480 - 240 * R}},
    };
    ASSERT_TRUE(figure.hasOutline);
    for (const auto& c : cases) {
        const auto& v = figure.vertices[static_cast<std::size_t>(c.k)];
        EXPECT_NEAR(v.x, c.expected.x, 1e-9) << directionName(c.k);
        EXPECT_NEAR(v.y, c.expected.y, 1e-9) << directionName(c.k);
    }
}

// The figure and Form2's drawing follow one rule: the metres, put at 2 twips per metre around
// the drawing's centre with y downwards, give the drawing's vertices.
TEST(ZoneFigureTest, VerticesAgreeWithTheZoneWindowsDrawing) {
    // Two real zone sizes, then no distance at all, uneven distances and equal ones.
    const DirectionValues cases[] = {defaultDistances(50), defaultDistances(1500),
                                     DirectionValues{}, DirectionValues{0, 1, 2, 3, 4, 5, 6, 7, 8},
                                     DirectionValues{0, 200, 200, 200, 200, 200, 200, 200, 200}};
    for (const auto& lw : cases) {
        const auto twips = outlineVertices(lw);
        // Slot 0 is a filler, so that the named corners can be looked up by direction number;
        // their order must match the numbers 1 to 8.
        const TwipPoint byDirection[] = {{},       twips.N,  twips.S,  twips.E, twips.W,
                                         twips.NW, twips.NE, twips.SW, twips.SE};
        for (int k = 1; k <= Directions; ++k) {
            const auto v = outlineVertex(k, lw[static_cast<std::size_t>(k)]);
            const auto& t = byDirection[k];
            // The drawing keeps its coordinates in single precision.
            EXPECT_NEAR(CentreX + TwipsPerMetre * v.x, t.x, 1e-3 * std::fabs(t.x) + 1e-3)
                << directionName(k) << " lw " << lw[static_cast<std::size_t>(k)];
            // The tolerance follows the size of the coordinate, and its small absolute part keeps
            // it above zero for a coordinate at or near 0.
            EXPECT_NEAR(CentreY - TwipsPerMetre * v.y, t.y, 1e-3 * std::fabs(t.y) + 1e-3)
                << directionName(k) << " lw " << lw[static_cast<std::size_t>(k)];
        }
    }
}

// Without wind the outline touches the site instead of shrinking to the centre: the four main
// directions get the middle of a side, the diagonals a corner.
TEST(ZoneFigureTest, ZeroFrequencyPutsTheVertexOnTheSite) {
    const MetrePoint expected[] = {{},          {0, 480},   {0, -480},    {480, 0},   {-480, 0},
                                   {-480, 480}, {480, 480}, {-480, -480}, {480, -480}};
    for (int k = 1; k <= Directions; ++k) {
        const auto v = outlineVertex(k, 0);
        EXPECT_NEAR(v.x, expected[k].x, 1e-12) << directionName(k);
        EXPECT_NEAR(v.y, expected[k].y, 1e-12) << directionName(k);
    }
}

// For every category the square the figure is fitted into holds the zone and every vertex.
TEST(ZoneFigureTest, EveryCategoryFitsItsOutermostLine) {
    for (const double lo : {1500.0, 300.0, 100.0, 50.0}) {
        const auto figure = zoneFigure(corrected(lo));
        // 480 is half the site's side and the zone adds lo beyond it, so lo = 100 gives 580.
        EXPECT_DOUBLE_EQ(figure.zoneHalf, 480 + lo);
        EXPECT_GE(figure.outermost, figure.zoneHalf) << "lo " << lo;
        double farthest = 0;
        for (int k = 1; k <= Directions; ++k) {
            const auto& v = figure.vertices[static_cast<std::size_t>(k)];
            EXPECT_LE(std::fabs(v.x), figure.outermost) << "lo " << lo << ", " << directionName(k);
            EXPECT_LE(std::fabs(v.y), figure.outermost) << "lo " << lo << ", " << directionName(k);
            // The zone's half side takes part because it bounds the figure whenever all vertices
            // lie inside it.
            farthest = std::max({farthest, std::fabs(v.x), std::fabs(v.y), figure.zoneHalf});
        }
        // With lo = 100 the east vertex at 864 lies beyond the zone's 580 and so decides the
        // result.
        EXPECT_DOUBLE_EQ(figure.outermost, farthest) << "lo " << lo << ": no wasted room";
    }
}

TEST(ZoneFigureTest, WithoutTheWindOnlyTheZoneIsDrawn) {
    // The distances are filled in while the flag is false, which shows that the flag alone decides
    // whether they count. The outermost line is then the zone, 480 + 300 = 780.
    const auto figure = zoneFigure({300, DefaultFrequencies, false, defaultDistances(300)});
    EXPECT_FALSE(figure.hasOutline);
    EXPECT_DOUBLE_EQ(figure.outermost, 780);
    EXPECT_EQ(figure.vertices[3], MetrePoint{}) << "no vertex of an outline that is not drawn";
}

TEST(ZoneFigureTest, ScaleBarHasARoundLength) {
    struct Case {
        double span;
        double bar;
    };
    // The bar is the largest of 1, 2 or 5 times a power of ten that fits into a quarter of the
    // span: 4000 allows 1000, but 3999 allows 999.75 and drops to 500. Zero, negative and
    // non-finite spans give no bar.
    const Case cases[] = {{4000, 1000},  {3999, 500},   {2000, 500}, {8000, 2000}, {12000, 2000},
                          {19999, 2000}, {20000, 5000}, {7.9, 1},    {0.4, 0.1},   {0, 0},
                          {-5, 0},       {INFINITY, 0}, {NAN, 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(scaleBarLength(c.span), c.bar) << "span " << c.span;
}

TEST(ZoneFigureTest, RoseRingsHoldTheLargestFrequency) {
    struct Case {
        DirectionValues pw;
        std::vector<double> rings;
    };
    // Rings run in equal steps up to the first one that reaches the largest share: 24 needs a ring
    // at 25, while 100 ends exactly on its own ring. Large shares use steps of 10 instead of 5,
    // and an all-zero rose still gets one ring.
    const Case cases[] = {
        {DefaultFrequencies, {5, 10, 15, 20, 25}},
        {{0, 12.5, 12.5, 12.5, 12.5, 12.5, 12.5, 12.5, 12.5}, {5, 10, 15}},
        {{0, 25, 0, 0, 0, 75, 0, 0, 0}, {10, 20, 30, 40, 50, 60, 70, 80}},
        {{0, 32, 68, 0, 0, 0, 0, 0, 0}, {10, 20, 30, 40, 50, 60, 70}},
        {{0, 100, 0, 0, 0, 0, 0, 0, 0}, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        {DirectionValues{}, {5}},
    };
    for (const auto& c : cases) {
        const auto rings = roseRings(c.pw);
        EXPECT_EQ(rings, c.rings) << "largest " << *std::max_element(c.pw.begin(), c.pw.end());
    }
}

CalculationState defaultState() {
    CalculationState state;
    state.categoryCalculated = true;
    state.substances = {{"Свинец", 0.01, 3}, {"", 0.8, 8}, {"", 0.9, 7}};
    // The index must come from the same three pairs as the rows above, because a test adds up the
    // reported terms and compares the sum with it. It is about 1674.85, which is category III and
    // fits the zone of 100.
    state.kop = hazardIndex(std::vector<Substance>{{0.01, 3}, {0.8, 8}, {0.9, 7}}).value();
    state.zoneCalculated = true;
    state.zone = corrected(100);
    return state;
}

TEST(ReportDataTest, DefaultsGiveTheWindowsNumbers) {
    const auto data = reportData(defaultState());
    EXPECT_EQ(data.category, "III");
    EXPECT_DOUBLE_EQ(data.zoneSize, 100);
    ASSERT_EQ(data.substances.size(), 3u);
    // A term is the second value divided by the first, raised to the row's exponent: 3 / 0.01 =
    // 300 to the power 1.3 is about 1660.6. The other two rows add about 7.9 and 6.3.
    const double terms[] = {std::pow(3 / 0.01, 1.3), std::pow(8 / 0.8, 0.9),
                            std::pow(7 / 0.9, 0.9)};
    const double exponents[] = {1.3, 0.9, 0.9};
    double sum = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(data.substances[i].number, static_cast<int>(i + 1));
        EXPECT_DOUBLE_EQ(data.substances[i].exponent, exponents[i]) << "row " << i + 1;
        EXPECT_DOUBLE_EQ(data.substances[i].term, terms[i]) << "row " << i + 1;
        sum += data.substances[i].term;
    }
    EXPECT_EQ(data.substances[0].name, "Свинец");
    EXPECT_DOUBLE_EQ(sum, data.kop) << "the terms add up to the index shown";
    ASSERT_EQ(data.wind, WindStatus::Corrected);
    // This array starts at north without the unused slot, hence i + 1 for the name and the
    // frequency.
    const double distances[] = {39.68, 24.32, 384, 144, 240, 320, 208, 240};
    ASSERT_EQ(data.directions.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(data.directions[i].name, directionName(static_cast<int>(i + 1)));
        EXPECT_DOUBLE_EQ(data.directions[i].frequency, DefaultFrequencies[i + 1]);
        EXPECT_NEAR(data.directions[i].distance, distances[i], 1e-9) << data.directions[i].name;
    }
}

// Out-of-date distances are never reported: the report says why instead.
TEST(ReportDataTest, StaleWindResultsAreNotReported) {
    struct Case {
        const char* what;
        void (*change)(CalculationState&);
        WindStatus expected;
    };
    // An index of 20000 leaves category III and makes the wind results stale, while 5000 stays
    // inside it and does not. Taking 1 from north brings the total to 99.
    const Case cases[] = {
        {"zone never calculated", [](CalculationState& s) { s.zoneCalculated = false; },
         WindStatus::ZoneNotCalculated},
        {"category changed since", [](CalculationState& s) { s.kop = 20000; },
         WindStatus::CategoryChanged},
        {"frequencies total 99", [](CalculationState& s) { s.zone.pw[1] -= 1; },
         WindStatus::NotHundred},
        {"wind not run since", [](CalculationState& s) { s.zone.windCorrected = false; },
         WindStatus::NotCorrected},
        {"kop changed within the category", [](CalculationState& s) { s.kop = 5000; },
         WindStatus::Corrected},
    };
    for (const auto& c : cases) {
        auto state = defaultState();
        c.change(state);
        const auto data = reportData(state);
        EXPECT_EQ(data.wind, c.expected) << c.what;
        EXPECT_EQ(data.directions.empty(), c.expected != WindStatus::Corrected) << c.what;
    }
}

TEST(ReportDataTest, NoCategoryNoSubstances) {
    // A new state has nothing calculated, so the entered row stays out of the report.
    CalculationState state;
    state.substances = {{"", 0.01, 3}};
    const auto data = reportData(state);
    EXPECT_FALSE(data.categoryCalculated);
    EXPECT_TRUE(data.substances.empty());
    EXPECT_EQ(data.wind, WindStatus::ZoneNotCalculated);
}

// A snapshot of the windows after the default session, as the calculation core computes it.
SorvelCalculation calculatedDefaults() {
    auto calculation = defaultCalculation();
    const auto results = calculate(calculation).value();
    calculation.hazard = results.hazard;
    calculation.wind = results.wind;
    // Rows count from 1 here, so this one becomes data.substances[0]. The name is set after the
    // calculation, yet the snapshot test expects unchanged inputs: naming a substance does not
    // make the index stale.
    calculation.substances[1].name = "Свинец";
    return calculation;
}

TEST(ReportDataTest, SnapshotOfTheWindowsGivesTheirNumbers) {
    const auto calculation = calculatedDefaults();
    const auto data = reportData(calculationState(calculation, 100, DefaultFrequencies));
    EXPECT_TRUE(data.categoryCalculated);
    EXPECT_FALSE(data.inputsChanged);
    ASSERT_EQ(data.substances.size(), 3u);
    EXPECT_EQ(data.substances[0].name, "Свинец");
    EXPECT_DOUBLE_EQ(data.kop, calculation.hazard->kop);
    EXPECT_EQ(data.category, "III");
    // The directions are empty for any other status, so the test must stop here before the loop
    // indexes them.
    ASSERT_EQ(data.wind, WindStatus::Corrected);
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_DOUBLE_EQ(data.directions[i].distance, calculation.wind->distances[i + 1]);
}

TEST(ReportDataTest, SnapshotStatesThatAreNotReported) {
    struct Case {
        const char* what;
        void (*change)(SorvelCalculation&, double& zoneLo);
        bool categoryCalculated;
        bool inputsChanged;
        WindStatus wind;
    };
    // An index that no longer matches its inputs is withheld and inputsChanged says so; a missing
    // index is withheld without that mark. Edited inputs leave the wind results valid, as the zone
    // still matches the last index, but with no index there is no category for it to match.
    const Case cases[] = {
        {"a mass edited after расчёт",
         [](SorvelCalculation& c, double&) { c.substances[2].mass = 9; }, false, true,
         WindStatus::Corrected},
        {"n edited to a row more after расчёт", [](SorvelCalculation& c, double&) { c.n = 4; },
         false, true, WindStatus::Corrected},
        {"no index shown", [](SorvelCalculation& c, double&) { c.hazard.reset(); }, false, false,
         WindStatus::CategoryChanged},
        {"zone window never calculated",
         [](SorvelCalculation& c, double& lo) {
             lo = 0;
             c.wind.reset();
         },
         true, false, WindStatus::ZoneNotCalculated},
        {"outline not drawn since", [](SorvelCalculation& c, double&) { c.wind.reset(); }, true,
         false, WindStatus::NotCorrected},
    };
    for (const auto& c : cases) {
        auto calculation = calculatedDefaults();
        double zoneLo = 100;
        c.change(calculation, zoneLo);
        const auto data = reportData(calculationState(calculation, zoneLo, DefaultFrequencies));
        EXPECT_EQ(data.categoryCalculated, c.categoryCalculated) << c.what;
        EXPECT_EQ(data.inputsChanged, c.inputsChanged) << c.what;
        EXPECT_EQ(data.substances.empty(), !c.categoryCalculated) << c.what;
        EXPECT_EQ(data.wind, c.wind) << c.what;
    }
}

}  // namespace
}  // namespace sorvel
