#pragma once

#include "common/number_text.h"

namespace sorvel {

using common::formatRegional;
using common::parseRegional;
using common::RegionalReading;

}  // namespace sorvel
