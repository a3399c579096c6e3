#pragma once

#include <QString>
#include <cstdint>

#include "sorvel2/wizard_model/string_grid_model.h"

namespace sorvel2 {

// A cell that cannot be read as the number it must hold. The message is the one the user sees:
// "'<text>' is not a valid floating point value" or "... integer value".
struct ConversionError {
    QString message;
};

// The value of a cell read back as the general form with a decimal comma; a cell that holds a
// number gives that number as its text would (rounded to 15 significant digits).
double readReal(const StringGridModel::Cell& cell);
std::int32_t readInteger(const StringGridModel::Cell& cell);
double readReal(const QString& text);
std::int32_t readInteger(const QString& text);

// What parsing the general form of `value` gives back, without formatting it when the value
// needs no more than 15 significant digits anyway (then it is `value` itself).
double generalRounded(double value);

}  // namespace sorvel2
