#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace sorvel2 {

using common::Error;
using common::Result;
using common::Status;
using common::success;

// One entry of the element catalogue "ChItems.itm". Texts are UTF-8.
struct ChItem {
    std::int32_t Num = 0;   // catalogue number, the atomic number
    std::string Sym;        // chemical symbol, 1 or 2 characters
    std::string Name;       // Russian name, at most 24 characters
    double AtWeight = 0.0;  // atomic weight

    bool operator==(const ChItem&) const = default;
};

inline constexpr int CatalogueSize = 109;
inline constexpr int CatalogueRecordSize = 40;
inline constexpr int CatalogueFileSize = CatalogueSize * CatalogueRecordSize;  // 4360
inline constexpr const char* CatalogueFileName = "ChItems.itm";

using Catalogue = std::vector<ChItem>;

// What reading the catalogue gave: the entries read, and the error that stopped the reading
// early, if any. The entries read before a failure are kept, as the program uses them.
struct CatalogueReading {
    Catalogue items;
    std::string error;  // empty when all 109 records were read
    bool complete() const { return error.empty(); }
};

// Reads the 109 records from the bytes of a catalogue file; bytes past the 109th are ignored.
CatalogueReading parseCatalogue(std::string_view bytes);
CatalogueReading readCatalogue(const std::string& path);

// The 40-byte records of a catalogue; fails on a text that does not fit its field.
Result<std::string> formatCatalogue(const Catalogue& items);

// The entry whose Num equals `num`, scanning in catalogue order; nullptr when none has it.
const ChItem* catalogueEntryFor(const Catalogue& catalogue, std::int32_t num);

}  // namespace sorvel2
