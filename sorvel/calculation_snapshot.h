#pragma once

#include "calculation.h"

namespace sorvel {

class Form1;
class Form2;

// The calculation as the two windows hold it now: n as the rows on screen show it (or as the
// count box reads before "параметры веществ" has shown any), every box read as a number, the
// substance names, and the results the windows show. A box that is not a number, or a count
// that is not a whole 1..6, is refused naming the box.
Result<SorvelCalculation> currentCalculation(const Form1& form1, const Form2& form2);

}  // namespace sorvel
