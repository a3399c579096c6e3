#pragma once

#include <string>
#include <vector>

namespace sorvel2 {

// Wraps UTF-8 lines at `columns` characters, as the report's memo shows them and the saved file
// holds them: a line breaks after the last word that fits, the blanks at the break are dropped,
// and a word longer than the width is cut at the width. Indenting blanks at the start of a line
// are no break point. A line that fits, an empty line among them, is kept as it is; `columns`
// below 1 wraps nothing.
std::vector<std::string> wrapLines(const std::vector<std::string>& lines, int columns);

}  // namespace sorvel2
