#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/report_details.h"
#include "common/result.h"
#include "sorvel/core/Module1.h"

// One calculation of sorvel as plain data: what the user entered on both windows, what the
// report says about the enterprise, and the calculations the windows last ran. The windows, the
// calculation file, the documents and sorvel-cli all speak in these terms.
namespace sorvel {

struct SubstanceInput {
    double pdk = 0;    // MPC
    double mass = 0;   // emission mass, tonnes per year
    std::string name;  // optional, UTF-8, for the report
};

// The report's details, as both programs keep them; every field may be empty.
using common::ReportDetails;

struct HazardResult {
    double kop = 0;
    std::string category;  // "I" .. "IV"
    double zoneSize = 0;   // lp, metres
};

using SubstanceRows = std::array<Substance, MaxSubstances + 1>;

// One "расчёт" of the category window: when it ran, what it read and what it gave.
struct HazardRun {
    // Local date and time, "2026-03-01T09:05:00"; empty when a file did not record it.
    std::string calculatedAt;
    int n = 0;                   // rows summed, 1..6
    SubstanceRows substances{};  // rows 1..n as read; the others are zero
    HazardResult result;
};

// One "расчёт" of the zone window, and "c учётом ветра" after it.
struct ZoneRun {
    std::string calculatedAt;
    HazardRun category;             // the category window's calculation whose zone size it took
    DirectionValues frequencies{};  // pw as read, percent
    DirectionValues distances{};    // lw, metres
    bool windDrawn = false;  // "c учётом ветра" has drawn the outline (a total of 100)
    WindConvention convention = WindConvention::Towards;          // what the frequencies meant
    double zoneBase() const { return category.result.zoneSize; }  // lo
};

// The zone corrected by the wind: only ever formed from frequencies totalling 100.
struct WindResult {
    double zoneBase = 0;            // lo, metres: the zone size the correction started from
    DirectionValues frequencies{};  // pw used, percent
    DirectionValues distances{};    // lw, metres
    WindConvention convention = WindConvention::Towards;
};

// The choice as the zone window, the documents and sorvel-cli say it.
std::string_view conventionText(WindConvention convention);

struct SorvelCalculation {
    int n = 3;  // substances summed, 1..6
    // Rows and directions are indexed from 1, as on the windows; index 0 is never used.
    std::array<SubstanceInput, MaxSubstances + 1> substances{};
    DirectionValues frequencies{};
    // "куда дует ветер" unless the user chose a station's meaning.
    WindConvention convention = WindConvention::Towards;
    ReportDetails details;

    // The calculations the windows last ran, whether or not the boxes still hold what they read.
    std::optional<HazardRun> hazard;
    std::optional<ZoneRun> zone;
};

// The results that the windows' buttons produce for the entered values.
struct SorvelResults {
    HazardResult hazard;
    double frequencyTotal = 0;
    WindConvention convention = WindConvention::Towards;  // what the frequencies meant
    std::optional<WindResult> wind;                       // only when the frequencies total 100
};

// A calculation's time as recorded: local "YYYY-MM-DDTHH:MM:SS", a real date and time.
bool isCalculationTime(std::string_view text);
// The recorded time as the documents show it: "01.03.2026 09:05"; empty for an empty text.
std::string shownCalculationTime(std::string_view recorded);

// The inputs the windows start with.
SorvelCalculation defaultCalculation();

HazardResult hazardResult(double kop);

// The category window's "расчёт" over rows 1..n; refused as that button refuses it.
Result<HazardRun> runCategory(int n, const SubstanceRows& substances, std::string calculatedAt);
// The zone window's "расчёт" on the zone size of `category`; the outline is not drawn yet.
Result<ZoneRun> runZone(const HazardRun& category, const DirectionValues& frequencies,
                        std::string calculatedAt,
                        WindConvention convention = WindConvention::Towards);

// The calculation's inputs with both windows' buttons pressed in order at `calculatedAt`:
// "расчёт" on the category window, "расчёт" and "c учётом ветра" on the zone window. An index
// of 0 is refused as "продолжить" refuses it.
Result<SorvelCalculation> withResults(SorvelCalculation calculation,
                                      const std::string& calculatedAt);

// Form1's "расчёт", then Form2's "расчёт" and "c учётом ветра", from the same core functions.
Result<SorvelResults> calculate(const SorvelCalculation& calculation);

}  // namespace sorvel
