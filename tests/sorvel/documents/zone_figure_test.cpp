/*
 * Checks the geometry of the zone figure in metres and the data that the report and the figure
 * take from a calculation record. The geometry tests pass frequencies through correctByWind into
 * zoneFigure and compare the vertices with worked coordinates and with the window's own drawing in
 * twips. The report tests start from calculated defaults, alter the inputs or the stored runs, and
 * follow the result through recordOf into reportData and figureState. A result is current there
 * only while the values it was calculated from still match the inputs it depends on. Direction
 * arrays are counted from 1, and slot 0 is filler.
 */
#include "sorvel/documents/zone_figure.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sorvel/core/calculation_record.h"
#include "sorvel/core/zone_drawing.h"
#include "sorvel/documents/report_data.h"

namespace sorvel {
namespace {

// The order is north, south, east, west, north-west, north-east, south-west, south-east. The
// shares add up to 100, which the tests of a drawn wind rely on.
const DirectionValues DefaultFrequencies = {0, 2.48, 1.52, 24, 9, 15, 20, 13, 15};
// The sine and cosine of 45 degrees: a distance d along a diagonal moves the vertex by d * R on
// each axis.
const double R = std::sqrt(2.0) / 2;

DirectionValues defaultDistances(double lo) {
    return correctByWind(lo, DefaultFrequencies).value().lw;
}

ZoneResults corrected(double lo) { return {lo, DefaultFrequencies, true, defaultDistances(lo)}; }

TEST(ZoneFigureTest, DefaultWindVerticesInMetres) {
    const auto figure = zoneFigure(corrected(100));
    struct Case {
        int k;
        MetrePoint expected;
    };
    // The site is a square reaching 480 m from its centre. The first four directions start from
    // the middle of a side and move along one axis. The others start from a corner and move along
    // both: direction 5 has frequency 15, so a distance of 240, and its vertex lies 240 * R beyond
    // the corner on each axis, at about (-649.7, 649.7).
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
    // This is fatal because a figure without an outline leaves its vertices at the origin, and the
    // eight comparisons would only repeat that one failure.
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
    // Besides two real corrections, the set holds all zeros, eight different distances and eight
    // equal ones. The different distances would expose two directions being swapped, which equal
    // ones cannot.
    const DirectionValues cases[] = {defaultDistances(50), defaultDistances(1500),
                                     DirectionValues{}, DirectionValues{0, 1, 2, 3, 4, 5, 6, 7, 8},
                                     DirectionValues{0, 200, 200, 200, 200, 200, 200, 200, 200}};
    for (const auto& lw : cases) {
        const auto twips = outlineVertices(lw);
        // The drawing names its vertices by compass point. This array puts them in direction
        // order, with an empty slot 0, so that k can index both forms.
        const TwipPoint byDirection[] = {{},       twips.N,  twips.S,  twips.E, twips.W,
                                         twips.NW, twips.NE, twips.SW, twips.SE};
        for (int k = 1; k <= Directions; ++k) {
            const auto v = outlineVertex(k, lw[static_cast<std::size_t>(k)]);
            const auto& t = byDirection[k];
            // The drawing keeps its coordinates in single precision.
            EXPECT_NEAR(CentreX + TwipsPerMetre * v.x, t.x, 1e-3 * std::fabs(t.x) + 1e-3)
                << directionName(k) << " lw " << lw[static_cast<std::size_t>(k)];
            // The y term is subtracted because metres grow upwards and twips downwards. The
            // tolerance has a relative part for large coordinates and a fixed part that keeps it
            // above zero when a coordinate is close to 0.
            EXPECT_NEAR(CentreY - TwipsPerMetre * v.y, t.y, 1e-3 * std::fabs(t.y) + 1e-3)
                << directionName(k) << " lw " << lw[static_cast<std::size_t>(k)];
        }
    }
}

TEST(ZoneFigureTest, ZeroFrequencyPutsTheVertexOnTheSite) {
    // With no distance to add, the first four vertices are the middles of the sides and the last
    // four the corners of the 960 m square.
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
        // The zone's edge lies lo metres beyond the site's, so 1500 gives a half-side of 1980.
        EXPECT_DOUBLE_EQ(figure.zoneHalf, 480 + lo);
        EXPECT_GE(figure.outermost, figure.zoneHalf) << "lo " << lo;
        double farthest = 0;
        for (int k = 1; k <= Directions; ++k) {
            const auto& v = figure.vertices[static_cast<std::size_t>(k)];
            EXPECT_LE(std::fabs(v.x), figure.outermost) << "lo " << lo << ", " << directionName(k);
            EXPECT_LE(std::fabs(v.y), figure.outermost) << "lo " << lo << ", " << directionName(k);
            // Recomputes the bound from scratch as the largest coordinate or the zone's half-side.
            // For 100 m the zone reaches 580, but the eastern vertex at 480 + 384 = 864 decides.
            // The equality below then rules out a bound that is merely large enough.
            farthest = std::max({farthest, std::fabs(v.x), std::fabs(v.y), figure.zoneHalf});
        }
        EXPECT_DOUBLE_EQ(figure.outermost, farthest) << "lo " << lo << ": no wasted room";
    }
}

TEST(ZoneFigureTest, WithoutTheWindOnlyTheZoneIsDrawn) {
    // Distances are passed although the wind flag is false, which shows that the flag alone
    // decides whether they are used. The outermost line is then the zone itself, 480 + 300 = 780.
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
    // The bar is the largest length of 1, 2 or 5 times a power of ten that is not above a quarter
    // of the span. A quarter of 4000 is 1000 and is taken whole; a quarter of 3999 falls just
    // short of it and drops to 500. A span of zero, below zero, infinite or not a number gives 0.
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
    // The last ring is the first multiple of the step that reaches the largest frequency: 24 gives
    // rings up to 25 in steps of 5, and 75 gives rings up to 80 in steps of 10. A largest value
    // already on a ring, such as 100, gets no extra one. With all frequencies zero one ring still
    // remains.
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

// The calculation file of the default session, both windows calculated.
SorvelCalculation calculatedDefaults() {
    auto calculation = defaultCalculation();
    calculation.substances[1].name = "Свинец";
    // The time is fixed rather than the current one, so that the tests can compare its formatted
    // text.
    return withResults(calculation, "2026-03-01T09:05:00").value();
}

TEST(ReportDataTest, DefaultsGiveTheWindowsNumbers) {
    const auto data = reportData(recordOf(calculatedDefaults()));
    ASSERT_EQ(data.category.state, RunState::Current);
    // The ISO time is turned to day-first order and its seconds are dropped.
    EXPECT_EQ(data.category.calculatedAt, "01.03.2026 09:05");
    EXPECT_EQ(data.category.result.category, "III");
    EXPECT_DOUBLE_EQ(data.category.result.zoneSize, 100);
    const auto& substances = data.category.substances;
    ASSERT_EQ(substances.size(), 3u);
    // Each term is mass divided by MPC, raised to the row's exponent. The first is 300 to the
    // power 1.3, about 1660.6, and outweighs the other two, which give about 7.9 and 6.3.
    const double terms[] = {std::pow(3 / 0.01, 1.3), std::pow(8 / 0.8, 0.9),
                            std::pow(7 / 0.9, 0.9)};
    const double exponents[] = {1.3, 0.9, 0.9};
    double sum = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(substances[i].number, static_cast<int>(i + 1));
        EXPECT_DOUBLE_EQ(substances[i].exponent, exponents[i]) << "row " << i + 1;
        EXPECT_DOUBLE_EQ(substances[i].term, terms[i]) << "row " << i + 1;
        sum += substances[i].term;
    }
    // Row 1 of the calculation becomes element 0 of the report's list, while its number stays 1.
    EXPECT_EQ(substances[0].name, "Свинец");
    EXPECT_DOUBLE_EQ(sum, data.category.result.kop) << "the terms add up to the index shown";
    ASSERT_EQ(data.zone.state, RunState::Current);
    ASSERT_EQ(data.zone.wind, WindState::Drawn);
    const double distances[] = {39.68, 24.32, 384, 144, 240, 320, 208, 240};
    ASSERT_EQ(data.zone.directions.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(data.zone.directions[i].name, directionName(static_cast<int>(i + 1)));
        EXPECT_DOUBLE_EQ(data.zone.directions[i].frequency, DefaultFrequencies[i + 1]);
        EXPECT_NEAR(data.zone.directions[i].distance, distances[i], 1e-9);
    }
    ASSERT_TRUE(data.hasFigure());
    EXPECT_TRUE(data.figure.hasOutline);
    EXPECT_EQ(data.figure.calculatedAt, "01.03.2026 09:05");
    EXPECT_EQ(data.figure.category.category, "III");
}

// Each state of a calculation file: what of it the report and the figure may show.
TEST(ReportDataTest, OnlyCurrentCalculationsAreReported) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, because none of the lambdas below captures anything.
        void (*change)(SorvelCalculation&);
        RunState category;
        RunState zone;
        RunState figure;
    };
    const Case cases[] = {
        {"both windows calculated", [](SorvelCalculation&) {}, RunState::Current, RunState::Current,
         RunState::Current},
        {"never calculated",
         [](SorvelCalculation& c) {
             c.hazard.reset();
             c.zone.reset();
         },
         RunState::NotCalculated, RunState::NotCalculated, RunState::NotCalculated},
        {"zone window not calculated", [](SorvelCalculation& c) { c.zone.reset(); },
         RunState::Current, RunState::NotCalculated, RunState::NotCalculated},
        {"mass edited after", [](SorvelCalculation& c) { c.substances[2].mass = 12000; },
         RunState::Changed, RunState::Changed, RunState::Changed},
        {"n edited after", [](SorvelCalculation& c) { c.n = 4; }, RunState::Changed,
         RunState::Changed, RunState::Changed},
        {"frequency edited after", [](SorvelCalculation& c) { c.frequencies[3] = 25; },
         RunState::Current, RunState::Changed, RunState::Changed},
        {"a row beyond n edited", [](SorvelCalculation& c) { c.substances[6].pdk = 5; },
         RunState::Current, RunState::Current, RunState::Current},
        {"category calculated again for other values",
         [](SorvelCalculation& c) {
             c.substances[1].mass = 12000;
             // withResults calculates both windows, but only the hazard run is taken over. The
             // category then matches the edited mass, while the stored zone still rests on the
             // earlier category.
             c.hazard = withResults(c, "2026-03-01T09:07:00").value().hazard;
         },
         RunState::Current, RunState::Changed, RunState::Changed},
        {"zone of these values under a newer category of others",
         [](SorvelCalculation& c) {
             // Here the edit is made in a copy, so the inputs keep their defaults and only the
             // stored hazard run belongs to other values. The zone run still matches the inputs,
             // so the figure alone may be shown, while the report treats its zone as changed.
             auto other = c;
             other.substances[1].mass = 12000;
             c.hazard = withResults(other, "2026-03-01T09:07:00").value().hazard;
         },
         RunState::Changed, RunState::Changed, RunState::Current},
    };
    for (const auto& c : cases) {
        auto calculation = calculatedDefaults();
        c.change(calculation);
        const auto record = recordOf(calculation);
        const auto data = reportData(record);
        EXPECT_EQ(data.category.state, c.category) << c.what;
        EXPECT_EQ(data.zone.state, c.zone) << c.what;
        // The report's figure follows the report's zone state, not figureState; the last case is
        // where the two differ.
        EXPECT_EQ(data.hasFigure(), c.zone == RunState::Current) << c.what;
        EXPECT_EQ(data.category.substances.empty(), c.category != RunState::Current) << c.what;
        EXPECT_EQ(data.zone.directions.empty(), c.zone != RunState::Current) << c.what;
        EXPECT_EQ(figureState(record).state, c.figure) << c.what;
        // The refusal text is empty exactly when the figure may be shown.
        EXPECT_EQ(figureRefusal(figureState(record)).empty(), c.figure == RunState::Current)
            << c.what;
    }
}

TEST(ReportDataTest, WindStateFollowsTheZoneWindow) {
    auto notHundred = defaultCalculation();
    // Raising 2.48 to 3 adds 0.52 to the total of 100, giving the 100.52 expected below.
    notHundred.frequencies[1] = 3;
    const auto data = reportData(recordOf(withResults(notHundred, "2026-03-01T09:05:00").value()));
    ASSERT_EQ(data.zone.state, RunState::Current);
    EXPECT_EQ(data.zone.wind, WindState::NotHundred);
    EXPECT_NEAR(data.zone.frequencyTotal, 100.52, 1e-9);
    EXPECT_FALSE(data.figure.hasOutline);

    auto notDrawn = calculatedDefaults();
    // The total is still 100 here, so only the cleared flag can lead to NotDrawn.
    notDrawn.zone->windDrawn = false;
    EXPECT_EQ(reportData(recordOf(notDrawn)).zone.wind, WindState::NotDrawn);
}

}  // namespace
}  // namespace sorvel
