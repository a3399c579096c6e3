#pragma once

#include "sorvel/core/calculation.h"
#include "sorvel/core/calculation_record.h"

namespace sorvel {

class Form1;
class Form2;

// The calculation as the two windows hold it now: n as the rows on screen show it (or as the
// count box reads before "параметры веществ" has shown any), every box read as a number, the
// report's details and names, and the calculations the windows last ran. A box that is not a
// number, or a count that is not a whole 1..6, is refused naming the box.
Result<SorvelCalculation> currentCalculation(const Form1& form1, const Form2& form2);

// What the documents are made from: the windows' last calculations and the boxes as they are,
// a box that is not a number holding no value.
CalculationRecord currentRecord(const Form1& form1, const Form2& form2);

}  // namespace sorvel
