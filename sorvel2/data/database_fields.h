#pragma once

#include <string>

#include "sorvel2/data/db_arrays.h"

// What the database file's reader and writer agree on beyond the interface of database_file.h.
namespace sorvel2::database_fields {

// The widths of the file's fields.
inline constexpr int NChWidth = 3;
inline constexpr int NVarWidth = 5;
inline constexpr int NMRWidth = 3;
inline constexpr int ChNumWidth = 5;
inline constexpr int KlOpWidth = 3;
inline constexpr int ChMRWidth = 4;
inline constexpr int YearWidth = 6;
inline constexpr int RealWidth = 14;
inline constexpr int NameWidth = 25;
inline constexpr char EndOfText = 26;  // Ctrl+Z: a text file ends there

inline std::string mediumLabel(int m) { return mediumName(AllMedia[m]); }
inline std::string locationLabel(int k) { return "место расположения " + std::to_string(k + 1); }

}  // namespace sorvel2::database_fields
