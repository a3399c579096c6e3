#pragma once

#include <cmath>

namespace sorvel {

inline constexpr double TwipsPerInch = 1440;

// A length in twips as whole pixels on a device of the given logical resolution:
// 15 twips per pixel at 96 dots per inch.
inline int twipsToPixels(double twips, double dotsPerInch) {
    return static_cast<int>(std::lround(twips * dotsPerInch / TwipsPerInch));
}

}  // namespace sorvel
