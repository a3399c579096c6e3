#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "sorvel/core/Module1.h"

// The field readers of the calculation file: each checks one value and throws a ContentFault
// that names the field when the value is not what the format allows.
namespace sorvel::json_fields {

using Json = nlohmann::ordered_json;

struct ContentFault {
    std::string message;
};

[[noreturn]] void fault(std::string message);

std::string kindOf(const Json& value);
std::string field(std::string_view name);  // "поле «name»"

const Json& member(const Json& object, std::string_view name, const std::string& where);
const Json& objectAt(const Json& value, const std::string& where);
double number(const Json& value, const std::string& where);
// Whole numbers written as 3 or as 3.0; anything else is not a count.
long long wholeNumber(const Json& value, const std::string& where, long long low, long long high);
const Json& arrayOf(const Json& value, std::size_t size, const std::string& where,
                    std::string_view items);
// A line of text for the report: at most `limit` characters, no control characters; the
// messages call it `noun` ("название").
std::string reportText(const Json& value, const std::string& where, std::size_t limit,
                       std::string_view noun);

DirectionValues directionValues(const Json& value, const std::string& where);
Json toJson(const DirectionValues& values);

// "windDirection": "to" (куда дует ветер) or "from" (откуда, a station's wind rose).
WindConvention windConvention(const Json& value, const std::string& where);
Json toJson(WindConvention convention);

}  // namespace sorvel::json_fields
