#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace sorvel2::testing {

// A test's name made of a case's description: its letters and digits, each run of anything
// else one '_' ("a, b" -> "a_b"). The descriptions of a table's cases must stay distinct so.
inline std::string caseName(std::string_view description) {
    std::string name;
    for (const char c : description) {
        if (std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80)
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name;
}

// For INSTANTIATE_TEST_SUITE_P: each case named by its `label`.
struct CaseNamed {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return caseName(info.param.label);
    }
};

}  // namespace sorvel2::testing
