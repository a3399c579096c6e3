#include "sorvel2/wizard_model/key_filters.h"

namespace sorvel2 {

QChar realKeyFilter(QChar key, bool commaAllowed) {
    const char16_t c = key.unicode();
    if (isControlCharacter(key) || isAsciiDigit(key)) return key;
    // A decimal point, from the main keys or the keypad, is the decimal separator the user
    // means: dropping it would turn 0.05 into 5.
    if ((c == ',' || c == '.') && commaAllowed) return QLatin1Char(',');
    return {};
}

QChar integerKeyFilter(QChar key) {
    return isControlCharacter(key) || isAsciiDigit(key) ? key : QChar();
}

QChar classDigitFilter(QChar key) {
    const char16_t c = key.unicode();
    return isControlCharacter(key) || c == ',' || (c >= '1' && c <= '4') ? key : QChar();
}

}  // namespace sorvel2
