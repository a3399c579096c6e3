#include "common/command_line_help.h"

#include <sstream>

namespace common {

namespace {

constexpr std::size_t LineWidth = 80;
constexpr std::size_t NameColumn = 30;  // where the descriptions of a list begin

std::size_t characterCount(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

// One entry of a list: the name, then its description wrapped in the second column. CLI11 pads
// by bytes, which puts a Cyrillic name's description out of line.
std::string listEntry(const std::string& name, const std::string& description) {
    const std::string left = "  " + name;
    std::string out = left;
    const std::vector<std::string> lines = wrappedText(description, LineWidth - NameColumn);
    if (lines.empty()) return out + "\n";
    std::size_t used = characterCount(left);
    if (used >= NameColumn) {
        out += '\n';
        used = 0;
    }
    for (const std::string& line : lines) {
        out += std::string(NameColumn - used, ' ') + line + '\n';
        used = 0;
    }
    return out;
}

}  // namespace

HelpFormatter::HelpFormatter() {
    label("Usage", "Использование");
    label("OPTIONS", "ПАРАМЕТРЫ");
    label("SUBCOMMAND", "КОМАНДА");
    label("SUBCOMMANDS", "КОМАНДЫ");
    label("Positionals", "Аргументы");
    label("Options", "Параметры");
    label("REQUIRED", "(обязательный)");
    label("TEXT", "ТЕКСТ");
    label("INT", "ЧИСЛО");
    label("UINT", "ЧИСЛО");
    label("FLOAT", "ЧИСЛО");
}

// Options keep CLI11's group "Options", which every command's --help option is put in before
// the command can be told otherwise; the heading is translated here.
std::string HelpFormatter::make_group(std::string group, bool isPositional,
                                      std::vector<const CLI::Option*> options) const {
    return CLI::Formatter::make_group(get_label(group), isPositional, std::move(options));
}

std::string HelpFormatter::make_description(const CLI::App* app) const {
    std::string out;
    for (const std::string& line : wrappedText(app->get_description(), LineWidth)) {
        out += line + '\n';
    }
    return out;
}

// An argument is named alone: the usage line shows that it is required, and it is a word.
std::string HelpFormatter::make_option(const CLI::Option* option, bool isPositional) const {
    const std::string name = make_option_name(option, isPositional);
    return listEntry(isPositional ? name : name + make_option_opts(option),
                     make_option_desc(option));
}

std::string HelpFormatter::make_option_usage(const CLI::Option* option) const {
    if (option->get_option_text().empty()) return CLI::Formatter::make_option_usage(option);
    return option->get_required() ? option->get_option_text()
                                  : "[" + option->get_option_text() + "]";
}

std::string HelpFormatter::make_subcommand(const CLI::App* command) const {
    return listEntry(command->get_display_name(true), command->get_description());
}

std::vector<std::string> wrappedText(const std::string& text, std::size_t width) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string line;
    for (std::string word; words >> word;) {
        if (!line.empty() && characterCount(line) + 1 + characterCount(word) > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace common
