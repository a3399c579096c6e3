/*
 * Collects the state of both windows into one calculation. It reads the count first, then the
 * substance boxes, then the wind frequencies, and returns at the first box that cannot be read, so
 * the user is told of one box at a time. The shown results are added last, taken from the forms
 * and not computed from the boxes just read.
 */
#include "calculation_snapshot.h"

#include <QLabel>
#include <QLineEdit>

#include "Form1.h"
#include "Form2.h"
#include "box_reading.h"
#include "controls.h"
#include "zone_view.h"

namespace sorvel {

namespace {

Result<int> substanceCount(const Form1& form1) {
    // Rows already on screen win over the text of the count box, so a count typed but not yet
    // applied does not change n.
    if (const int rows = shownRows(form1.Nv()); rows > 0) return rows;
    const auto count = boxNumber(*form1.Text1, CountBoxName);
    if (!count.ok()) return count.error();
    const int rows = shownRows(count.value());
    if (rows == 0)
        return Error{std::string(CountBoxName) +
                     ": в расчёте может быть от 1 до 6 веществ, целым числом."};
    return rows;
}

}  // namespace

Result<SorvelCalculation> currentCalculation(const Form1& form1, const Form2& form2) {
    SorvelCalculation calculation;
    const auto count = substanceCount(form1);
    if (!count.ok()) return count.error();
    calculation.n = count.value();

    // Rows beyond n are read as well, so text that is not a number in any of them also stops the
    // reading.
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

    // isVisibleTo asks whether the label would show if Form1 did. Plain isVisible would be false
    // while Form1 is hidden, and the result would be lost when saving from Form2.
    if (form1.Label5->isVisibleTo(&form1) && !form1.Label5->text().isEmpty())
        calculation.hazard = hazardResult(form1.kop());
    if (form2.Drawing->drawing().outlineVisible)
        calculation.wind = WindResult{form2.lo(), form2.pw(), form2.lw()};
    return calculation;
}

}  // namespace sorvel
