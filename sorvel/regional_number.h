#pragma once

#include <string>
#include <string_view>

namespace sorvel {

// Numbers as the user sees them in the boxes and labels: the decimal separator of the regional
// settings and nothing else of them (no digit grouping either way).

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

}  // namespace sorvel
