#include "sorvel2/assessment/wrap_lines.h"

#include <cstddef>
#include <string_view>

#include "sorvel2/data/cp1251.h"

namespace sorvel2 {

namespace {

bool startsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// Byte offsets of the characters of `text`, with text.size() appended as the end.
std::vector<std::size_t> characterOffsets(std::string_view text) {
    std::vector<std::size_t> offsets;
    offsets.reserve(text.size() + 1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (startsCharacter(text[i])) offsets.push_back(i);
    }
    offsets.push_back(text.size());
    return offsets;
}

void wrapLine(std::string_view line, std::size_t columns, std::vector<std::string>& out) {
    // Most lines fit; a line of no more bytes than columns has no more characters either.
    if (line.size() <= columns || characterCount(line) <= columns) {
        out.emplace_back(line);
        return;
    }
    const std::vector<std::size_t> offsets = characterOffsets(line);
    std::size_t first = 0;                         // character where the rest of the line begins
    const std::size_t count = offsets.size() - 1;  // characters in the line
    while (count - first > columns) {
        // The last blank within reach that follows a non-blank: the line breaks there.
        std::size_t breakAt = 0;
        bool seenWord = false;
        for (std::size_t k = first; k <= first + columns; ++k) {
            const bool blank = line[offsets[k]] == ' ';
            if (blank && seenWord) breakAt = k;
            seenWord = seenWord || !blank;
        }
        std::size_t next;
        if (breakAt != 0) {
            std::size_t end = breakAt;
            while (end > first && line[offsets[end - 1]] == ' ') --end;
            out.emplace_back(line.substr(offsets[first], offsets[end] - offsets[first]));
            next = breakAt;
            while (next < count && line[offsets[next]] == ' ') ++next;
        } else {
            next = first + columns;
            out.emplace_back(line.substr(offsets[first], offsets[next] - offsets[first]));
        }
        first = next;
        if (first == count) return;
    }
    out.emplace_back(line.substr(offsets[first]));
}

}  // namespace

std::vector<std::string> wrapLines(const std::vector<std::string>& lines, int columns) {
    if (columns < 1) return lines;
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (const std::string& line : lines) wrapLine(line, static_cast<std::size_t>(columns), out);
    return out;
}

}  // namespace sorvel2
