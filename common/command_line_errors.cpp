/*
 * Turns a CLI11 parse error into one Russian sentence, and builds option checks whose refusals are
 * already in Russian. commandLineErrorText picks a helper by the error's class; the helper cuts
 * the option or argument name out of CLI11's English message at fixed marks such as " is required"
 * or ": ", or looks at the words the app left unparsed. The cutting rests on CLI11's exact
 * wording, so a change there shows up here. A refusal from one of the validators comes back inside
 * a ValidationError and is passed on as written.
 */
#include "common/command_line_errors.h"

#include <charconv>
#include <string_view>

namespace common {

namespace {

bool startsWith(std::string_view text, std::string_view start) {
    // substr clips the length, so a text shorter than `start` compares unequal.
    return text.substr(0, start.size()) == start;
}

bool endsWith(std::string_view text, std::string_view end) {
    // The size test comes first: with a shorter text the subtraction would wrap and substr would
    // throw.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// "a, b или c".
std::string listed(const std::vector<std::string>& words, const char* lastJoin) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // `lastJoin` stands only before the final word: two words give "a или b" with no comma,
        // one word gets no joiner.
        if (i > 0) text += i + 1 == words.size() ? lastJoin : ", ";
        text += words[i];
    }
    return text;
}

std::string quotedList(const std::vector<std::string>& words) {
    std::vector<std::string> quoted;
    for (const std::string& word : words) quoted.push_back("«" + word + "»");
    return listed(quoted, ", ");
}

// "report, summary, export или import": the commands of `app`, the last joined by `lastJoin`.
std::string commandList(const CLI::App& app, const char* lastJoin) {
    std::vector<std::string> names;
    // The empty filter yields the commands the app defines; get_subcommands() without an argument,
    // as in extrasText, yields those the user gave.
    for (const CLI::App* command : app.get_subcommands({})) names.push_back(command->get_name());
    return listed(names, lastJoin);
}

std::string unknownCommand(const CLI::App& app, const std::string& word) {
    return "Неизвестная команда «" + word + "»: есть команды " + commandList(app, " и ") + ".";
}

bool isOptionName(std::string_view name) { return startsWith(name, "-"); }

// "параметр --width" or "аргумент БАЗА": options begin with a dash, arguments do not.
std::string whatIs(const std::string& name) {
    return (isOptionName(name) ? "параметр " : "аргумент ") + name;
}

// A Cyrillic letter takes two bytes in UTF-8, so raising the first char would not do; the whole
// word is swapped, its length counted in bytes.
std::string capitalized(const std::string& text) {
    // Only the two words that begin these messages: "параметр", "аргумент".
    if (startsWith(text, "параметр"))
        return "Параметр" + text.substr(std::string("параметр").size());
    if (startsWith(text, "аргумент"))
        return "Аргумент" + text.substr(std::string("аргумент").size());
    return text;
}

// Serves two kinds of message: no command given, or one named option or argument missing. The
// first must be tested first, since "A subcommand is required" also has the ending that is cut off
// below.
std::string requiredText(const std::string& message, const CLI::App& app) {
    if (message == "A subcommand is required" || startsWith(message, "Requires at least")) {
        // A command CLI11 did not know is left over rather than reported.
        const std::vector<std::string> left = app.remaining();
        if (!left.empty() && isOptionName(left.front())) {
            return "Неизвестный параметр «" + left.front() + "».";
        }
        if (!left.empty()) {
            return unknownCommand(app, left.front());
        }
        return "Не указана команда: " + commandList(app, " или ") + ".";
    }
    // The caller let through only messages with this ending, so the subtraction cannot wrap:
    // "--location is required" has 22 characters, less 12 leaves "--location".
    const std::string name = message.substr(0, message.size() - std::string(" is required").size());
    const std::string missing = isOptionName(name) ? "обязательный параметр " : "аргумент ";
    // A mistyped option ("--outptu") is what left the option it meant unset.
    for (const std::string& word : app.remaining(true)) {
        // Only a leftover that looks like an option is blamed; a stray plain word does not explain
        // a missing one.
        if (isOptionName(word)) {
            return "Неизвестный параметр «" + word + "»; не указан " + missing + name + ".";
        }
    }
    return "Не указан " + missing + name + ".";
}

std::string extrasText(const CLI::App& app) {
    const std::vector<std::string> left = app.remaining(true);
    // With no command recognised, a plain first word was meant as one. After a known command the
    // same word is just an extra argument.
    if (app.get_subcommands().empty() && !left.empty() && !isOptionName(left.front())) {
        return unknownCommand(app, left.front());
    }
    if (left.size() == 1) {
        return isOptionName(left.front()) ? "Неизвестный параметр «" + left.front() + "»."
                                          : "Лишний аргумент «" + left.front() + "».";
    }
    return "Лишние аргументы: " + quotedList(left) + ".";
}

// "NAME: rest" of CLI11's messages about one option: the name, or nothing.
std::string nameBeforeColon(const std::string& message) {
    // The first ": " ends the name, so a later colon in the reason or value does no harm. An empty
    // result tells callers that the message names no option.
    const std::size_t colon = message.find(": ");
    return colon == std::string::npos ? std::string() : message.substr(0, colon);
}

std::string conversionText(const std::string& message) {
    constexpr std::string_view CouldNot = "Could not convert: ";
    if (startsWith(message, CouldNot)) {
        // "Could not convert: --width = abc" leaves "--width = abc": " = " is found at 7, the name
        // is the 7 characters before it, and the value starts at 10. A value that itself contains
        // " = " stays whole.
        const std::string rest = message.substr(CouldNot.size());
        const std::size_t equals = rest.find(" = ");
        if (equals != std::string::npos) {
            return capitalized(whatIs(rest.substr(0, equals))) + ": недопустимое значение «" +
                   rest.substr(equals + 3) + "».";
        }
    }
    const std::string name = nameBeforeColon(message);
    if (!name.empty()) return "Флаг " + name + ": недопустимое значение.";
    return "Недопустимое значение в командной строке.";
}

std::string mismatchText(const std::string& message) {
    const std::string name = nameBeforeColon(message);
    if (name.empty()) return "Неверное число значений в командной строке.";
    // "At Most" marks an option given too often; another mismatch with a name is told as a missing
    // value.
    if (message.find("At Most") != std::string::npos) {
        return capitalized(whatIs(name)) + " указан больше одного раза.";
    }
    return "Не указано значение параметра " + name + ".";
}

// Needs a message with a name, which the caller checks: without one, the skip over ": " would eat
// two characters of the reason.
std::string validationText(const std::string& message) {
    const std::string name = nameBeforeColon(message);
    // The reason is one of ours, in Russian.
    return capitalized(whatIs(name)) + ": " + message.substr(name.size() + 2) + ".";
}

}  // namespace

std::string commandLineErrorText(const CLI::ParseError& error, const CLI::App& app) {
    const std::string message = error.what();
    // `app` must be the one that was just parsed, since requiredText and extrasText read its
    // leftovers. A RequiredError worded in another way falls through to the general sentence at
    // the end.
    if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr &&
        (endsWith(message, " is required") || startsWith(message, "Requires at least"))) {
        return requiredText(message, app);
    }
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) return extrasText(app);
    if (dynamic_cast<const CLI::ValidationError*>(&error) != nullptr &&
        !nameBeforeColon(message).empty()) {
        return validationText(message);
    }
    if (dynamic_cast<const CLI::ConversionError*>(&error) != nullptr) {
        return conversionText(message);
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
        return mismatchText(message);
    }
    return "Командная строка не разобрана.";
}

CLI::Validator integerFromTo(long long min, long long max) {
    return CLI::Validator(
        [min, max](std::string& value) -> std::string {
            long long number = 0;
            const char* end = value.data() + value.size();
            const auto [stop, error] = std::from_chars(value.data(), end, number);
            // The number must fill the whole value: "12x" stops at "x" and is refused, as are a
            // leading blank or "+", which from_chars does not take. A number too big for long long
            // gets the same answer as one outside the range.
            if (value.empty() || error != std::errc() || stop != end || number < min ||
                number > max) {
                return "ожидается целое число от " + std::to_string(min) + " до " +
                       std::to_string(max) + ", а не «" + value + "»";
            }
            // CLI11 takes an empty string as acceptance and other text as the reason for refusal.
            return std::string();
        },
        "");
}

CLI::Validator integerFrom(int min) {
    return CLI::Validator(
        [min](std::string& value) -> std::string {
            int number = 0;
            const char* end = value.data() + value.size();
            const auto [stop, error] = std::from_chars(value.data(), end, number);
            const bool whole = !value.empty() && stop == end;
            // On overflow from_chars still passes over all the digits, so "99999999999" counts as
            // whole and is called too large. "-99999999999" overflows downwards and gets the "not
            // less than" sentence instead.
            if (whole && error == std::errc::result_out_of_range && value.front() != '-') {
                return "число «" + value + "» слишком велико";
            }
            if (!whole || error != std::errc() || number < min) {
                return "ожидается целое число не меньше " + std::to_string(min) + ", а не «" +
                       value + "»";
            }
            return std::string();
        },
        "");
}

CLI::Validator oneOf(std::vector<std::string> values) {
    return CLI::Validator(
        [values = std::move(values)](std::string& value) -> std::string {
            for (const std::string& allowed : values) {
                // Case matters, and the refusal lists the values in the order the caller gave
                // them.
                if (value == allowed) return std::string();
            }
            return "ожидается " + listed(values, " или ") + ", а не «" + value + "»";
        },
        "");
}

}  // namespace common
