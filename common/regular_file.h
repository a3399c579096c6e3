#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/result.h"

namespace common {

// A file of the user's opened for reading only when it is a regular file. A named pipe, a
// device or a folder given by mistake is refused at once: nothing waits for a writer that may
// never come, and nothing reads without end from a device such as /dev/zero.
class RegularFile {
  public:
    // Why a path was not opened: a NUL in the name (the system would read another name), a
    // file that cannot be opened (`error` says why), or one that is no regular file (`what`
    // says what it is: "это папка").
    struct Refusal {
        enum class Reason { NulInName, CannotOpen, NotRegular } reason;
        int error = 0;
        std::string what;
    };
    // The file, or why it was refused; `refusalError` words the refusal.
    struct Opening;
    static Opening open(const std::string& path);

    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    // The size the file had when it was opened.
    std::uint64_t size() const { return size_; }
    // Up to `room` bytes into `buffer`: how many were read, 0 at the end, -1 on a read error
    // (its number in `readError()`).
    long read(char* buffer, std::size_t room);
    int readError() const { return readError_; }

  private:
    RegularFile(int descriptor, std::uint64_t size) : descriptor_(descriptor), size_(size) {}

    int descriptor_;
    std::uint64_t size_ = 0;
    int readError_ = 0;
};

struct RegularFile::Opening {
    std::unique_ptr<RegularFile> file;  // null when refused
    Refusal refusal;
};

// A refusal in the usual words, naming `path`: "«P» не является обычным файлом: это папка."
Error refusalError(const std::string& path, const RegularFile::Refusal& refusal);

// The rest of `file`, refused when it holds more than `limit` bytes; a file that grows while it
// is read is refused the same way, after at most `limit` + 1 bytes. `path` and `kind` name it
// in the refusal, as for readRegularFile.
Result<std::string> readWhole(RegularFile& file, const std::string& path, std::uint64_t limit,
                              std::string_view kind);

// The whole of the regular file `path`, refused when it holds more than `limit` bytes; a file
// that grows while it is read is refused the same way, after at most `limit` + 1 bytes. `kind`
// names such files in the refusal: "…, а файл расчёта занимает не больше 1,0 МБ."
Result<std::string> readRegularFile(const std::string& path, std::uint64_t limit,
                                    std::string_view kind);

// The first `count` bytes of `file` (fewer when it is shorter); the rest is never read.
Result<std::string> readStart(RegularFile& file, const std::string& path, std::uint64_t count);

// The refusals of readWhole, for a reader that takes a file in parts: a failed read of `path`
// (`error` is the system's number), and a file of `size` bytes where `kind` takes at most `limit`.
Error readFailure(const std::string& path, int error);
Error tooLargeFile(const std::string& path, std::uint64_t size, std::uint64_t limit,
                   std::string_view kind);

// "1,5 МБ", "4360 байт": a size as the messages give it.
std::string sizeText(std::uint64_t bytes);

}  // namespace common
