/*
 * Pins the twip coordinates of the zone figure, where a metre is two units and y grows southward.
 * zoneShape is checked as a whole rectangle; outlineVertices turns eight wind distances into
 * points, and outlineLines joins those points into a ring. Expected coordinates are written as
 * numbers or small sums from the site's edges, and a default ZoneDrawing gives the starting
 * picture.
 */
#include "sorvel/core/zone_drawing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sorvel {
namespace {

struct ZoneCase {
    double lo;
    TwipRect zone;
};

// Each side moves out by 2 * lo, so lo 50 gives 1320 - 100 = 1220 for the left edge and 1935 + 200
// = 2135 for the width.
TEST(ZoneDrawingTest, ZoneLiesLoMetresOutsideTheSite) {
    const ZoneCase cases[] = {
        {0, {1320, 3960, 1935, 1935}},    {50, {1220, 3860, 2135, 2135}},
        {100, {1120, 3760, 2335, 2335}},  {300, {720, 3360, 3135, 3135}},
        {1500, {-1680, 960, 7935, 7935}},
    };
    for (const auto& c : cases) EXPECT_EQ(zoneShape(c.lo), c.zone) << "lo " << c.lo;
}

TEST(ZoneDrawingTest, DefaultWindPlacesTheVerticesOutFromTheSite) {
    // Directions count from 1, so element 0 is a filler. West reads element 4, 1320 - 2 * 144 =
    // 1032, and east element 3, 3240 + 2 * 384 = 4008.
    const DirectionValues lw = {0, 39.68, 24.32, 384, 144, 240, 320, 208, 240};
    const auto v = outlineVertices(lw);
    EXPECT_EQ(v.W, (TwipPoint{1032, 4920}));
    EXPECT_EQ(v.E, (TwipPoint{4008, 4920}));
    EXPECT_EQ(v.N, (TwipPoint{2280, static_cast<float>(3960 - 2 * 39.68)}));
    EXPECT_EQ(v.S, (TwipPoint{2280, static_cast<float>(5880 + 2 * 24.32)}));
    // A diagonal distance is split equally between the two axes.
    const double r = std::sqrt(2.0) / 2;
    EXPECT_EQ(v.NW, (TwipPoint{static_cast<float>(1320 - 2 * 240 * r),
                               static_cast<float>(3960 - 2 * 240 * r)}));
    EXPECT_EQ(v.SE, (TwipPoint{static_cast<float>(3240 + 2 * 240 * r),
                               static_cast<float>(5880 + 2 * 240 * r)}));
}

TEST(ZoneDrawingTest, ZeroFrequencyPutsTheVertexOnTheSite) {
    const auto v = outlineVertices(DirectionValues{});
    EXPECT_EQ(v.N, (TwipPoint{2280, 3960}));
    EXPECT_EQ(v.S, (TwipPoint{2280, 5880}));
    EXPECT_EQ(v.E, (TwipPoint{3240, 4920}));
    EXPECT_EQ(v.W, (TwipPoint{1320, 4920}));
    EXPECT_EQ(v.NW, (TwipPoint{1320, 3960}));
    EXPECT_EQ(v.NE, (TwipPoint{3240, 3960}));
    EXPECT_EQ(v.SW, (TwipPoint{1320, 5880}));
    EXPECT_EQ(v.SE, (TwipPoint{3240, 5880}));
}

TEST(ZoneDrawingTest, OutlineRunsClosedFromWestThroughNorth) {
    const DirectionValues lw = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    const auto v = outlineVertices(lw);
    const auto lines = outlineLines(v);
    EXPECT_EQ(lines[0], (TwipLine{v.W, v.NW})) << "Line15";
    EXPECT_EQ(lines[1], (TwipLine{v.NW, v.N})) << "Line16";
    EXPECT_EQ(lines[3], (TwipLine{v.NE, v.E})) << "Line18";
    EXPECT_EQ(lines[7], (TwipLine{v.SW, v.W})) << "Line22";
    // The modulo compares the last side's end with the first side's start, which closes the ring.
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].to, lines[(i + 1) % lines.size()].from) << "side " << i;
}

TEST(ZoneDrawingTest, MarksAndShapesStandWhereTheWindowPutsThem) {
    const ZoneDrawing drawing;
    EXPECT_EQ(drawing.marks[0], (TwipLine{{2280, 2880}, {2280, 6600}})) << "Line1";
    EXPECT_EQ(drawing.marks[1], (TwipLine{{4440, 4920}, {360, 4920}})) << "Line2";
    EXPECT_EQ(drawing.marks[8], (TwipLine{{480, 6720}, {4200, 3000}})) << "Line9";
    EXPECT_EQ(drawing.marks[9], (TwipLine{{4200, 6840}, {360, 3000}})) << "Line10";
    EXPECT_EQ(drawing.marks[13], (TwipLine{{2160, 3480}, {2400, 3480}})) << "Line14";
    EXPECT_EQ(drawing.site, (TwipRect{1320, 3960, 1935, 1935}));
    EXPECT_EQ(drawing.zone, drawing.site);
    EXPECT_FALSE(drawing.outlineVisible);
}

}  // namespace
}  // namespace sorvel
