#pragma once

#include <QString>
#include <QStringView>
#include <string>

namespace sorvel2 {

// What a cell of the wizard may hold, as its key filter lets it be typed: a real (digits and one
// decimal comma, also the exponent form the grids show for very small or large values), an
// integer (digits; the only integers are years, whose field in the file holds at most 99999),
// a hazard class (an integer from 1 to 4) or a location name (at most 24
// characters of Windows-1251). An empty cell passes every rule.
enum class CellRule { Real, Integer, HazardClass, Name };

// Why a number is refused that is one: the database file would keep it changed by more than a
// thousandth, or it does not fit its field there.
enum class FileRefusal { None, TooPrecise, TooWide };

// A text for a cell, checked against the cell's rule: the cell text it becomes (UTF-8), or why
// the cell refuses it.
struct CellCheck {
    bool accepted = false;
    std::string text;  // what the cell holds when accepted
    QString reason;    // in Russian, when refused: "это не число", ...
    FileRefusal fileRefusal = FileRefusal::None;
};

// A number as the database file keeps it: unchanged when the file keeps it as it is; rounded to
// the file's decimals, and shown so, when that changes it by at most a thousandth; refused when
// it changes it more (very small values) or the value does not fit its field. A text that is no
// number passes unchanged: reading the cell says what is wrong with it.
CellCheck checkTypedCell(CellRule rule, QStringView typed);

// At most 80 characters of a value for a message, with "…" when it is longer.
QString quotedValue(QStringView value);

// A text from the clipboard: surrounding blanks are dropped, a blank or no-break space inside a
// number is a digit-group mark and is dropped, "." or "," is the decimal separator and becomes
// the comma, a leading separator gets its 0 ("0,25").
CellCheck checkPastedCell(CellRule rule, QStringView pasted);

// A hazard class as typed: refused unless empty or an integer from 1 to 4.
CellCheck checkHazardClass(QStringView typed);

}  // namespace sorvel2
