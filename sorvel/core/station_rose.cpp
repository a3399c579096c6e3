/*
 * Turns clipboard text into the eight wind frequencies of the zone window, or into a message that
 * names what is wrong. The text is brought to "\n" line ends, then cut into lines and cells by
 * cellsOf, which both public readers share, so they agree on what counts as a value. stationRose
 * checks the shape and the count before it reads a number, then files each value under its box
 * direction; the first bad cell ends the reading.
 */
#include "sorvel/core/station_rose.h"

#include <array>
#include <string>
#include <vector>

#include "sorvel/core/regional_number.h"

namespace sorvel {

namespace {

// Indexed by the meteorological position from 0, holding the box direction from 1: position 1, СВ,
// gives 6. StationNames must keep the same order, since cellNumber names a column through it.
constexpr std::array<int, Directions> StationOrder = {1, 6, 3, 8, 2, 7, 4, 5};
constexpr std::array<std::string_view, Directions> StationNames = {"С", "СВ", "В", "ЮВ",
                                                                   "Ю", "ЮЗ", "З", "СЗ"};

const std::string Expected =
    "Ожидались восемь чисел в одну строку или в один столбец, по порядку направлений С, СВ, В, "
    "ЮВ, Ю, ЮЗ, З, СЗ — как в таблицах метеостанций.";

// Only spaces and line breaks go from the end; a trailing tab stays and reaches cellsOf as a blank
// last cell.
std::string withoutTrailingBreaks(std::string_view text) {
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "\r\n" and a lone "\r" end a line as "\n" does.
        if (text[i] == '\r') {
            lines += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            lines += text[i];
        }
    }
    while (!lines.empty() && (lines.back() == '\n' || lines.back() == ' ')) lines.pop_back();
    return lines;
}

struct Cells {
    std::vector<std::string> values;
    bool inRowsAndColumns = false;  // more than one line, and more than one value on a line
};

// Adjacent separators give an empty part, so "1;;3" stays three cells and later values keep their
// directions. The result is never empty: empty text gives one empty part.
std::vector<std::string> split(const std::string& text, std::string_view separators) {
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (separators.find(c) != std::string_view::npos)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

Cells cellsOf(std::string_view text) {
    Cells cells;
    const auto lines = split(withoutTrailingBreaks(text), "\n");
    for (const auto& line : lines) {
        const auto onLine = split(line, "\t;");
        // Two lines of two cells set this; eight lines of one cell, or one line of eight, do not.
        if (lines.size() > 1 && onLine.size() > 1) cells.inRowsAndColumns = true;
        cells.values.insert(cells.values.end(), onLine.begin(), onLine.end());
    }
    // "1;2;…;8;" as some programs end a row.
    if (cells.values.size() > 1 && cells.values.back().find_first_not_of(' ') == std::string::npos)
        cells.values.pop_back();
    return cells;
}

Result<double> cellNumber(const std::string& cell, int column) {
    // Both decimal separators are tried, the comma first; when neither gives a number, the message
    // follows the outcome of the second try.
    auto reading = parseRegional(cell, ",");
    if (reading.status != RegionalReading::Status::Number) reading = parseRegional(cell, ".");
    const std::string where = "Роза ветров из буфера обмена, " + std::to_string(column + 1) +
                              "-е значение (направление " +
                              std::string(StationNames[static_cast<std::size_t>(column)]) + "): ";
    switch (reading.status) {
        case RegionalReading::Status::Number:
            break;
        case RegionalReading::Status::Empty:
            return Error{where + "пусто. " + Expected};
        case RegionalReading::Status::NotNumber:
        case RegionalReading::Status::OutOfRange:
            return Error{where + "«" + cell + "» — не число. " + Expected};
    }
    if (reading.value < 0)
        return Error{where + "повторяемость не может быть отрицательной. " + Expected};
    return reading.value;
}

// Russian plural by the last digit, with 11 to 14 as exceptions: 21 значение, 3 значения, but 13
// значений.
std::string valuesText(std::size_t count) {
    const std::size_t last = count % 10, lastTwo = count % 100;
    if (last == 1 && lastTwo != 11) return std::to_string(count) + " значение";
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        return std::to_string(count) + " значения";
    return std::to_string(count) + " значений";
}

}  // namespace

int directionOfStationColumn(int column) {
    return column >= 0 && column < Directions ? StationOrder[static_cast<std::size_t>(column)] : 0;
}

// "5;" is one value here, because cellsOf drops the blank last cell.
bool holdsSeveralValues(std::string_view text) { return cellsOf(text).values.size() > 1; }

Result<DirectionValues> stationRose(std::string_view text) {
    const Cells cells = cellsOf(text);
    if (cells.inRowsAndColumns)
        return Error{"В буфере обмена таблица в несколько строк и столбцов. " + Expected};
    if (cells.values.size() == 1 &&
        cells.values.front().find_first_not_of(' ') == std::string::npos)
        return Error{"Буфер обмена пуст. " + Expected};
    if (cells.values.size() != Directions)
        return Error{"В буфере обмена " + valuesText(cells.values.size()) + " вместо восьми. " +
                     Expected};
    // Element 0 stays zero, as directions count from 1.
    DirectionValues pw{};
    for (int column = 0; column < Directions; ++column) {
        const auto value = cellNumber(cells.values[static_cast<std::size_t>(column)], column);
        if (!value.ok()) return value.error();
        pw[static_cast<std::size_t>(directionOfStationColumn(column))] = value.value();
    }
    return pw;
}

}  // namespace sorvel
