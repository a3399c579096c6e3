#pragma once

#include <string>
#include <string_view>

namespace sorvel2 {

// The two kinds of CSV the programs write. Rfc4180 is the plain form: "," between fields, a
// decimal point, UTF-8 without a byte-order mark. RussianSpreadsheet is what a spreadsheet in a
// Russian locale opens directly: ";" between fields, a decimal comma, UTF-8 with a byte-order
// mark. Both end every line with CR LF.
enum class CsvStyle { Rfc4180, RussianSpreadsheet };

// What a file of this style starts with: the byte-order mark, or nothing.
std::string csvStart(CsvStyle style);

char csvSeparator(CsvStyle style);

inline constexpr std::string_view CsvLineEnd = "\r\n";

// A field quoted, with inner quotes doubled, when it holds the separator, a quote or a line break.
std::string csvField(std::string_view text, CsvStyle style = CsvStyle::Rfc4180);

// A number with six decimals, as the report prints it, with the style's decimal separator.
std::string csvNumber(double value, CsvStyle style);

}  // namespace sorvel2
