#pragma once

#include <QString>

class QWidget;

// Which section of the guide belongs to a window, or to a part of one: F1 opens it. A window
// declares its section once, where it is built; a dialog without one of its own gets the
// section of the window it was opened from.
namespace guide {

void setSection(QWidget* widget, const QString& section);

// The section `widget` itself names; empty when it names none.
QString ownSection(const QWidget* widget);

// The section of `widget` or of the nearest widget above it, through the window that opened
// it; empty when none of them has one.
QString sectionFor(const QWidget* widget);

}  // namespace guide
