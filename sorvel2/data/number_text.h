#pragma once

#include "common/number_text.h"

namespace sorvel2 {

using common::FixedSixRoom;
using common::formatFileInteger;
using common::formatFileReal;
using common::formatFixedSix;
using common::formatGeneral;
using common::formatReportReal;
using common::parseFileReal;
using common::parseGeneral;
using common::parseInteger;
using common::writeFixedSix;

}  // namespace sorvel2
