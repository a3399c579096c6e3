/*
 * Reads files into memory within a byte limit and words each failure for the user. readRegularFile
 * opens a path and passes the file to readWhole, which checks the size known at opening and then
 * reads through readUpTo; readStart runs the same loop but treats a longer file as no error. Reads
 * go on from the file's current position, so what an earlier call consumed is not returned again.
 */
#include "common/regular_file.h"

#include <algorithm>
#include <cerrno>

#include "common/system_error_text.h"

namespace common {

Error refusalError(const std::string& path, const RegularFile::Refusal& refusal) {
    switch (refusal.reason) {
        case RegularFile::Refusal::Reason::NulInName:
            // Shows only the part before the NUL: the name "a", NUL, "b" appears as «a…».
            return Error{"Файл «" + path.substr(0, path.find('\0')) +
                         "…»: имя файла содержит недопустимый символ (NUL)."};
        case RegularFile::Refusal::Reason::CannotOpen:
            return Error{"Файл «" + path +
                         "» не найден или недоступен: " + systemErrorText(refusal.error) + "."};
        case RegularFile::Refusal::Reason::NotRegular:
            break;
    }
    // Only NotRegular leaves the switch by break, so `what` is filled whenever it is printed.
    return Error{"«" + path + "» не является обычным файлом: " + refusal.what + "."};
}

std::string sizeText(std::uint64_t bytes) {
    // Below 1 MiB the count is exact. Above it, half a unit is added before dividing, which rounds
    // to the nearest tenth: 1 600 000 bytes give 15 tenths, "1,5 МБ".
    if (bytes < 1024 * 1024) return std::to_string(bytes) + " байт";
    // One decimal, with the comma the user's texts use.
    const std::uint64_t tenths = (bytes * 10 + 512 * 1024) / (1024 * 1024);
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " МБ";
}

Error readFailure(const std::string& path, int error) {
    return Error{"Ошибка чтения файла «" + path + "»: " + systemErrorText(error) + "."};
}

Error tooLargeFile(const std::string& path, std::uint64_t size, std::uint64_t limit,
                   std::string_view kind) {
    return Error{"Файл «" + path + "» слишком велик: " + sizeText(size) + ", а " +
                 std::string(kind) + " занимает не больше " + sizeText(limit) + "."};
}

namespace {

// Up to `count` bytes of `file`, in a string never larger than what the file holds (and at
// most `count`), however large `count` is.
Result<std::string> readUpTo(RegularFile& file, const std::string& path, std::uint64_t count) {
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(file.size(), count)));
    std::size_t used = 0;
    for (;;) {
        // A full buffer below `count` does not prove the end of the file, so the buffer is
        // enlarged and read once more; only a read of 0 ends the loop early.
        if (used == bytes.size()) {
            if (used >= count) break;
            // The file grew since it was opened: go on, in steps, up to the limit.
            const std::uint64_t more = std::min<std::uint64_t>(count - used, 64 * 1024);
            bytes.resize(used + static_cast<std::size_t>(more));
        }
        const long n = file.read(bytes.data() + used, bytes.size() - used);
        if (n < 0) return readFailure(path, file.readError());
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    // Drops the unfilled tail, left when the file shrank or the last step was not used up.
    bytes.resize(used);
    return bytes;
}

}  // namespace

Result<std::string> readWhole(RegularFile& file, const std::string& path, std::uint64_t limit,
                              std::string_view kind) {
    const auto tooLarge = [&](std::uint64_t size) { return tooLargeFile(path, size, limit, kind); };
    if (file.size() > limit) return tooLarge(file.size());
    // The one byte beyond the limit tells a file that just fits from one that grew: with a limit
    // of 100, 100 bytes pass and 101 are refused.
    Result<std::string> bytes = readUpTo(file, path, limit + 1);
    if (bytes && bytes->size() > limit) return tooLarge(bytes->size());
    return bytes;
}

Result<std::string> readRegularFile(const std::string& path, std::uint64_t limit,
                                    std::string_view kind) {
    RegularFile::Opening opening = RegularFile::open(path);
    if (!opening.file) return refusalError(path, opening.refusal);
    return readWhole(*opening.file, path, limit, kind);
}

Result<std::string> readStart(RegularFile& file, const std::string& path, std::uint64_t count) {
    return readUpTo(file, path, count);
}

}  // namespace common
