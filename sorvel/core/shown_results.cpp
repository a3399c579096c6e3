/*
 * Decides whether results on show still match the boxes and words the notice for it. The two
 * freshness functions fill in a state and a list of changed boxes; staleNotice uses the state,
 * staleDetail the list.
 */
#include "sorvel/core/shown_results.h"

namespace sorvel {

namespace {

// Two calculations of the zone give the same distances when they started from the same zone
// size and frequencies.
bool sameWindInputs(const ZoneRun& a, const ZoneRun& b) {
    // The meaning of the frequencies counts as well: the same numbers read the other way are other
    // inputs.
    return a.zoneBase() == b.zoneBase() && a.frequencies == b.frequencies &&
           a.convention == b.convention;
}

}  // namespace

Freshness categoryFreshness(const std::optional<HazardRun>& shown, const BoxValues& boxes) {
    if (!shown) return {};
    Freshness freshness;
    freshness.changed = changedSince(*shown, boxes);
    if (!freshness.changed.empty()) freshness.state = Staleness::InputsChanged;
    return freshness;
}

Freshness zoneFreshness(const std::optional<ZoneRun>& zone, const std::optional<ZoneRun>& wind,
                        const BoxValues& boxes) {
    if (!zone) return {};
    Freshness freshness;
    freshness.changed = changedSince(*zone, boxes);
    // Changed boxes take precedence; the distances are compared only while the zone run is
    // current. The frequencies' total then picks the notice: at 100 % it suggests the button,
    // otherwise it names the sum as the obstacle.
    if (!freshness.changed.empty())
        freshness.state = Staleness::InputsChanged;
    else if (wind && !sameWindInputs(*wind, *zone))
        freshness.state = totalsHundred(frequencyTotal(zone->frequencies))
                              ? Staleness::EarlierDistances
                              : Staleness::EarlierDistancesNotHundred;
    return freshness;
}

std::string_view staleNotice(const Freshness& freshness) {
    switch (freshness.state) {
        case Staleness::Current:
            break;
        case Staleness::InputsChanged:
            return StaleResultsNotice;
        case Staleness::EarlierDistances:
            return "Расстояния для прежних данных — нажмите «c учётом ветра»";
        case Staleness::EarlierDistancesNotHundred:
            return "Расстояния для прежних данных — сумма не равна 100 %";
    }
    return {};
}

std::string staleDetail(const Freshness& freshness) {
    // Earlier distances alone leave the list empty, so they give no detail. Two changed boxes A
    // and B are listed as «A», «B».
    if (freshness.changed.empty()) return {};
    std::string detail = "Изменены после расчёта: ";
    for (std::size_t i = 0; i < freshness.changed.size(); ++i)
        detail += (i == 0 ? "«" : ", «") + freshness.changed[i] + "»";
    return detail + ".";
}

}  // namespace sorvel
