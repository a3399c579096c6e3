/*
 * Formats the pieces of a CSV file: its start, separator, quoted fields and numbers, each
 * according to the chosen style.
 */
#include "sorvel2/assessment/csv_text.h"

#include <algorithm>

#include "common/number_text.h"

namespace sorvel2 {

using common::formatFixedSix;

std::string csvStart(CsvStyle style) {
    return style == CsvStyle::RussianSpreadsheet ? std::string("\xEF\xBB\xBF") : std::string();
}

char csvSeparator(CsvStyle style) { return style == CsvStyle::RussianSpreadsheet ? ';' : ','; }

std::string csvField(std::string_view text, CsvStyle style) {
    // The closing '\0' ends the string for find_first_of and is not searched for. Only the current
    // style's separator forces quotes, so "1,5" stays bare when ';' separates.
    const char special[] = {csvSeparator(style), '"', '\r', '\n', '\0'};
    if (text.find_first_of(special) == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string csvNumber(double value, CsvStyle style) {
    std::string text = formatFixedSix(value);
    if (style == CsvStyle::RussianSpreadsheet) std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

}  // namespace sorvel2
