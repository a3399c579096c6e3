/*
 * Decides whether a text may go into a wizard cell and which text the cell then holds. Pasted
 * numbers are first normalised by a character scan and then parsed, while typed ones are parsed as
 * they stand. Both ways end in the same file checks, which may replace the text by the rounded
 * value the database file would keep. Pasted names are checked for control characters, length and
 * encoding instead. No state is kept between calls, and every outcome travels in a CellCheck.
 */
#include "sorvel2/wizard_model/cell_rules.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/number_text.h"
#include "sorvel2/data/cp1251.h"
#include "sorvel2/data/database_file.h"
#include "sorvel2/data/db_arrays.h"
#include "sorvel2/wizard_model/key_filters.h"

namespace sorvel2 {
namespace {

// Blanks a spreadsheet or a person puts between groups of digits: "1 250,5".
bool isGroupMark(QChar c) {
    // Besides the ordinary space these are the no-break, narrow no-break and thin spaces.
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x2009);
}

// Both helpers leave fileRefusal at None; only refuseForFile sets it.
CellCheck accept(std::string text) { return {true, std::move(text), {}}; }
CellCheck refuse(const QString& reason) { return {false, {}, reason}; }

QString notANumber() { return QStringLiteral("это не число"); }
QString negative() { return QStringLiteral("отрицательные значения не допускаются"); }
QString tooLarge() { return QStringLiteral("число вне допустимых пределов"); }
QString classReason() { return QStringLiteral("класс опасности — целое число от 1 до 4"); }

// The digits of a number with the group marks dropped and the separator made a comma, and
// whether it began with a minus; nothing when a character belongs to no number.
struct NumberText {
    std::string text;
    bool negative = false;
    int separators = 0;
    bool wellFormed = false;  // digits, at most one separator, an exponent with digits
};

// The sign goes into `negative` and never into `text`: "-1 250.5" gives "1250,5" with `negative`
// set. An unexpected character ends the scan with wellFormed still false, but the separators
// counted so far remain for the caller's message.
NumberText readNumberText(QStringView text) {
    NumberText number;
    if (text.startsWith(u'-')) {
        number.negative = true;
        text = text.sliced(1);
    }
    int mantissaDigits = 0;
    int exponentDigits = 0;
    bool exponent = false;
    for (const QChar c : text) {
        if (isAsciiDigit(c)) {
            number.text += static_cast<char>(c.unicode());
            ++(exponent ? exponentDigits : mantissaDigits);
        } else if (isGroupMark(c) && !exponent) {
            // Group marks are dropped only before the exponent; one after the E falls through to
            // the refusal below.
            continue;
        } else if ((c == u'.' || c == u',') && !exponent) {
            ++number.separators;
            number.text += ',';
        } else if ((c == u'e' || c == u'E') && !exponent && mantissaDigits > 0) {
            exponent = true;
            number.text += 'E';
        } else if ((c == u'-' || c == u'+') && exponent && number.text.back() == 'E') {
            number.text += static_cast<char>(c.unicode());
        } else {
            return number;  // not well formed
        }
    }
    // The counts catch what the scan lets through: a lone ",", "1,2,3" and "1E" or "1E-" without
    // exponent digits.
    number.wellFormed =
        mantissaDigits > 0 && number.separators <= 1 && (!exponent || exponentDigits > 0);
    return number;
}

CellCheck refuseForFile(FileRefusal why, const QString& reason) {
    CellCheck check = refuse(reason);
    check.fileRefusal = why;
    return check;
}

// The value as the file writes it, six decimals, with the wizard's comma and no trailing zeros:
// "0,000003", "0".
QString fileText(double value) {
    std::string text = common::formatFixedSix(value);
    // The zeros are cut back to the decimal point at most, so "100.000000" becomes "100." and then
    // "100", keeping the zeros of the whole part.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    std::replace(text.begin(), text.end(), '.', ',');
    return QString::fromStdString(text);
}

// What the file keeps of the real `value`, typed or pasted as `text`.
CellCheck fitRealToFile(double value, std::string text) {
    // The width test comes before the rounding test, so a number too large for its field is
    // reported as such.
    if (!realKeepsItsBlank(value)) {
        return refuseForFile(
            FileRefusal::TooWide,
            QStringLiteral("число не помещается в поле файла Базы Данных, где допускаются "
                           "значения меньше 1000000"));
    }
    const double kept = storedReal(value);
    if (kept == value) return accept(std::move(text));
    // The limit is relative to the value. 0,0012345678 is kept as 0,001235, a change of about
    // 0,0000004 against a limit of 0,0000012, and the cell takes the rounded text. 0,0000034 would
    // become 0,000003, far past its limit, and is refused. A nonzero value that would be stored as
    // 0 changes by its whole size, so it is always refused.
    if (std::fabs(kept - value) <= 0.001 * std::fabs(value)) {
        return accept(common::formatGeneral(kept));
    }
    return refuseForFile(FileRefusal::TooPrecise,
                         QStringLiteral("в файле Базы Данных число хранится с 6 знаками после "
                                        "запятой, и вместо %1 сохранилось бы %2")
                             .arg(QString::fromStdString(text), fileText(kept)));
}

// A year is tested only for its width; nothing is rounded, so an accepted text stays as it was.
CellCheck fitYearToFile(std::int32_t year, std::string text) {
    if (yearKeepsItsBlank(year)) return accept(std::move(text));
    return refuseForFile(FileRefusal::TooWide,
                         QStringLiteral("год не помещается в поле файла Базы Данных, где "
                                        "допускаются годы не больше 99999"));
}

CellCheck checkReal(QStringView pasted) {
    NumberText number = readNumberText(pasted);
    // Tested before wellFormed, which is false here too, so that "1,2,3" gets the more exact
    // message.
    if (number.separators > 1)
        return refuse(QStringLiteral("в числе больше одного десятичного разделителя"));
    if (!number.wellFormed) return refuse(notANumber());
    if (number.negative) return refuse(negative());
    // A well-formed number has at least one digit, so front() has a character to look at; ",25"
    // becomes "0,25".
    if (number.text.front() == ',') number.text.insert(0, 1, '0');
    const std::optional<double> value = common::parseGeneral(number.text);
    // The form was already checked, so a failed parse is reported as a number out of range.
    if (!value) return refuse(tooLarge());
    return fitRealToFile(*value, std::move(number.text));
}

CellCheck checkInteger(QStringView pasted) {
    NumberText number = readNumberText(pasted);
    // The minus is not part of `text`, so "-5" passes this test and gets the message about
    // negative values below. "1,5" and "1E3" are numbers but not whole ones, while "12a" is no
    // number at all; the two messages keep these apart.
    const bool digitsOnly =
        number.wellFormed && number.text.find_first_not_of("0123456789") == std::string::npos;
    if (!digitsOnly) {
        return refuse(number.wellFormed ? QStringLiteral("нужно целое число") : notANumber());
    }
    if (number.negative) return refuse(negative());
    const std::optional<std::int32_t> value = common::parseInteger(number.text);
    if (!value) return refuse(tooLarge());
    return fitYearToFile(*value, std::move(number.text));
}

// Names the control character a name may not hold, as the user would call it.
QString controlCharacterInName(QChar c) {
    if (c == u'\t') return QStringLiteral("в названии не может быть табуляции");
    if (c == u'\n' || c == u'\r') return QStringLiteral("в названии не может быть перевода строки");
    return QStringLiteral("в названии не может быть управляющего символа (код %1)")
        .arg(c.unicode());
}

CellCheck checkName(QStringView pasted) {
    const std::string text = pasted.toString().toStdString();
    for (const QChar c : pasted) {
        if (c.unicode() < 32 || c.unicode() == 127) return refuse(controlCharacterInName(c));
    }
    // The length is counted in characters of the UTF-8 text, not in its bytes, of which a Cyrillic
    // letter takes two.
    if (characterCount(text) > static_cast<std::size_t>(MaxWritableNameLength)) {
        return refuse(QStringLiteral("название длиннее %1 символов").arg(MaxWritableNameLength));
    }
    if (!encodeCp1251(text)) {
        return refuse(QStringLiteral("символа «%1» нет в кодировке Windows-1251, в которой "
                                     "записывается файл Базы Данных")
                          .arg(QString::fromStdString(firstUnencodableCharacter(text))));
    }
    return accept(text);
}

}  // namespace

// Only a text that parses reaches the file checks. Names are accepted here without the tests of
// checkName, and group marks are not removed as they are for a paste.
CellCheck checkTypedCell(CellRule rule, QStringView typed) {
    const std::string text = typed.toString().toStdString();
    if (rule == CellRule::Real) {
        if (const std::optional<double> value = common::parseGeneral(text))
            return fitRealToFile(*value, text);
    } else if (rule == CellRule::Integer) {
        if (const std::optional<std::int32_t> value = common::parseInteger(text))
            return fitYearToFile(*value, text);
    } else if (rule == CellRule::HazardClass) {
        return checkHazardClass(typed);
    }
    return accept(text);
}

QString quotedValue(QStringView value) {
    constexpr qsizetype Shown = 80;
    if (value.size() <= Shown) return value.toString();
    // A pair of UTF-16 units is one character: it is not cut in two.
    qsizetype cut = Shown;
    // When the 80th unit is the first half of a pair, 79 units are shown before the ellipsis.
    if (value[cut - 1].isHighSurrogate()) --cut;
    return value.first(cut).toString() + QChar(0x2026);
}

CellCheck checkHazardClass(QStringView typed) {
    if (typed.isEmpty()) return accept({});
    // Exactly one character is compared, so "01", "3,0" and " 3" are refused; checkPastedCell
    // trims before it calls this.
    if (typed.size() == 1 && typed[0] >= u'1' && typed[0] <= u'4')
        return accept(std::string(1, static_cast<char>(typed[0].unicode())));
    return refuse(classReason());
}

CellCheck checkPastedCell(CellRule rule, QStringView pasted) {
    // A name is handed on untrimmed, so its surrounding blanks stay in the cell and count towards
    // its length. The other rules see the trimmed text, and for them a text of blanks alone is an
    // empty cell.
    if (rule == CellRule::Name) return pasted.isEmpty() ? accept({}) : checkName(pasted);
    const QStringView trimmed = pasted.trimmed();
    if (trimmed.isEmpty()) return accept({});
    switch (rule) {
        case CellRule::Real:
            return checkReal(trimmed);
        case CellRule::Integer:
            return checkInteger(trimmed);
        case CellRule::HazardClass:
            return checkHazardClass(trimmed);
        case CellRule::Name:
            break;
    }
    return checkName(pasted);
}

}  // namespace sorvel2
