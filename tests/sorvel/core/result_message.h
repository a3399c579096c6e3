#pragma once

#include <string>

#include "common/result.h"

namespace sorvel {

// The message of a failed result, and "" for a value, so a check can quote it either way.
template <class T>
std::string messageOf(const common::Result<T>& result) {
    return result.ok() ? std::string() : result.error().message;
}

}  // namespace sorvel
