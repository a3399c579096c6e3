#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

// --help of the command-line tools in Russian. The layout stays the one help2man reads: a usage
// line, then headed lists of two columns; "Использование:" and "Параметры:" are the headings
// help2man itself looks for in a Russian locale.
namespace common {

class HelpFormatter : public CLI::Formatter {
  public:
    HelpFormatter();

    std::string make_group(std::string group, bool isPositional,
                           std::vector<const CLI::Option*> options) const override;
    std::string make_description(const CLI::App* app) const override;
    std::string make_option(const CLI::Option* option, bool isPositional) const override;
    std::string make_subcommand(const CLI::App* command) const override;
    // An argument's word in the usage line: its option text when it has one (an argument that
    // collects extra words only to refuse them shows as the one word it takes), else CLI11's.
    std::string make_option_usage(const CLI::Option* option) const override;
};

// `text` broken at spaces into lines of at most `width` characters (not bytes); a word longer
// than that stands on a line of its own.
std::vector<std::string> wrappedText(const std::string& text, std::size_t width);

}  // namespace common
