/*
 * Writes the recorded category and zone calculations as JSON and reads them back. Reading does not
 * take a recorded result on its word: the recorded inputs go through runCategory and runZone
 * again, and the outcome must equal the record exactly. Where the inputs were recorded a mismatch
 * is a fault; in the older shapes ("hazard" without "n", "wind" without "zone") it only leaves the
 * result out. The `where` text grows with each nested field, so a fault names the path to it.
 * "hazard" is read before "wind", because an old "wind" is accepted only on top of the hazard
 * already kept.
 */
#include "sorvel/core/calculation_file_results.h"

namespace sorvel::calculation_results {

using namespace json_fields;

namespace {

// Goes through the JSON writer, so a number in a message looks as it would in the file.
std::string shown(double value) { return Json(value).dump(); }

// Rows count from 1 and element 0 of `substances` is not written: row 1 becomes the first element
// of the JSON array, and readHazardRun shifts it back.
Json hazardJson(const HazardRun& run) {
    Json hazard = {
        {"kop", run.result.kop}, {"category", run.result.category}, {"zone", run.result.zoneSize}};
    // An empty time is left out instead of written as an empty string; readTime turns the missing
    // key back into an empty time.
    if (!run.calculatedAt.empty()) hazard["calculatedAt"] = run.calculatedAt;
    hazard["n"] = run.n;
    Json substances = Json::array();
    for (int row = 1; row <= run.n; ++row) {
        const auto& s = run.substances[static_cast<std::size_t>(row)];
        substances.push_back({{"pdk", s.pdk}, {"mass", s.mv}});
    }
    hazard["substances"] = std::move(substances);
    return hazard;
}

// The whole category run is nested here, so the zone can be recomputed on reading even where the
// file has no "hazard" block.
Json zoneJson(const ZoneRun& run, bool withConvention) {
    Json zone = Json::object();
    if (!run.calculatedAt.empty()) zone["calculatedAt"] = run.calculatedAt;
    zone["category"] = hazardJson(run.category);
    zone["frequencies"] = json_fields::toJson(run.frequencies);
    zone["distances"] = json_fields::toJson(run.distances);
    zone["windDrawn"] = run.windDrawn;
    if (withConvention) zone["windDirection"] = json_fields::toJson(run.convention);
    return zone;
}

// Checks only the form of the three fields. Whether they follow from the inputs is decided by the
// callers, through sameResult.
HazardResult readHazardResult(const Json& value, const std::string& where) {
    objectAt(value, where);
    HazardResult hazard;
    hazard.kop = number(member(value, "kop", where + ": "), where + ", «kop»");
    const Json& category = member(value, "category", where + ": ");
    const std::string at = where + ", «category»";
    if (!category.is_string() ||
        (category != "I" && category != "II" && category != "III" && category != "IV"))
        fault(at + ": ожидалась категория I, II, III или IV.");
    hazard.category = category.get<std::string>();
    hazard.zoneSize = number(member(value, "zone", where + ": "), where + ", «zone»");
    return hazard;
}

// A missing time is allowed and gives an empty string; one that is present but malformed is a
// fault.
std::string readTime(const Json& value, const std::string& where) {
    const auto time = value.find("calculatedAt");
    if (time == value.end()) return {};
    const std::string at = where + ", «calculatedAt»";
    if (!time->is_string() || !isCalculationTime(time->get_ref<const std::string&>()))
        fault(at + ": ожидались дата и время вида 2026-03-01T09:05:00.");
    return time->get<std::string>();
}

// Exact equality of doubles is meant. The JSON library writes enough digits to read back the same
// double, so saving and reading adds no rounding that a tolerance would have to absorb.
bool sameResult(const HazardResult& a, const HazardResult& b) {
    return a.kop == b.kop && a.category == b.category && a.zoneSize == b.zoneSize;
}

// A recorded category calculation with the values it read, checked against them.
HazardRun readHazardRun(const Json& value, const std::string& where) {
    const HazardResult recorded = readHazardResult(value, where);
    HazardRun run;
    run.calculatedAt = readTime(value, where);
    // The range check must come before the loop below, which uses n as an index into the fixed
    // array of rows.
    run.n = static_cast<int>(
        wholeNumber(member(value, "n", where + ": "), where + ", «n»", 1, MaxSubstances));
    const std::string listAt = where + ", «substances»";
    const Json& rows = arrayOf(member(value, "substances", where + ": "),
                               static_cast<std::size_t>(run.n), listAt, "веществ (по n)");
    // With n = 3, elements 0, 1 and 2 fill rows 1, 2 and 3; arrayOf has already made sure that the
    // list holds exactly n elements.
    for (int row = 1; row <= run.n; ++row) {
        const std::string at = listAt + ", вещество " + std::to_string(row);
        const Json& item = objectAt(rows[static_cast<std::size_t>(row - 1)], at);
        auto& substance = run.substances[static_cast<std::size_t>(row)];
        substance.pdk = number(member(item, "pdk", at + ": "), at + ", «pdk»");
        substance.mv = number(member(item, "mass", at + ": "), at + ", «mass»");
    }
    // Runs the calculation again on the values just read. A refusal by runCategory becomes a fault
    // of this field, and the message for a mismatch shows what the values really give.
    const auto again = runCategory(run.n, run.substances, run.calculatedAt);
    if (!again.ok()) fault(where + ": " + again.error().message);
    if (!sameResult(again.value().result, recorded))
        fault(where + ": записанный результат не получается из записанных значений (КОП " +
              shown(again.value().result.kop) + ", категория " + again.value().result.category +
              ").");
    run.result = recorded;
    return run;
}

// The nested category is verified by readHazardRun first, so runZone starts from a zone size that
// its own substances give.
ZoneRun readZoneRun(const Json& value, const std::string& where, bool withConvention) {
    objectAt(value, where);
    const HazardRun category =
        readHazardRun(member(value, "category", where + ": "), where + ", «category»");
    const auto frequencies =
        directionValues(member(value, "frequencies", where + ": "), where + ", «frequencies»");
    const auto distances =
        directionValues(member(value, "distances", where + ": "), where + ", «distances»");
    const Json& drawn = member(value, "windDrawn", where + ": ");
    if (!drawn.is_boolean())
        fault(where + ", «windDrawn»: ожидалось логическое значение, а записано: " + kindOf(drawn) +
              ".");
    // Without `withConvention` a "windDirection" key is not even looked at.
    const WindConvention convention =
        withConvention ? windConvention(member(value, "windDirection", where + ": "),
                                        where + ", «windDirection»")
                       : WindConvention::Towards;
    auto run = runZone(category, frequencies, readTime(value, where), convention);
    if (!run.ok()) fault(where + ": " + run.error().message);
    if (run.value().distances != distances)
        fault(where +
              ", «distances»: расстояния не получаются из записанных повторяемостей и "
              "размера зоны.");
    // The flag is taken from the file, so it has to be set on the fresh run before that run is
    // returned. It is then held to the rule that a contour needs frequencies adding up to 100 %.
    run.value().windDrawn = drawn.get<bool>();
    if (run.value().windDrawn && !totalsHundred(frequencyTotal(frequencies)))
        fault(where +
              ", «windDrawn»: контур с учётом ветра строится только при сумме "
              "повторяемостей 100 %.");
    return run.value();
}

// Copies every row, not just the first n; element 0 stays zero, as rows count from 1.
SubstanceRows boxRows(const SorvelCalculation& calculation) {
    SubstanceRows rows{};
    for (std::size_t row = 1; row <= MaxSubstances; ++row)
        rows[row] = {calculation.substances[row].pdk, calculation.substances[row].mass};
    return rows;
}

// The first files recorded the index without the values it came from. It is taken as the
// calculation of the file's boxes only where they give it exactly; otherwise it is dropped.
std::optional<HazardRun> firstFilesHazard(const Json& value, const std::string& where,
                                          const SorvelCalculation& calculation) {
    // A malformed field is still a fault here; only a well-formed result that the boxes do not
    // give is dropped.
    const HazardResult recorded = readHazardResult(value, where);
    // The run gets an empty time, and what is returned is this run with the boxes' values, so
    // later comparisons have inputs to look at.
    const auto run = runCategory(calculation.n, boxRows(calculation), {});
    if (!run.ok() || !sameResult(run.value().result, recorded)) return std::nullopt;
    return run.value();
}

// The first files recorded the corrected zone as "wind"; it is kept on the same terms.
std::optional<ZoneRun> firstFilesZone(const Json& value, const std::string& where,
                                      const std::optional<HazardRun>& hazard) {
    // All fields are read before the hazard is looked at, so a malformed block is a fault even
    // where a well-formed one would be dropped.
    objectAt(value, where);
    const double base = number(member(value, "zone", where + ": "), where + ", «zone»");
    const auto frequencies =
        directionValues(member(value, "frequencies", where + ": "), where + ", «frequencies»");
    const auto distances =
        directionValues(member(value, "distances", where + ": "), where + ", «distances»");
    // The corrected zone needs the category run it started from. If that was dropped, or gives
    // another zone size, there is nothing to attach the distances to.
    if (!hazard || hazard->result.zoneSize != base) return std::nullopt;
    auto run = runZone(*hazard, frequencies, {});
    if (!run.ok() || run.value().distances != distances ||
        !totalsHundred(frequencyTotal(frequencies)))
        return std::nullopt;
    // toJson writes "wind" only for a drawn contour, so a block accepted here counts as drawn.
    run.value().windDrawn = true;
    return run.value();
}

// An undrawn zone never matches: toJson writes no "wind" beside it, so finding one there is a
// contradiction in the file.
bool sameZone(const ZoneRun& zone, double base, const DirectionValues& frequencies,
              const DirectionValues& distances) {
    return zone.windDrawn && zone.zoneBase() == base && zone.frequencies == frequencies &&
           zone.distances == distances;
}

}  // namespace

// Gives an empty object when neither calculation is present.
Json toJson(const SorvelCalculation& calculation, bool withConvention) {
    Json results = Json::object();
    if (calculation.hazard) results["hazard"] = hazardJson(*calculation.hazard);
    if (const auto& zone = calculation.zone) {
        results["zone"] = zoneJson(*zone, withConvention);
        // What the first files called the corrected zone, for the programs that read those.
        if (zone->windDrawn)
            results["wind"] = {{"zone", zone->zoneBase()},
                               {"frequencies", json_fields::toJson(zone->frequencies)},
                               {"distances", json_fields::toJson(zone->distances)}};
    }
    return results;
}

// A file without the block leaves `calculation` as it was. The boxes must be filled in beforehand,
// because firstFilesHazard recomputes from them.
void read(const Json& root, SorvelCalculation& calculation, bool withConvention) {
    const auto results = root.find("results");
    if (results == root.end()) return;
    const std::string where = field("results");
    objectAt(*results, where);
    const auto hazard = results->find("hazard");
    if (hazard != results->end()) {
        const std::string at = where + ", «hazard»";
        // The presence of "n" tells the two shapes apart: with it the recorded inputs are checked,
        // without it the file's boxes stand in for them.
        calculation.hazard = objectAt(*hazard, at).contains("n")
                                 ? readHazardRun(*hazard, at)
                                 : firstFilesHazard(*hazard, at, calculation);
    }
    const auto zone = results->find("zone");
    if (zone != results->end())
        calculation.zone = readZoneRun(*zone, where + ", «zone»", withConvention);
    const auto wind = results->find("wind");
    if (wind == results->end()) return;
    const std::string at = where + ", «wind»";
    // "wind" alone is the old shape. It relies on calculation.hazard as set above, and gives no
    // zone if that is empty.
    if (zone == results->end()) {
        calculation.zone = firstFilesZone(*wind, at, calculation.hazard);
        return;
    }
    objectAt(*wind, at);
    const double base = number(member(*wind, "zone", at + ": "), at + ", «zone»");
    // Beside "zone" the block is only a copy, so it must agree with it. The zone has a value here,
    // since readZoneRun either returns a run or throws.
    if (!sameZone(*calculation.zone, base,
                  directionValues(member(*wind, "frequencies", at + ": "), at + ", «frequencies»"),
                  directionValues(member(*wind, "distances", at + ": "), at + ", «distances»")))
        fault(at + ": не совпадает с полем «zone».");
}

}  // namespace sorvel::calculation_results
