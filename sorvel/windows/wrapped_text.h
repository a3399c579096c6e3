#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class QPainter;

namespace sorvel {

// Texts wrapped at word boundaries with lines 1.2 em apart, as the layout's fixed label and
// button sizes were planned for; a font's own line spacing can be much larger and would push
// a second line out of its control.
void drawWrappedText(QPainter& painter, const QString& text, const QFont& font, const QRectF& box,
                     Qt::Alignment alignment);

// A label that wraps its plain text within its width, runs of spaces kept; or, elided, that
// keeps its text on one line and ends it with "…" where it is wider than the label, so that a
// number is never cut to its first digits.
class WrappedLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;
    void setElided(bool elided);
    // The text as it is drawn: the whole text, or the elided line.
    QString shownText() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool elided_ = false;
};

// A text box whose text, when wider than the box, shows whole in its tooltip.
class ValueBox : public QLineEdit {
    Q_OBJECT
  public:
    ValueBox(const QString& text, QWidget* parent);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void updateTip();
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
