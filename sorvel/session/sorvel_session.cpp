/*
 * Keeps what the boxes hold apart from the results calculated from it. Setters store each reading,
 * error text included; the stored category run feeds the zone calculation, and the stored zone run
 * feeds the wind drawing. Typing does not clear a result: the freshness methods compare the stored
 * runs with the boxes instead. Opening a file replaces the boxes and drops the results, and a
 * snapshot of the last saved or opened inputs tells whether anything changed. Rows and directions
 * count from 1, so the loops leave element 0 of the arrays aside.
 */
#include "sorvel/session/sorvel_session.h"

#include "sorvel/core/box_reading.h"
#include "sorvel/core/calculation_file.h"

namespace sorvel {

// Fills one side only, a number with an empty fault or a fault with no number, so two equal
// readings also compare equal as entries.
BoxEntry BoxEntry::of(const Result<double>& reading) {
    if (reading.ok()) return {reading.value(), {}};
    return {std::nullopt, reading.error().message};
}

// An entry that was never filled has neither part and reads as an error with an empty message; the
// constructor therefore fills every row and direction.
Result<double> BoxEntry::reading() const {
    if (value) return *value;
    return Error{fault};
}

namespace {

BoxEntry number(double value) { return {value, {}}; }

// A negative index turns into a huge std::size_t, which the setters' array .at() rejects by
// throwing std::out_of_range.
std::size_t at(int index) { return static_cast<std::size_t>(index); }

}  // namespace

SorvelSession::SorvelSession() {
    replaceWith(defaultCalculation());
    // replaceWith() has set Nv to the default n, as if the rows were already shown; 0 says that
    // "параметры веществ" has not been pressed yet.
    inputs_.Nv = 0;
    markUnchanged();
}

void SorvelSession::setEntry(BoxEntry& entry, const Result<double>& reading) {
    BoxEntry read = BoxEntry::of(reading);
    // Faults are compared too, so a different error message is a change. An equal reading stops
    // here, so a window that writes its boxes back causes no signal.
    if (read == entry) return;
    entry = std::move(read);
    emit inputsChanged();
}

void SorvelSession::setCountBox(const Result<double>& reading) { setEntry(inputs_.count, reading); }

void SorvelSession::setMpc(int row, const Result<double>& reading) {
    setEntry(inputs_.pdk.at(at(row)), reading);
}

void SorvelSession::setMass(int row, const Result<double>& reading) {
    setEntry(inputs_.mass.at(at(row)), reading);
}

void SorvelSession::setFrequency(int k, const Result<double>& reading) {
    setEntry(inputs_.frequencies.at(at(k)), reading);
}

void SorvelSession::setConvention(WindConvention convention) {
    if (convention == inputs_.convention) return;
    inputs_.convention = convention;
    emit inputsChanged();
}

void SorvelSession::setSubstanceName(int row, std::string name) {
    auto& kept = inputs_.names.at(at(row));
    if (kept == name) return;
    kept = std::move(name);
    emit inputsChanged();
}

void SorvelSession::setReportDetails(ReportDetails details) {
    if (details == inputs_.details) return;
    inputs_.details = std::move(details);
    emit inputsChanged();
}

Result<int> SorvelSession::takeSubstanceCount() {
    const auto count = inputs_.count.reading();
    if (!count.ok()) return count.error();
    // Any number is stored, even one that shows no rows: a count of 7 is kept and gives 0 rows,
    // and calculateCategory() then refuses it.
    inputs_.Nv = count.value();
    emit inputsChanged();
    return shownRows(inputs_.Nv);
}

Result<HazardRun> SorvelSession::calculateCategory(std::string calculatedAt) {
    // Only rows 1..n are read, so a faulty box in a row beyond n does not stop the category,
    // though it does stop calculation().
    const auto rows = rowsToSum(inputs_.Nv);
    if (!rows.ok()) return rows.error();
    SubstanceRows substances{};
    for (int row = 1; row <= rows.value(); ++row) {
        const auto pdk = inputs_.pdk[at(row)].reading();
        if (!pdk.ok()) return pdk.error();
        const auto mv = inputs_.mass[at(row)].reading();
        if (!mv.ok()) return mv.error();
        substances[at(row)] = {pdk.value(), mv.value()};
    }
    auto run = runCategory(rows.value(), substances, std::move(calculatedAt));
    if (!run.ok()) return run.error();
    // Assigned only after every check has passed, which is what keeps the earlier result on a
    // refusal. zone_ and shownWind_ are left as they were.
    hazard_ = run.value();
    emit resultsChanged();
    return run;
}

Result<ZoneRun> SorvelSession::calculateZone(std::string calculatedAt) {
    // The boxes are read before the category is looked at, so when both are at fault the user
    // hears of the frequency first.
    DirectionValues pw{};
    for (int k = 1; k <= Directions; ++k) {
        const auto frequency = inputs_.frequencies[at(k)].reading();
        if (!frequency.ok()) return frequency.error();
        pw[at(k)] = frequency.value();
    }
    // The windows lead on to the zone only after a category with a positive index, whose zone
    // size the zone takes; sorvel-cli refuses an index of 0 in the same words.
    if (!hazard_)
        return Error{
            "Размер зоны следует из категории опасности: сначала нажмите «расчёт» в "
            "окне категории."};
    // The qualifier is needed: the member leadsToZone(), which takes no argument, would otherwise
    // hide the free function. The freshness methods below do the same.
    if (!sorvel::leadsToZone(hazard_->result.kop)) return Error{std::string(ZeroIndexRefusal)};
    auto run = runZone(*hazard_, pw, std::move(calculatedAt), inputs_.convention);
    if (!run.ok()) return run.error();
    // Only zone_ is replaced; shownWind_ is a separate copy and keeps the earlier distances until
    // drawWind() succeeds again.
    zone_ = run.value();
    emit resultsChanged();
    return run;
}

bool SorvelSession::drawWind() {
    // The total is taken from the frequencies stored with the run, not from the boxes, so later
    // typing has no effect here before the next calculateZone().
    if (!zone_ || !totalsHundred(frequencyTotal(zone_->frequencies))) return false;
    // Set before the copy, so that zone_ and shownWind_ both carry the flag.
    zone_->windDrawn = true;
    shownWind_ = zone_;
    emit resultsChanged();
    return true;
}

BoxValues SorvelSession::boxValues() const {
    BoxValues boxes;
    boxes.Nv = inputs_.Nv;
    for (int row = 1; row <= MaxSubstances; ++row) {
        // A faulty box passes on without a value and its message is dropped, so this cannot fail
        // where calculation() would.
        boxes.pdk[at(row)] = inputs_.pdk[at(row)].value;
        boxes.mass[at(row)] = inputs_.mass[at(row)].value;
    }
    for (int k = 1; k <= Directions; ++k)
        boxes.frequencies[at(k)] = inputs_.frequencies[at(k)].value;
    boxes.convention = inputs_.convention;
    return boxes;
}

Freshness SorvelSession::categoryFreshness() const {
    return sorvel::categoryFreshness(hazard_, boxValues());
}

Freshness SorvelSession::zoneFreshness() const {
    return sorvel::zoneFreshness(zone_, shownWind_, boxValues());
}

namespace {

Result<int> substanceCount(const SessionInputs& inputs) {
    // Rows on screen win over the count box: with Nv at 3 and 5 typed since, n is 3. The box
    // decides only while Nv shows no rows.
    if (const int rows = shownRows(inputs.Nv); rows > 0) return rows;
    const auto count = inputs.count.reading();
    if (!count.ok()) return count.error();
    const int rows = shownRows(count.value());
    if (rows == 0)
        return boxError(CountBoxName, "в расчёте может быть от 1 до 6 веществ, целым числом.");
    return rows;
}

}  // namespace

Result<SorvelCalculation> SorvelSession::calculation() const {
    SorvelCalculation calculation;
    const auto count = substanceCount(inputs_);
    if (!count.ok()) return count.error();
    calculation.n = count.value();
    // All rows are read, not just the first n: with n = 2 a faulty mass in row 5 still refuses.
    // Going row by row, the MPC before the mass, settles which faulty box is named.
    for (int row = 1; row <= MaxSubstances; ++row) {
        const auto pdk = inputs_.pdk[at(row)].reading();
        if (!pdk.ok()) return pdk.error();
        const auto mass = inputs_.mass[at(row)].reading();
        if (!mass.ok()) return mass.error();
        calculation.substances[at(row)] = {pdk.value(), mass.value(), inputs_.names[at(row)]};
    }
    for (int k = 1; k <= Directions; ++k) {
        const auto frequency = inputs_.frequencies[at(k)].reading();
        if (!frequency.ok()) return frequency.error();
        calculation.frequencies[at(k)] = frequency.value();
    }
    calculation.convention = inputs_.convention;
    calculation.details = inputs_.details;
    calculation.hazard = hazard_;
    calculation.zone = zone_;
    return calculation;
}

CalculationRecord SorvelSession::record() const {
    CalculationRecord record;
    record.details = inputs_.details;
    record.names = inputs_.names;
    record.hazard = hazard_;
    record.zone = zone_;
    record.boxes = boxValues();
    return record;
}

// Emits nothing, so the caller can finish its own changes before any window is told.
void SorvelSession::replaceWith(const SorvelCalculation& calculation) {
    inputs_.count = number(calculation.n);
    inputs_.Nv = calculation.n;
    for (int row = 1; row <= MaxSubstances; ++row) {
        const auto& substance = calculation.substances[at(row)];
        inputs_.pdk[at(row)] = number(substance.pdk);
        inputs_.mass[at(row)] = number(substance.mass);
        inputs_.names[at(row)] = substance.name;
    }
    for (int k = 1; k <= Directions; ++k)
        inputs_.frequencies[at(k)] = number(calculation.frequencies[at(k)]);
    inputs_.convention = calculation.convention;
    // A file without details keeps the ones entered, as for the next calculation.
    if (!calculation.details.empty()) inputs_.details = calculation.details;
    // The results belonged to other values: they start over, as after start-up.
    hazard_.reset();
    zone_.reset();
    shownWind_.reset();
}

Status SorvelSession::open(const std::string& path) {
    const auto calculation = readCalculationFile(path);
    if (!calculation.ok()) return calculation.error();
    replaceWith(calculation.value());
    file_ = path;
    // The file name and the snapshot are settled before the signals, so a slot that asks file() or
    // changed() sees the new state. inputsReplaced() goes first, letting the windows refill their
    // boxes before the other two arrive.
    markUnchanged();
    emit inputsReplaced();
    emit inputsChanged();
    emit resultsChanged();
    return success();
}

Status SorvelSession::save(const std::string& path) {
    // The local variable already hides the method in its own initializer, hence `this->`.
    const auto calculation = this->calculation();
    if (!calculation.ok()) return calculation.error();
    const auto written = writeCalculationFile(path, calculation.value());
    if (!written.ok()) return written.error();
    file_ = path;
    // Remembers the very values that were written. No signal goes out, so whoever shows file() or
    // changed() has to refresh after a save.
    savedInputs_.remember(calculation.value());
    return success();
}

void SorvelSession::markUnchanged() {
    // While a box is not a number there is no calculation to remember, and the earlier snapshot
    // stays.
    if (const auto calculation = this->calculation(); calculation.ok())
        savedInputs_.remember(calculation.value());
}

}  // namespace sorvel
