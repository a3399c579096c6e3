#pragma once

#include <string>

namespace common {

// A system error number (errno) in Russian, in lower case to follow a colon: "нет доступа".
// std::strerror speaks the C locale's English, and the programs never change their locale.
std::string systemErrorText(int error);

}  // namespace common
