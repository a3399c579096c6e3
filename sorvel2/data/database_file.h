#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/result.h"
#include "sorvel2/data/db_arrays.h"

namespace sorvel2 {

using common::Error;
using common::Result;
using common::Status;
using common::success;

// The database file: one line of right-justified fixed-width fields, Windows-1251.

// Without elements a variant holds no data, so the file's size cannot bound their number; the
// count's own field (width 5, with its blank) does, for the writer, the reader and every import.
inline constexpr std::int32_t MaxVariantsWithoutElements = 9999;

// "Число вариантов 10000 в базе без элементов больше допустимого 9999", without a final stop:
// the refusal of a count above MaxVariantsWithoutElements in a database without elements.
std::string tooManyVariantsWithoutElements(std::int32_t NVar);

// The bytes of the file for `ar`. Refuses, before producing anything, a value the format cannot
// write back: a count out of range, NaN or infinity, a location name longer than 24 characters
// (unless it starts with a blank), a name with a line break or a character Windows-1251 lacks.
Result<std::string> formatDatabase(const DbArrays& ar);

// What the file keeps of a real (a concentration, ПДК or mass): the value that reading its field
// back gives, rounded to six decimals (to six digits from 1e36 on).
double storedReal(double value);
// Whether a value keeps the blank that sets its field apart from the number before it: a real
// below 1000000 after rounding (or from 1e36 on), a year from -9999 to 99999. A value that fills
// its field is written with a blank of its own, which the format's fixed widths do not foresee.
bool realKeepsItsBlank(double value);
bool yearKeepsItsBlank(std::int64_t year);

// Where a file that ends before its last field ended: the byte offset of its end (its size, or
// the place of a Ctrl+Z) and the first field it did not hold, named as the error texts name it.
struct EarlyEnd {
    std::uint64_t offset = 0;
    std::string field;
};

// A database read from a file, and whether the file ended early. Such a file still loads (the
// missing numbers are 0 and the missing names empty), but the user is told.
struct DatabaseReading {
    DbArrays ar;
    std::optional<EarlyEnd> earlyEnd;
};

// The one-line warning about a file of `path` that ended early.
std::string earlyEndWarning(const std::string& path, const EarlyEnd& end);

// Reads a whole database from the bytes of a file. Counts are checked before anything is sized
// from them; on any failure the result is the error, naming the field and the byte offset.
// Only rows below NMR and columns below NCh of ChMR are set; the rest is zero.
Result<DbArrays> parseDatabase(std::string_view bytes);

// The same, streamed from a file without holding all of it in memory.
Result<DbArrays> readDatabase(const std::string& path);
// The same, telling also whether the file ended early.
Result<DatabaseReading> parseDatabaseReading(std::string_view bytes);
Result<DatabaseReading> readDatabaseReading(const std::string& path);

// Writes `ar` to `path` through a temporary file in the same folder that replaces the target
// only once everything is written and flushed; a failure leaves an existing file as it was.
Status writeDatabase(const DbArrays& ar, const std::string& path);

// Loads `path` into `ar` all or nothing: `ar` is replaced only when the whole file was read,
// keeping the rows of ChMR beyond the new counts as the previous database left them. The value
// tells where the file ended early, when it did.
Result<std::optional<EarlyEnd>> loadDatabaseInto(DbArrays& ar, const std::string& path);

}  // namespace sorvel2
