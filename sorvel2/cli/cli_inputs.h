#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "sorvel2/data/ch_item.h"
#include "sorvel2/data/db_arrays.h"

// What every command of sorvel2-cli reads: a database ("-" for standard input) and the
// element catalogue. Failures are thrown as common::CommandFailure.
namespace sorvel2 {

// The database of `path`. A file that ends before its last field is damaged or cut short, and a
// script must not take it for a success: it is refused unless `acceptTruncated` says to use it
// as the window program does, with a warning on stderr.
DbArrays readDatabaseWarning(const std::string& path, bool acceptTruncated);

// --accept-truncated on `command`.
void addAcceptTruncatedOption(CLI::App& command, bool& accept);

// The catalogue `path`; an empty path (none was found beside the program) is a failure that
// says where it was looked for.
Catalogue loadCatalogue(const std::string& path);

// The catalogue beside the program, else the installed one, found through the executable's own
// path so that the working directory does not matter. Empty when there is none.
std::string defaultCataloguePath(const char* argv0);

}  // namespace sorvel2
