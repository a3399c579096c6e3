/*
 * Names the input boxes and turns their text into numbers or into messages that begin with the
 * box's name. The text goes through parseRegional, and readNumberBox maps the resulting status to
 * a value or an Error. Typed text is shortened before it is quoted in a message.
 */
#include "sorvel/core/box_reading.h"

#include "sorvel/core/Module1.h"
#include "sorvel/core/regional_number.h"

namespace sorvel {

namespace {

// A message box quotes at most this many characters of what was typed.
constexpr std::size_t QuotedCharacters = 30;

// In UTF-8 each byte after the first of a character has the form 10xxxxxx.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Counts only the first bytes of characters and stops at the start of the 31st, so the cut never
// splits a character. A text of exactly 30 characters is quoted whole, without the ellipsis.
std::string quoted(std::string_view text) {
    std::size_t characters = 0;
    std::size_t at = 0;
    for (; at < text.size(); ++at) {
        if (isContinuationByte(text[at])) continue;
        if (characters++ == QuotedCharacters) break;
    }
    std::string shown(text.substr(0, at));
    if (at < text.size()) shown += "…";
    return "«" + shown + "»";
}

}  // namespace

std::string mpcBoxName(int row) { return "Вещество " + std::to_string(row) + ", ПДК"; }

std::string massBoxName(int row) { return "Вещество " + std::to_string(row) + ", масса выброса"; }

std::string frequencyBoxName(int k) {
    return "Повторяемость ветра, направление «" + std::string(directionName(k)) + "»";
}

Error boxError(std::string_view boxName, std::string_view what) {
    std::string message(boxName);
    message += ": ";
    message += what;
    return Error{std::move(message)};
}

Result<double> readNumberBox(std::string_view text, std::string_view decimalSeparator,
                             std::string_view boxName) {
    using Status = RegionalReading::Status;
    // Only NotNumber leads to the second attempt; an empty or out-of-range reading keeps its
    // status from the first.
    auto reading = parseRegional(text, decimalSeparator);
    // "." comes from the numeric keypad and from other programs, whatever the regional setting.
    if (reading.status == Status::NotNumber && decimalSeparator != ".")
        reading = parseRegional(text, ".");
    const std::string box(boxName);
    const std::string example = "Введите число, например 0" + std::string(decimalSeparator) + "5.";
    switch (reading.status) {
        case Status::Number:
            return reading.value;
        case Status::Empty:
            return Error{box + ": поле пустое. " + example};
        case Status::NotNumber:
            return Error{box + ": " + quoted(text) + " — не число. " + example};
        // Leaves the switch for the return at the end.
        case Status::OutOfRange:
            break;
    }
    return Error{box + ": число " + quoted(text) + " вне допустимого диапазона."};
}

}  // namespace sorvel
