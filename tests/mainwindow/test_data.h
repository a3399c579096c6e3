#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "sorvel2/data/db_arrays.h"
#include "tests/support/example_databases.h"

namespace sorvel2::testing {

// testCatalogue(), workedExample(), otherDatabase() and summaryDatabase() come from
// example_databases.h.

// Writes ChItems.itm into `folder`, cut to `bytes` bytes when given.
void writeCatalogue(const QString& folder, std::optional<int> bytes = std::nullopt);

// Writes Sorvely.ini with section "Location"; without a value, the section has no "DataBase".
void writeSettings(const QString& folder, const std::optional<QString>& database);
// The "DataBase" value of Sorvely.ini in `folder`, or nothing when the file or key is missing.
std::optional<QString> storedDefaultDatabase(const QString& folder);

// The worked example with a ПДК of 0, which the calculation cannot divide by.
DbArrays zeroPdkDatabase();

void writeDatabaseFile(const QString& path, const DbArrays& ar);
DbArrays readDatabaseFile(const QString& path);
// temp_folder.h's byte-exact files, for Qt's paths and bytes.
void writeBytes(const QString& path, const QByteArray& bytes);
QByteArray readBytes(const QString& path);

// workedExampleReport() as QStrings.
QStringList workedExampleReportLines();
// Lines in Windows-1251, each followed by CR LF.
QByteArray cp1251Lines(const QStringList& lines);

}  // namespace sorvel2::testing
