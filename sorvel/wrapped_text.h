#pragma once

#include <QLabel>
#include <QPushButton>

class QPainter;

namespace sorvel {

// Texts wrapped at word boundaries with lines 1.2 em apart, as the layout's fixed label and
// button sizes were planned for; a font's own line spacing can be much larger and would push
// a second line out of its control.
void drawWrappedText(QPainter& painter, const QString& text, const QFont& font, const QRectF& box,
                     Qt::Alignment alignment);

// A label that wraps its plain text within its width, runs of spaces kept.
class WrappedLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// A push button whose caption wraps to more lines when it is wider than the button.
class WrappedButton : public QPushButton {
    Q_OBJECT
  public:
    using QPushButton::QPushButton;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace sorvel
