/*
 * Runs a seeded random walk over a scenario's windows from inside Qt's event loop. run() posts the
 * first tick(); a tick picks a window, does one random action or restarts the scenario, then
 * checks the invariants. An action may open a modal dialog whose nested loop serves further ticks,
 * so `depth_` counts the ticks still in progress. A failure or a spent budget sets `stopping_`,
 * after which ticks only close windows until the outermost level is reached. The walk's choices
 * draw from one `random_`, so the order and number of draws decide what a seed replays.
 */
#include "tests/monkey/monkey.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace monkey {

namespace {

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Keys a user reaches for: moving, editing, confirming, cancelling, and every shortcut of the
// windows, including the ones that end a program.
const std::vector<Key>& keys() {
    // pick() chooses by index, so adding, removing or moving an entry changes the walk an old seed
    // gives. The same goes for oddTexts().
    static const std::vector<Key> all = {
        {Qt::Key_Return},
        {Qt::Key_Enter},
        {Qt::Key_Tab},
        {Qt::Key_Backtab, Qt::ShiftModifier},
        {Qt::Key_Escape},
        {Qt::Key_Up},
        {Qt::Key_Down},
        {Qt::Key_Left},
        {Qt::Key_Right},
        {Qt::Key_Home},
        {Qt::Key_End},
        {Qt::Key_PageUp},
        {Qt::Key_PageDown},
        {Qt::Key_Delete},
        {Qt::Key_Backspace},
        {Qt::Key_Space},
        {Qt::Key_Insert},
        {Qt::Key_F1},
        {Qt::Key_F2},
        {Qt::Key_F3},
        {Qt::Key_F3, Qt::ControlModifier},
        {Qt::Key_F4},
        {Qt::Key_F5},
        {Qt::Key_F6},
        {Qt::Key_X, Qt::AltModifier},
        {Qt::Key_A, Qt::ControlModifier},
        {Qt::Key_C, Qt::ControlModifier},
        {Qt::Key_V, Qt::ControlModifier},
        {Qt::Key_X, Qt::ControlModifier},
        {Qt::Key_Z, Qt::ControlModifier},
        {Qt::Key_P, Qt::ControlModifier},
        {Qt::Key_O, Qt::ControlModifier},
        {Qt::Key_S, Qt::ControlModifier},
        {Qt::Key_E, Qt::ControlModifier},
        {Qt::Key_W, Qt::ControlModifier},
        {Qt::Key_Down, Qt::AltModifier},
        {Qt::Key_Up, Qt::ShiftModifier},
        {Qt::Key_Down, Qt::ShiftModifier},
    };
    return all;
}

// Texts people type into number and name boxes, and texts that break careless readers.
const std::vector<QString>& oddTexts() {
    // Some entries sit at the edge of a type: 1e308 still fits a double while 1E+400 does not, and
    // the twenty nines exceed 64 bits. The emoji is two UTF-16 units, which typeText() must send
    // as one key.
    static const std::vector<QString> all = {
        QStringLiteral("0"),
        QStringLiteral(",5"),
        QStringLiteral("0,0001"),
        QStringLiteral("1e308"),
        QStringLiteral("1E+400"),
        QStringLiteral("-0"),
        QStringLiteral("99999999999999999999"),
        QStringLiteral("nan"),
        QStringLiteral("inf"),
        QStringLiteral("1 000"),
        QStringLiteral("1.5"),
        QStringLiteral("12,5"),
        QStringLiteral("100"),
        QStringLiteral("-3"),
        QStringLiteral("Полигон №2"),
        QStringLiteral("Свалка"),
        QStringLiteral("€"),
        QStringLiteral("😀"),
        QStringLiteral("ОченьДлинноеНазваниеМестаРазмещения"),
        QStringLiteral("\""),
        QStringLiteral("  "),
    };
    return all;
}

// Builds a text from an optional minus, an integer part, an optional fraction and a rare exponent.
// Leading zeros are possible, as each digit is drawn on its own.
QString numberText(Random& random) {
    QString text;
    if (random.chance(0.15)) text += QLatin1Char('-');
    // One to four digits nine times in ten, otherwise one to twenty.
    const int digits = 1 + random.below(random.chance(0.1) ? 20 : 4);
    for (int i = 0; i < digits; ++i) text += QChar(u'0' + random.below(10));
    if (random.chance(0.5)) {
        text += random.chance(0.8) ? QLatin1Char(',') : QLatin1Char('.');
        // The count starts at 0 to 3 and runs down through 0, so a separator is followed by one to
        // four digits.
        for (int i = random.below(4); i >= 0; --i) text += QChar(u'0' + random.below(10));
    }
    // The exponent lies between -200 and 199: a draw of 350 gives E150, a draw of 0 gives E-200.
    if (random.chance(0.08)) text += QStringLiteral("E") + QString::number(random.below(400) - 200);
    return text;
}

QString letters(Random& random) {
    static const QString alphabet = QStringLiteral(
        "абвгдежзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗ"
        "abcxyzABCXYZ ,.-+/\\!?;:()[]ё№");
    QString text;
    // The length is drawn once, before the loop: one to eight characters, or one to forty in a
    // tenth of the calls.
    for (int i = 1 + random.below(random.chance(0.1) ? 40 : 8); i > 0; --i)
        text += alphabet[random.below(static_cast<int>(alphabet.size()))];
    return text;
}

QString randomText(Random& random) {
    // Half the texts are numbers, a quarter are random letters and a quarter come from the odd
    // list.
    switch (random.below(4)) {
        case 0:
        case 1:
            return numberText(random);
        case 2:
            return letters(random);
        default:
            return random.pick(oddTexts());
    }
}

// One character as the keyboard sends it; a surrogate pair is one key.
void typeCharacter(QWidget* target, const QString& character) {
    // `character` must not be empty, as front() reads its first unit.
    const QChar c = character.front();
    // Printable ASCII goes through keyClick(), which gives the event a real key code as well as
    // its text. The rest carries only the text, under Key_unknown.
    if (character.size() == 1 && c.unicode() < 128 && c.isPrint()) {
        QTest::keyClick(target, c.toLatin1());
        return;
    }
    QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, character, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, character, Qt::NoModifier);
}

QString describe(const QWidget* widget) {
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty()) text += QLatin1Char('#') + widget->objectName();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        text += QStringLiteral(" \"%1\"").arg(button->text());
    return text;
}

// Being set is enough: the value is not looked at, so MONKEY_TRACE=0 also turns tracing on.
bool traceEveryStep() { return qEnvironmentVariableIsSet("MONKEY_TRACE"); }

}  // namespace

// A variable that is unset or does not parse leaves the default in place. Steps and seconds may
// both be set, and the walk then stops at whichever limit comes first.
Budget budgetFromEnvironment(double defaultSeconds, std::uint64_t defaultSeed) {
    Budget budget;
    budget.seconds = defaultSeconds;
    budget.seed = defaultSeed;
    bool ok = false;
    if (const qulonglong seed = qEnvironmentVariable("MONKEY_SEED").toULongLong(&ok); ok) {
        // The shift binds before the OR, so bit 32 is set on top of the random bits. A drawn seed
        // is therefore never 0, and giving it back through MONKEY_SEED replays the walk instead of
        // drawing anew.
        budget.seed = seed != 0 ? seed : std::random_device{}() | 1ULL << 32;
    }
    if (const double seconds = qEnvironmentVariable("MONKEY_SECONDS").toDouble(&ok); ok)
        budget.seconds = seconds;
    if (const qlonglong steps = qEnvironmentVariable("MONKEY_STEPS").toLongLong(&ok); ok)
        budget.steps = steps;
    return budget;
}

QString Scenario::where(const QWidget* window) const {
    return QString::fromLatin1(window->metaObject()->className());
}

QString WalkResult::summary(const QString& scenario, std::uint64_t seed) const {
    QString text = QStringLiteral("monkey %1, MONKEY_SEED=%2: %3 steps in %4 s, %5 restarts")
                       .arg(scenario)
                       .arg(seed)
                       .arg(steps)
                       .arg(seconds, 0, 'f', 1)
                       .arg(restarts);
    for (auto place = places.cbegin(); place != places.cend(); ++place) {
        text += QStringLiteral("\n  %1: %2 steps, %3 s")
                    .arg(place.key())
                    .arg(place->steps)
                    .arg(place->seconds, 0, 'f', 1);
    }
    return text;
}

// The scenario is kept by reference and has to outlive the walk.
Walk::Walk(Scenario& scenario, const Budget& budget)
    : scenario_(scenario), budget_(budget), random_(budget.seed) {}

WalkResult Walk::run() {
    // Told first, so that a walk that crashes can be replayed.
    std::printf("monkey %s, MONKEY_SEED=%llu: starting\n", qPrintable(scenario_.name()),
                static_cast<unsigned long long>(budget_.seed));
    // Without the flush a crash could lose the line while it is still buffered.
    std::fflush(stdout);
    clock_.start();
    // A zero timer fires only once the loop below is running, so finishing() always has a running
    // loop to quit.
    QTimer::singleShot(0, this, [this] { tick(); });
    loop_.exec();
    // Books the time since the last step to its place; the empty name adds no place of its own.
    account(QString());
    result_.seconds = clock_.elapsed() / 1000.0;
    return result_;
}

// Each tick books the next one before it acts, so that when the action opens a modal dialog the
// walk goes on inside the dialog's own event loop.
void Walk::tick() {
    if (stopping_) {
        finishing();
        return;
    }
    QTimer::singleShot(0, this, [this] { tick(); });
    const bool spent = clock_.elapsed() >= budget_.seconds * 1000 ||
                       (budget_.steps && result_.steps >= *budget_.steps);
    if (spent) {
        // The tick booked just above finds the flag and goes to finishing().
        stopping_ = true;
        return;
    }
    // The order follows who receives input: an open popup comes before a modal dialog, and a modal
    // dialog before the scenario's own window.
    QWidget* target = QApplication::activePopupWidget();
    if (!target) target = QApplication::activeModalWidget();
    if (!target) target = scenario_.home(random_);
    // Raised before the action, so that ticks served inside it see a depth above zero and number
    // their steps after this one.
    ++depth_;
    ++result_.steps;
    if (!target) {
        account(QStringLiteral("(restart)"));
        ++result_.restarts;
        note(QStringLiteral("restart"));
        // May not return for many steps, when the scenario runs a modal dialog here.
        scenario_.restart(random_);
    } else {
        account(scenario_.where(target->window()));
        step(target);
    }
    --depth_;
    // A nested tick may have ended the walk while this one was still inside its action. The
    // windows are then being closed, so their state is no longer checked.
    if (stopping_) return;
    // An empty `sabotageAt` equals no step number, so ordinary walks are not sabotaged.
    if (budget_.sabotageAt == result_.steps) scenario_.sabotage();
    QString broken = scenario_.check();
    if (broken.isEmpty()) broken = strayDialog();
    if (!broken.isEmpty()) fail(broken);
    // Only the outermost tick ends a command. What a command authorised stays valid through the
    // steps made inside its dialogs, and through the check just above.
    if (depth_ == 0) scenario_.commandDone();
}

// Closes popups and dialogs one per tick until the walk is back at the top level.
void Walk::finishing() {
    // Booked before closing anything, since a window may answer its closing with another dialog
    // and a nested loop.
    QTimer::singleShot(0, this, [this] { tick(); });
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    } else if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    } else if (depth_ == 0) {
        // At depth zero no earlier tick is still inside an action, so no window is destroyed while
        // its own code is on the stack.
        scenario_.tearDown();
        loop_.quit();
        return;
    }
    // Also counts ticks that wait for nested actions to return. The limit turns a window that
    // refuses to close into an abort instead of an endless run.
    if (++closingTicks_ > 10000) {
        std::fprintf(stderr, "monkey: the windows would not close\n");
        std::abort();
    }
}

void Walk::step(QWidget* target) {
    const bool popup = target == QApplication::activePopupWidget();
    // One time in ten the action goes ahead on a window that is not active. A popup skips this, as
    // it takes input without being the active window.
    if (!popup && QApplication::activeWindow() != target->window() && random_.chance(0.9)) {
        // A user first brings the window to the front; the activation arrives as an event.
        note(QStringLiteral("activate ") + describe(target->window()));
        target->window()->activateWindow();
        return;
    }
    // The share is tested before the draw, so a scenario without steps of its own uses up no
    // random number here.
    if (!popup && scenario_.ownStepShare() > 0 && random_.chance(scenario_.ownStepShare())) {
        // The scenario may decline, and the step then falls through to an ordinary action.
        if (std::optional<OwnStep> own = scenario_.ownStep(target, random_)) {
            note(own->what);
            own->act();
            return;
        }
    }
    // Out of 100: 45 clicks, 30 keys, 22 typed texts and 3 resizes. A popup gets 45 clicks and 55
    // keys, and is neither typed into nor resized.
    const int roll = random_.below(100);
    if (roll < 45)
        click(target);
    else if (roll < 75 || popup)
        pressKey(target);
    else if (roll < 97)
        typeText(target);
    else
        resizeWindow(target->window());
}

void Walk::click(QWidget* window) {
    // The window itself is a candidate without any test, so the list is never empty.
    QList<QWidget*> candidates{window};
    for (QWidget* child : window->findChildren<QWidget*>()) {
        // findChildren() also reaches into dialogs owned by this window; comparing window() keeps
        // the click in the window chosen for this step.
        if (child->window() == window->window() && child->isVisible() && child->isEnabled() &&
            child->width() > 0 && child->height() > 0 && scenario_.fairGame(child)) {
            candidates << child;
        }
    }
    // Half the clicks go to what reacts to them, so that buttons are not drowned by labels.
    if (random_.chance(0.5)) {
        QList<QWidget*> live;
        for (QWidget* w : candidates) {
            if (w->focusPolicy() != Qt::NoFocus || qobject_cast<QAbstractButton*>(w) ||
                qobject_cast<QMenuBar*>(w)) {
                live << w;
            }
        }
        // With nothing live to choose from, the full list stays.
        if (!live.isEmpty()) candidates = live;
    }
    QWidget* widget = candidates[random_.below(static_cast<int>(candidates.size()))];
    // The window was not filtered by size, so a zero width or height is raised to 1 to keep the
    // range valid. The point is relative to the widget.
    const QPoint at(random_.below(std::max(1, widget->width())),
                    random_.below(std::max(1, widget->height())));
    // One click in twenty is double and one in twenty is a right click.
    const int kind = random_.below(20);
    // Noted before the click, as here and in the other actions: a click may open a dialog whose
    // steps would otherwise come first in the trace.
    note(QStringLiteral("%1 %2 at (%3, %4)")
             .arg(QString::fromLatin1(kind == 0   ? "double-click"
                                      : kind == 1 ? "right-click"
                                                  : "click"),
                  describe(widget))
             .arg(at.x())
             .arg(at.y()));
    if (kind == 0)
        QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    else
        QTest::mouseClick(widget, kind == 1 ? Qt::RightButton : Qt::LeftButton, Qt::NoModifier, at);
}

// Prefers the widget that really has the focus, then the one this window would give it to, then
// the window itself. The focus widget of another window is passed over.
QWidget* Walk::keyTarget(QWidget* window) const {
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() == window->window()) return focus;
    if (QWidget* inner = window->focusWidget()) return inner;
    return window;
}

void Walk::pressKey(QWidget* window) {
    const Key key = random_.pick(keys());
    QWidget* target = keyTarget(window);
    note(QStringLiteral("key %1 to %2")
             .arg(QKeySequence(key.key | key.modifiers).toString(), describe(target)));
    QTest::keyClick(target, key.key, key.modifiers);
}

void Walk::typeText(QWidget* window) {
    const QString text = randomText(random_);
    QWidget* target = keyTarget(window);
    note(QStringLiteral("type \"%1\" into %2").arg(text, describe(target)));
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An emoji gives length 2, and the loop then skips its second half. A high surrogate at
        // the very end goes alone.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        // A key may close the widget that had the focus; the rest goes where the focus went.
        QPointer<QWidget> alive(target);
        typeCharacter(alive ? alive.data() : keyTarget(window), text.mid(i, length));
        i += length - 1;
        // Stops once the key has destroyed or hidden the target, so the next round does not build
        // a QPointer from a dead widget.
        if (!alive || !alive->isVisible()) break;
    }
}

void Walk::resizeWindow(QWidget* window) {
    // From 60 × 40 up to 1259 × 939; the window's own minimum and maximum sizes still apply.
    const QSize size(60 + random_.below(1200), 40 + random_.below(900));
    note(QStringLiteral("resize %1 to %2 × %3")
             .arg(describe(window))
             .arg(size.width())
             .arg(size.height()));
    window->resize(size);
}

// Every message box and file dialog goes through the scripted prompts; a real one would wait
// for a person.
QString Walk::strayDialog() const {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) continue;
        if (auto* box = qobject_cast<QMessageBox*>(top)) {
            return QStringLiteral("a real message box came up: \"%1\"").arg(box->text());
        }
        if (qobject_cast<QFileDialog*>(top) || qobject_cast<QInputDialog*>(top) ||
            qobject_cast<QColorDialog*>(top) || qobject_cast<QFontDialog*>(top)) {
            return QStringLiteral("a real dialog came up: ") + describe(top);
        }
    }
    return {};
}

void Walk::note(const QString& action) {
    const QString line = QStringLiteral("step %1: %2").arg(result_.steps).arg(action);
    if (traceEveryStep()) std::fprintf(stderr, "%s\n", qPrintable(line));
    trace_ << line;
    // Bounds the trace to the latest 40 actions, which fail() prints.
    if (trace_.size() > 40) trace_.removeFirst();
}

void Walk::fail(const QString& what) {
    // Keeps the first failure, the one closest to the cause.
    if (!result_.failure.isEmpty()) return;
    // The step number serves twice: as MONKEY_STEPS it makes a replay stop right after the failing
    // step.
    result_.failure = QStringLiteral(
                          "%1\nat step %2 (MONKEY_SEED=%3 MONKEY_STEPS=%2); the last "
                          "actions:\n%4")
                          .arg(what)
                          .arg(result_.steps)
                          .arg(budget_.seed)
                          .arg(trace_.join(QLatin1Char('\n')));
    stopping_ = true;
}

// Time is charged to the place of the previous call. With A entered at 1.0 s and B at 1.4 s, the
// second call adds 0.4 s to A and one step to B.
void Walk::account(const QString& place) {
    const double now = clock_.elapsed() / 1000.0;
    if (!lastPlace_.isEmpty()) result_.places[lastPlace_].seconds += now - lastTickAt_;
    lastTickAt_ = now;
    lastPlace_ = place;
    if (!place.isEmpty()) ++result_.places[place].steps;
}

}  // namespace monkey
