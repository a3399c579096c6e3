#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>

#include "common/atomic_file.h"
#include "common/platform.h"

namespace common {
namespace {

std::wstring wide(const std::string& utf8) { return pathFromUtf8(utf8).wstring(); }

// The C runtime's error number for a Windows error, so that one table of Russian reasons
// serves both systems.
int errnoFor(DWORD error) {
    switch (error) {
        case ERROR_ACCESS_DENIED:
        case ERROR_PRIVILEGE_NOT_HELD:
            return EACCES;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE:
        case ERROR_UNABLE_TO_REMOVE_REPLACED:
            return ETXTBSY;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
            return ENOENT;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_NOT_SAME_DEVICE:
            return EXDEV;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_INVALID_NAME:
        case ERROR_DIRECTORY:
            return EINVAL;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        case ERROR_TOO_MANY_OPEN_FILES:
            return EMFILE;
        default:
            return EIO;
    }
}

int failWithLastError() {
    errno = errnoFor(::GetLastError());
    return -1;
}

// mkstemp for Windows: the trailing XXXXXX of `templ` become a name no file has yet.
int makeTemporary(char* templ) {
    const std::size_t length = std::char_traits<char>::length(templ);
    if (length < 6) {
        errno = EINVAL;
        return -1;
    }
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uint64_t seed = (static_cast<std::uint64_t>(::GetCurrentProcessId()) << 32) ^
                         static_cast<std::uint64_t>(::GetTickCount64()) ^
                         reinterpret_cast<std::uintptr_t>(templ);
    for (int attempt = 0; attempt < 100; ++attempt) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        std::uint64_t bits = seed >> 16;
        for (std::size_t i = length - 6; i < length; ++i, bits /= 36) templ[i] = letters[bits % 36];
        const HANDLE file = ::CreateFileW(wide(templ).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                          nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            if (::GetLastError() == ERROR_FILE_EXISTS) continue;
            return failWithLastError();
        }
        const int fd = ::_open_osfhandle(reinterpret_cast<std::intptr_t>(file), _O_BINARY);
        if (fd < 0) {
            ::CloseHandle(file);
            errno = EMFILE;
        }
        return fd;
    }
    errno = EEXIST;
    return -1;
}

int flushToDisk(int fd) {
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return -1;
    }
    return ::FlushFileBuffers(handle) ? 0 : failWithLastError();
}

// The finished file takes the target's place in one step, written through to the disk before
// the call returns; without MOVEFILE_REPLACE_EXISTING only where no file of that name exists.
int moveInPlace(const char* from, const char* to, DWORD flags) {
    return ::MoveFileExW(wide(from).c_str(), wide(to).c_str(), flags | MOVEFILE_WRITE_THROUGH)
               ? 0
               : failWithLastError();
}

}  // namespace

std::filesystem::path pathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(
        std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

std::FILE* openFile(const std::string& utf8Path, const char* mode) {
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return ::_wfopen(wide(utf8Path).c_str(), wideMode.c_str());
}

int openFileForWriting(const std::string& utf8Path) {
    return ::_wopen(wide(utf8Path).c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY,
                    _S_IREAD | _S_IWRITE);
}

long writeToFile(int fd, const char* data, std::size_t size) {
    return static_cast<long>(
        ::_write(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX))));
}

// The position is put back, as pwrite leaves it; the file is written by one thread at a time.
long writeToFileAt(int fd, const char* data, std::size_t size, std::uint64_t offset) {
    const __int64 position = ::_telli64(fd);
    if (position < 0 || ::_lseeki64(fd, static_cast<__int64>(offset), SEEK_SET) < 0) return -1;
    const long done = writeToFile(fd, data, size);
    const int error = errno;
    if (::_lseeki64(fd, position, SEEK_SET) < 0) return -1;
    errno = error;
    return done;
}

int closeFile(int fd) { return ::_close(fd); }

int openFileForFlush(const std::string& utf8Path) {
    return ::_wopen(wide(utf8Path).c_str(), _O_WRONLY | _O_BINARY);
}

// The folder's access rights are not the whole answer on Windows (a read-only attribute on a
// folder means nothing there); creating and removing a file is.
bool folderIsWritable(const std::string& utf8Folder) {
    std::string probe = utf8FromPath(pathFromUtf8(utf8Folder) / ".sorvel-write-test-XXXXXX");
    const int fd = makeTemporary(probe.data());
    if (fd < 0) return false;
    ::_close(fd);
    ::_wunlink(wide(probe).c_str());
    return true;
}

// The new file inherits its folder's permissions, as every file made there does.
void giveUsualPermissions(int, const std::string&) {}

std::optional<std::filesystem::path> runningProgramFile() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) return std::nullopt;
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name);
        }
        name.resize(name.size() * 2);
    }
}

std::optional<std::tm> localTime(std::time_t moment) {
    std::tm time{};
    if (::localtime_s(&time, &moment) != 0) return std::nullopt;
    return time;
}

std::optional<std::tm> utcTime(std::time_t moment) {
    std::tm time{};
    if (::gmtime_s(&time, &moment) != 0) return std::nullopt;
    return time;
}

std::optional<std::string> systemSpecificErrorText(int) { return std::nullopt; }

void useBinaryStandardStreams() {
    (void)_setmode(_fileno(stdin), _O_BINARY);
    (void)_setmode(_fileno(stdout), _O_BINARY);
}

bool standardOutputIsTerminal() { return _isatty(_fileno(stdout)) != 0; }
bool standardErrorIsTerminal() { return _isatty(_fileno(stderr)) != 0; }

FileSystemCalls realFileSystemCalls() {
    return FileSystemCalls{
        [](const char* templ) { return makeTemporary(const_cast<char*>(templ)); },
        [](int fd, const char* data, unsigned long size) { return writeToFile(fd, data, size); },
        flushToDisk,
        [](int fd) { return ::_close(fd); },
        [](const char* from, const char* to) {
            return moveInPlace(from, to, MOVEFILE_REPLACE_EXISTING);
        },
        [](const char* from, const char* to) { return moveInPlace(from, to, 0); },
        [](const char* path) { return ::_wunlink(wide(path).c_str()); },
    };
}

}  // namespace common
