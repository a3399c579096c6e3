#pragma once

#include <memory>

#include "tests/monkey/monkey.h"

namespace monkey {

// The help window, opened at a random section: its contents, links, history, zoom and find bar
// at random, F1 among the keys; started again when the walk closes it.
std::unique_ptr<Scenario> guideScenario();

}  // namespace monkey
