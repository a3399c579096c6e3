#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace common {

// The ways numbers of both programs become text and are read back: Sorvel2's file, report and
// wizard forms, and sorvel's regional form. None of them depends on the C locale.

// Database file: an integer right-justified in `width` characters; a longer text is whole.
std::string formatFileInteger(std::int64_t value, int width);
// Database file: a real with six decimals and ".", right-justified in 14 characters; from
// 1e36 in magnitude on, the exponent form " 1.00000E+0040". The value must be finite.
std::string formatFileReal(double value);

// The most characters writeFixedSix writes: the largest double has 309 digits before the point.
inline constexpr std::size_t FixedSixRoom = 320;
// The value with exactly six decimals and "." as printf's "%.6f" writes it (rounded half to
// even), into `out`, which has room for FixedSixRoom characters; returns the length. Fast for
// the magnitudes a database holds, since files carry millions of such numbers.
std::size_t writeFixedSix(char* out, double value);

// The same text as a string: "155.082731", "-0.500000".
std::string formatFixedSix(double value);
// Report: F(x), six decimals with ".", padded on the left with spaces to at least 10.
std::string formatReportReal(double value);

// Wizard: at most 15 significant digits, no trailing zeros, a decimal comma; fixed notation
// for magnitudes from 1e-4 up to 1e15, otherwise "1,5E20", "5E-5".
std::string formatGeneral(double value);
// Reads what the wizard's cells hold: an optionally signed decimal with a comma and an optional
// exponent ("0,25", ",25", "1,5E20"). Nothing for anything else.
std::optional<double> parseGeneral(std::string_view text);
// An optionally signed decimal integer that fits 32 bits.
std::optional<std::int32_t> parseInteger(std::string_view text);

// Strict reading of the database file's tokens: an optionally signed decimal with "." and an
// optional exponent; nothing for "nan", "inf", a comma, or a value beyond double's range.
std::optional<double> parseFileReal(std::string_view token);

// sorvel: numbers as the user sees them in the boxes and labels, with the decimal separator of
// the regional settings and nothing else of them (no digit grouping either way).

// At most 15 significant digits, trailing zeros dropped: "1674,85031876909", "50", "0,0001".
// Magnitudes from 1E15 up or below 1E-4 take the exponent form: "1,5E+20", "1E-05".
std::string formatRegional(double value, std::string_view decimalSeparator);

struct RegionalReading {
    enum class Status { Number, Empty, NotNumber, OutOfRange };
    Status status = Status::Empty;
    double value = 0;
};

// An optionally signed decimal with the given separator and an optional exponent
// ("0,25", ",5", "-3", "1,5E+20"), blanks around it allowed. Group separators, "nan", "inf"
// and the other separator are not numbers; a value beyond double's range is OutOfRange.
RegionalReading parseRegional(std::string_view text, std::string_view decimalSeparator);

// Documents: numbers as a reader of the user's locale writes them, digits grouped by three
// before the decimal separator (a Russian locale: "1 115,708661" with a no-break space).
struct NumberForm {
    std::string decimalSeparator = ".";
    std::string groupSeparator;  // none when empty
};

// Exactly `decimals` decimals, correctly rounded: "1 115,708661", "-0,500000".
std::string formatFixedFor(double value, int decimals, const NumberForm& form);
// At most `significant` significant digits, trailing zeros dropped, never the exponent form,
// for numbers a document rounds: "1 751,08", "0,000001", "39,68". The value must be finite.
std::string formatSignificantFor(double value, int significant, const NumberForm& form);

}  // namespace common
