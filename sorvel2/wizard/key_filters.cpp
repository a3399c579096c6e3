#include "key_filters.h"

namespace sorvel2 {
namespace {

bool isDigit(char16_t c) { return c >= '0' && c <= '9'; }

}  // namespace

QChar realKeyFilter(QChar key, bool commaAllowed) {
    const char16_t c = key.unicode();
    if (isControlCharacter(key) || isDigit(c)) return key;
    // A decimal point, from the main keys or the keypad, is the decimal separator the user
    // means: dropping it would turn 0.05 into 5.
    if ((c == ',' || c == '.') && commaAllowed) return QLatin1Char(',');
    return {};
}

QChar integerKeyFilter(QChar key) {
    const char16_t c = key.unicode();
    return isControlCharacter(key) || isDigit(c) ? key : QChar();
}

QChar classDigitFilter(QChar key) {
    const char16_t c = key.unicode();
    return isControlCharacter(key) || c == ',' || (c >= '1' && c <= '4') ? key : QChar();
}

}  // namespace sorvel2
