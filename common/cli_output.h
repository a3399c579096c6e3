#pragma once

#include <CLI/CLI.hpp>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/atomic_file.h"
#include "common/file_format.h"

// The files the command-line tools read and write, by one convention: -o/--output FILE,
// -f/--force to replace it, "-" for standard input or output, the format from the extension
// (or --format), and every refusal made before any work is done.
namespace common {

// Where a command writes, and how.
struct OutputChoice {
    std::string path;  // "-" for standard output
    FileFormat format = FileFormat::Text;
    bool force = false;
    // `path` names a device or a named pipe (/dev/null, a FIFO): written straight into, since it
    // cannot be replaced through a temporary file.
    bool device = false;

    bool toStandardOutput() const { return path == "-"; }
};

// What a command writes: its name for the messages, the formats it writes (the first is the one
// for standard output unless --format says another).
struct OutputFormats {
    std::string_view command;
    std::vector<FileFormat> formats;
};

// A usage error, refused before any work: exit code 2.
struct UsageFailure {
    std::string message;
};

// -o/--output, -f/--force and --format on `command`, filling `path`, `force` and `format`.
void addOutputOptions(CLI::App& command, const OutputFormats& formats, std::string& path,
                      bool& force, std::string& format, const std::string& outputHelp);

// The output of `path` ("-", "/dev/stdout" or empty: standard output) with `formatOption` (may
// be empty):
// refuses an extension that names no format the command writes or another format than
// `formatOption`, a document to a terminal, and an existing file without `force`. Throws
// UsageFailure or CommandFailure.
OutputChoice chooseOutput(const OutputFormats& formats, std::string path,
                          const std::string& formatOption, bool force);

// Refuses an existing file unless `force`, a folder always. Throws CommandFailure.
void checkOutputFree(const std::string& path, bool force);

// Writes the output whole: to standard output, or through a temporary file that then replaces
// (with force) or takes the place of the output. Throws CommandFailure.
void writeOutput(const OutputChoice& output, std::string_view bytes);
// The same for a writer that must be given a file name; standard output gets a copy of the file.
void writeOutputThrough(const OutputChoice& output, const PathWriter& write);
// Writes and flushes standard output; throws CommandFailure when it fails (a full disk).
void writeStandardOutput(std::string_view bytes);

// The bytes of `path`, or of standard input for "-"; at most `limit` bytes are read. Nothing
// for a file, which the caller reads with its own reader.
std::optional<std::string> standardInputIfAsked(const std::string& path, std::size_t limit);
// Refuses "-" given more than once among `paths`. Throws UsageFailure.
void checkStandardInputOnce(const std::vector<std::string>& paths);
// How an input read from standard input is named in messages and rows.
inline constexpr const char* StandardInputName = "-";

// The name of a file for `text` that is safe on every file system: the characters Windows
// forbids in a name (and control characters) become "_", blanks and dots at its end are dropped,
// and a name Windows keeps for a device gets "_" before it.
std::string safeFileName(std::string_view text);

}  // namespace common
