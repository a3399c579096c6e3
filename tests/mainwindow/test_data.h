#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "ch_item.h"
#include "db_arrays.h"

namespace sorvel2::testing {

// A catalogue of 109 entries, Num = position; S (16) "Сера", Pb (82) "Свинец", Cd (48),
// Fe (26), Cu (29) carry their real symbols and names, the rest made-up ones.
Catalogue testCatalogue();

// Writes ChItems.itm into `folder`, cut to `bytes` bytes when given.
void writeCatalogue(const QString& folder, std::optional<int> bytes = std::nullopt);

// Writes Sorvely.ini with section "Location"; without a value, the section has no "DataBase".
void writeSettings(const QString& folder, const std::optional<QString>& database);
// The "DataBase" value of Sorvely.ini in `folder`, or nothing when the file or key is missing.
std::optional<QString> storedDefaultDatabase(const QString& folder);

// The two elements of the worked example, S then Pb, one variant, one location "Полигон 1"
// with both present.
DbArrays workedExample();
// Three elements (Cd, Fe, Cu), two variants, two locations.
DbArrays otherDatabase();
// The worked example with a ПДК of 0, which the calculation cannot divide by.
DbArrays zeroPdkDatabase();

void writeDatabaseFile(const QString& path, const DbArrays& ar);
DbArrays readDatabaseFile(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);
QByteArray readBytes(const QString& path);

// The report of the worked example, unwrapped, as the lines the user reads.
QStringList workedExampleReportLines();
// Lines in Windows-1251, each followed by CR LF.
QByteArray cp1251Lines(const QStringList& lines);

}  // namespace sorvel2::testing
