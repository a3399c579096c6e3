#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sorvel2 {

// Windows-1251 exists only where bytes meet a file; inside the programs text is UTF-8.

// The UTF-8 text of Windows-1251 bytes, or the offset of the first byte that code page leaves
// undefined (0x98).
struct DecodedText {
    std::string text;
    std::optional<std::size_t> badByteOffset;
};
DecodedText decodeCp1251(std::string_view bytes);

// The Windows-1251 bytes of a UTF-8 text, or nothing when a character has no place in that
// code page (or the UTF-8 is malformed).
std::optional<std::string> encodeCp1251(std::string_view utf8);

// The first character of `utf8` that Windows-1251 cannot hold, as UTF-8, for messages; empty
// when every character fits.
std::string firstUnencodableCharacter(std::string_view utf8);

// Appends the UTF-8 bytes of `cp`, a character of the Basic Multilingual Plane (U+0000..U+FFFF),
// where every Windows-1251 character lies.
void appendUtf8(std::string& out, char32_t cp);

// Number of characters (code points) of a UTF-8 text.
std::size_t characterCount(std::string_view utf8);

// The first `count` characters of a UTF-8 text.
std::string firstCharacters(std::string_view utf8, std::size_t count);

}  // namespace sorvel2
