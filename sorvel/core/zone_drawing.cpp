/*
 * Computes where the zone rectangle, the outline and the fixed marks lie in the window's twips.
 * The outline takes two steps: outlineVertices places eight points from the distances, and
 * outlineLines joins them into a closed ring. Sums are done in double and narrowed to float when a
 * point is made.
 */
#include "sorvel/core/zone_drawing.h"

#include <cmath>

namespace sorvel {

namespace {

TwipPoint point(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

TwipLine line(double x1, double y1, double x2, double y2) { return {point(x1, y1), point(x2, y2)}; }

}  // namespace

// Twice lo moves the left and top edges, and four times lo widens the shape to cover both sides:
// lo = 100 gives left 1120, top 3760 and sides of 2335. With lo = 0 the result equals SiteShape.
TwipRect zoneShape(double lo) {
    TwipRect zone;
    zone.height = 1935 + 4 * lo;
    zone.top = 3960 - 2 * lo;
    zone.left = 1320 - 2 * lo;
    zone.width = 1935 + 4 * lo;
    return zone;
}

OutlineVertices outlineVertices(const DirectionValues& lw) {
    // The cosine of 45°, splitting a diagonal distance equally between x and y: 100 m to NE is 200
    // twips, about 141.4 on each axis, so the vertex is near (3381.4, 3818.6).
    const double r = std::sqrt(2.0) / 2;
    const auto out = [&](int k) { return TwipsPerMetre * lw[static_cast<std::size_t>(k)]; };
    OutlineVertices v;
    v.N = point(CentreX, SiteTop - out(1));
    v.S = point(CentreX, SiteBottom + out(2));
    v.E = point(SiteRight + out(3), CentreY);
    v.W = point(SiteLeft - out(4), CentreY);
    v.NW = point(SiteLeft - out(5) * r, SiteTop - out(5) * r);
    v.NE = point(SiteRight + out(6) * r, SiteTop - out(6) * r);
    v.SW = point(SiteLeft - out(7) * r, SiteBottom + out(7) * r);
    v.SE = point(SiteRight + out(8) * r, SiteBottom + out(8) * r);
    return v;
}

std::array<TwipLine, 8> outlineLines(const OutlineVertices& v) {
    return {TwipLine{v.W, v.NW}, TwipLine{v.NW, v.N}, TwipLine{v.N, v.NE}, TwipLine{v.NE, v.E},
            TwipLine{v.E, v.SE}, TwipLine{v.SE, v.S}, TwipLine{v.S, v.SW}, TwipLine{v.SW, v.W}};
}

std::array<TwipLine, 14> drawingMarks() {
    return {
        line(2280, 2880, 2280, 6600),  // Line1, vertical axis
        line(4440, 4920, 360, 4920),   // Line2, horizontal axis
        line(3240, 4800, 3240, 5040),  // Line3
        line(3720, 4800, 3720, 5040),  // Line4
        line(4200, 4800, 4200, 5040),  // Line5
        line(360, 4800, 360, 5040),    // Line6
        line(840, 4800, 840, 5040),    // Line7
        line(1320, 4800, 1320, 5040),  // Line8
        line(480, 6720, 4200, 3000),   // Line9, diagonal
        line(4200, 6840, 360, 3000),   // Line10, diagonal
        line(2160, 5880, 2400, 5880),  // Line11
        line(2160, 3960, 2400, 3960),  // Line12
        line(2160, 6360, 2400, 6360),  // Line13
        line(2160, 3480, 2400, 3480),  // Line14
    };
}

}  // namespace sorvel
