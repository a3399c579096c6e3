#pragma once

#include <gtest/gtest.h>

#include <QString>

class QWidget;

namespace guide {
class Guide;
class GuideWindow;
}  // namespace guide

namespace guide::testing {

// The help window is on the screen at `section`: the section's page, scrolled so that its
// heading is in view.
::testing::AssertionResult showsSection(const GuideWindow* window, const QString& section);
::testing::AssertionResult showsSection(const Guide& guide, const QString& section);

// Types `text` into `widget` one character at a time, Cyrillic included, as a keyboard would.
void typeText(QWidget* widget, const QString& text);

// Waits until `widget`'s window is the one that takes the keys.
bool waitForKeys(QWidget* widget);

}  // namespace guide::testing
