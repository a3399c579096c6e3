#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "common/result.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace prompts {
class UserPrompts;
}

// Controls placed in twips, as the windows are laid out, and the regional number texts.
namespace sorvel {

using common::Error;
using common::Result;

// Twips to pixels by the logical resolution of the window's screen.
class TwipScale {
  public:
    explicit TwipScale(const QWidget& window);
    int x(double twips) const;
    int y(double twips) const;
    QRect rect(double left, double top, double width, double height) const;
    QPointF point(double x, double y) const;  // not rounded, for the drawing

  private:
    double dpiX_;
    double dpiY_;
};

// The one proportional sans-serif interface font of the windows, with Cyrillic.
QFont interfaceFont(double points = 8, bool bold = false, bool italic = false);
// The text boxes' font: the interface font's size, in a face whose "1" and "l" differ.
QFont boxFont();

QLabel* makeLabel(QWidget* parent, const TwipScale& scale, const QString& text, QRect twips);
// A label for a number: one line, cut with "…" when the number is wider than the label.
QLabel* makeNumberLabel(QWidget* parent, const TwipScale& scale, QRect twips);
// Sets the label's text; a text wider than the label shows whole in its tooltip.
void showNumber(QLabel& label, const QString& text);
// A text box whose text, when wider than the box, shows whole in its tooltip.
QLineEdit* makeTextBox(QWidget* parent, const TwipScale& scale, const QString& text, QRect twips);
QPushButton* makeButton(QWidget* parent, const TwipScale& scale, const QString& text, QRect twips);

// Texts with a run of leading spaces, written as the count and the words.
QString spaced(int spaces, const QString& text);

// Numbers where they meet the user, in the decimal separator of QLocale::system().
QString regionalNumber(double value);
// The value in a box so that reading the box gives back the same double: the shown form when
// it does, otherwise the shortest exact one ("0,30000000000000004").
QString exactRegionalNumber(double value);
// A default written with "," in the regional separator: "0,01" or "0.01".
QString regionalDefault(const char* commaText);
std::string decimalSeparator();

// The local date and time now, as a calculation records it: "2026-03-01T09:05:00".
std::string calculationTimeNow();

// The box's text as a number, in the regional separator or "."; otherwise the message that
// names the box.
Result<double> boxNumber(const QLineEdit& box, std::string_view boxName);
// The same, the message shown to the user.
std::optional<double> readBox(const QLineEdit& box, std::string_view boxName,
                              prompts::UserPrompts& prompts);

}  // namespace sorvel
