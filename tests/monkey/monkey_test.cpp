// Random use of every window: each scenario walks for MONKEY_SECONDS (6 s unless set) from
// MONKEY_SEED (fixed unless set; 0 draws one), and the walks that once found a fault are
// replayed step for step.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

#include "tests/monkey/guide_scenario.h"
#include "tests/monkey/monkey.h"
#include "tests/monkey/sorvel2_scenarios.h"
#include "tests/monkey/sorvel_scenarios.h"

namespace {

using monkey::Scenario;

struct Window {
    const char* name;
    std::function<std::unique_ptr<Scenario>()> make;
};

const std::vector<Window>& windows() {
    static const std::vector<Window> all = {
        {"mainwindow", monkey::mainWindowScenario},
        {"summary", monkey::summaryScenario},
        {"casedialog", monkey::caseDialogScenario},
        {"wizard", monkey::wizardScenario},
        {"sorvel_form1", monkey::sorvelCategoryScenario},
        {"sorvel_form2", monkey::sorvelZoneScenario},
        {"sorvel_form3", monkey::sorvelTitleScenario},
        {"sorvel_figure", monkey::sorvelFigureScenario},
        {"guide", monkey::guideScenario},
    };
    return all;
}

std::unique_ptr<Scenario> make(const std::string& name) {
    for (const Window& w : windows())
        if (name == w.name) return w.make();
    return nullptr;
}

// A walk that found a fault, kept so that the fault stays mended: its scenario, seed and steps.
struct Finding {
    const char* scenario;
    std::uint64_t seed;
    std::int64_t steps;
    const char* what;
};

const std::vector<Finding> findings = {
    {"sorvel_form1", 8582400124, 771,
     "typing into Form2's zone box after \"расчёт\" is the user's own text, not a wrong result"},
    {"mainwindow", 1, 932,
     "a recent database chosen from \"База Данных\" is a completed load, with no file dialog"},
    {"wizard", 1, 64,
     "Ctrl+E, which the grid's editor does not take, went back and forth between the grid and "
     "its editor until the stack ran out"},
    {"wizard", 13, 23554,
     "Delete on marked cells whose current cell was not their top-left one made the move to "
     "that cell push a typing step while the clearing step was being pushed, and the undo "
     "stack crashed"},
    {"guide", 1, 313,
     "the find bar still said where it had found a word after another page was opened from the "
     "contents"},
    {"guide", 8152616034, 2340,
     "the find bar still said where it had found a word after a click in the page took the mark "
     "away"},
};

monkey::WalkResult walk(Scenario& scenario, const monkey::Budget& budget) {
    monkey::Walk walk(scenario, budget);
    const monkey::WalkResult result = walk.run();
    std::printf("%s\n", qPrintable(result.summary(scenario.name(), budget.seed)));
    std::fflush(stdout);
    return result;
}

class MonkeyWalk : public ::testing::TestWithParam<std::string> {};

TEST_P(MonkeyWalk, KeepsEveryInvariant) {
    const std::unique_ptr<Scenario> scenario = make(GetParam());
    ASSERT_NE(scenario, nullptr);
    const monkey::Budget budget = monkey::budgetFromEnvironment(6, 1);
    const monkey::WalkResult result = walk(*scenario, budget);
    EXPECT_EQ(result.failure.toStdString(), "");
    EXPECT_GT(result.steps, 0);
}

std::vector<std::string> windowNames() {
    std::vector<std::string> names;
    for (const Window& w : windows()) names.emplace_back(w.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Windows, MonkeyWalk, ::testing::ValuesIn(windowNames()),
                         [](const auto& info) { return info.param; });

TEST(MonkeyFindings, StayMended) {
    for (const Finding& finding : findings) {
        const std::unique_ptr<Scenario> scenario = make(finding.scenario);
        ASSERT_NE(scenario, nullptr) << finding.scenario;
        monkey::Budget budget{finding.seed, 600, finding.steps, std::nullopt};
        const monkey::WalkResult result = walk(*scenario, budget);
        EXPECT_EQ(result.failure.toStdString(), "") << finding.what;
    }
}

// A walk whose window goes wrong must fail, or a passing walk would prove nothing.
TEST(MonkeyChecks, SeeAWindowGoWrong) {
    for (const Window& window : windows()) {
        const std::unique_ptr<Scenario> scenario = window.make();
        const monkey::Budget budget{1, 600, 60, 30};
        const monkey::WalkResult result = walk(*scenario, budget);
        EXPECT_TRUE(result.failure.contains(QStringLiteral("at step 30 ")))
            << window.name << ": the fault was not seen at once: " << result.failure.toStdString();
    }
}

void dropPlatformChatter(QtMsgType type, const QMessageLogContext& context, const QString& text);

// Installed before main, so that the shared test main's application runs with it.
const QtMessageHandler previousHandler = qInstallMessageHandler(dropPlatformChatter);

// The offscreen platform says on every popup that it cannot raise a window or grab the keyboard;
// nothing else is hidden.
void dropPlatformChatter(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QStringLiteral("This plugin does not support"))) return;
    previousHandler(type, context, text);
}

}  // namespace
