/*
 * Reads a database field by field, from memory or through a one-megabyte file buffer.
 * DatabaseReader::read takes the three counts, checks them, sizes the tables and fills them in the
 * order in which the file stores its fields, so the calls and loops cannot be rearranged. Numbers
 * pass through nextToken, which leaves their text and offset in token_ and tokenOffset_. A helper
 * that fails sets error_ and returns false up the chain, while a text that ends early is no
 * failure: the remaining fields become zero or empty, and earlyEnd_ keeps the first of them.
 */
#include "sorvel2/data/database_file.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "common/number_text.h"
#include "common/regular_file.h"
#include "common/system_error_text.h"
#include "sorvel2/data/cp1251.h"
#include "sorvel2/data/database_fields.h"

namespace sorvel2 {

using common::parseFileReal;
using common::parseInteger;
namespace {

using namespace database_fields;

constexpr std::size_t LongestNumberToken = 64;

// Bytes of the file, either all in memory or read chunk by chunk from an open file. The reader
// takes its fields in place: `window` asks for enough bytes ahead to hold any one field whole.
class ByteInput {
  public:
    // With no file set, refill does nothing and the window is simply the rest of the bytes, which
    // the caller must keep alive.
    explicit ByteInput(std::string_view bytes) : pos_(bytes.data()), end_(pos_ + bytes.size()) {}
    // All three pointers start at the buffer's beginning, so nothing is held and the first window
    // call fills it. The file must outlive this object.
    explicit ByteInput(common::RegularFile& file) : file_(&file), buffer_(new char[BufferSize]) {
        chunk_ = pos_ = end_ = buffer_.get();
    }

    // The bytes from here on, at least `ahead` of them unless the file ends sooner. With no
    // `ahead` at all, whatever is at hand, refilled only once it is used up.
    std::string_view window(std::size_t ahead) {
        const auto held = static_cast<std::size_t>(end_ - pos_);
        // For a file, refilling moves the bytes in the buffer, so a view returned earlier must not
        // be used after another window call.
        if (held < ahead || held == 0) refill();
        return {pos_, static_cast<std::size_t>(end_ - pos_)};
    }
    // There is no bounds check: `count` must not exceed the length of the window just returned.
    void advance(std::size_t count) { pos_ += count; }
    std::uint64_t offset() const { return chunkStart_ + static_cast<std::uint64_t>(pos_ - chunk_); }
    bool failed() const { return readError_ != 0; }
    int readError() const { return readError_; }

  private:
    static constexpr std::size_t BufferSize = 1 << 20;

    // Keeps what is left at the start of the buffer and reads on after it.
    void refill() {
        if (!file_ || atEnd_) return;
        const auto left = static_cast<std::size_t>(end_ - pos_);
        // Has to come before the pointers are reset, since their distance is the number of bytes
        // used up. With 1000 bytes used, the new buffer start stands 1000 bytes further on in the
        // file.
        chunkStart_ += static_cast<std::uint64_t>(pos_ - chunk_);
        // The remainder may overlap its new place, which memmove allows and memcpy does not.
        std::memmove(buffer_.get(), pos_, left);
        chunk_ = pos_ = buffer_.get();
        end_ = pos_ + left;
        // One read may deliver less than was asked for, so reading goes on until the buffer is
        // full or the file ends.
        while (!atEnd_ && end_ < buffer_.get() + BufferSize) {
            const long n = file_->read(const_cast<char*>(end_),
                                       static_cast<std::size_t>(buffer_.get() + BufferSize - end_));
            // EIO stands in when the file gives no error code, so that failed() reports each
            // failed read.
            if (n < 0) readError_ = file_->readError() ? file_->readError() : EIO;
            if (n <= 0) {
                atEnd_ = true;
                break;
            }
            end_ += n;
        }
    }

    const char* pos_ = nullptr;
    const char* end_ = nullptr;
    // pos_ is declared first and therefore already set here, which makes offset() start at 0. For
    // bytes in memory this pointer never moves.
    const char* chunk_ = pos_;
    std::uint64_t chunkStart_ = 0;
    common::RegularFile* file_ = nullptr;
    std::unique_ptr<char[]> buffer_;
    bool atEnd_ = false;
    int readError_ = 0;
};

class DatabaseReader {
  public:
    DatabaseReader(ByteInput& input, std::uint64_t totalBytes)
        : in_(input), totalBytes_(totalBytes) {}

    Result<DatabaseReading> read() {
        DatabaseReading reading;
        DbArrays& ar = reading.ar;
        // The || chain reads the counts in file order and stops at the first failure. An empty
        // text yields three zeros, passes the checks and comes back as an empty database with an
        // early end at the first count.
        if (!integer(ar.NCh, [] { return std::string("число элементов"); }) ||
            !integer(ar.NVar, [] { return std::string("число вариантов"); }) ||
            !integer(ar.NMR, [] { return std::string("число мест расположения"); })) {
            return *error_;
        }
        if (Status counts = checkCounts(ar); !counts) return counts.error();
        // The reading methods index the tables directly, so this must come before them.
        SetLengthAr(ar);
        // Dereferencing error_ is valid because each path that returns false has set it first.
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
        // Without elements the size test below multiplies by zero and would let through any count
        // that is not negative, hence a limit of its own.
        if (ar.NCh == 0 && (ar.NVar < 0 || ar.NVar > MaxVariantsWithoutElements)) {
            return Error{"Число вариантов " + std::to_string(ar.NVar) +
                         " в базе без элементов вне допустимых пределов 0.." +
                         std::to_string(MaxVariantsWithoutElements) + " (начало файла)."};
        }
        // Each concentration takes at least one byte, so a file cannot hold more variants than
        // this; checking first keeps a damaged count from sizing the tables.
        const std::uint64_t perVariant = 3ull * static_cast<std::uint64_t>(ar.NCh);
        // With 10 elements a variant needs at least 30 bytes, so a file of 3000 bytes may claim
        // 100 variants but not 101. The sign is tested first because a negative count would turn
        // into a huge unsigned one.
        if (ar.NVar < 0 || static_cast<std::uint64_t>(ar.NVar) * perVariant > totalBytes_) {
            return Error{"Число вариантов " + std::to_string(ar.NVar) +
                         " не соответствует размеру файла (" + std::to_string(totalBytes_) +
                         " байт)."};
        }
        return success();
    }

    bool readElements(DbArrays& ar) {
        for (int j = 0; j < ar.NCh; ++j) {
            if (!integer(ar.ChNum[j], [&] { return "номер элемента " + std::to_string(j + 1); })) {
                return false;
            }
        }
        return readConcentrations(ar) && readHazardsAndLimits(ar);
    }

    bool readConcentrations(DbArrays& ar) {
        for (int v = 0; v < ar.NVar; ++v) {
            for (int j = 0; j < ar.NCh; ++j) {
                for (int m = 0; m < MediaCount; ++m) {
                    // The file keeps the three media of an element side by side, although the
                    // table is indexed by medium first. The label is a lambda, so its string is
                    // built only for an error or an early end and not for each number.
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
            const auto element = [j] { return "элемент " + std::to_string(j + 1) + ", "; };
            for (int m = 0; m < MediaCount; ++m) {
                // For each element all three hazard classes come before the three limits, so the
                // two inner loops cannot be merged.
                if (!integer(ar.KlOp[m][j],
                             [&] { return "класс опасности, " + element() + mediumLabel(m); })) {
                    return false;
                }
            }
            for (int m = 0; m < MediaCount; ++m) {
                if (!real(ar.PDK[m][j], [&] { return "ПДК, " + element() + mediumLabel(m); })) {
                    return false;
                }
            }
        }
        return true;
    }

    bool readLocations(DbArrays& ar) {
        for (int k = 0; k < ar.NMR; ++k) {
            for (int j = 0; j < ar.NCh; ++j) {
                if (!integer(ar.ChMR[k][j], [&] {
                        return "наличие элемента " + std::to_string(j + 1) + ", " +
                               locationLabel(k);
                    })) {
                    return false;
                }
            }
        }
        // Kept apart from the loop above because the file holds the presence flags of all
        // locations before the figures of the first one.
        for (int k = 0; k < ar.NMR; ++k) {
            auto label = [&](const char* what) {
                return std::string(what) + ", " + locationLabel(k);
            };
            // The order of the chain is the order of the fields. The name must directly follow the
            // last number, because its bytes are counted from where that number ended.
            if (!real(ar.MObr[k], [&] { return label("М обр."); }) ||
                !real(ar.MIsp[k], [&] { return label("М исп."); }) ||
                !real(ar.MNak[k], [&] { return label("М нак."); }) ||
                !integer(ar.TK[k], [&] { return label("Т к."); }) ||
                !integer(ar.TN[k], [&] { return label("Т н."); }) || !name(ar.MestoR[k], k)) {
                return false;
            }
        }
        return true;
    }

    // Skips the blanks and control characters before a field; a NUL is no blank but a byte no
    // database file holds (a file of zeros, say), and is refused wherever it stands.
    template <class Field>
    bool skipBlanks(Field field) {
        // Loops because a run of blanks may go on past the window. True means that a field may
        // start here or that the text is over: at a Ctrl+Z the position stays on it.
        for (;;) {
            const std::string_view at = in_.window(0);
            // An empty window means either the end of the file or a failed read; checkInput tells
            // them apart.
            if (at.empty()) return checkInput();
            std::size_t i = 0;
            // The cast keeps bytes from 0x80 up, such as Russian letters, from counting as
            // negative and being skipped as blanks.
            while (i < at.size() && static_cast<unsigned char>(at[i]) <= ' ' &&
                   at[i] != EndOfText && at[i] != '\0') {
                ++i;
            }
            in_.advance(i);
            if (i == at.size()) continue;
            if (at[i] == '\0') return nulByte(field);
            return true;
        }
    }

    // The next run of characters above code 32, taken in place; empty at the end of the text.
    template <class Field>
    bool nextToken(Field field) {
        token_ = {};
        if (!skipBlanks(field)) return false;
        // Taken after the blanks, so that messages point at the field itself, or at the end of the
        // text when nothing follows.
        tokenOffset_ = in_.offset();
        // One byte more than the longest number lets the loop see a 65th character and refuse the
        // run, instead of splitting it into two numbers.
        const std::string_view at = in_.window(LongestNumberToken + 1);
        std::size_t length = 0;
        while (length < at.size() && static_cast<unsigned char>(at[length]) > ' ') {
            if (length == LongestNumberToken) {
                fail("слишком длинное число «" + printable(at.substr(0, 20)) + "…»", "число");
                return false;
            }
            ++length;
        }
        // A view into the input's bytes, not a copy: it has to be parsed before the next field is
        // read, as a refill would move them.
        token_ = at.substr(0, length);
        in_.advance(length);
        // A failed read can cut a number short, say 1234 to 12, so the error is checked before the
        // digits are used.
        return checkInput();
    }

    bool checkInput() {
        if (!in_.failed()) return true;
        error_ = Error{"Ошибка чтения файла: " + common::systemErrorText(in_.readError()) + "."};
        return false;
    }

    template <class Field>
    bool nulByte(Field field) {
        // The caller has already advanced to the NUL, so this offset is that of the byte itself.
        tokenOffset_ = in_.offset();
        return fail("байт с кодом 0, которого не бывает в файле базы данных,", field());
    }

    template <class Field>
    bool integer(std::int32_t& target, Field field) {
        if (!nextToken(field)) return false;
        // Empty means that the text is over. A Ctrl+Z is never consumed, so each later number ends
        // here too and becomes 0.
        if (token_.empty()) {
            endedBefore(field);
            target = 0;
            return true;
        }
        const auto value = parseInteger(token_);
        if (!value) {
            return fail("недопустимое целое число «" + printable(token_) + "»", field());
        }
        target = *value;
        return true;
    }

    template <class Field>
    bool real(double& target, Field field) {
        if (!nextToken(field)) return false;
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
        const auto field = [&] { return "название, " + locationLabel(k); };
        const std::uint64_t start = in_.offset();
        // Blanks are not skipped first, because the padding before a name counts towards its 25
        // bytes.
        const std::string_view at = in_.window(NameWidth + 1);
        std::size_t length = 0;
        while (length < NameWidth && length < at.size() && at[length] != '\r' &&
               at[length] != EndOfText) {
            if (at[length] == '\0') {
                in_.advance(length);
                return nulByte(field);
            }
            ++length;
        }
        std::string_view bytes = at.substr(0, length);
        in_.advance(length);
        if (!checkInput()) return false;
        // A short name before a carriage return is complete; any other short name means that the
        // text ended. The carriage return stays unread and is skipped as a blank before the next
        // number.
        if (length < NameWidth && (length == at.size() || at[length] != '\r')) {
            tokenOffset_ = in_.offset();
            endedBefore(field);
        }
        const std::size_t first = bytes.find_first_not_of(' ');
        // A field of nothing but blanks gives npos and becomes an empty name. Trailing blanks are
        // kept.
        bytes.remove_prefix(first == std::string_view::npos ? bytes.size() : first);
        DecodedText decoded = decodeCp1251(bytes);
        if (decoded.badByteOffset) {
            // The message gives the start of the name field, not the position of the undefined
            // byte within it.
            tokenOffset_ = start;
            return fail("байт 0x98, не определённый в кодировке Windows-1251", field());
        }
        target = std::move(decoded.text);
        return true;
    }

    static std::string printable(std::string_view token) {
        const DecodedText decoded = decodeCp1251(token);
        // A token with an undefined byte is shown as "?", since its decoded text would break off
        // there.
        return decoded.badByteOffset ? std::string("?") : decoded.text;
    }

    // The text ended (at tokenOffset_) where this field should stand; the first such field is
    // the one the warning names.
    template <class Field>
    void endedBefore(Field field) {
        if (!earlyEnd_) earlyEnd_ = EarlyEnd{tokenOffset_, field()};
    }

    bool fail(const std::string& what, const std::string& field) {
        // tokenOffset_ must already point at the offending place. The constant false lets callers
        // fail and return in one statement.
        error_ = Error{what + " в байте " + std::to_string(tokenOffset_) + " (" + field + ")."};
        return false;
    }

    ByteInput& in_;
    std::uint64_t totalBytes_;
    std::string_view token_;
    std::uint64_t tokenOffset_ = 0;
    std::optional<Error> error_;
    std::optional<EarlyEnd> earlyEnd_;
};

Error inFile(const std::string& path, const Error& error) {
    return Error{"Файл «" + path + "»: " + error.message};
}

Result<DbArrays> withoutReport(Result<DatabaseReading> reading) {
    if (!reading) return reading.error();
    // The early end is dropped here, so callers of the plain functions get zeros and empty names
    // without being told.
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
    // The length of the bytes serves as the limit against which checkCounts measures the number of
    // variants.
    return DatabaseReader(input, bytes.size()).read();
}

Result<DbArrays> parseDatabase(std::string_view bytes) {
    return withoutReport(parseDatabaseReading(bytes));
}

Result<DbArrays> readDatabase(const std::string& path) {
    return withoutReport(readDatabaseReading(path));
}

Result<DatabaseReading> readDatabaseReading(const std::string& path) {
    // Opened only when it is a regular file: a pipe would keep the reader waiting, a device
    // such as /dev/zero would never end. The counts then bound what is read.
    common::RegularFile::Opening opening = common::RegularFile::open(path);
    if (!opening.file) return common::refusalError(path, opening.refusal);
    ByteInput input(*opening.file);
    Result<DatabaseReading> result = DatabaseReader(input, opening.file->size()).read();
    // Only here, where a path is known, does the message gain the file's name; errors from parsing
    // bytes in memory go without it.
    if (!result) return inFile(path, result.error());
    return result;
}

Result<std::optional<EarlyEnd>> loadDatabaseInto(DbArrays& ar, const std::string& path) {
    Result<DatabaseReading> loaded = readDatabaseReading(path);
    // Returning before `ar` is touched is what leaves the caller's database intact on failure.
    if (!loaded) return loaded.error();
    DbArrays& read = loaded->ar;
    // Rows and columns of ChMR beyond the new counts keep what the previous database left.
    PresenceTable presence = ar.ChMR;
    // Lays the new flags over a copy of the old table: if 5 locations were loaded before and the
    // new file has 2, rows 2..4 keep their old flags.
    for (int k = 0; k < read.NMR; ++k) {
        for (int j = 0; j < read.NCh; ++j) presence[k][j] = read.ChMR[k][j];
    }
    ar = std::move(read);
    // Must follow the move, which replaces the whole of `ar`, its presence table included.
    ar.ChMR = presence;
    return std::move(loaded->earlyEnd);
}

}  // namespace sorvel2
