// The database reader on arbitrary bytes: it must refuse with a readable message or give a
// database that keeps every invariant, and what it gives must write and read back unchanged.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/database_invariants.h"
#include "fuzz/fuzz_checks.h"
#include "sorvel2/data/cp1251.h"
#include "sorvel2/data/database_file.h"

using namespace sorvel2;
using fuzz::check;

namespace {

// Beyond the shape every database has: what reading a file promises.
void checkInvariants(const DbArrays& ar) {
    fuzz::checkDatabaseShape(ar);
    for (int k = 0; k < MaxLocations; ++k) {
        check(std::isfinite(ar.MObr[k]) && std::isfinite(ar.MIsp[k]) && std::isfinite(ar.MNak[k]),
              "masses finite");
        check(fuzz::isValidUtf8(ar.MestoR[k]), "name is UTF-8", ar.MestoR[k]);
        check(characterCount(ar.MestoR[k]) <= MaxStoredNameLength, "name of at most 25",
              ar.MestoR[k]);
        check(k < ar.NMR || ar.MestoR[k].empty(), "no name past NMR");
        check(ar.MestoR[k].empty() || ar.MestoR[k].front() != ' ', "leading blanks removed");
    }
    for (int k = 0; k < MaxElements; ++k) {
        for (int j = 0; j < MaxElements; ++j) {
            check((k < ar.NMR && j < ar.NCh) || ar.ChMR[k][j] == 0,
                  "ChMR outside the counts left zero");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Result<DbArrays> read = parseDatabase(bytes);
    if (!read) {
        fuzz::checkMessage(read.error().message, "parse error message");
        return 0;
    }
    checkInvariants(*read);

    // What was read either writes, or is refused with a message (a name the field cannot hold).
    const Result<std::string> written = formatDatabase(*read);
    if (!written) {
        fuzz::checkMessage(written.error().message, "format error message");
        return 0;
    }
    // A written file reads back, and writes the same bytes again.
    const Result<DbArrays> again = parseDatabase(*written);
    if (!again) fuzz::fail("a written database does not read back", again.error().message);
    checkInvariants(*again);
    check(again->NCh == read->NCh && again->NVar == read->NVar && again->NMR == read->NMR,
          "counts survive a round trip");
    const Result<std::string> rewritten = formatDatabase(*again);
    check(rewritten.ok() && *rewritten == *written, "writing is stable after one round trip");
    return 0;
}
