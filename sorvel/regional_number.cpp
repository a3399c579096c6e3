/*
 * Converts between doubles and text that uses a decimal separator given by the caller. Both
 * directions rest on std::to_chars and std::from_chars, which ignore the program's locale, and the
 * separator may be longer than one byte. Formatting rounds to 15 significant digits, so text read
 * back can differ slightly from the original value.
 */
#include "regional_number.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace sorvel {

namespace {

constexpr int SignificantDigits = 15;
// Within these bounds a number is written without an exponent: 0.0001 has exponent -4 and stays
// fixed, while 0.00001 becomes 1E-05 and 1e15 becomes 1E+15.
constexpr int LowestFixedExponent = -4;
constexpr int HighestFixedExponent = 14;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string formatRegional(double value, std::string_view decimalSeparator) {
    // This also catches negative zero, which would otherwise keep its sign.
    if (value == 0) return "0";
    if (!std::isfinite(value)) {
        char buffer[16];
        auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        return std::string(buffer, end);
    }

    // The scientific form rounds to 15 significant digits once; the digits and the exponent
    // are then laid out as fixed or exponent text.
    char buffer[64];
    // The precision counts digits after the point, so 14 gives 15 in all. Rounding comes before
    // the choice of form so that a carry shows in the exponent: 999999999999999.9 turns into 1
    // with exponent 15 and is written as 1E+15.
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                             SignificantDigits - 1)
                   .ptr;
    std::string_view scientific(buffer, static_cast<std::size_t>(end - buffer));
    const bool negative = scientific.front() == '-';
    if (negative) scientific.remove_prefix(1);
    const auto e = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, e))
        if (isDigit(c)) digits += c;
    const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string text = negative ? "-" : "";
    if (exponent < LowestFixedExponent || exponent > HighestFixedExponent) {
        text += digits.front();
        if (digits.size() > 1) text.append(decimalSeparator).append(digits, 1);
        text += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) text += '0';
        text += std::to_string(magnitude);
    } else if (exponent < 0) {
        text += '0';
        text.append(decimalSeparator);
        // For 0.00125 the digits are 125 and the exponent is -3, so two zeros go between the
        // separator and the digits.
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    } else {
        // The number of digits before the separator. 1250 has digits 125 and whole 4, so one zero
        // is appended; 12.5 has whole 2 and is split after 12.
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            text += digits;
            text.append(whole - digits.size(), '0');
        } else {
            text.append(digits, 0, whole);
            text.append(decimalSeparator);
            text.append(digits, whole);
        }
    }
    return text;
}

RegionalReading parseRegional(std::string_view text, std::string_view decimalSeparator) {
    using Status = RegionalReading::Status;
    text = trimmed(text);
    if (text.empty()) return {Status::Empty, 0};

    // Rewrite the accepted syntax into the form std::from_chars reads, checking it on the way.
    std::string plain;
    std::size_t at = 0;
    if (text[at] == '+' || text[at] == '-') {
        // std::from_chars accepts a minus but rejects a plus, so a plus is dropped.
        if (text[at] == '-') plain += '-';
        ++at;
    }
    int mantissaDigits = 0;
    while (at < text.size() && isDigit(text[at])) plain += text[at++], ++mantissaDigits;
    // With a comma as separator, the point in 1.5 is not consumed and the text ends as NotNumber.
    // An empty separator allows no fraction.
    if (!decimalSeparator.empty() && text.substr(at).starts_with(decimalSeparator)) {
        plain += '.';
        at += decimalSeparator.size();
        while (at < text.size() && isDigit(text[at])) plain += text[at++], ++mantissaDigits;
    }
    // Digits on one side of the separator are enough: with a comma, "5," and ",5" pass and a lone
    // "," does not.
    if (mantissaDigits == 0) return {Status::NotNumber, 0};
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        plain += 'e';
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) plain += text[at++];
        int exponentDigits = 0;
        while (at < text.size() && isDigit(text[at])) plain += text[at++], ++exponentDigits;
        if (exponentDigits == 0) return {Status::NotNumber, 0};
    }
    if (at != text.size()) return {Status::NotNumber, 0};

    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // Well-formed text such as 1E400 is reported apart from malformed text.
    if (error == std::errc::result_out_of_range) return {Status::OutOfRange, 0};
    if (error != std::errc() || end != plain.data() + plain.size()) return {Status::NotNumber, 0};
    return {Status::Number, value};
}

}  // namespace sorvel
