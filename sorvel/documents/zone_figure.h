#pragma once

#include <array>
#include <string>
#include <vector>

#include "sorvel/core/Module1.h"
#include "sorvel/core/calculation.h"
#include "sorvel/core/zone_drawing.h"

// The zone figure as plain geometry in metres: x east and y north of the middle of the site.
// The same rules as Form2's drawing (zone_drawing.h), without its fixed scale, so the figure
// can be fitted to any page or window.
namespace sorvel {

struct MetrePoint {
    double x = 0;
    double y = 0;
    bool operator==(const MetrePoint&) const = default;
};

// The zone window's results that a figure or report shows.
struct ZoneResults {
    double lo = 0;               // zone size of the last "расчёт" on the zone window, metres
    DirectionValues pw{};        // the frequencies that "расчёт" read, percent
    bool windCorrected = false;  // "c учётом ветра" has run since, with a total of 100
    DirectionValues lw{};        // the corrected distances, metres, when windCorrected
};

// Half the side of the site square, from the site of the drawing: 480 m.
inline constexpr double SiteHalfSide = (SiteRight - SiteLeft) / 2 / TwipsPerMetre;

// The compass direction of k = 1..8 as a unit vector (north is +y).
MetrePoint directionVector(int k);

// Where direction k's outline vertex starts from: the middle of the site's side for the four
// cardinal directions, the site's corner for the diagonal ones.
MetrePoint siteAnchor(int k);

// The vertex lw metres out from the anchor along the direction.
MetrePoint outlineVertex(int k, double lw);

// The outline's directions in the order its sides are drawn: W, NW, N, NE, E, SE, S, SW.
inline constexpr std::array<int, Directions> OutlineRing = {4, 5, 1, 6, 3, 8, 2, 7};

struct ZoneFigure {
    double siteHalf = SiteHalfSide;
    double lo = 0;
    double zoneHalf = SiteHalfSide;  // the normative zone lies lo metres outside the site
    bool hasOutline = false;
    std::array<MetrePoint, Directions + 1> vertices{};  // by direction k = 1..8
    DirectionValues distances{};                        // lw, metres
    DirectionValues frequencies{};                      // pw, percent
    // Half the side of the square around the site's middle that holds every line drawn.
    double outermost = SiteHalfSide;

    // The calculation it shows, as its title says: when it ran and the category it took.
    std::string calculatedAt;  // as shown, "01.03.2026 09:05"; empty when not recorded
    HazardResult category;
    WindConvention convention = WindConvention::Towards;  // what the rose's frequencies mean
};

ZoneFigure zoneFigure(const ZoneResults& results);
// The figure of the zone window's calculation.
ZoneFigure figureOf(const ZoneRun& run);

// A scale bar of a round length (1, 2 or 5 times a power of ten metres), the longest that is
// not above a quarter of the span the map shows.
double scaleBarLength(double spanMetres);

// The rings of the wind-rose chart, in percent: every 5 % up to the first multiple of 5 that
// holds the largest frequency (every 10 % when there would be more than five rings).
std::vector<double> roseRings(const DirectionValues& pw);

}  // namespace sorvel
