/*
 * Carries out the shared platform interface with plain POSIX calls, most of them thin wrappers.
 * Failures come back as the system gives them, -1 or nullptr with errno set, or as an empty
 * optional, so a caller has to read errno before making another call. Paths go to the system byte
 * for byte, and the functions about consoles and text modes have nothing to do here.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>

#include "common/atomic_file.h"
#include "common/platform.h"

namespace common {

std::filesystem::path pathFromUtf8(std::string_view utf8) { return std::filesystem::path(utf8); }

std::string utf8FromPath(const std::filesystem::path& path) { return path.string(); }

std::optional<FileFacts> fileFacts(const std::string& utf8Path) {
    // stat follows symbolic links, so a link to a regular file counts as regular, with the size of
    // the file it leads to.
    struct stat info {};
    if (::stat(utf8Path.c_str(), &info) != 0) return std::nullopt;
    return FileFacts{S_ISREG(info.st_mode), static_cast<std::uint64_t>(info.st_size)};
}

std::FILE* openFile(const std::string& utf8Path, const char* mode) {
    return std::fopen(utf8Path.c_str(), mode);
}

int openFileForWriting(const std::string& utf8Path) {
    // O_CLOEXEC keeps the descriptor from passing to a program started through exec; the process's
    // umask lowers 0666.
    return ::open(utf8Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

long writeToFile(int fd, const char* data, std::size_t size) {
    // write may take fewer bytes than asked for, so the caller has to compare the result with
    // `size`.
    return static_cast<long>(::write(fd, data, size));
}

long writeToFileAt(int fd, const char* data, std::size_t size, std::uint64_t offset) {
    return static_cast<long>(::pwrite(fd, data, size, static_cast<off_t>(offset)));
}

int closeFile(int fd) { return ::close(fd); }

int openFileForFlush(const std::string& utf8Path) {
    return ::open(utf8Path.c_str(), O_RDONLY | O_CLOEXEC);
}

bool folderIsWritable(const std::string& utf8Folder) {
    // Making a file in a folder needs the right to write it and the right to search it, hence both
    // flags.
    return ::access(utf8Folder.c_str(), W_OK | X_OK) == 0;
}

// mkstemp makes the file private; give it the permissions a new or the replaced file has.
void giveUsualPermissions(int fd, const std::string& utf8Path) {
    struct stat existing {};
    if (::stat(utf8Path.c_str(), &existing) == 0) {
        ::fchmod(fd, existing.st_mode & 07777);
    } else {
        // The umask can be read only by setting it, so it is put back at once. With a mask of 022
        // the new file gets 0666 & ~022 = 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
}

std::optional<std::filesystem::path> runningProgramFile() {
    std::error_code ec;
    // This link is Linux's own; where it cannot be read, the error code form reports that without
    // throwing.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    return exe;
}

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

void useUtf8Console() {}

std::optional<std::tm> localTime(std::time_t moment) {
    std::tm time{};
    if (::localtime_r(&moment, &time) == nullptr) return std::nullopt;
    return time;
}

std::optional<std::tm> utcTime(std::time_t moment) {
    std::tm time{};
    if (::gmtime_r(&moment, &time) == nullptr) return std::nullopt;
    return time;
}

CNumbersForThisThread::CNumbersForThisThread()
    : c_(::newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr))) {
    // uselocale changes this thread alone and returns the locale to restore. If newlocale failed,
    // `c_` stays null and the thread keeps its locale.
    if (c_ != nullptr) previous_ = ::uselocale(static_cast<locale_t>(c_));
}

CNumbersForThisThread::~CNumbersForThisThread() {
    // The previous locale goes back before the "C" one is freed, since a locale in use must not be
    // freed. Objects that overlap on a thread have to end in reverse order.
    if (c_ == nullptr) return;
    ::uselocale(static_cast<locale_t>(previous_));
    ::freelocale(static_cast<locale_t>(c_));
}

std::optional<std::string> systemSpecificErrorText(int error) {
    switch (error) {
        case EDQUOT:
            return "нет места на диске";
        case ESTALE:
            return "устаревший дескриптор сетевого файла";
        default:
            return std::nullopt;
    }
}

FileSystemCalls realFileSystemCalls() {
    // The entries fill FileSystemCalls by position. mkstemp writes the chosen name into `templ`,
    // so despite the const it must be a writable buffer. link fails if the new name exists and
    // leaves the old name in place.
    return FileSystemCalls{
        [](const char* templ) { return ::mkstemp(const_cast<char*>(templ)); },
        [](int fd, const char* data, unsigned long size) {
            return static_cast<long>(::write(fd, data, size));
        },
        [](int fd) { return ::fsync(fd); },
        [](int fd) { return ::close(fd); },
        [](const char* from, const char* to) { return ::rename(from, to); },
        [](const char* from, const char* to) { return ::link(from, to); },
        [](const char* path) { return ::unlink(path); },
    };
}

void useBinaryStandardStreams() {}

bool standardOutputIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }
bool standardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

FolderUse settingsPlaceRule(const ProgramFolderFacts& facts) { return posixFolderUse(facts); }

}  // namespace common
