#pragma once

#include <cstdint>
#include <string>

#include "sorvel2/data/ch_item.h"

namespace sorvel2 {

// The catalogue entry at position `num` counting from 1, which is how the report finds an
// element; nullptr when `num` lies outside 1..109 or the catalogue is shorter than that.
const ChItem* catalogueEntryAt(const Catalogue& catalogue, std::int32_t num);

// How messages name an element of the database: its symbol, or "№ 150" when the catalogue
// has no entry at that position.
std::string elementLabel(const Catalogue& catalogue, std::int32_t num);

}  // namespace sorvel2
