#pragma once

#include <qnamespace.h>
#include <QChar>

namespace sorvel2 {

// The wizard's key filters. Each returns the character it lets through, or a null QChar when it
// swallows it. Control characters (codes below 32, and 127) always pass, so that Backspace and
// the editing keys keep working; every other character outside ASCII is swallowed.

// Digits, and a comma when `commaAllowed`; a decimal point is taken as the comma.
QChar realKeyFilter(QChar key, bool commaAllowed);
// Digits only.
QChar integerKeyFilter(QChar key);
// A hazard class: the digits 1 to 4, and the comma (which the real filter before it judges).
QChar classDigitFilter(QChar key);

// An ASCII digit: the only digits a cell takes, typed or pasted.
inline bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Codes below 32, and 127: editing keys, never typed text.
inline bool isControlCharacter(QChar c) { return c.unicode() < 32 || c.unicode() == 127; }

// Either Enter key: the main one or the keypad's.
inline bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace sorvel2
