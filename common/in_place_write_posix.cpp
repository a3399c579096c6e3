/*
 * Copies one file's bytes over another's in place and counts a file's hard links, using POSIX
 * calls. The copy opens both files, reserves room, moves blocks at explicit offsets, cuts the
 * target to the new length and flushes it. The first step that fails ends the copy with its name
 * and error number.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "common/in_place_write.h"

namespace common {
namespace {

// A descriptor closed on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

std::optional<InPlaceFault> fault(const char* step, int error, bool changed) {
    return InPlaceFault{{step, error}, changed};
}

}  // namespace

std::optional<InPlaceFault> copyInPlace(const std::string& from, const std::string& to) {
    const Descriptor source{::open(from.c_str(), O_RDONLY | O_CLOEXEC)};
    if (source.fd < 0) return fault("чтение временного файла", errno, false);
    // Opened without O_TRUNC, so the old contents stand until they are written over.
    const Descriptor target{::open(to.c_str(), O_WRONLY | O_CLOEXEC)};
    if (target.fd < 0) return fault("запись на место", errno, false);
    struct stat info {};
    if (::fstat(source.fd, &info) != 0) return fault("чтение временного файла", errno, false);
    const off_t size = info.st_size;
    // Taken before anything is overwritten; a file system that cannot reserve room says so.
    if (size > 0) {
        const int reserved = ::posix_fallocate(target.fd, 0, size);
        // posix_fallocate returns its error instead of setting errno; these two codes let the copy
        // go on without a reservation.
        if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
            return fault("запись на место", reserved, false);
        }
    }
    std::vector<char> buffer(1 << 16);
    for (off_t done = 0; done < size;) {
        const ssize_t n = ::pread(source.fd, buffer.data(), buffer.size(), done);
        if (n < 0 && errno == EINTR) continue;
        // Reading nothing before `size` is reached sets no errno, so EIO is reported for a source
        // that got shorter.
        if (n <= 0) return fault("чтение временного файла", n < 0 ? errno : EIO, done > 0);
        for (ssize_t written = 0; written < n;) {
            const ssize_t w = ::pwrite(target.fd, buffer.data() + written,
                                       static_cast<std::size_t>(n - written), done + written);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return fault("запись на место", w < 0 ? errno : ENOSPC, true);
            written += w;
        }
        done += n;
    }
    // A shorter file leaves an old tail: 100 bytes copied over 300 are cut to 100 here.
    if (::ftruncate(target.fd, size) != 0) return fault("запись на место", errno, true);
    if (::fsync(target.fd) != 0) return fault("сброс на диск", errno, true);
    return std::nullopt;
}

std::uint64_t hardLinkCount(const std::string& path) {
    struct stat info {};
    // A directory's link count also counts its subdirectories on many file systems, so only
    // regular files are asked.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return 1;
    return static_cast<std::uint64_t>(info.st_nlink);
}

}  // namespace common
