#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/result.h"
#include "sorvel/core/calculation.h"

// The saved calculation: a JSON file with a format version, read with suspicion (every field
// checked, every fault named) and written through a temporary file, so a failed save leaves
// the old file whole. The report's details ("report") and the calculations' record ("results")
// are optional blocks of version 1: the first readers skip what they do not know, and files
// without them read as before.
namespace sorvel {

// Version 2 adds what the frequencies mean ("windDirection"); a calculation whose frequencies
// mean "куда дует ветер", as every version 1 file's do, is still written as version 1, so the
// programs that read only that version read it as before.
inline constexpr int CalculationFormatVersion = 2;
inline constexpr int FirstCalculationFormatVersion = 1;
inline constexpr std::string_view CalculationFormatName = "sorvel-calculation";
// A real file is a few kilobytes; anything far above is not one, and is not read into memory.
inline constexpr std::size_t MaxCalculationFileBytes = 1024 * 1024;
// Substance names are for the report; a longer text is not a name.
inline constexpr std::size_t MaxSubstanceNameCharacters = 200;
// The report's organisation, object, address and author.
inline constexpr std::size_t MaxDetailCharacters = common::MaxDetailCharacters;

std::string calculationToJson(const SorvelCalculation& calculation);

// The message says what is wrong and in which field, without the file's name.
Result<SorvelCalculation> calculationFromJson(std::string_view text);

// The messages name the file.
Result<SorvelCalculation> readCalculationFile(const std::string& path);

struct Written {};
Result<Written> writeCalculationFile(const std::string& path, const SorvelCalculation& calculation);

}  // namespace sorvel
