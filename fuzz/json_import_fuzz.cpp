// The JSON import of sorvel2-cli on arbitrary bytes: a readable refusal or a database that keeps
// every invariant; what it gives goes through the import's own steps, and its export imports
// back to the same database.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/database_invariants.h"
#include "fuzz/fuzz_catalogue.h"
#include "fuzz/fuzz_checks.h"
#include "sorvel2/cli/database_json.h"
#include "sorvel2/data/database_file.h"

using namespace sorvel2;
using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    const Result<DbArrays> imported = databaseFromJson(json);
    if (!imported) {
        fuzz::checkMessage(imported.error().message, "import error message");
        return 0;
    }
    fuzz::checkDatabaseShape(*imported);

    // The import writes the file only when it reads back; otherwise the user gets a message.
    if (const Result<std::string> bytes = formatDatabase(*imported); bytes) {
        const Result<DbArrays> back = parseDatabase(*bytes);
        if (!back) fuzz::checkMessage(back.error().message, "read-back error message");
    } else {
        fuzz::checkMessage(bytes.error().message, "format error message");
    }

    const std::string exported = databaseToJson(*imported, fuzz::shippedCatalogue());
    check(fuzz::isValidUtf8(exported), "export is UTF-8");
    const Result<DbArrays> again = databaseFromJson(exported);
    if (!again) fuzz::fail("an export does not import", again.error().message);
    check(sameMeaningfulContent(*again, *imported), "export and import give the same database",
          exported);
    check(databaseToJson(*again, fuzz::shippedCatalogue()) == exported, "export is stable");
    return 0;
}
