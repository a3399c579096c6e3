/*
 * Checks JSON values one at a time and converts them to the program's types, leaving through
 * fault() at the first value that does not fit. Callers nest the checks: member finds a field,
 * then a reader such as number or directionValues converts it, with `where` carrying the path for
 * the message. Most readers add ": " after `where` themselves, while member expects a prefix that
 * already ends with its separator.
 */
#include "sorvel/core/json_fields.h"

#include <cmath>

namespace sorvel::json_fields {

void fault(std::string message) { throw ContentFault{std::move(message)}; }

std::string kindOf(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "логическое значение";
        case Json::value_t::string:
            return "строка";
        case Json::value_t::array:
            return "массив";
        case Json::value_t::object:
            return "объект";
        // Signed, unsigned and floating-point numbers are separate types in the library; all of
        // them are called a number here.
        default:
            return "число";
    }
}

std::string field(std::string_view name) { return "поле «" + std::string(name) + "»"; }

// The reference points into `object` and is good only as long as that object lives unchanged.
const Json& member(const Json& object, std::string_view name, const std::string& where) {
    const auto it = object.find(name);
    if (it == object.end()) fault(where + "нет поля «" + std::string(name) + "».");
    return *it;
}

const Json& objectAt(const Json& value, const std::string& where) {
    if (!value.is_object()) fault(where + ": ожидался объект, а записано: " + kindOf(value) + ".");
    return value;
}

double number(const Json& value, const std::string& where) {
    if (!value.is_number()) fault(where + ": ожидалось число, а записано: " + kindOf(value) + ".");
    const double result = value.get<double>();
    if (!std::isfinite(result)) fault(where + ": число вне допустимого диапазона.");
    return result;
}

long long wholeNumber(const Json& value, const std::string& where, long long low, long long high) {
    const std::string expected =
        ": ожидалось целое число от " + std::to_string(low) + " до " + std::to_string(high);
    if (!value.is_number()) fault(where + expected + ", а записано: " + kindOf(value) + ".");
    // Unsigned is asked first because is_number_integer is true for unsigned values too, and a
    // value above the signed range would turn negative if read as long long.
    const double result = value.is_number_unsigned()
                              ? static_cast<double>(value.get<unsigned long long>())
                          : value.is_number_integer() ? static_cast<double>(value.get<long long>())
                                                      : value.get<double>();
    // The range is checked before the cast below, as casting a double that does not fit is
    // undefined. The negated form also refuses NaN. With a range of 1 to 10, 3.0 passes and 3.5
    // fails on floor.
    if (!(result >= static_cast<double>(low) && result <= static_cast<double>(high)) ||
        result != std::floor(result))
        fault(where + expected + ", а записано " + value.dump() + ".");
    return static_cast<long long>(result);
}

const Json& arrayOf(const Json& value, std::size_t size, const std::string& where,
                    std::string_view items) {
    if (!value.is_array() || value.size() != size)
        fault(where + ": ожидался массив из " + std::to_string(size) + " " + std::string(items) +
              ", а записано: " +
              (value.is_array() ? "массив из " + std::to_string(value.size()) : kindOf(value)) +
              ".");
    return value;
}

namespace {

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx: «КОП» takes
// six bytes and counts as 3.
std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

std::string reportText(const Json& value, const std::string& where, std::size_t limit,
                       std::string_view noun) {
    if (!value.is_string()) fault(where + ": ожидалась строка, а записано: " + kindOf(value) + ".");
    const auto& text = value.get_ref<const std::string&>();
    const std::string what(noun);
    if (characterCount(text) > limit)
        fault(where + ": " + what + " длиннее " + std::to_string(limit) + " знаков.");
    // The bytes must be unsigned: where char is signed, the bytes of Cyrillic letters are negative
    // and would pass for control characters.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) fault(where + ": " + what + " содержит управляющий символ.");
    return text;
}

// Direction k is read from element k - 1, and element 0 of the result stays zero. toJson below is
// the reverse.
DirectionValues directionValues(const Json& value, const std::string& where) {
    arrayOf(value, Directions, where, "чисел (по направлениям)");
    DirectionValues values{};
    for (int k = 1; k <= Directions; ++k)
        values[static_cast<std::size_t>(k)] =
            number(value[static_cast<std::size_t>(k - 1)],
                   where + ", направление «" + std::string(directionName(k)) + "»");
    return values;
}

Json toJson(const DirectionValues& values) {
    Json array = Json::array();
    for (int k = 1; k <= Directions; ++k) array.push_back(values[static_cast<std::size_t>(k)]);
    return array;
}

// Comparing with a string is false for a value of another type, so a number or null ends in the
// same fault as an unknown word.
WindConvention windConvention(const Json& value, const std::string& where) {
    if (value == "to") return WindConvention::Towards;
    if (value == "from") return WindConvention::From;
    fault(where + ": ожидалось «to» (куда дует ветер) или «from» (откуда дует ветер).");
}

Json toJson(WindConvention convention) {
    return convention == WindConvention::From ? "from" : "to";
}

}  // namespace sorvel::json_fields
