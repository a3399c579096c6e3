/*
 * Looks up catalogue entries by position and names elements for messages, falling back to the
 * number when the entry is missing or its symbol is empty.
 */
#include "sorvel2/assessment/catalogue_position.h"

namespace sorvel2 {

const ChItem* catalogueEntryAt(const Catalogue& catalogue, std::int32_t num) {
    if (num < 1 || num > CatalogueSize || static_cast<std::size_t>(num) > catalogue.size()) {
        return nullptr;
    }
    return &catalogue[static_cast<std::size_t>(num) - 1];
}

std::string elementLabel(const Catalogue& catalogue, std::int32_t num) {
    const ChItem* entry = catalogueEntryAt(catalogue, num);
    if (entry != nullptr && !entry->Sym.empty()) return entry->Sym;
    return "№ " + std::to_string(num);
}

}  // namespace sorvel2
