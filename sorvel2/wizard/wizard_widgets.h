#pragma once

#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace sorvel2 {

// A label with a bold caption at (x, y) of its parent, as large as its text.
QLabel* boldLabel(QWidget* parent, const QString& text, int x, int y);
// A sunken bevelled box that groups a counter with its caption.
QFrame* bevelBox(QWidget* parent, int x, int y, int width, int height);

}  // namespace sorvel2
