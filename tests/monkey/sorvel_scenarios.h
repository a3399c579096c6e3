#pragma once

#include <memory>

#include "tests/monkey/monkey.h"

namespace monkey {

// sorvel as it starts: the title window in front of Form1 on its real timer, started again
// each time the title hides.
std::unique_ptr<Scenario> sorvelTitleScenario();
// sorvel from Form1, the title gone at once.
std::unique_ptr<Scenario> sorvelCategoryScenario();
// sorvel from Form2, reached with the default substances, started again each time Form2 hides.
std::unique_ptr<Scenario> sorvelZoneScenario();
// The window "Санитарно-защитная зона" opened from Form2, with its export and printout; now and
// then the walk goes back to Form2, which the window follows.
std::unique_ptr<Scenario> sorvelFigureScenario();

}  // namespace monkey
