/*
 * Implements opening, reading and closing of RegularFile with POSIX calls. The type and size are
 * taken from the open descriptor, not from the path, so the file examined is the very one read
 * later. On success the descriptor belongs to the returned object, whose destructor closes it;
 * each refusal after opening closes it first.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/regular_file.h"

namespace common {
namespace {

std::string whatItIs(mode_t mode) {
    if (S_ISDIR(mode)) return "это папка";
    if (S_ISFIFO(mode)) return "это именованный канал";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "это устройство";
    if (S_ISSOCK(mode)) return "это сокет";
    return "это не файл с данными";
}

}  // namespace

RegularFile::Opening RegularFile::open(const std::string& path) {
    using Reason = Refusal::Reason;
    if (path.find('\0') != std::string::npos) return {nullptr, {Reason::NulInName, 0, {}}};
    // Without O_NONBLOCK, opening a named pipe waits until someone writes to it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {nullptr, {Reason::CannotOpen, errno, {}}};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // Saved before close, which may overwrite errno.
        const int error = errno;
        ::close(fd);
        return {nullptr, {Reason::CannotOpen, error, {}}};
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return {nullptr, {Reason::NotRegular, 0, whatItIs(info.st_mode)}};
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return {
        std::unique_ptr<RegularFile>(new RegularFile(fd, static_cast<std::uint64_t>(info.st_size))),
        {}};
}

RegularFile::~RegularFile() { ::close(descriptor_); }

// A read interrupted by a signal is repeated. A count smaller than `room` is passed on as it is,
// so a caller wanting more has to loop until 0.
long RegularFile::read(char* buffer, std::size_t room) {
    for (;;) {
        const ssize_t n = ::read(descriptor_, buffer, room);
        if (n >= 0) return static_cast<long>(n);
        if (errno == EINTR) continue;
        readError_ = errno;
        return -1;
    }
}

}  // namespace common
