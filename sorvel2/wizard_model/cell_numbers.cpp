#include "sorvel2/wizard_model/cell_numbers.h"

#include <charconv>
#include <cmath>

#include "common/number_text.h"
#include "sorvel2/wizard_model/cell_rules.h"

namespace sorvel2 {

using common::formatGeneral;
using common::parseGeneral;
using common::parseInteger;
namespace {

// Significant digits of the shortest text that reads back as `value`.
int shortestSignificantDigits(double value) {
    char buffer[40];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return 17;
    const char* p = buffer;
    const char* mantissaEnd = end;
    for (const char* q = buffer; q != end; ++q) {
        if (*q == 'e') {
            mantissaEnd = q;
            break;
        }
    }
    int digits = 0;
    int trailingZeros = 0;
    bool leading = true;
    for (; p != mantissaEnd; ++p) {
        if (*p < '0' || *p > '9') continue;
        if (leading && *p == '0') continue;
        leading = false;
        ++digits;
        trailingZeros = *p == '0' ? trailingZeros + 1 : 0;
    }
    return digits - trailingZeros;
}

// A pasted cell may hold a million characters; the message shows the start of it.
QString realError(const QString& text) {
    return QStringLiteral("'%1' is not a valid floating point value").arg(quotedValue(text));
}

QString integerError(const QString& text) {
    return QStringLiteral("'%1' is not a valid integer value").arg(quotedValue(text));
}

}  // namespace

double generalRounded(double value) {
    if (!std::isfinite(value)) return value;
    // The usual case, a value read from a database file: the double nearest to a decimal of at
    // most six decimals and fifteen digits reads back as itself.
    if (std::fabs(value) < 1e9) {
        const double micro = std::nearbyint(value * 1e6);
        if (micro / 1e6 == value) return value;
    }
    if (shortestSignificantDigits(value) <= 15) return value;
    const std::string text = formatGeneral(value);
    const auto back = parseGeneral(text);
    if (!back) throw ConversionError{realError(QString::fromStdString(text))};
    return *back;
}

double readReal(const QString& text) {
    const auto value = parseGeneral(text.toStdString());
    if (!value) throw ConversionError{realError(text)};
    return *value;
}

std::int32_t readInteger(const QString& text) {
    const auto value = parseInteger(text.toStdString());
    if (!value) throw ConversionError{integerError(text)};
    return *value;
}

double readReal(const StringGridModel::Cell& cell) {
    if (const auto* number = std::get_if<double>(&cell)) return generalRounded(*number);
    return readReal(QString::fromStdString(std::get<std::string>(cell)));
}

std::int32_t readInteger(const StringGridModel::Cell& cell) {
    if (const auto* number = std::get_if<double>(&cell)) {
        return readInteger(QString::fromStdString(formatGeneral(*number)));
    }
    return readInteger(QString::fromStdString(std::get<std::string>(cell)));
}

}  // namespace sorvel2
