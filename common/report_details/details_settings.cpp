/*
 * Cleans the texts of the report details and keeps them in QSettings. Reading passes each stored
 * value through detailLine or detailLines, so a store edited by hand is held to the same limits as
 * the dialog's fields; writing stores the details as given. Both directions walk the same key
 * tables, so a field is read from the key it was written to.
 */
#include "common/report_details/details_settings.h"

#include <QSettings>
#include <QStringList>
#include <array>
#include <utility>

#include "common/window_text/window_text.h"

namespace report_details {

using common::ReportDetails;
using window_text::toQString;
using window_text::toUtf8;

namespace {

// A new one-line field needs only an entry here to be both read and written. Renaming a key makes
// values saved under the old one unread.
const std::array<std::pair<const char*, std::string ReportDetails::*>, 3> PlainKeys{{
    {"ReportDetails/Organization", &ReportDetails::organization},
    {"ReportDetails/Object", &ReportDetails::object},
    {"ReportDetails/Address", &ReportDetails::address},
}};

struct PersonKeys {
    const char* position;
    const char* name;
    common::ReportPerson ReportDetails::*person;
};
const std::array<PersonKeys, 3> People{{
    {"ReportDetails/AuthorPosition", "ReportDetails/Author", &ReportDetails::author},
    {"ReportDetails/CheckerPosition", "ReportDetails/Checker", &ReportDetails::checker},
    {"ReportDetails/ApproverPosition", "ReportDetails/Approver", &ReportDetails::approver},
}};

const char* const MethodKey = "ReportDetails/Method";

// An unquoted value with commas reads back as a list; it is still one text.
QString settingText(QSettings& settings, const char* key) {
    const QVariant stored = settings.value(QLatin1String(key));
    return stored.typeId() == QMetaType::QStringList ? stored.toStringList().join(QLatin1Char(','))
                                                     : stored.toString();
}

std::string fieldOf(QSettings& settings, const char* key) {
    return toUtf8(detailLine(settingText(settings, key), FieldLimit));
}

}  // namespace

// Each control character becomes one space before trimming, so a tab or line break at an end
// disappears while one inside still separates words. `limit` counts UTF-16 units and must be at
// least 1.
QString detailLine(const QString& text, int limit) {
    QString line;
    line.reserve(text.size());
    for (const QChar c : text) line += c.category() == QChar::Other_Control ? QChar(u' ') : c;
    line = line.trimmed();
    // A pair of surrogates is one character; it is not cut in two.
    if (line.size() > limit) {
        // With a limit of 300, a high surrogate at index 299 would lose its other half, so the cut
        // moves to 299 units.
        int end = limit;
        if (line.at(end - 1).isHighSurrogate()) --end;
        line.truncate(end);
    }
    return line;
}

// Cleans line by line, then drops empty lines at both ends but keeps those between: "", "a", "",
// "b", "" becomes "a", "", "b".
QString detailLines(const QString& text, int limit) {
    QStringList lines;
    for (const QString& line :
         QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n'))
        lines << detailLine(line, limit);
    while (!lines.isEmpty() && lines.front().isEmpty()) lines.removeFirst();
    while (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    QString joined = lines.join(u'\n');
    // The lines were limited singly, but the limit holds for the joined text with its breaks: two
    // lines of 1500 make 3001 units, cut to 2000 when that is the limit.
    if (joined.size() > limit) {
        int end = limit;
        if (joined.at(end - 1).isHighSurrogate()) --end;
        joined.truncate(end);
    }
    return joined;
}

// A key that was never stored gives an empty field, so a first run yields empty details.
ReportDetails readReportDetails(QSettings& settings) {
    ReportDetails details;
    for (const auto& [key, field] : PlainKeys) details.*field = fieldOf(settings, key);
    for (const PersonKeys& keys : People) {
        (details.*keys.person).position = fieldOf(settings, keys.position);
        (details.*keys.person).name = fieldOf(settings, keys.name);
    }
    details.method = toUtf8(detailLines(settingText(settings, MethodKey), MethodLimit));
    return details;
}

// Empty fields are written too; otherwise a field the user cleared would return with its old value
// at the next reading.
void writeReportDetails(QSettings& settings, const ReportDetails& details) {
    for (const auto& [key, field] : PlainKeys)
        settings.setValue(QLatin1String(key), toQString(details.*field));
    for (const PersonKeys& keys : People) {
        settings.setValue(QLatin1String(keys.position), toQString((details.*keys.person).position));
        settings.setValue(QLatin1String(keys.name), toQString((details.*keys.person).name));
    }
    settings.setValue(QLatin1String(MethodKey), toQString(details.method));
}

}  // namespace report_details
