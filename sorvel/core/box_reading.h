#pragma once

#include <string>
#include <string_view>

#include "common/result.h"

// Reading the text boxes of the windows as numbers in the regional form, with the message
// that names the box when its text is not one.
namespace sorvel {

using common::Error;
using common::Result;

inline constexpr std::string_view CountBoxName = "Количество загрязняющих веществ n";
std::string mpcBoxName(int row);   // "Вещество 2, ПДК"
std::string massBoxName(int row);  // "Вещество 2, масса выброса"
std::string frequencyBoxName(int k);  // "Повторяемость ветра, направление «Юг»"

// A box's fault as the windows name it: "<box>: <what>".
Error boxError(std::string_view boxName, std::string_view what);

// The regional separator or "." marks the decimals; the message's example uses the regional one.
Result<double> readNumberBox(std::string_view text, std::string_view decimalSeparator,
                             std::string_view boxName);

}  // namespace sorvel
