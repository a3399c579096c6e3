#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "common/platform.h"
#include "common/regular_file.h"

namespace common {

// Windows has no named pipes among the files of a folder; what a name may still open that is
// no file is a folder or a device such as NUL or CON.
RegularFile::Opening RegularFile::open(const std::string& path) {
    using Reason = Refusal::Reason;
    if (path.find('\0') != std::string::npos) return {nullptr, {Reason::NulInName, 0, {}}};
    const std::filesystem::path name = pathFromUtf8(path);
    std::error_code ec;
    if (std::filesystem::is_directory(name, ec)) {
        return {nullptr, {Reason::NotRegular, 0, "это папка"}};
    }
    const int fd = ::_wopen(name.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) return {nullptr, {Reason::CannotOpen, errno, {}}};
    struct _stat64 info {};
    if (::_fstat64(fd, &info) != 0) {
        const int error = errno;
        ::_close(fd);
        return {nullptr, {Reason::CannotOpen, error, {}}};
    }
    if ((info.st_mode & _S_IFMT) != _S_IFREG) {
        ::_close(fd);
        return {nullptr, {Reason::NotRegular, 0, "это устройство"}};
    }
    return {
        std::unique_ptr<RegularFile>(new RegularFile(fd, static_cast<std::uint64_t>(info.st_size))),
        {}};
}

RegularFile::~RegularFile() { ::_close(descriptor_); }

long RegularFile::read(char* buffer, std::size_t room) {
    const unsigned chunk = room > (1u << 30) ? (1u << 30) : static_cast<unsigned>(room);
    const int n = ::_read(descriptor_, buffer, chunk);
    if (n < 0) readError_ = errno;
    return n;
}

}  // namespace common
