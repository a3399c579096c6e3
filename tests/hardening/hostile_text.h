#pragma once

#include <string>

#include "tests/support/example_databases.h"

// What the hostile-input tests share: the database file they spoil, and how they look for the
// words a message must have.
namespace sorvel2::testing {

inline const std::string& ExampleText = FileFormatExampleText;

inline bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace sorvel2::testing
