/*
 * Makes the windows' controls from positions in twips and carries numbers between text boxes and
 * doubles. A window builds one TwipScale from its own resolution and passes it to the make
 * functions, which return controls owned by the given parent. Reading goes through boxNumber, on
 * which readBox builds its warning. Formatting and reading both use decimalSeparator, so a number
 * written into a box is read by the same convention.
 */
#include "sorvel/windows/controls.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <charconv>

#include "common/prompts/user_prompts.h"
#include "sorvel/core/box_reading.h"
#include "sorvel/core/regional_number.h"
#include "sorvel/core/twips.h"
#include "sorvel/windows/wrapped_text.h"

namespace sorvel {

TwipScale::TwipScale(const QWidget& window)
    : dpiX_(window.logicalDpiX()), dpiY_(window.logicalDpiY()) {}

int TwipScale::x(double twips) const { return twipsToPixels(twips, dpiX_); }

int TwipScale::y(double twips) const { return twipsToPixels(twips, dpiY_); }

// Position and size are converted separately, so the right edge is x(left) + x(width), which can
// differ by a pixel from x(left + width).
QRect TwipScale::rect(double left, double top, double width, double height) const {
    return QRect(x(left), y(top), x(width), y(height));
}

// The fraction is kept: at 96 dpi, 100 twips give about 6.67 pixels.
QPointF TwipScale::point(double x, double y) const {
    return QPointF(x * dpiX_ / TwipsPerInch, y * dpiY_ / TwipsPerInch);
}

QFont interfaceFont(double points, bool bold, bool italic) {
    // The layout was drawn for MS Sans Serif; the others are near it in width, where it is missing.
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Nimbus Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

namespace {

// The QRect only carries four numbers in twips: left, top, width and height, not two corners.
QRect place(const TwipScale& scale, QRect twips) {
    return scale.rect(twips.x(), twips.y(), twips.width(), twips.height());
}

}  // namespace

QLabel* makeLabel(QWidget* parent, const TwipScale& scale, const QString& text, QRect twips) {
    auto* label = new WrappedLabel(parent);
    // Keeps Qt from taking characters such as "<" in a text for markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setText(text);
    label->setGeometry(place(scale, twips));
    return label;
}

QLabel* makeNumberLabel(QWidget* parent, const TwipScale& scale, QRect twips) {
    // The cast holds only because makeLabel creates a WrappedLabel; if it made another class, this
    // would be undefined behaviour.
    auto* label = static_cast<WrappedLabel*>(makeLabel(parent, scale, QString(), twips));
    label->setElided(true);
    return label;
}

void showNumber(QLabel& label, const QString& text) {
    label.setText(text);
    // Measured with the label's present width and font, so both must be set before the call; a
    // later resize does not renew the tooltip. A number that fits clears the tooltip left by a
    // longer one.
    const int room = label.contentsRect().width();
    label.setToolTip(label.fontMetrics().horizontalAdvance(text) > room ? text : QString());
}

QFont boxFont() {
    // Where MS Sans Serif is missing, Arial's stand-ins (Nimbus Sans, Liberation Sans) draw "1"
    // with a one-pixel flag that antialiasing greys away at the boxes' 11 pixels, so that 12000
    // read as "l2000". DejaVu Sans Condensed is as wide, and its "1" has a flag and a foot.
    QFont font = interfaceFont();
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed"),
                      QStringLiteral("DejaVu Sans")});
    return font;
}

QLineEdit* makeTextBox(QWidget* parent, const TwipScale& scale, const QString& text, QRect twips) {
    auto* box = new ValueBox(text, parent);
    box->setFont(boxFont());
    box->setGeometry(place(scale, twips));
    return box;
}

QPushButton* makeButton(QWidget* parent, const TwipScale& scale, const QString& text, QRect twips) {
    auto* button = new WrappedButton(text, parent);
    button->setGeometry(place(scale, twips));
    // Inside a dialog Qt makes push buttons auto-default, and Enter could then press one of them.
    button->setAutoDefault(false);
    return button;
}

QString spaced(int spaces, const QString& text) { return QString(spaces, u' ') + text; }

std::string calculationTimeNow() {
    return QDateTime::currentDateTime()
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
        .toStdString();
}

std::string decimalSeparator() { return QLocale::system().decimalPoint().toStdString(); }

QString regionalNumber(double value) {
    return QString::fromStdString(formatRegional(value, decimalSeparator()));
}

// Tries the shown form first and reads it back. If that gives another double, std::to_chars writes
// the shortest text that restores the value: a sum of 0.1 and 0.2 shown as "0,3" would read back
// as 0.3, so the box gets "0,30000000000000004". A text without a point, such as "1e+30", needs no
// separator replaced.
QString exactRegionalNumber(double value) {
    const std::string separator = decimalSeparator();
    std::string text = formatRegional(value, separator);
    const auto back = parseRegional(text, separator);
    if (back.status != RegionalReading::Status::Number || back.value != value) {
        char buffer[64];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        text.assign(buffer, end);
        if (const auto point = text.find('.'); point != std::string::npos)
            text.replace(point, 1, separator);
    }
    return QString::fromStdString(text);
}

// Every comma is replaced, so the text may hold only the decimal one, with no grouping.
QString regionalDefault(const char* commaText) {
    return QString::fromUtf8(commaText).replace(u',', QLocale::system().decimalPoint());
}

Result<double> boxNumber(const QLineEdit& box, std::string_view boxName) {
    return readNumberBox(box.text().toStdString(), decimalSeparator(), boxName);
}

// An empty result means the user has already seen the warning, so the caller can simply stop.
std::optional<double> readBox(const QLineEdit& box, std::string_view boxName,
                              prompts::UserPrompts& prompts) {
    const auto value = boxNumber(box, boxName);
    if (value.ok()) return value.value();
    prompts.message(QString::fromStdString(value.error().message), prompts::MessageKind::Warning);
    return std::nullopt;
}

}  // namespace sorvel
