#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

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
// NTFS and FAT take at most 255 UTF-16 units a name; Windows would call a longer one a
// missing folder.
bool hasOverlongName(const std::wstring& path) {
    std::size_t run = 0;
    for (const wchar_t c : path) {
        run = c == L'\\' || c == L'/' ? 0 : run + 1;
        if (run > 255) return true;
    }
    return false;
}

int makeTemporary(char* templ) {
    const std::size_t length = std::char_traits<char>::length(templ);
    if (length < 6) {
        errno = EINVAL;
        return -1;
    }
    if (hasOverlongName(wide(templ))) {
        errno = ENAMETOOLONG;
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
        // Shared for deleting, as a POSIX file is: an interrupted save removes its temporary
        // file while it is still open.
        const HANDLE file = ::CreateFileW(wide(templ).c_str(), GENERIC_READ | GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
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

// Whether another program holds `path` open so that it cannot be replaced (an editor, a
// spreadsheet): Windows then refuses the move with "access denied", as for a lack of rights.
bool heldByAnotherProgram(const std::wstring& path) {
    const HANDLE probe =
        ::CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        ::CloseHandle(probe);
        return false;
    }
    return ::GetLastError() == ERROR_SHARING_VIOLATION;
}

// The finished file takes the target's place in one step, written through to the disk before
// the call returns. (ReplaceFileW would keep the target's permissions, but Wine's leaves a
// file of its own behind when it fails.)
int replaceInPlace(const char* from, const char* to) {
    const std::wstring target = wide(to);
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        errno = EISDIR;
        return -1;
    }
    // Windows refuses to replace a read-only file; Wine would replace it.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        errno = EACCES;
        return -1;
    }
    if (::MoveFileExW(wide(from).c_str(), target.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return 0;
    }
    const DWORD error = ::GetLastError();
    errno =
        error == ERROR_ACCESS_DENIED && heldByAnotherProgram(target) ? ETXTBSY : errnoFor(error);
    return -1;
}

// Without MOVEFILE_REPLACE_EXISTING the move is made only where no file of that name exists.
int moveToFreeName(const char* from, const char* to) {
    return ::MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_WRITE_THROUGH)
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

std::optional<FileFacts> fileFacts(const std::string& utf8Path) {
    struct _stat64 info {};
    if (::_wstat64(wide(utf8Path).c_str(), &info) != 0) return std::nullopt;
    return FileFacts{(info.st_mode & _S_IFMT) == _S_IFREG,
                     static_cast<std::uint64_t>(info.st_size)};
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

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    // The C runtime hands main a copy of __argv.
    const std::vector<std::string> given(argv, argv + argc);
    if (argc != __argc || !std::equal(given.begin(), given.end(), __argv)) return given;
    int count = 0;
    LPWSTR* wideArguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wideArguments == nullptr) return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) {
        arguments.push_back(utf8FromPath(std::filesystem::path(wideArguments[i])));
    }
    ::LocalFree(wideArguments);
    return arguments;
}

void useUtf8Console() {
    ::SetConsoleOutputCP(CP_UTF8);
    (void)::_setmode(::_fileno(stderr), _O_BINARY);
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

// Qt leaves the C runtime's locale as "C" on Windows and the programs never change it, so the
// numbers are already the C locale's.
CNumbersForThisThread::CNumbersForThisThread() = default;
CNumbersForThisThread::~CNumbersForThisThread() = default;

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
        replaceInPlace,
        moveToFreeName,
        [](const char* path) { return ::_wunlink(wide(path).c_str()); },
    };
}

FolderUse settingsPlaceRule(const ProgramFolderFacts& facts) { return windowsFolderUse(facts); }

}  // namespace common
