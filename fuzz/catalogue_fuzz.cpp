// The catalogue reader on arbitrary bytes: never past a field, never more than 109 entries, a
// readable message for a short file, and what it read writes and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "sorvel2/data/ch_item.h"
#include "sorvel2/data/cp1251.h"

using namespace sorvel2;
using fuzz::check;

namespace {

// operator== would call two NaN weights different although the bits are the same.
bool sameEntries(const Catalogue& a, const Catalogue& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].Num != b[i].Num || a[i].Sym != b[i].Sym || a[i].Name != b[i].Name ||
            std::memcmp(&a[i].AtWeight, &b[i].AtWeight, sizeof(double)) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const CatalogueReading reading = parseCatalogue(bytes);
    check(reading.items.size() <= CatalogueSize, "at most 109 entries");
    if (reading.complete()) {
        check(reading.items.size() == CatalogueSize, "a complete catalogue has 109 entries");
        check(size >= CatalogueFileSize, "a complete catalogue needs 4360 bytes");
    } else {
        fuzz::checkMessage(reading.error, "catalogue error message");
    }
    for (const ChItem& item : reading.items) {
        check(fuzz::isValidUtf8(item.Sym) && fuzz::isValidUtf8(item.Name), "texts are UTF-8");
        check(characterCount(item.Sym) <= 2, "symbol within its field", item.Sym);
        check(characterCount(item.Name) <= 24, "name within its field", item.Name);
    }
    // catalogueEntryFor scans what was read, also for numbers the catalogue does not have.
    for (const ChItem& item : reading.items) {
        const ChItem* found = catalogueEntryFor(reading.items, item.Num);
        check(found != nullptr && found->Num == item.Num, "every number is found");
    }

    const Result<std::string> written = formatCatalogue(reading.items);
    if (!written) fuzz::fail("what the reader gave does not write", written.error().message);
    check(written->size() == reading.items.size() * CatalogueRecordSize, "40 bytes a record");
    const CatalogueReading again = parseCatalogue(*written);
    check(sameEntries(again.items, reading.items), "a written catalogue reads back the same");
    return 0;
}
