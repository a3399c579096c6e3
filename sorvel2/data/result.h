#pragma once

#include "common/result.h"

namespace sorvel2 {

using common::Done;
using common::Error;
using common::Result;
using common::Status;
using common::success;

}  // namespace sorvel2
