#pragma once

#include <optional>

#include "sorvel/core/calculation.h"

// Whether what the windows hold differs from the calculation file last opened or saved, or from
// the values at start when none was: so that nothing typed is lost by ending the program or by
// opening another file.
namespace sorvel {

// The inputs a calculation file keeps: n, every substance row with its name, the frequencies
// with their meaning and the report's details. The results do not count: a "расчёт" changes nothing
// typed.
bool sameInputs(const SorvelCalculation& a, const SorvelCalculation& b);

class SavedInputs {
  public:
    // The inputs as they stand right after the file was opened or saved, or at start.
    void remember(const SorvelCalculation& calculation) { saved_ = calculation; }
    // Inputs the windows cannot give (a box that is not a number) always differ: no file
    // holds them.
    bool differ(const Result<SorvelCalculation>& now) const;

  private:
    std::optional<SorvelCalculation> saved_;
};

}  // namespace sorvel
