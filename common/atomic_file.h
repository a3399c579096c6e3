#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/result.h"

namespace common {

// Writes through a temporary file in the target's folder, so that a failure at any step leaves
// the target as it was and no temporary file behind. A path that is a symbolic link writes the
// file the link leads to (the temporary file beside it, the link kept); a file with other hard
// links gets its new contents copied into it, so that every one of its names shows them.

// Takes a file's bytes piece by piece, as they are produced.
class ByteSink {
  public:
    virtual ~ByteSink() = default;
    // False once writing has failed; whatever follows is dropped, so a producer may stop early.
    virtual bool write(std::string_view bytes) = 0;
};
// Produces the bytes of a file into the sink.
using ByteProducer = std::function<void(ByteSink& sink)>;

// Replaces `path` (or creates it) with `bytes`.
Status replaceFileContents(const std::string& path, std::string_view bytes);
// The same with bytes streamed from `produce`, so that a large file is never held whole.
Status replaceFileContents(const std::string& path, const ByteProducer& produce);

// Creates `path` with `bytes`; refuses, and writes nothing, when `path` already exists.
Status createNewFile(const std::string& path, std::string_view bytes);

// For a writer that must be given a file name (a library that opens the file itself): `write`
// fills the temporary file it is given, and its error says why it could not, in the user's
// words. The finished file then takes the place of `path`, or is put there only when no file
// of that name exists; on any failure nothing is left behind.
using PathWriter = std::function<Status(const std::string& temporaryPath)>;
Status replaceFileThrough(const std::string& path, const PathWriter& write);
Status createNewFileThrough(const std::string& path, const PathWriter& write);

// For a program that words its own message: the step that failed and the system's error
// number, or nothing once `path` holds `bytes`. `path` must not contain a NUL.
struct WriteFault {
    const char* step;
    int error;
    // Set when the file could not be left as it was: where its whole new contents are kept.
    std::string keptIn = {};
};
std::optional<WriteFault> replaceFile(const std::string& path, std::string_view bytes);
// The reason for a system error number in the user's words: "нет места на диске".
std::string writeFailureReason(int error);

// The system calls the two functions use, so that tests can make each step fail in turn. They
// follow POSIX on every system (file descriptors, errno); platform_windows.cpp gives them on
// Windows by the wide-character API, flushing with FlushFileBuffers and replacing with
// MoveFileExW. `link` puts `from` at `to` only when no file `to` exists; `from` may
// remain.
struct FileSystemCalls {
    std::function<int(const char* templ)> makeTemporary;  // mkstemp-like: fd, or -1
    std::function<long(int fd, const char* data, unsigned long size)> write;
    std::function<int(int fd)> sync;
    std::function<int(int fd)> close;
    std::function<int(const char* from, const char* to)> rename;
    std::function<int(const char* from, const char* to)> link;
    std::function<int(const char* path)> unlink;
};
FileSystemCalls& fileSystemCalls();  // the ones in use; the real ones unless a test swapped them
FileSystemCalls realFileSystemCalls();

}  // namespace common
