#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sorvel/core/calculation.h"
#include "sorvel/core/calculation_record.h"

// Whether the results a window shows still belong to the values in its boxes. The windows keep
// showing their last results until the next "расчёт", so a result computed for other values
// must say so rather than pass for the current one.
namespace sorvel {

inline constexpr std::string_view StaleResultsNotice =
    "Результаты получены для прежних данных — нажмите «расчёт»";

enum class Staleness {
    Current,
    InputsChanged,  // a box the results read holds another value now
    // The zone is current, but the distances still on screen came from an earlier "расчёт":
    // "расчёт" leaves them standing until "c учётом ветра" replaces them.
    EarlierDistances,
    EarlierDistancesNotHundred,  // ... and the frequencies read now do not total 100
};

struct Freshness {
    Staleness state = Staleness::Current;
    std::vector<std::string> changed;  // the boxes changed since, named as the messages name them
    bool stale() const { return state != Staleness::Current; }
    bool operator==(const Freshness&) const = default;
};

// The category window's index and category come from `shown`, its last "расчёт"; nothing shown
// is never stale. n counts as "параметры веществ" last took it, as "расчёт" reads it.
Freshness categoryFreshness(const std::optional<HazardRun>& shown, const BoxValues& boxes);

// The zone window's zone size and drawing come from `zone`, its last "расчёт"; its outline and
// distances from `wind`, the calculation whose outline "c учётом ветра" last drew.
Freshness zoneFreshness(const std::optional<ZoneRun>& zone, const std::optional<ZoneRun>& wind,
                        const BoxValues& boxes);

// The line under the window: what is stale and which button makes it current; empty while
// it is current.
std::string_view staleNotice(const Freshness& freshness);
// Its tooltip: "Изменены после расчёта: «…», «…»."
std::string staleDetail(const Freshness& freshness);

}  // namespace sorvel
