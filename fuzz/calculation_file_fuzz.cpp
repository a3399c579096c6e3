// sorvel's calculation file on arbitrary bytes: a readable refusal, or a calculation that keeps
// the file's promises (n of 1..6, finite values, recorded results that their recorded values
// give), saves and reads back to the same text, and that the windows' calculation computes or
// refuses with a message.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "sorvel/core/calculation.h"
#include "sorvel/core/calculation_file.h"
#include "sorvel/core/calculation_record.h"

using namespace sorvel;
using sorvel2::fuzz::check;

// A refused input ends the run once its message is checked. An accepted one has its plain values
// checked first, then each recorded result is computed again from the inputs stored with it, then
// the whole is saved, read and saved again, and last it is calculated. A failed check aborts the
// process, so each step may rely on the ones before it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = calculationFromJson(text);
    if (!read.ok()) {
        sorvel2::fuzz::checkMessage(read.error().message, "refusal message");
        return 0;
    }
    const SorvelCalculation& calculation = read.value();
    check(calculation.n >= 1 && calculation.n <= MaxSubstances, "n of 1..6");
    // Rows count from 1, and the ones past n are checked too: with n = 2, rows 3 to 6 must still
    // be finite and UTF-8.
    for (int row = 1; row <= MaxSubstances; ++row) {
        check(std::isfinite(calculation.substances[row].pdk), "finite MPC");
        check(std::isfinite(calculation.substances[row].mass), "finite mass");
        check(sorvel2::fuzz::isValidUtf8(calculation.substances[row].name), "UTF-8 name");
    }
    for (int k = 1; k <= Directions; ++k)
        check(std::isfinite(calculation.frequencies[k]), "finite frequency");

    if (const auto& hazard = calculation.hazard) {
        const auto again = runCategory(hazard->n, hazard->substances, hazard->calculatedAt);
        // The index is compared exactly, with no tolerance, so the same inputs must give the same
        // bits.
        check(again.ok() && again.value().result.kop == hazard->result.kop &&
                  again.value().result.category == hazard->result.category,
              "a recorded index is the one its values give");
        // The answer is not used; the call only has to get through whatever values the file held.
        changedSince(*hazard, boxValuesOf(calculation));
    }
    if (const auto& zone = calculation.zone) {
        const auto again =
            runZone(zone->category, zone->frequencies, zone->calculatedAt, zone->convention);
        check(again.ok() && again.value().distances == zone->distances,
              "recorded distances are the ones their values give");
        // An implication: a record without an outline passes whatever its frequencies add up to.
        check(!zone->windDrawn || totalsHundred(frequencyTotal(zone->frequencies)),
              "an outline is drawn only for a total of 100");
        changedSince(*zone, boxValuesOf(calculation));
    }

    const std::string saved = calculationToJson(calculation);
    const auto back = calculationFromJson(saved);
    if (!back.ok())
        sorvel2::fuzz::fail("a saved calculation does not read back", back.error().message);
    // The second save is held against the first, not against the input, whose spacing may differ
    // from what saving writes.
    check(calculationToJson(back.value()) == saved, "save and read give the same file", saved);

    // Refusing is allowed here even for a file that read well; only the message is checked then.
    const auto results = calculate(calculation);
    if (!results.ok()) sorvel2::fuzz::checkMessage(results.error().message, "calculation message");
    return 0;
}
