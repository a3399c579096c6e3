#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/result.h"
#include "sorvel2/data/ch_item.h"
#include "sorvel2/data/db_arrays.h"

namespace sorvel2 {

using common::Error;
using common::Result;
using common::Status;
using common::success;

// A database as JSON for scripts (UTF-8):
//   {"NCh": 2, "NVar": 1, "NMR": 1,
//    "elements": [{"ChNum": 16, "Sym": "S", "KlOp": [1, 2, 3], "PDK": [0.01, 20.0, 1.0],
//                  "Cij": [[0.02, 40.0, 0.5]]}, ...],
//    "locations": [{"MestoR": "Полигон 1", "MObr": 120.0, "MIsp": 20.0, "MNak": 500.0,
//                   "TK": 2000, "TN": 1990, "elements": [16, 82]}, ...]}
// Per-component triples are groundwater, soil, air; "Cij" has one triple per variant. "Sym" is
// the catalogue's symbol, written for the reader and ignored when read. A location lists its
// present elements by catalogue number; when its presence flags cannot be said that way (a flag
// other than 0 and 1, or two elements with one number) it carries them as "ChMR" instead, one
// flag per element. Reals are written with all the digits that read back to the same double.
std::string databaseToJson(const DbArrays& ar, const Catalogue& catalogue);

// The database described by such JSON. Refuses invalid JSON, a missing, unknown or mistyped
// field, an integer beyond 32 bits, counts that disagree with the lists, and a location element
// that is not in the database, with a message naming the place in the JSON.
Result<DbArrays> databaseFromJson(std::string_view json);

// The same, read from the regular file `path`, which may hold at most
// largestDatabaseJsonBytes(): a pipe, a device or a larger file is refused before it is read.
// The file is parsed as it is read, straight into the database: the import holds little more
// than the database itself, never the text or a whole tree of it.
Result<DbArrays> readDatabaseJsonFile(const std::string& path);

// The size of the JSON of the largest database a database file holds (109 elements, 9999
// variants, 100 locations), every number at its longest, laid out one value a line as a pretty
// printer writes it.
std::uint64_t largestDatabaseJsonBytes();

}  // namespace sorvel2
