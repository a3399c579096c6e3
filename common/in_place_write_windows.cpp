/*
 * Does the in-place copy and the link count with the Windows runtime and API. Reads and writes run
 * in sequence, so the two file positions carry the copy forward, while `done` sums the bytes for
 * the final length. The first step that fails ends the copy, and nothing written by then is
 * undone.
 */
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <vector>

#include "common/in_place_write.h"
#include "common/platform.h"

namespace common {
namespace {

struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::_close(fd);
    }
};

std::optional<InPlaceFault> fault(const char* step, int error, bool changed) {
    return InPlaceFault{{step, error}, changed};
}

}  // namespace

// NTFS has hard links too; Windows reserves no room ahead, so a full disk is found while
// writing, with the file then partly new.
std::optional<InPlaceFault> copyInPlace(const std::string& from, const std::string& to) {
    // Binary mode keeps the bytes as they are; text mode would translate line ends and stop at
    // Ctrl+Z.
    const Descriptor source{::_wopen(pathFromUtf8(from).c_str(), _O_RDONLY | _O_BINARY)};
    if (source.fd < 0) return fault("чтение временного файла", errno, false);
    const Descriptor target{::_wopen(pathFromUtf8(to).c_str(), _O_WRONLY | _O_BINARY)};
    if (target.fd < 0) return fault("запись на место", errno, false);
    std::vector<char> buffer(1 << 16);
    long long done = 0;
    for (;;) {
        const int n = ::_read(source.fd, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (n < 0) return fault("чтение временного файла", errno, done > 0);
        if (n == 0) break;
        for (int written = 0; written < n;) {
            const int w =
                ::_write(target.fd, buffer.data() + written, static_cast<unsigned>(n - written));
            // A write of zero bytes sets no errno, so it is reported as a full disk.
            if (w <= 0) return fault("запись на место", w < 0 ? errno : ENOSPC, true);
            written += w;
        }
        done += n;
    }
    // The target was opened without truncation, so 100 bytes written over 300 leave 200 old ones
    // until this cut.
    if (::_chsize_s(target.fd, done) != 0) return fault("запись на место", errno, true);
    if (::_commit(target.fd) != 0) return fault("сброс на диск", errno, true);
    return std::nullopt;
}

std::uint64_t hardLinkCount(const std::string& path) {
    // Access 0 asks only for the file's attributes, and full sharing lets the open succeed beside
    // other holders.
    const HANDLE file = ::CreateFileW(pathFromUtf8(path).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(file, &info) != 0;
    ::CloseHandle(file);
    return known ? info.nNumberOfLinks : 1;
}

}  // namespace common
