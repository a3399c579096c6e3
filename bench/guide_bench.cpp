// The help window opened again: F1 in a program's window after Escape closed the guide, on the
// main window's page and at a section far down the longest page. The first opening, which builds
// the window and lays out the page, is timed on its own. Runs offscreen unless a platform is
// chosen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "common/guide/guide.h"
#include "common/guide/guide_browser.h"
#include "common/guide/guide_section.h"
#include "common/guide/guide_window.h"

namespace {

// A window of the program that names its section, in front, with the guide behind F1.
struct Program {
    explicit Program(const char* section) {
        guide::setSection(&front, QString::fromLatin1(section));
        front.resize(640, 480);
        front.show();
        if (!QTest::qWaitForWindowExposed(&front)) std::abort();
    }

    // F1, and the events it leaves behind (showing and painting the guide) done.
    void pressF1() {
        QTest::keyClick(&front, Qt::Key_F1);
        if (!guide.window() || !QTest::qWaitForWindowExposed(guide.window())) std::abort();
        QCoreApplication::processEvents();
    }

    void pressEscape() {
        QTest::keyClick(guide.window()->browser, Qt::Key_Escape);
        if (guide.window()->isVisible()) std::abort();
        QCoreApplication::processEvents();
    }

    QWidget front;
    guide::Guide guide{QStringLiteral("index")};
};

void BM_OpenGuide(benchmark::State& state, const char* section) {
    for (auto _ : state) {
        state.PauseTiming();
        auto program = std::make_unique<Program>(section);
        state.ResumeTiming();
        program->pressF1();
        state.PauseTiming();
        program.reset();
        state.ResumeTiming();
    }
}

void BM_ReopenGuide(benchmark::State& state, const char* section) {
    Program program(section);
    program.pressF1();
    for (auto _ : state) {
        state.PauseTiming();
        program.pressEscape();
        state.ResumeTiming();
        program.pressF1();
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_OpenGuide, main_window, "sorvel2-main")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK_CAPTURE(BM_ReopenGuide, main_window, "sorvel2-main")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK_CAPTURE(BM_ReopenGuide, wizard_messages, "wizard-messages")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
