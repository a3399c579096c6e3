#pragma once

#include <array>
#include <string>
#include <vector>

#include "sorvel2/data/db_arrays.h"

namespace sorvel2 {

// What one assessment of a variant and a location computes. Per-element tables are indexed
// [element][medium index 0..2].
struct AssessmentResults {
    std::vector<std::array<double, MediaCount>> UrZ;  // level of pollution, C / ПДК
    std::vector<std::array<double, MediaCount>> PrZ;  // excess over the ПДК, UrZ − 1
    std::array<double, MediaCount> SUrZ{};  // summed level with coefficients of isoeffectiveness
    std::array<double, MediaCount> KPon{};  // reducing coefficient, 1 / √SUrZ
    double MHr = 0.0;                       // Мхр, annual mass of accumulated waste, t/year
    double MSkl = 0.0;   // Мскл, annual current volume sent to storage, t/year
    double MObsh = 0.0;  // Мобщ, total annual waste, t/year
    double MRazm = 0.0;  // Мразм, permissible annual volume of placement, t/year
    std::vector<std::array<std::string, MediaCount>> EkSost;  // grade of the environmental state
};

}  // namespace sorvel2
