/*
 * Gathers what the two windows hold into one value, in a strict and a lenient way, without
 * changing the windows. currentCalculation stops at the first box it cannot read and returns that
 * box's error. currentRecord has no failure: an unreadable box becomes an empty optional and the
 * rest is still taken.
 */
#include "sorvel/windows/calculation_snapshot.h"

#include <QLineEdit>

#include "sorvel/core/box_reading.h"
#include "sorvel/windows/Form1.h"
#include "sorvel/windows/Form2.h"
#include "sorvel/windows/controls.h"

namespace sorvel {

namespace {

// The rows on screen win over the count box: with three rows shown and 5 typed but not yet
// applied, the result is 3. The box is read only while no rows are shown.
Result<int> substanceCount(const Form1& form1) {
    if (const int rows = shownRows(form1.Nv()); rows > 0) return rows;
    const auto count = boxNumber(*form1.Text1, CountBoxName);
    if (!count.ok()) return count.error();
    const int rows = shownRows(count.value());
    if (rows == 0)
        return boxError(CountBoxName, "в расчёте может быть от 1 до 6 веществ, целым числом.");
    return rows;
}

}  // namespace

Result<SorvelCalculation> currentCalculation(const Form1& form1, const Form2& form2) {
    SorvelCalculation calculation;
    const auto count = substanceCount(form1);
    if (!count.ok()) return count.error();
    calculation.n = count.value();

    // Every row is read, not just the first n, so a bad box in a row beyond the count also refuses
    // the calculation. Rows count from 1, and element 0 stays as constructed.
    for (int row = 1; row <= MaxSubstances; ++row) {
        auto& substance = calculation.substances[static_cast<std::size_t>(row)];
        const auto pdk = boxNumber(*form1.mpcBox(row), mpcBoxName(row));
        if (!pdk.ok()) return pdk.error();
        const auto mass = boxNumber(*form1.massBox(row), massBoxName(row));
        if (!mass.ok()) return mass.error();
        substance = {pdk.value(), mass.value(), form1.substanceName(row)};
    }
    for (int k = 1; k <= Directions; ++k) {
        const auto frequency = boxNumber(*form2.frequencyBox(k), frequencyBoxName(k));
        if (!frequency.ok()) return frequency.error();
        calculation.frequencies[static_cast<std::size_t>(k)] = frequency.value();
    }

    calculation.convention = form2.convention();
    calculation.details = form1.reportDetails();
    calculation.hazard = form1.hazardRun();
    calculation.zone = form2.zoneRun();
    return calculation;
}

CalculationRecord currentRecord(const Form1& form1, const Form2& form2) {
    CalculationRecord record;
    record.details = form1.reportDetails();
    record.hazard = form1.hazardRun();
    record.zone = form2.zoneRun();
    const auto value = [](const QLineEdit& box) -> std::optional<double> {
        // The error is dropped at once, so no box name is needed.
        const auto number = boxNumber(box, {});
        return number.ok() ? std::optional(number.value()) : std::nullopt;
    };
    // Taken as it stands, without the count box or the range check of substanceCount.
    record.boxes.Nv = form1.Nv();
    for (int row = 1; row <= MaxSubstances; ++row) {
        const auto at = static_cast<std::size_t>(row);
        record.names[at] = form1.substanceName(row);
        record.boxes.pdk[at] = value(*form1.mpcBox(row));
        record.boxes.mass[at] = value(*form1.massBox(row));
    }
    for (int k = 1; k <= Directions; ++k)
        record.boxes.frequencies[static_cast<std::size_t>(k)] = value(*form2.frequencyBox(k));
    record.boxes.convention = form2.convention();
    return record;
}

}  // namespace sorvel
