#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <vector>

// A seeded random walk of clicks, keys and typed text over the windows of a scenario, with the
// scenario's invariants checked after every step.
namespace monkey {

// The walk's only source of chance, so that one seed replays one walk.
class Random {
  public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(engine_) < p; }
    // A seed for a random source of a window's own (its prompts' answers, say), drawn from here.
    std::uint64_t nextSeed() {
        return static_cast<std::uint64_t>(below(std::numeric_limits<int>::max()));
    }
    template <class T>
    const T& pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
    }

  private:
    std::mt19937_64 engine_;
};

// How long a walk runs and from which seed: env MONKEY_SEED (0 draws one and prints it),
// MONKEY_SECONDS, and MONKEY_STEPS to replay a finding step for step.
struct Budget {
    std::uint64_t seed = 1;
    double seconds = 10;
    std::optional<std::int64_t> steps;
    std::optional<std::int64_t> sabotageAt;  // the step after which the scenario is sabotaged
};
Budget budgetFromEnvironment(double defaultSeconds, std::uint64_t defaultSeed);

// A step only some windows know (a clipboard text pasted, say): what it does, for the trace,
// and the doing of it.
struct OwnStep {
    QString what;
    std::function<void()> act;
};

// One window (or a group of windows that open one another) under the walk. A new window is one
// new Scenario: how it is made, which widgets are fair game, what must hold after every step.
class Scenario {
  public:
    virtual ~Scenario() = default;
    virtual QString name() const = 0;
    // Makes the windows afresh; called at the start and whenever home() gives nothing. A
    // scenario whose window is a modal dialog runs it here, and the walk goes on inside it.
    virtual void restart(Random& random) = 0;
    // The window to act on when no modal dialog or popup is up, or nullptr when the walk
    // should restart the scenario.
    virtual QWidget* home(Random& random) = 0;
    virtual bool fairGame(const QWidget* /*widget*/) const { return true; }
    // The share of steps in `window` (0 to 1) that are the scenario's own, and one such step;
    // a scenario without steps of its own leaves the walk's chances as they are.
    virtual double ownStepShare() const { return 0; }
    virtual std::optional<OwnStep> ownStep(QWidget* /*window*/, Random& /*random*/) {
        return std::nullopt;
    }
    // Where the walk is, for the statistics: the window, and its page where it has pages.
    virtual QString where(const QWidget* window) const;
    // Empty when every invariant holds; otherwise what went wrong.
    virtual QString check() = 0;
    // A step at the top level has ended: whatever it authorised is used up.
    virtual void commandDone() {}
    // Closes everything before the walk's end.
    virtual void tearDown() = 0;
    // Breaks, once, what check() guards, as a faulty window would: the walk's own test uses it
    // to show that the checks see a fault.
    virtual void sabotage() = 0;
};

struct PlaceStats {
    std::int64_t steps = 0;
    double seconds = 0;
};

struct WalkResult {
    QString failure;  // empty when the walk passed
    std::int64_t steps = 0;
    double seconds = 0;
    int restarts = 0;
    QMap<QString, PlaceStats> places;
    QString summary(const QString& scenario, std::uint64_t seed) const;
};

class Walk : public QObject {
  public:
    Walk(Scenario& scenario, const Budget& budget);
    WalkResult run();

  private:
    void tick();
    void finishing();
    void step(QWidget* target);
    void click(QWidget* window);
    void pressKey(QWidget* window);
    void typeText(QWidget* window);
    void resizeWindow(QWidget* window);
    QWidget* keyTarget(QWidget* window) const;
    QString strayDialog() const;
    void note(const QString& action);
    void fail(const QString& what);
    void account(const QString& place);

    Scenario& scenario_;
    Budget budget_;
    Random random_;
    QEventLoop loop_;
    QElapsedTimer clock_;
    WalkResult result_;
    int depth_ = 0;
    bool stopping_ = false;
    int closingTicks_ = 0;
    QString lastPlace_;
    double lastTickAt_ = 0;
    QStringList trace_;
};

}  // namespace monkey
