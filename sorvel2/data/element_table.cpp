/*
 * Turns the text of the element table into catalogue items line by line, and gives up at the first
 * line that does not parse.
 */
#include "sorvel2/data/element_table.h"

#include <sstream>

#include "common/number_text.h"

namespace sorvel2 {

using common::parseFileReal;
using common::parseInteger;

Result<Catalogue> parseElementTable(const std::string& text) {
    Catalogue items;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        // Skipped lines are already counted, so the number in the error message matches the text.
        if (line.empty() || line.front() == '#') continue;
        std::istringstream fields(line);
        std::string num, sym, name, weight;
        // The strings are new for each line, so a line that ends before its symbol or name leaves
        // them empty and is refused below.
        std::getline(fields, num, '\t');
        std::getline(fields, sym, '\t');
        std::getline(fields, name, '\t');
        std::getline(fields, weight, '\t');
        const auto number = parseInteger(num);
        const auto atomicWeight = parseFileReal(weight);
        if (!number || !atomicWeight || sym.empty() || name.empty()) {
            return Error{"Строка " + std::to_string(lineNumber) + " таблицы элементов неверна."};
        }
        items.push_back(ChItem{*number, sym, name, *atomicWeight});
    }
    return items;
}

}  // namespace sorvel2
