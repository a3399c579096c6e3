/*
 * Converts between Windows-1251 bytes and UTF-8 by way of code points. Decoding runs each byte
 * through codePointOf and appendUtf8, encoding runs each character through nextCodePoint and
 * byteOf, and one table serves both directions. The counting functions at the end need no table,
 * since they look just for bytes that begin a character.
 */
#include "sorvel2/data/cp1251.h"

#include <array>
#include <cstdint>

namespace sorvel2 {
namespace {

// Code points of the bytes 0x80..0xFF; 0 marks 0x98, which the code page leaves undefined.
constexpr std::array<char32_t, 64> UpperHalfBeforeCyrillic{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

char32_t codePointOf(unsigned char byte) {
    if (byte < 0x80) return byte;
    // The bytes 0xC0..0xFF follow the order of U+0410..U+044F, so an offset replaces a table: 0xE0
    // gives U+0430.
    if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);
    return UpperHalfBeforeCyrillic[byte - 0x80];
}

std::optional<unsigned char> byteOf(char32_t cp) {
    // U+0000 returns here and so cannot match the table's 0, which marks the undefined byte.
    if (cp < 0x80) return static_cast<unsigned char>(cp);
    if (cp >= 0x0410 && cp <= 0x044F) return static_cast<unsigned char>(0xC0 + (cp - 0x0410));
    for (std::size_t i = 0; i < UpperHalfBeforeCyrillic.size(); ++i) {
        if (UpperHalfBeforeCyrillic[i] == cp && cp != 0)
            return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

// Decodes one UTF-8 character at `pos`, advancing it; nothing on malformed input.
std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& pos) {
    // `pos` must lie inside the text. It moves only on success, so after a failure it still points
    // at the broken character.
    const auto lead = static_cast<unsigned char>(text[pos]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        return std::nullopt;
    }
    // A character cut off by the end of the text is refused before its missing bytes are touched.
    if (pos + extra >= text.size()) return std::nullopt;
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        // Each continuation byte adds six bits: D0 96 gives 0x10, then 0x10 << 6 | 0x16 = U+0416.
        cp = (cp << 6) | (next & 0x3F);
    }
    pos += 1 + extra;
    return cp;
}

}  // namespace

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // Three bytes carry 4, 6 and 6 bits: U+2116 becomes E2 84 96.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

DecodedText decodeCp1251(std::string_view bytes) {
    DecodedText result;
    result.text.reserve(bytes.size() * 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char32_t cp = codePointOf(static_cast<unsigned char>(bytes[i]));
        // Code point 0 stands both for a real NUL byte and for the undefined one, so the byte
        // itself decides. The text decoded so far stays in the result.
        if (cp == 0 && bytes[i] != '\0') {
            result.badByteOffset = i;
            return result;
        }
        appendUtf8(result.text, cp);
    }
    return result;
}

std::optional<std::string> encodeCp1251(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto cp = nextCodePoint(utf8, pos);
        if (!cp) return std::nullopt;
        const auto byte = byteOf(*cp);
        if (!byte) return std::nullopt;
        out += static_cast<char>(*byte);
    }
    return out;
}

std::string firstUnencodableCharacter(std::string_view utf8) {
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t start = pos;
        const auto cp = nextCodePoint(utf8, pos);
        if (!cp) return "\xEF\xBF\xBD";  // U+FFFD for a broken sequence
        // `pos` is already past the character, so the slice from `start` holds all its bytes.
        if (!byteOf(*cp)) return std::string(utf8.substr(start, pos - start));
    }
    return {};
}

std::size_t characterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

std::string firstCharacters(std::string_view utf8, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
            // Cutting at the first byte of the next character never splits one: for "Жук" and a
            // count of 1 the cut falls at byte 2. A shorter text comes back whole.
            if (seen == count) return std::string(utf8.substr(0, i));
            ++seen;
        }
    }
    return std::string(utf8);
}

}  // namespace sorvel2
