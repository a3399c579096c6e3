#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

// The command-line tools' own words for what CLI11 finds wrong with a command line. CLI11 words
// its errors in English, with the option or argument at fault in a fixed place; the message
// here names the same option or argument in Russian.
namespace common {

// One sentence for `error`, found while `app` parsed its command line: "Не указан
// обязательный параметр --location."
std::string commandLineErrorText(const CLI::ParseError& error, const CLI::App& app);

// Checks for option values that say what is expected in Russian; CLI11's own checks say it in
// English. An integer from `min` to `max`:
CLI::Validator integerFromTo(long long min, long long max);
// An integer of at least `min` that an int holds:
CLI::Validator integerFrom(int min);
// One of `values`, written exactly:
CLI::Validator oneOf(std::vector<std::string> values);

}  // namespace common
