// The JSON import of sorvel2-cli on arbitrary bytes: a readable refusal or a database that keeps
// every invariant; what it gives goes through the import's own steps, and its export imports
// back to the same database.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "database_file.h"
#include "database_json.h"
#include "fuzz_catalogue.h"
#include "fuzz_checks.h"

using namespace sorvel2;
using fuzz::check;

namespace {

void checkInvariants(const DbArrays& ar) {
    check(ar.NCh >= 0 && ar.NCh <= MaxElements, "NCh within 0..109");
    check(ar.NMR >= 0 && ar.NMR <= MaxLocations, "NMR within 0..100");
    check(ar.NVar >= 0, "NVar not negative");
    const auto nch = static_cast<std::size_t>(ar.NCh);
    check(ar.ChNum.size() == nch, "ChNum sized by NCh");
    for (int m = 0; m < MediaCount; ++m) {
        check(ar.Cij[m].size() == static_cast<std::size_t>(ar.NVar), "Cij sized by NVar");
        for (const auto& row : ar.Cij[m]) {
            check(row.size() == nch, "Cij row sized by NCh");
            for (double x : row) check(std::isfinite(x), "concentration finite");
        }
        check(ar.KlOp[m].size() == nch && ar.PDK[m].size() == nch, "KlOp, PDK sized by NCh");
        for (double x : ar.PDK[m]) check(std::isfinite(x), "PDK finite");
    }
    check(ar.MestoR.size() == MaxLocations && ar.MObr.size() == MaxLocations,
          "location arrays have 100 slots");
    for (int k = 0; k < ar.NMR; ++k) {
        check(std::isfinite(ar.MObr[k]) && std::isfinite(ar.MIsp[k]) && std::isfinite(ar.MNak[k]),
              "masses finite");
        check(fuzz::isValidUtf8(ar.MestoR[k]), "name is UTF-8", ar.MestoR[k]);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    const Result<DbArrays> imported = databaseFromJson(json);
    if (!imported) {
        fuzz::checkMessage(imported.error().message, "import error message");
        return 0;
    }
    checkInvariants(*imported);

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
