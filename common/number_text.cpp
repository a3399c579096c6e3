/*
 * Turns numbers into text and back in several notations: padded file and report columns, a general
 * form with an exponent, and grouped text for display. Six-decimal text comes from writeFixedSix,
 * which counts whole millionths; forms limited by significant digits take their digits and
 * exponent from roundedDecimal and lay them out themselves. Display text is built with '.' first,
 * and inForm puts in the reader's separators last. The readers take the whole number or nothing,
 * so a stray character after it is refused.
 */
#include "common/number_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace common {
namespace {

// The width is a minimum: longer text is returned whole, so a wide number pushes its column out
// instead of losing digits.
std::string padLeft(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

// Takes the values that writeFixedSix cannot scale in integers; returns 0 when the text does not
// fit into FixedSixRoom characters.
std::size_t writeFixedSixSlowly(char* out, double value) {
    const auto [end, ec] =
        std::to_chars(out, out + FixedSixRoom, value, std::chars_format::fixed, 6);
    return ec == std::errc() ? static_cast<std::size_t>(end - out) : 0;
}

// The decimal digits and exponent of `value` rounded to `significant` digits: "15" and 3 for
// 1500 (1.5e3), trailing zeros removed.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// Lets to_chars round in scientific form and takes the result apart, so the exponent already
// includes a carry: 9.9996 to 4 digits becomes "1.000e+01", that is digits "1" and exponent 1.
Decimal roundedDecimal(double value, int significant) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                         std::chars_format::scientific, significant - 1);
    std::string_view text(buffer, ec == std::errc() ? end - buffer : 0);
    Decimal d;
    if (!text.empty() && text.front() == '-') {
        d.negative = true;
        text.remove_prefix(1);
    }
    const auto e = text.find('e');
    for (const char c : text.substr(0, e)) {
        if (c != '.') d.digits += c;
    }
    d.exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// How the general form writes its exponent: Sorvel2's wizard "E20", "E-5", or sorvel's boxes
// "E+20", "E-05".
enum class ExponentStyle { Bare, SignedTwoDigits };

std::string exponentText(int exponent, ExponentStyle style) {
    if (style == ExponentStyle::Bare) return "E" + std::to_string(exponent);
    std::string text = exponent < 0 ? "E-" : "E+";
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) text += '0';
    return text + std::to_string(magnitude);
}

// The general form of a finite value: at most 15 significant digits, no trailing zeros, the
// given separator; fixed notation for magnitudes from 1e-4 up to 1e15, otherwise the exponent.
std::string generalForm(double value, std::string_view separator, ExponentStyle style) {
    // Also catches -0.0, which would otherwise come out as "-0".
    if (value == 0.0) return "0";
    const Decimal d = roundedDecimal(value, 15);
    std::string out = d.negative ? "-" : "";
    // The rounded exponent chooses the layout, so a value that rounds up to 1e15 already takes the
    // exponent form.
    if (d.exponent >= -4 && d.exponent < 15) {
        // 0.00123 has digits "123" and exponent -3: "0", the separator, two zeros, then the
        // digits.
        if (d.exponent < 0) {
            out += '0';
            out += separator;
            out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
            out += d.digits;
        } else if (static_cast<int>(d.digits.size()) <= d.exponent + 1) {
            // All digits stand before the point: 1500 is "15" with exponent 3, so two zeros fill
            // it up to four places.
            out += d.digits;
            out.append(static_cast<std::size_t>(d.exponent + 1) - d.digits.size(), '0');
        } else {
            // The point falls inside the digits: 12.5 is "125" with exponent 1, so two digits go
            // before the separator.
            out += d.digits.substr(0, static_cast<std::size_t>(d.exponent) + 1);
            out += separator;
            out += d.digits.substr(static_cast<std::size_t>(d.exponent) + 1);
        }
        return out;
    }
    out += d.digits.front();
    if (d.digits.size() > 1) {
        out += separator;
        out += d.digits.substr(1);
    }
    // 1.5e-5 with a comma ends up as "1,5E-5" in the Bare style and "1,5E-05" in the other.
    return out + exponentText(d.exponent, style);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// `text` ("-1115.708661", "1751") in the reader's form: its separator and grouped digits.
std::string inForm(std::string_view text, const NumberForm& form) {
    std::string out;
    if (!text.empty() && text.front() == '-') {
        out += '-';
        text.remove_prefix(1);
    }
    const std::size_t point = std::min(text.find('.'), text.size());
    for (std::size_t i = 0; i < point; ++i) {
        // Counts the digits left before the point: in "1115.708661" four stand there, so the
        // separator goes in at i = 1, giving 1, then 115. Decimals are not grouped.
        if (i > 0 && (point - i) % 3 == 0) out += form.groupSeparator;
        out += text[i];
    }
    if (point < text.size()) {
        out += form.decimalSeparator;
        out += text.substr(point + 1);
    }
    return out;
}

// Checks the shape [+-]digits[<point>digits][(e|E)[+-]digits] with at least one mantissa digit
// and returns the text with the sign '+' dropped and the point made '.', ready for from_chars.
std::optional<std::string> canonicalReal(std::string_view text, std::string_view point) {
    std::string out;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') out += '-';
        ++i;
    }
    int mantissaDigits = 0;
    while (i < text.size() && isDigit(text[i])) {
        out += text[i++];
        ++mantissaDigits;
    }
    // Digits may be missing on one side of the point, so "5." and ".5" both pass. An empty `point`
    // would match everywhere, hence the second test; with it only whole mantissas are read.
    if (text.substr(i, point.size()) == point && !point.empty()) {
        out += '.';
        i += point.size();
        while (i < text.size() && isDigit(text[i])) {
            out += text[i++];
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        out += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) out += text[i++];
        int exponentDigits = 0;
        while (i < text.size() && isDigit(text[i])) {
            out += text[i++];
            ++exponentDigits;
        }
        // An 'e' must be followed by digits: "1e" and "1e+" are refused, not read as 1.
        if (exponentDigits == 0) return std::nullopt;
    }
    // Whatever is left over, such as a blank, a group separator or a second point, makes the text
    // no number.
    if (i != text.size()) return std::nullopt;
    return out;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Reads the whole of `text` in the shape canonicalReal checks; never Empty.
RegionalReading readDecimal(std::string_view text, std::string_view point) {
    using Status = RegionalReading::Status;
    const auto canonical = canonicalReal(text, point);
    if (!canonical) return {Status::NotNumber, 0};
    double value = 0.0;
    const char* first = canonical->data();
    const char* last = first + canonical->size();
    const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    // The shape was right but the value does not fit a double, as with "1e999"; callers can tell
    // this from mistyped text.
    if (ec == std::errc::result_out_of_range) return {Status::OutOfRange, 0};
    if (ec != std::errc() || end != last) return {Status::NotNumber, 0};
    return {Status::Number, value};
}

// For callers that need no reason: a malformed number and one out of range both give nullopt.
std::optional<double> parseReal(std::string_view text, std::string_view point) {
    const RegionalReading reading = readDecimal(text, point);
    if (reading.status != RegionalReading::Status::Number || !std::isfinite(reading.value))
        return std::nullopt;
    return reading.value;
}

}  // namespace

// `__extension__` keeps pedantic builds from warning about the 128-bit type, which is not standard
// C++.
__extension__ typedef unsigned __int128 UInt128;

// Writes no terminating zero; the caller must use the returned length and provide FixedSixRoom
// characters.
std::size_t writeFixedSix(char* out, double value) {
    const double magnitude = std::fabs(value);
    // The negated comparison also sends NaN to the slow path, since every ordering comparison with
    // it is false.
    if (!(magnitude < 1e12)) return writeFixedSixSlowly(out, value);  // millionths fit 64 bits
    // value = mantissa * 2^exponent exactly; scale by 10^6 in 128-bit integers and round the
    // remainder half to even, as the correctly rounded conversion does.
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    // The sign bit is clear after fabs, so the shift leaves the 11 exponent bits alone.
    const auto biased = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    // Normal values have an implied top bit that is not stored; subnormal ones (exponent field 0)
    // have none. The offset 1075 is the bias 1023 plus the 52 fraction bits.
    const std::uint64_t mantissa = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int exponent = biased == 0 ? -1074 : biased - 1075;
    // The mantissa is below 2^53 and 10^6 below 2^20, so the product stays below 2^73. With a
    // shift of 74 or more it is therefore less than half a unit.
    const UInt128 scaled = static_cast<UInt128>(mantissa) * 1000000u;
    UInt128 units = 0;  // the value in millionths, rounded
    if (exponent >= 0) {
        units = scaled << exponent;
    } else if (-exponent < 74) {
        const int shift = -exponent;
        units = scaled >> shift;
        const UInt128 remainder = scaled & ((static_cast<UInt128>(1) << shift) - 1);
        const UInt128 half = static_cast<UInt128>(1) << (shift - 1);
        // A tie goes to the even neighbour: 0.0078125 is 7812.5 millionths and stays at 7812,
        // while 0.0234375 is 23437.5 and goes up to 23438.
        if (remainder > half || (remainder == half && (units & 1) != 0)) ++units;
    }  // else below half a millionth: rounds to zero
    const auto millionths = static_cast<std::uint64_t>(units);
    char* p = out;
    // signbit, not a comparison with zero, so that -0.0 and tiny negatives give "-0.000000" just
    // as to_chars does.
    if (std::signbit(value)) *p++ = '-';
    p = std::to_chars(p, p + 24, millionths / 1000000u).ptr;
    *p++ = '.';
    // Filled from the right in six fixed places, which keeps leading zeros: 50 millionths give
    // "000050". `p` stays on the first decimal, hence the + 6 in the length.
    std::uint64_t decimals = millionths % 1000000u;
    for (int i = 5; i >= 0; --i) {
        p[i] = static_cast<char>('0' + decimals % 10);
        decimals /= 10;
    }
    return static_cast<std::size_t>(p + 6 - out);
}

std::string formatFileInteger(std::int64_t value, int width) {
    return padLeft(std::to_string(value), static_cast<std::size_t>(width));
}

std::string formatFileReal(double value) {
    constexpr int Width = 14;
    if (std::fabs(value) < 1e36) {
        char buffer[FixedSixRoom];
        return padLeft(std::string(buffer, writeFixedSix(buffer, value)), Width);
    }
    // Exponent form: sign or blank, d.ddddd, 'E', the exponent's sign and four digits.
    const Decimal d = roundedDecimal(value, 6);
    std::string mantissa = d.digits;
    mantissa.append(6 - std::min<std::size_t>(6, mantissa.size()), '0');
    std::string exponent = std::to_string(std::abs(d.exponent));
    exponent.insert(0, 4 - std::min<std::size_t>(4, exponent.size()), '0');
    std::string out = d.negative ? "-" : " ";
    out += mantissa.substr(0, 1) + "." + mantissa.substr(1) + "E" + (d.exponent < 0 ? "-" : "+") +
           exponent;
    return out;
}

std::string formatFixedSix(double value) {
    char buffer[FixedSixRoom];
    return std::string(buffer, writeFixedSix(buffer, value));
}

// 1.5 becomes "1.500000" with two blanks before it; longer numbers go beyond the 10 places.
std::string formatReportReal(double value) { return padLeft(formatFixedSix(value), 10); }

std::string formatFixedFor(double value, int decimals, const NumberForm& form) {
    char buffer[FixedSixRoom + 32];
    // Decimals outside 0 to 30 are brought to the nearer limit, and text too long for the buffer
    // gives an empty result.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                         std::chars_format::fixed, std::clamp(decimals, 0, 30));
    return inForm(std::string_view(buffer, ec == std::errc() ? end : buffer), form);
}

// Never uses an exponent and drops trailing zeros after the point. NaN and the infinities give
// "0", like zero itself.
std::string formatSignificantFor(double value, int significant, const NumberForm& form) {
    if (value == 0.0 || !std::isfinite(value)) return "0";
    const Decimal d = roundedDecimal(value, std::clamp(significant, 1, 17));
    std::string text = d.negative ? "-" : "";
    if (d.exponent < 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        text += d.digits;
    } else {
        // The number of places before the point. 1234567 to 3 digits is "123" with exponent 6, so
        // 7 places are needed and four zeros are added: 1230000 before grouping.
        const auto whole = static_cast<std::size_t>(d.exponent) + 1;
        text += d.digits.substr(0, whole);
        if (d.digits.size() < whole) text.append(whole - d.digits.size(), '0');
        if (d.digits.size() > whole) text += "." + d.digits.substr(whole);
    }
    return inForm(text, form);
}

// The non-finite values are answered first because generalForm lays out finite digits only.
// parseGeneral does not read these words back.
std::string formatGeneral(double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    return generalForm(value, ",", ExponentStyle::Bare);
}

std::optional<double> parseGeneral(std::string_view text) { return parseReal(text, ","); }

std::optional<std::int32_t> parseInteger(std::string_view text) {
    std::size_t start = 0;
    if (!text.empty() && text[0] == '+') start = 1;
    if (start == text.size()) return std::nullopt;
    // from_chars takes a '-' but no '+', so the plus is skipped by hand; without this test "+-5"
    // would then pass as -5.
    if (text[start] == '-' && start == 1) return std::nullopt;
    std::int32_t value = 0;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    if (*first == '-' && (first + 1 == last || !isDigit(first[1]))) return std::nullopt;
    const auto [end, ec] = std::from_chars(first, last, value);
    // Refuses values outside 32 bits, such as "2147483648", as well as trailing characters like
    // the point in "12.0".
    if (ec != std::errc() || end != last) return std::nullopt;
    return value;
}

// The database file's reals, millions to a file: checked in place in the shape canonicalReal
// accepts and converted without a copy. A plain decimal of at most 15 digits is an integer
// below 2^53 over a power of ten that a double holds exactly, and one IEEE division of the two
// rounds correctly, as from_chars does; anything else goes to from_chars.
std::optional<double> parseFileReal(std::string_view token) {
    // 1e22 is the largest power of ten that a double holds exactly. The short path has no more
    // decimals than digits, so it stays within the table.
    static constexpr double PowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::size_t i = 0;
    const std::size_t size = token.size();
    const bool negative = i < size && token[i] == '-';
    if (i < size && (token[i] == '+' || token[i] == '-')) ++i;
    std::uint64_t mantissa = 0;
    std::size_t digits = 0;
    std::size_t decimals = 0;
    for (; i < size && isDigit(token[i]); ++i, ++digits) {
        // A long run of digits may wrap around, which is defined for unsigned values and harmless:
        // the mantissa is used only with at most 15 digits.
        mantissa = mantissa * 10 + static_cast<unsigned>(token[i] - '0');
    }
    if (i < size && token[i] == '.') {
        for (++i; i < size && isDigit(token[i]); ++i, ++digits, ++decimals) {
            mantissa = mantissa * 10 + static_cast<unsigned>(token[i] - '0');
        }
    }
    if (digits == 0) return std::nullopt;
    // "-12.345" arrives with mantissa 12345 and 3 decimals, is divided as 12345 / 1000 and then
    // negated. Leading zeros count as digits too, so a long zero-padded number takes the other
    // path.
    if (i == size && digits <= 15) {
        const double value = static_cast<double>(mantissa) / PowersOfTen[decimals];
        return negative ? -value : value;
    }
    if (i < size && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        if (i < size && (token[i] == '+' || token[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        for (; i < size && isDigit(token[i]); ++i) ++exponentDigits;
        if (exponentDigits == 0) return std::nullopt;
    }
    if (i != size) return std::nullopt;
    // from_chars refuses a leading '+', while a '-' stays for it to read. At least one digit was
    // found, so token[0] exists.
    if (token[0] == '+') token.remove_prefix(1);
    double value = 0.0;
    const char* last = token.data() + token.size();
    const auto [end, ec] = std::from_chars(token.data(), last, value, std::chars_format::general);
    if (ec != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string formatRegional(double value, std::string_view decimalSeparator) {
    if (!std::isfinite(value)) {
        char buffer[16];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        return std::string(buffer, end);
    }
    return generalForm(value, decimalSeparator, ExponentStyle::SignedTwoDigits);
}

// Blanks and tabs around the number are dropped, and a field holding nothing else is Empty, not
// NotNumber. Blanks between digits are still refused.
RegionalReading parseRegional(std::string_view text, std::string_view decimalSeparator) {
    text = trimmed(text);
    if (text.empty()) return {RegionalReading::Status::Empty, 0};
    return readDecimal(text, decimalSeparator);
}

}  // namespace common
