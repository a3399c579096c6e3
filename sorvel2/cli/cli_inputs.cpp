/*
 * Turns command-line paths into a loaded database or catalogue, reporting each failure as an
 * exception with a message for the user. The default catalogue path is allowed to be empty, and
 * only loading it turns that into an error, so looking for the path never fails by itself for want
 * of a catalogue.
 */
#include "sorvel2/cli/cli_inputs.h"

#include <iostream>

#include "common/cli_output.h"
#include "common/cli_support.h"
#include "sorvel2/data/database_file.h"
#include "sorvel2/data/program_places.h"

namespace sorvel2 {

namespace {

// Far above the largest database the format can hold; standard input beyond it is not one.
constexpr std::size_t MaxStandardInputBytes = std::size_t{1} << 30;

using common::CommandFailure;

}  // namespace

DbArrays readDatabaseWarning(const std::string& path, bool acceptTruncated) {
    const std::optional<std::string> piped =
        common::standardInputIfAsked(path, MaxStandardInputBytes);
    Result<DatabaseReading> read = piped ? parseDatabaseReading(*piped) : readDatabaseReading(path);
    if (!read) {
        throw CommandFailure{piped ? "Стандартный ввод: " + read.error().message
                                   : read.error().message};
    }
    DatabaseReading reading = std::move(read).value();
    if (reading.earlyEnd && !acceptTruncated) {
        throw CommandFailure{"Файл «" + path + "» кончается раньше времени, в байте " +
                             std::to_string(reading.earlyEnd->offset) + ": в нём нет поля «" +
                             reading.earlyEnd->field +
                             "» и следующих. Чтобы прочитать недостающие числа как 0, а названия "
                             "пустыми, укажите --accept-truncated."};
    }
    // Reached with an early end only when the caller accepted it. The warning goes to stderr, so
    // it doesn't mix with what is written to stdout.
    if (reading.earlyEnd) {
        std::cerr << "sorvel2-cli: предупреждение: " << earlyEndWarning(path, *reading.earlyEnd)
                  << '\n';
    }
    // A member of a local object is not moved implicitly on return; without std::move the tables
    // would be copied.
    return std::move(reading.ar);
}

// The flag is bound by reference and written during parsing, so `accept` must outlive the parse.
void addAcceptTruncatedOption(CLI::App& command, bool& accept) {
    command.add_flag("--accept-truncated", accept,
                     "Читать и файл базы данных, который кончается раньше последнего поля "
                     "(недостающие числа — 0, названия — пустые), с предупреждением");
}

Catalogue loadCatalogue(const std::string& path) {
    if (path.empty()) {
        // The search is repeated just to list the places tried, since an empty path carries none
        // of them.
        const FileSearch search = findCatalogueFor(runningProgramFolder(nullptr));
        throw CommandFailure{describeTried("Каталог ChItems.itm не найден; искали:", search.tried)};
    }
    CatalogueReading reading = readCatalogue(path);
    if (!reading.complete()) throw CommandFailure{"Каталог «" + path + "»: " + reading.error};
    return std::move(reading.items);
}

std::string defaultCataloguePath(const char* argv0) {
    const FileSearch search = findCatalogueFor(runningProgramFolder(argv0));
    return search.found ? search.found->string() : std::string();
}

}  // namespace sorvel2
