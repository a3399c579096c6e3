#pragma once

#include <string_view>

#include "sorvel/core/Module1.h"

// A wind rose copied from a spreadsheet or a station's table: eight numbers in a row or in a
// column, in the meteorological order С, СВ, В, ЮВ, Ю, ЮЗ, З, СЗ, which is not the order of the
// zone window's boxes (С, Ю, В, З, СЗ, СВ, ЮЗ, ЮВ).
namespace sorvel {

// The direction k of the boxes for position i = 0..7 of the meteorological order.
int directionOfStationColumn(int column);

// More than one value: cells split by tabs, semicolons or line breaks (a trailing line break,
// as spreadsheets copy it, does not count). One value is a plain paste into a box.
bool holdsSeveralValues(std::string_view text);

// The frequencies by direction k = 1..8, each number with a "," or "." decimal separator and not
// negative. Anything else is refused whole, the message saying what was expected.
Result<DirectionValues> stationRose(std::string_view text);

}  // namespace sorvel
