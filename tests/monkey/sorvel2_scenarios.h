#pragma once

#include <memory>

#include "tests/monkey/monkey.h"

namespace monkey {

// The main window with its commands, the real wizard and the real case dialog behind them.
std::unique_ptr<Scenario> mainWindowScenario();
// "Сводка по всем вариантам..." of the main window's database: sorting, filters, the cases it
// opens in the main window, its exports and printout.
std::unique_ptr<Scenario> summaryScenario();
// The case dialog alone, shown modally on one database after another.
std::unique_ptr<Scenario> caseDialogScenario();
// The wizard alone, in create and edit mode, on every page it reaches.
std::unique_ptr<Scenario> wizardScenario();

}  // namespace monkey
