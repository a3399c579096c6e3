#pragma once

#include <string>

#include "common/result.h"
#include "sorvel2/data/ch_item.h"

namespace sorvel2 {

using common::Error;
using common::Result;
using common::Status;
using common::success;

// Reads the readable element table (number, symbol, name, weight; tab-separated, UTF-8, lines
// starting with '#' are comments) that the catalogue file is generated from.
Result<Catalogue> parseElementTable(const std::string& text);

}  // namespace sorvel2
