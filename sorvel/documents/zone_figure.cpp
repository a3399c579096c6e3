/*
 * Computes the figure's geometry and the scales of its charts. A direction number gives a unit
 * vector, then an anchor on the site's edge, then an outline vertex; zoneFigure gathers the
 * vertices and the farthest extent, and figureOf adds the details of the run. scaleBarLength and
 * roseRings work apart from this, on just the span or frequencies they are given.
 */
#include "sorvel/documents/zone_figure.h"

#include <algorithm>
#include <cmath>

namespace sorvel {

namespace {

constexpr double RingStep = 5;
constexpr std::size_t MostRings = 5;

bool isDiagonal(int k) { return k >= 5; }

}  // namespace

MetrePoint directionVector(int k) {
    const double r = std::sqrt(2.0) / 2;
    switch (k) {
        case 1:
            return {0, 1};
        case 2:
            return {0, -1};
        case 3:
            return {1, 0};
        case 4:
            return {-1, 0};
        case 5:
            return {-r, r};
        case 6:
            return {r, r};
        case 7:
            return {-r, -r};
        case 8:
            return {r, -r};
        default:
            return {};
    }
}

MetrePoint siteAnchor(int k) {
    const auto d = directionVector(k);
    // Only the signs of the diagonal are used: multiplying by its 0.707 would put the anchor at
    // 339 m instead of the corner's 480 m.
    if (isDiagonal(k)) return {std::copysign(SiteHalfSide, d.x), std::copysign(SiteHalfSide, d.y)};
    return {d.x * SiteHalfSide, d.y * SiteHalfSide};
}

MetrePoint outlineVertex(int k, double lw) {
    const auto anchor = siteAnchor(k);
    const auto d = directionVector(k);
    // For 100 m, east gives x = 580, while north-east gives about 550.7 on both axes.
    return {anchor.x + lw * d.x, anchor.y + lw * d.y};
}

ZoneFigure zoneFigure(const ZoneResults& results) {
    ZoneFigure figure;
    figure.lo = results.lo;
    figure.zoneHalf = SiteHalfSide + results.lo;
    figure.frequencies = results.pw;
    figure.outermost = figure.zoneHalf;
    if (results.windCorrected) {
        figure.hasOutline = true;
        figure.distances = results.lw;
        for (int k = 1; k <= Directions; ++k) {
            const auto at = static_cast<std::size_t>(k);
            figure.vertices[at] = outlineVertex(k, results.lw[at]);
            const auto& v = figure.vertices[at];
            figure.outermost = std::max({figure.outermost, std::fabs(v.x), std::fabs(v.y)});
        }
    }
    return figure;
}

ZoneFigure figureOf(const ZoneRun& run) {
    ZoneFigure figure = zoneFigure({run.zoneBase(), run.frequencies, run.windDrawn, run.distances});
    figure.calculatedAt = shownCalculationTime(run.calculatedAt);
    figure.category = run.category.result;
    figure.convention = run.convention;
    return figure;
}

double scaleBarLength(double spanMetres) {
    const double most = spanMetres / 4;
    if (!(most > 0) || !std::isfinite(most)) return 0;
    // A span of 1920 m allows 480, so the power is 100; 500 is too long and 200 is returned.
    const double power = std::pow(10.0, std::floor(std::log10(most)));
    for (double step : {5.0, 2.0, 1.0})
        if (step * power <= most) return step * power;
    // Reached only if rounding in log10 or pow leaves the power just above `most`.
    return power;
}

std::vector<double> roseRings(const DirectionValues& pw) {
    double largest = 0;
    for (int k = 1; k <= Directions; ++k)
        largest = std::max(largest, pw[static_cast<std::size_t>(k)]);
    const double limit = std::max(RingStep, std::ceil(largest / RingStep) * RingStep);
    const double step = limit / RingStep > MostRings ? 2 * RingStep : RingStep;
    std::vector<double> rings;
    // The half step keeps rounding from losing the last ring.
    for (double ring = step; ring < limit + step / 2; ring += step) rings.push_back(ring);
    // With steps of 10 the loop can stop short: a largest value of 32 gives a limit of 35 and
    // rings 10, 20, 30, so 40 is added.
    if (rings.back() < largest) rings.push_back(rings.back() + step);
    return rings;
}

}  // namespace sorvel
