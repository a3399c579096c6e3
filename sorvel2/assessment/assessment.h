#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "sorvel2/data/assessment_results.h"
#include "sorvel2/data/ch_item.h"
#include "sorvel2/data/db_arrays.h"

namespace sorvel2 {

using common::Error;
using common::Result;
using common::Status;
using common::success;

// Coefficients of isoeffectiveness by hazard class 1..4 (index class − 1).
inline constexpr std::array<double, 4> KIzo{1.0, 0.5, 0.3, 0.25};

inline constexpr std::string_view GradeAcceptable = "Допустимое";
inline constexpr std::string_view GradeDangerous = "Опасное";
inline constexpr std::string_view GradeCritical = "Критическое";
inline constexpr std::string_view GradeCatastrophic = "Катастрофическое";

// Grade of the environmental state for a level `x` of an element of hazard class `klOp` in
// `medium`; empty where the grade table has no row (soil class 4, a class outside 1..4).
// A level within a relative 1e-12 of a band limit counts as equal to it, so that a level that
// is a limit but for binary rounding (0.003 / 0.0003) lands in the band the user expects.
std::string_view gradeFor(Medium medium, std::int32_t klOp, double x);

// The part of an assessment that depends only on the variant: levels, excesses, summed levels
// and reducing coefficients of every element of the database.
struct VariantLevels {
    std::vector<std::array<double, MediaCount>> UrZ;
    std::vector<std::array<double, MediaCount>> PrZ;
    std::array<double, MediaCount> SUrZ{};
    std::array<double, MediaCount> KPon{};
};

// The part that depends on the location as well: its four masses.
struct LocationMasses {
    double MHr = 0.0;
    double MSkl = 0.0;
    double MObsh = 0.0;
    double MRazm = 0.0;
};

// Checks that variant `SVar` (from 1) exists in `ar`, every hazard class lies in 1..4 and the
// arrays hold what the counts promise. The catalogue only names elements in messages.
Status checkVariant(const DbArrays& ar, int SVar, const Catalogue& catalogue);
// Checks that location `SMR` (from 1) exists in `ar`.
Status checkLocation(const DbArrays& ar, int SMR);

// Steps 2 to 5 of the assessment for variant `SVar`; runs checkVariant first.
Result<VariantLevels> calculateLevels(const DbArrays& ar, int SVar, const Catalogue& catalogue);

// Steps 6 to 9 for location `SMR` with the reducing coefficients of a variant; runs
// checkLocation first. `SVar` only names the variant in messages.
Result<LocationMasses> calculateMasses(const DbArrays& ar, int SVar, int SMR,
                                       const std::array<double, MediaCount>& KPon);

// The whole assessment of variant `SVar` and location `SMR` (both from 1). Every arithmetic
// fault (a ПДК of 0, equal years, a summed level of 0 or below, an overflow) and a hazard
// class outside 1..4 give an error naming the cause and where it is, and no results.
Result<AssessmentResults> Calculate(const DbArrays& ar, int SVar, int SMR,
                                    const Catalogue& catalogue);

}  // namespace sorvel2
