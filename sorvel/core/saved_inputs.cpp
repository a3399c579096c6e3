/*
 * Compares two calculations by their inputs and reports a difference from the remembered one, also
 * when nothing was remembered or the present inputs cannot be read.
 */
#include "sorvel/core/saved_inputs.h"

namespace sorvel {

bool sameInputs(const SorvelCalculation& a, const SorvelCalculation& b) {
    if (a.n != b.n || a.frequencies != b.frequencies || a.convention != b.convention ||
        a.details != b.details)
        return false;
    // Rows above n count too: something typed there is also work to lose.
    for (int row = 1; row <= MaxSubstances; ++row) {
        const auto& x = a.substances[static_cast<std::size_t>(row)];
        const auto& y = b.substances[static_cast<std::size_t>(row)];
        if (x.pdk != y.pdk || x.mass != y.mass || x.name != y.name) return false;
    }
    return true;
}

bool SavedInputs::differ(const Result<SorvelCalculation>& now) const {
    return !saved_ || !now.ok() || !sameInputs(*saved_, now.value());
}

}  // namespace sorvel
