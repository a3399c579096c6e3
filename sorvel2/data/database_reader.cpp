#include "database_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "common/number_text.h"
#include "common/platform.h"
#include "common/system_error_text.h"
#include "cp1251.h"
#include "database_fields.h"

namespace sorvel2 {

using common::parseFileReal;
using common::parseInteger;
namespace {

using namespace database_fields;

constexpr std::size_t LongestNumberToken = 64;

// Bytes of the file, either all in memory or refilled chunk by chunk from an open file.
class ByteInput {
  public:
    explicit ByteInput(std::string_view bytes) : pos_(bytes.data()), end_(pos_ + bytes.size()) {}
    explicit ByteInput(std::FILE* file) : file_(file), buffer_(new char[ChunkSize]) {}

    // The next byte without taking it; -1 at the physical end.
    int peek() {
        if (pos_ == end_ && !refill()) return -1;
        return static_cast<unsigned char>(*pos_);
    }
    void advance() { ++pos_; }
    std::uint64_t offset() const { return chunkStart_ + static_cast<std::uint64_t>(pos_ - chunk_); }
    bool failed() const { return readError_ != 0; }
    int readError() const { return readError_; }

  private:
    static constexpr std::size_t ChunkSize = 1 << 20;

    bool refill() {
        if (!file_) return false;
        chunkStart_ += static_cast<std::uint64_t>(end_ - chunk_);
        const std::size_t n = std::fread(buffer_.get(), 1, ChunkSize, file_);
        if (n == 0 && std::ferror(file_)) readError_ = errno ? errno : EIO;
        chunk_ = pos_ = buffer_.get();
        end_ = pos_ + n;
        return n > 0;
    }

    const char* pos_ = nullptr;
    const char* end_ = nullptr;
    const char* chunk_ = pos_;
    std::uint64_t chunkStart_ = 0;
    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> buffer_;
    int readError_ = 0;
};

class DatabaseReader {
  public:
    DatabaseReader(ByteInput& input, std::uint64_t totalBytes)
        : in_(input), totalBytes_(totalBytes) {}

    Result<DatabaseReading> read() {
        DatabaseReading reading;
        DbArrays& ar = reading.ar;
        if (!integer(ar.NCh, "число элементов") || !integer(ar.NVar, "число вариантов") ||
            !integer(ar.NMR, "число мест расположения")) {
            return *error_;
        }
        if (Status counts = checkCounts(ar); !counts) return counts.error();
        SetLengthAr(ar);
        if (!readElements(ar) || !readLocations(ar)) return *error_;
        reading.earlyEnd = std::move(earlyEnd_);
        return reading;
    }

  private:
    Status checkCounts(const DbArrays& ar) const {
        if (ar.NCh < 0 || ar.NCh > MaxElements) {
            return Error{"Число элементов " + std::to_string(ar.NCh) +
                         " вне допустимых пределов 0..109 (начало файла)."};
        }
        if (ar.NMR < 0 || ar.NMR > MaxLocations) {
            return Error{"Число мест расположения " + std::to_string(ar.NMR) +
                         " вне допустимых пределов 0..100 (начало файла)."};
        }
        if (ar.NCh == 0 && (ar.NVar < 0 || ar.NVar > MaxVariantsWithoutElements)) {
            return Error{"Число вариантов " + std::to_string(ar.NVar) +
                         " в базе без элементов вне допустимых пределов 0.." +
                         std::to_string(MaxVariantsWithoutElements) + " (начало файла)."};
        }
        // Each concentration takes at least one byte, so a file cannot hold more variants than
        // this; checking first keeps a damaged count from sizing the tables.
        const std::uint64_t perVariant = 3ull * static_cast<std::uint64_t>(ar.NCh);
        if (ar.NVar < 0 || static_cast<std::uint64_t>(ar.NVar) * perVariant > totalBytes_) {
            return Error{"Число вариантов " + std::to_string(ar.NVar) +
                         " не соответствует размеру файла (" + std::to_string(totalBytes_) +
                         " байт)."};
        }
        return success();
    }

    bool readElements(DbArrays& ar) {
        for (int j = 0; j < ar.NCh; ++j) {
            if (!integer(ar.ChNum[j], "номер элемента " + std::to_string(j + 1))) return false;
        }
        return readConcentrations(ar) && readHazardsAndLimits(ar);
    }

    bool readConcentrations(DbArrays& ar) {
        for (int v = 0; v < ar.NVar; ++v) {
            for (int j = 0; j < ar.NCh; ++j) {
                for (int m = 0; m < MediaCount; ++m) {
                    if (!real(ar.Cij[m][v][j], [&] {
                            return "концентрация, вариант " + std::to_string(v + 1) + ", элемент " +
                                   std::to_string(j + 1) + ", " + mediumLabel(m);
                        })) {
                        return false;
                    }
                }
            }
        }
        return true;
    }

    bool readHazardsAndLimits(DbArrays& ar) {
        for (int j = 0; j < ar.NCh; ++j) {
            const std::string element = "элемент " + std::to_string(j + 1) + ", ";
            for (int m = 0; m < MediaCount; ++m) {
                if (!integer(ar.KlOp[m][j], "класс опасности, " + element + mediumLabel(m))) {
                    return false;
                }
            }
            for (int m = 0; m < MediaCount; ++m) {
                if (!real(ar.PDK[m][j], [&] { return "ПДК, " + element + mediumLabel(m); })) {
                    return false;
                }
            }
        }
        return true;
    }

    bool readLocations(DbArrays& ar) {
        for (int k = 0; k < ar.NMR; ++k) {
            for (int j = 0; j < ar.NCh; ++j) {
                if (!integer(ar.ChMR[k][j], "наличие элемента " + std::to_string(j + 1) + ", " +
                                                locationLabel(k))) {
                    return false;
                }
            }
        }
        for (int k = 0; k < ar.NMR; ++k) {
            auto label = [&](const char* what) {
                return std::string(what) + ", " + locationLabel(k);
            };
            if (!real(ar.MObr[k], [&] { return label("М обр."); }) ||
                !real(ar.MIsp[k], [&] { return label("М исп."); }) ||
                !real(ar.MNak[k], [&] { return label("М нак."); }) ||
                !integer(ar.TK[k], label("Т к.")) || !integer(ar.TN[k], label("Т н.")) ||
                !name(ar.MestoR[k], k)) {
                return false;
            }
        }
        return true;
    }

    // The next run of characters above code 32, or empty at the end of the text.
    bool nextToken() {
        token_.clear();
        for (int c = in_.peek(); c != -1 && c != EndOfText && c <= ' '; c = in_.peek()) {
            in_.advance();
        }
        tokenOffset_ = in_.offset();
        for (int c = in_.peek(); c != -1 && c > ' '; c = in_.peek()) {
            if (token_.size() == LongestNumberToken) {
                fail("слишком длинное число «" + printable(token_.substr(0, 20)) + "…»", "число");
                return false;
            }
            token_ += static_cast<char>(c);
            in_.advance();
        }
        return checkInput();
    }

    bool checkInput() {
        if (!in_.failed()) return true;
        error_ = Error{"Ошибка чтения файла: " + common::systemErrorText(in_.readError()) + "."};
        return false;
    }

    bool integer(std::int32_t& target, const std::string& field) {
        if (!nextToken()) return false;
        if (token_.empty()) {
            endedBefore([&] { return field; });
            target = 0;
            return true;
        }
        const auto value = parseInteger(token_);
        if (!value) return fail("недопустимое целое число «" + printable(token_) + "»", field);
        target = *value;
        return true;
    }

    template <class Field>
    bool real(double& target, Field field) {
        if (!nextToken()) return false;
        if (token_.empty()) {
            endedBefore(field);
            target = 0.0;
            return true;
        }
        const auto value = parseFileReal(token_);
        if (!value) return fail("недопустимое число «" + printable(token_) + "»", field());
        target = *value;
        return true;
    }

    // A name is its next 25 bytes exactly as they stand; a carriage return or the end of the
    // text ends it early. Leading blanks are padding.
    bool name(std::string& target, int k) {
        const std::uint64_t start = in_.offset();
        std::string bytes;
        for (int c = in_.peek(); bytes.size() < NameWidth && c != -1 && c != '\r' && c != EndOfText;
             c = in_.peek()) {
            bytes += static_cast<char>(c);
            in_.advance();
        }
        if (!checkInput()) return false;
        if (bytes.size() < NameWidth && in_.peek() != '\r') {
            tokenOffset_ = in_.offset();
            endedBefore([&] { return "название, " + locationLabel(k); });
        }
        const std::size_t first = bytes.find_first_not_of(' ');
        bytes.erase(0, first == std::string::npos ? bytes.size() : first);
        DecodedText decoded = decodeCp1251(bytes);
        if (decoded.badByteOffset) {
            tokenOffset_ = start;
            return fail("байт 0x98, не определённый в кодировке Windows-1251",
                        "название, " + locationLabel(k));
        }
        target = std::move(decoded.text);
        return true;
    }

    static std::string printable(const std::string& token) {
        const DecodedText decoded = decodeCp1251(token);
        return decoded.badByteOffset ? std::string("?") : decoded.text;
    }

    // The text ended (at tokenOffset_) where this field should stand; the first such field is
    // the one the warning names.
    template <class Field>
    void endedBefore(Field field) {
        if (!earlyEnd_) earlyEnd_ = EarlyEnd{tokenOffset_, field()};
    }

    bool fail(const std::string& what, const std::string& field) {
        error_ = Error{what + " в байте " + std::to_string(tokenOffset_) + " (" + field + ")."};
        return false;
    }

    ByteInput& in_;
    std::uint64_t totalBytes_;
    std::string token_;
    std::uint64_t tokenOffset_ = 0;
    std::optional<Error> error_;
    std::optional<EarlyEnd> earlyEnd_;
};

Error inFile(const std::string& path, const Error& error) {
    return Error{"Файл «" + path + "»: " + error.message};
}

Result<DbArrays> withoutReport(Result<DatabaseReading> reading) {
    if (!reading) return reading.error();
    return std::move(reading).value().ar;
}

}  // namespace

std::string earlyEndWarning(const std::string& path, const EarlyEnd& end) {
    return "Файл «" + path + "» кончается раньше времени, в байте " + std::to_string(end.offset) +
           ": в нём нет поля «" + end.field +
           "» и следующих; недостающие числа прочитаны как 0, названия — пустыми.";
}

Result<DatabaseReading> parseDatabaseReading(std::string_view bytes) {
    ByteInput input(bytes);
    return DatabaseReader(input, bytes.size()).read();
}

Result<DbArrays> parseDatabase(std::string_view bytes) {
    return withoutReport(parseDatabaseReading(bytes));
}

Result<DbArrays> readDatabase(const std::string& path) {
    return withoutReport(readDatabaseReading(path));
}

Result<DatabaseReading> readDatabaseReading(const std::string& path) {
    // The system calls take a name only up to its first NUL, which would name another file.
    if (const std::size_t nul = path.find('\0'); nul != std::string::npos) {
        return Error{"Файл «" + path.substr(0, nul) +
                     "…»: имя файла содержит недопустимый символ (NUL)."};
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return Error{"Файл «" + path +
                     "» не найден или недоступен: " + common::systemErrorText(errno) + "."};
    }
    if (!S_ISREG(info.st_mode)) return Error{"«" + path + "» не является обычным файлом."};
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(common::openFile(path, "rb"),
                                                         &std::fclose);
    if (!file) {
        return Error{"Не удалось открыть файл «" + path + "»: " + common::systemErrorText(errno) +
                     "."};
    }
    ByteInput input(file.get());
    Result<DatabaseReading> result =
        DatabaseReader(input, static_cast<std::uint64_t>(info.st_size)).read();
    if (!result) return inFile(path, result.error());
    return result;
}

Result<std::optional<EarlyEnd>> loadDatabaseInto(DbArrays& ar, const std::string& path) {
    Result<DatabaseReading> loaded = readDatabaseReading(path);
    if (!loaded) return loaded.error();
    DbArrays& read = loaded->ar;
    // Rows and columns of ChMR beyond the new counts keep what the previous database left.
    PresenceTable presence = ar.ChMR;
    for (int k = 0; k < read.NMR; ++k) {
        for (int j = 0; j < read.NCh; ++j) presence[k][j] = read.ChMR[k][j];
    }
    ar = std::move(read);
    ar.ChMR = presence;
    return std::move(loaded->earlyEnd);
}

}  // namespace sorvel2
