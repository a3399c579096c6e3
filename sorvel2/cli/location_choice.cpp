/*
 * Turns the text given for a location into its 1-based number in the database. Text that parses as
 * an integer is taken as the number itself; otherwise it is compared with the names in MestoR,
 * first in exact case, then with both sides put through smallLetters. Trailing spaces never count,
 * and a name matching several locations is an error.
 */
#include "sorvel2/cli/location_choice.h"

#include <optional>
#include <vector>

#include "common/number_text.h"
#include "sorvel2/data/cp1251.h"

namespace sorvel2 {

using common::parseInteger;

namespace {

// Text of nothing but spaces becomes empty; leading spaces and tabs stay.
std::string rightTrimmed(std::string_view text) {
    const auto end = text.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view{}
                                                     : text.substr(0, end + 1));
}

char32_t smallLetter(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0x0410 && c <= 0x042F) return c + 32;  // А..Я
    // These capitals lie 80 below their small letters, not 32: Ё U+0401 becomes ё U+0451.
    if (c >= 0x0400 && c <= 0x040F) return c + 80;  // Ѐ..Џ: Ё, Ђ, Є, І, Ї, Ў …
    if (c == 0x0490) return 0x0491;                 // Ґ
    return c;
}

std::vector<int> locationsNamed(const DbArrays& ar, const std::string& name, bool anyCase) {
    const std::string wanted = anyCase ? smallLetters(rightTrimmed(name)) : rightTrimmed(name);
    std::vector<int> matches;
    // Stops at the shorter of NMR and MestoR, so a count larger than the list cannot index past
    // it.
    for (int k = 0; k < ar.NMR && static_cast<std::size_t>(k) < ar.MestoR.size(); ++k) {
        const std::string own = rightTrimmed(ar.MestoR[k]);
        if ((anyCase ? smallLetters(own) : own) == wanted) matches.push_back(k + 1);
    }
    return matches;
}

}  // namespace

std::string smallLetters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // Only the two-byte letters can change; any other sequence is copied as it stands.
        if (b >= 0xC0 && b < 0xE0 && i + 1 < text.size() &&
            (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            // For Ё, bytes D0 81 give 0x10 << 6 | 0x01 = 0x401.
            const char32_t c = (static_cast<char32_t>(b & 0x1F) << 6) |
                               (static_cast<unsigned char>(text[i + 1]) & 0x3F);
            appendUtf8(out, smallLetter(c));
            i += 2;
        } else {
            out += static_cast<char>(b < 0x80 ? smallLetter(b) : b);
            ++i;
        }
    }
    return out;
}

Result<int> chooseLocation(const DbArrays& ar, const std::string& given) {
    if (std::optional<std::int32_t> number = parseInteger(given)) return *number;
    std::vector<int> matches = locationsNamed(ar, given, false);
    // Runs only when no exact match exists, so names differing only in case can each still be
    // chosen by exact spelling.
    if (matches.empty()) matches = locationsNamed(ar, given, true);
    if (matches.empty()) return Error{"Места расположения «" + given + "» нет в базе данных."};
    if (matches.size() > 1) {
        return Error{"Название «" + given + "» носят несколько мест расположения (" +
                     std::to_string(matches[0]) + ", " + std::to_string(matches[1]) +
                     "…); укажите номер места."};
    }
    return matches.front();
}

}  // namespace sorvel2
