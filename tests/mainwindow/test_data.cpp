/*
 * Builds the files and values that the main window tests feed to the program, and reads back what
 * the program left on disk. The catalogue and databases pass through the program's own formatting
 * code, while the settings file is put together as raw text. Failures are reported through gtest:
 * an ASSERT in a void helper ends only that helper, so the calling test goes on.
 */
#include "tests/mainwindow/test_data.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>

#include "sorvel2/data/cp1251.h"
#include "sorvel2/data/database_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/worked_example_report.h"

namespace sorvel2::testing {

void writeCatalogue(const QString& folder, std::optional<int> bytes) {
    Result<std::string> formatted = formatCatalogue(testCatalogue());
    ASSERT_TRUE(formatted.ok()) << "the test catalogue must format";
    QByteArray data = QByteArray::fromStdString(*formatted);
    // A count at or above the data's size leaves it whole, since truncate() only shortens.
    if (bytes) data.truncate(*bytes);
    writeBytes(folder + QStringLiteral("/ChItems.itm"), data);
}

void writeSettings(const QString& folder, const std::optional<QString>& database) {
    QByteArray text = "[Location]\n";
    // The value gets no INI quoting, so QSettings reads a comma in it as a list separator. An
    // empty string still writes the key, unlike nullopt.
    if (database) text += "DataBase=" + database->toUtf8() + "\n";
    writeBytes(folder + QStringLiteral("/Sorvely.ini"), text);
}

std::optional<QString> storedDefaultDatabase(const QString& folder) {
    const QString path = folder + QStringLiteral("/Sorvely.ini");
    if (!QFile::exists(path)) return std::nullopt;
    QSettings settings(path, QSettings::IniFormat);
    const QVariant value = settings.value(QStringLiteral("Location/DataBase"));
    if (!value.isValid()) return std::nullopt;
    return value.toString();
}

DbArrays zeroPdkDatabase() {
    DbArrays ar = workedExample();
    ar.PDK[1][1] = 0.0;
    return ar;
}

void writeDatabaseFile(const QString& path, const DbArrays& ar) {
    const Status written = writeDatabase(ar, path.toStdString());
    ASSERT_TRUE(written.ok()) << written.error().message;
}

DbArrays readDatabaseFile(const QString& path) {
    Result<DbArrays> read = readDatabase(path.toStdString());
    // ASSERT needs a void function, so a failed read is recorded with ADD_FAILURE and the caller
    // gets default arrays.
    if (!read) {
        ADD_FAILURE() << read.error().message;
        return {};
    }
    return *read;
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    // The explicit size keeps zero bytes, at which a plain C string would end.
    testing::writeBytes(path.toStdString(), std::string_view(bytes.data(), bytes.size()));
}

QByteArray readBytes(const QString& path) {
    return QByteArray::fromStdString(testing::readBytes(path.toStdString()));
}

QStringList workedExampleReportLines() {
    QStringList lines;
    for (const std::string& line : workedExampleReport()) lines << QString::fromStdString(line);
    return lines;
}

QByteArray cp1251Lines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        const std::optional<std::string> encoded = encodeCp1251(line.toStdString());
        // One line that cannot be encoded drops the whole result, so no partial text is compared.
        if (!encoded) {
            ADD_FAILURE() << "not Windows-1251: " << line.toStdString();
            return {};
        }
        bytes += QByteArray::fromStdString(*encoded) + "\r\n";
    }
    return bytes;
}

}  // namespace sorvel2::testing
