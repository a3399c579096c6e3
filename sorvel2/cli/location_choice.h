#pragma once

#include <string>
#include <string_view>

#include "common/result.h"
#include "sorvel2/data/db_arrays.h"

namespace sorvel2 {

using common::Error;
using common::Result;
using common::Status;
using common::success;

// The location named on the command line, from 1: a number, or a name as the database spells it
// (blanks at its end do not count). When no name matches exactly, a name that differs only in
// the case of its letters is taken, provided exactly one location has it. A name that several
// locations share is refused, as is one no location has.
Result<int> chooseLocation(const DbArrays& ar, const std::string& given);

// `text` (UTF-8) with the capital letters of Windows-1251's alphabets, Latin and Cyrillic, made
// small; everything else stays as it is.
std::string smallLetters(std::string_view text);

}  // namespace sorvel2
