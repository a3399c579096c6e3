#pragma once

#include <array>

#include "sorvel/core/Module1.h"

// The drawing of Form2 as plain geometry in twips of the window (y grows downwards): what the
// zone view paints and what the tests look at.
namespace sorvel {

struct TwipRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool operator==(const TwipRect&) const = default;
};

// Line coordinates are single precision, as the drawing keeps them.
struct TwipPoint {
    float x = 0;
    float y = 0;
    bool operator==(const TwipPoint&) const = default;
};

struct TwipLine {
    TwipPoint from;
    TwipPoint to;
    bool operator==(const TwipLine&) const = default;
};

// The site used by the calculations; its middle is the drawing's centre, 2 twips per metre.
inline constexpr double SiteLeft = 1320;
inline constexpr double SiteRight = 3240;
inline constexpr double SiteTop = 3960;
inline constexpr double SiteBottom = 5880;
inline constexpr double CentreX = 2280;
inline constexpr double CentreY = 4920;
inline constexpr double TwipsPerMetre = 2;

// Shape1 as it is drawn, and Shape2 before the first "расчёт".
inline constexpr TwipRect SiteShape{1320, 3960, 1935, 1935};

// Shape2 for the zone size lo: its border lies lo metres outside the site on every side.
TwipRect zoneShape(double lo);

struct OutlineVertices {
    TwipPoint N, S, E, W, NW, NE, SW, SE;
};

// Cardinal vertices lie on the axes 2 × lw twips out from the middle of the site's side,
// diagonal ones on the 45° line out of the site's corner, 2 × lw twips from the corner.
OutlineVertices outlineVertices(const DirectionValues& lw);

// Line15 .. Line22: W–NW, NW–N, N–NE, NE–E, E–SE, SE–S, S–SW, SW–W.
std::array<TwipLine, 8> outlineLines(const OutlineVertices& v);

// Line1 .. Line14: the two axes, the two diagonals and the scale ticks.
std::array<TwipLine, 14> drawingMarks();

struct ZoneDrawing {
    std::array<TwipLine, 14> marks = drawingMarks();
    TwipRect site = SiteShape;          // Shape1
    TwipRect zone = SiteShape;          // Shape2
    std::array<TwipLine, 8> outline{};  // Line15 .. Line22
    bool outlineVisible = false;
};

}  // namespace sorvel
