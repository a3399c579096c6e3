#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/settings_place.h"

// What differs between the systems the programs run on, behind one small interface with one
// implementation file per system (platform_posix.cpp, platform_windows.cpp). Every path here is
// UTF-8: on Windows a narrow path would be read in the ANSI code page and lose Cyrillic names.
namespace common {

// A path from UTF-8 text and back; on POSIX the bytes pass unchanged.
std::filesystem::path pathFromUtf8(std::string_view utf8);
std::string utf8FromPath(const std::filesystem::path& path);

// What stat says of a file: whether it is a regular file (no folder, device or pipe), and its
// size; nothing, with errno set, when it cannot be looked at.
struct FileFacts {
    bool regular;
    std::uint64_t size;
};
std::optional<FileFacts> fileFacts(const std::string& utf8Path);

// std::fopen for a UTF-8 path: nullptr and errno on failure.
std::FILE* openFile(const std::string& utf8Path, const char* mode);
// A file descriptor for writing (created or truncated): -1 and errno on failure.
int openFileForWriting(const std::string& utf8Path);
// write, pwrite (the file's position stays) and close of a file descriptor: -1 and errno.
long writeToFile(int fd, const char* data, std::size_t size);
long writeToFileAt(int fd, const char* data, std::size_t size, std::uint64_t offset);
int closeFile(int fd);
// Opens an existing file so that its contents can be flushed to the disk: -1 and errno.
int openFileForFlush(const std::string& utf8Path);
// Whether the current user may create files in `utf8Folder`.
bool folderIsWritable(const std::string& utf8Folder);

// A new file's permissions as a newly created file gets them, or those of the file it replaces.
void giveUsualPermissions(int fd, const std::string& utf8Path);

// How this system's programs use a folder they run from for their settings (settings_place.h).
FolderUse settingsPlaceRule(const ProgramFolderFacts& facts);

// The running program's own file as the system records it; nothing when it cannot be read.
std::optional<std::filesystem::path> runningProgramFile();

// The command line's arguments in UTF-8, the program's name first: on Windows, when `argv` is
// the program's own, from the wide-character command line, since `argv` there is in the ANSI
// code page; any other `argv` (a test's) is taken as it is.
std::vector<std::string> commandLineArguments(int argc, char** argv);
// The console shows the UTF-8 that the tools write, and standard error takes its bytes as they
// are (no CR put before LF), so that a message is the same on every system.
void useUtf8Console();

// The calendar time of `moment` in the local time zone and in UTC (thread-safe forms).
std::optional<std::tm> localTime(std::time_t moment);
std::optional<std::tm> utcTime(std::time_t moment);

// While it lives, printf and strtod on this thread read and write numbers with the C locale's
// decimal point, whatever the process's locale; the process's locale is not touched.
class CNumbersForThisThread {
  public:
    CNumbersForThisThread();
    ~CNumbersForThisThread();
    CNumbersForThisThread(const CNumbersForThisThread&) = delete;
    CNumbersForThisThread& operator=(const CNumbersForThisThread&) = delete;

  private:
    void* c_ = nullptr;
    void* previous_ = nullptr;
};

// Standard input and output carry bytes as they are (Windows would turn LF into CR LF and stop
// at a Ctrl+Z), so that a database, a PDF or a workbook passes a pipe unchanged.
void useBinaryStandardStreams();
// Whether standard output or standard error is a terminal (a console window).
bool standardOutputIsTerminal();
bool standardErrorIsTerminal();

// The text of an error number that only some systems have (a disk quota, say); nothing else.
std::optional<std::string> systemSpecificErrorText(int error);

}  // namespace common
