#include "sorvel2/data/database_file.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "common/atomic_file.h"
#include "common/number_text.h"
#include "sorvel2/data/cp1251.h"
#include "sorvel2/data/database_fields.h"

namespace sorvel2 {

using common::ByteSink;
using common::Error;
using common::FixedSixRoom;
using common::formatFileReal;
using common::replaceFileContents;
using common::Result;
using common::Status;
using common::success;
using common::writeFixedSix;
namespace {

using namespace database_fields;

// Formats into a small buffer that goes to the sink each time it fills, so that a large database
// is never held twice and the buffer stays in the processor's cache.
class FieldWriter {
  public:
    explicit FieldWriter(ByteSink& sink) : sink_(sink), buffer_(ChunkSize) {}

    void integer(std::int64_t value, int width) {
        char buffer[24];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        number(buffer, static_cast<std::size_t>(end - buffer), width);
    }
    void real(double value) {
        if (std::fabs(value) >= 1e36) {
            const std::string text = formatFileReal(value);
            number(text.data(), text.size(), RealWidth);
            return;
        }
        char buffer[FixedSixRoom];
        number(buffer, writeFixedSix(buffer, value), RealWidth);
    }
    // The name is read by count, so the number after it needs no blank of its own.
    void name(const std::string& cp1251) {
        char* p = room(NameWidth);
        std::memset(p, ' ', NameWidth - cp1251.size());
        std::memcpy(p + NameWidth - cp1251.size(), cp1251.data(), cp1251.size());
        used_ += NameWidth;
        needsSeparator_ = false;
    }
    // Hands on what the buffer holds; once the sink has failed, the rest is dropped.
    void flush() {
        if (used_ > 0 && sinkAccepts_) sinkAccepts_ = sink_.write({buffer_.data(), used_});
        used_ = 0;
    }
    bool failed() const { return !sinkAccepts_; }

  private:
    // Larger than any one field (the longest real has FixedSixRoom characters and a blank).
    static constexpr std::size_t ChunkSize = 1 << 18;

    // Gives the place for the next `size` bytes; the caller fills them and then raises used_. The
    // buffer does not grow, so `size` must not exceed ChunkSize.
    char* room(std::size_t size) {
        if (used_ + size > buffer_.size()) flush();
        return buffer_.data() + used_;
    }

    // A number that fills its field would run into the number before it; one blank keeps it
    // apart. Values that keep their own blank are written exactly as the format has them.
    void number(const char* digits, std::size_t length, int width) {
        const auto field = static_cast<std::size_t>(width);
        // With width 5, 42 becomes three blanks and the digits, while 12345 after another number
        // gets one blank and takes 6 bytes. At the start of the file, 109 in width 3 gets none, as
        // nothing stands before it.
        const bool blank = length >= field && needsSeparator_ && digits[0] != ' ';
        const std::size_t padding = length < field ? field - length : (blank ? 1 : 0);
        char* p = room(padding + length);
        std::memset(p, ' ', padding);
        std::memcpy(p + padding, digits, length);
        used_ += padding + length;
        needsSeparator_ = true;
    }

    ByteSink& sink_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    // True after a number; false at the start of the file and after a name.
    bool needsSeparator_ = false;
    bool sinkAccepts_ = true;
};

// Counts what a write would produce, so that the bytes of a large file are held in one block
// of their exact size: a string that has to grow past its estimate holds two copies at once.
class CountingSink : public ByteSink {
  public:
    bool write(std::string_view bytes) override {
        size_ += bytes.size();
        return true;
    }
    std::size_t size() const { return size_; }

  private:
    std::size_t size_ = 0;
};

// Collects the output in a string owned by the caller, which must outlive the sink. It accepts
// every write, so FieldWriter never sees a failure from it.
class StringSink : public ByteSink {
  public:
    explicit StringSink(std::string& out) : out_(out) {}
    bool write(std::string_view bytes) override {
        out_ += bytes;
        return true;
    }

  private:
    std::string& out_;
};

// Applies the reader's limits on NCh and NMR. It has to pass before the counts are cast to
// std::size_t, where a negative one would become enormous.
Status checkWritableCounts(const DbArrays& ar) {
    if (ar.NCh < 0 || ar.NCh > MaxElements) {
        return Error{"Число элементов " + std::to_string(ar.NCh) + " вне пределов 0..109."};
    }
    if (ar.NMR < 0 || ar.NMR > MaxLocations) {
        return Error{"Число мест расположения " + std::to_string(ar.NMR) + " вне пределов 0..100."};
    }
    if (ar.NVar < 0) return Error{"Отрицательное число вариантов " + std::to_string(ar.NVar) + "."};
    if (ar.NCh == 0 && ar.NVar > MaxVariantsWithoutElements) {
        return Error{tooManyVariantsWithoutElements(ar.NVar) + "."};
    }
    return success();
}

// Guards the unchecked indexing of the later checks and of writeFields. Tables may be larger than
// the counts require, but not smaller.
bool tablesCoverCounts(const DbArrays& ar) {
    const auto nch = static_cast<std::size_t>(ar.NCh);
    const auto nmr = static_cast<std::size_t>(ar.NMR);
    bool sized = ar.ChNum.size() >= nch && ar.MObr.size() >= nmr && ar.MIsp.size() >= nmr &&
                 ar.MNak.size() >= nmr && ar.TK.size() >= nmr && ar.TN.size() >= nmr &&
                 ar.MestoR.size() >= nmr;
    for (int m = 0; m < MediaCount && sized; ++m) {
        sized = ar.Cij[m].size() >= static_cast<std::size_t>(ar.NVar) && ar.KlOp[m].size() >= nch &&
                ar.PDK[m].size() >= nch;
        // Runs only when Cij[m] has enough variants, and stops at the first short row, so it does
        // not index past the end itself.
        for (int v = 0; v < ar.NVar && sized; ++v) sized = ar.Cij[m][v].size() >= nch;
    }
    return sized;
}

// The concentrations and ПДК; the masses are checked with their location.
Status checkElementNumbers(const DbArrays& ar) {
    for (int m = 0; m < MediaCount; ++m) {
        for (int v = 0; v < ar.NVar; ++v) {
            for (int j = 0; j < ar.NCh; ++j) {
                if (!std::isfinite(ar.Cij[m][v][j])) {
                    return Error{"Концентрация не является числом: вариант " +
                                 std::to_string(v + 1) + ", элемент " + std::to_string(j + 1) +
                                 ", " + mediumLabel(m) + "."};
                }
            }
        }
        for (int j = 0; j < ar.NCh; ++j) {
            if (!std::isfinite(ar.PDK[m][j])) {
                return Error{"ПДК не является числом: элемент " + std::to_string(j + 1) + ", " +
                             mediumLabel(m) + "."};
            }
        }
    }
    return success();
}

Status checkLocationName(const std::string& name, int k) {
    const std::size_t length = characterCount(name);
    if (length > MaxStoredNameLength ||
        (length == MaxStoredNameLength && !name.empty() && name.front() != ' ')) {
        return Error{"Название «" + name + "» (" + locationLabel(k) + ") длиннее " +
                     std::to_string(MaxWritableNameLength) +
                     " символов и не может быть записано в файл базы данных."};
    }
    // The reader ends a name at a carriage return or a Ctrl+Z, and refuses a NUL anywhere.
    if (const std::size_t at = name.find_first_of(std::string_view("\r\x1a\0", 3));
        at != std::string::npos) {
        return Error{"Название места расположения " + std::to_string(k + 1) +
                     " содержит управляющий символ (код " +
                     std::to_string(static_cast<unsigned char>(name[at])) +
                     ") и не может быть записано."};
    }
    if (!encodeCp1251(name)) {
        return Error{"Название «" + name + "» (" + locationLabel(k) + ") содержит символ «" +
                     firstUnencodableCharacter(name) + "», которого нет в кодировке Windows-1251."};
    }
    return success();
}

Status checkLocations(const DbArrays& ar) {
    for (int k = 0; k < ar.NMR; ++k) {
        if (!std::isfinite(ar.MObr[k]) || !std::isfinite(ar.MIsp[k]) ||
            !std::isfinite(ar.MNak[k])) {
            return Error{"Масса отходов не является числом: " + locationLabel(k) + "."};
        }
        if (Status name = checkLocationName(ar.MestoR[k], k); !name) return name;
    }
    return success();
}

// What the format cannot write back, found before a byte is produced.
Status checkWritable(const DbArrays& ar) {
    // The order matters: the counts make the casts in tablesCoverCounts valid, and the table sizes
    // make the indexing in the two remaining checks valid.
    if (Status counts = checkWritableCounts(ar); !counts) return counts;
    if (!tablesCoverCounts(ar))
        return Error{"Таблицы базы данных меньше, чем требуют её счётчики."};
    if (Status numbers = checkElementNumbers(ar); !numbers) return numbers;
    return checkLocations(ar);
}

// The fields of a database that checkWritable accepted, in the file's order.
void writeFields(const DbArrays& ar, ByteSink& sink) {
    FieldWriter out(sink);
    out.integer(ar.NCh, NChWidth);
    out.integer(ar.NVar, NVarWidth);
    out.integer(ar.NMR, NMRWidth);
    for (int j = 0; j < ar.NCh; ++j) out.integer(ar.ChNum[j], ChNumWidth);
    // Asks for failure once per variant, so a refused write does not format the rest of what can
    // be by far the largest table.
    for (int v = 0; v < ar.NVar && !out.failed(); ++v) {
        for (int j = 0; j < ar.NCh; ++j) {
            for (int m = 0; m < MediaCount; ++m) out.real(ar.Cij[m][v][j]);
        }
    }
    for (int j = 0; j < ar.NCh; ++j) {
        for (int m = 0; m < MediaCount; ++m) out.integer(ar.KlOp[m][j], KlOpWidth);
        for (int m = 0; m < MediaCount; ++m) out.real(ar.PDK[m][j]);
    }
    for (int k = 0; k < ar.NMR; ++k) {
        for (int j = 0; j < ar.NCh; ++j) out.integer(ar.ChMR[k][j], ChMRWidth);
    }
    for (int k = 0; k < ar.NMR; ++k) {
        out.real(ar.MObr[k]);
        out.real(ar.MIsp[k]);
        out.real(ar.MNak[k]);
        out.integer(ar.TK[k], YearWidth);
        out.integer(ar.TN[k], YearWidth);
        out.name(*encodeCp1251(ar.MestoR[k]));
    }
    // Without this the last, partly filled buffer would be missing from the output.
    out.flush();
}

// The digits of a real's field without its padding.
std::string_view realDigits(const std::string& field) {
    const std::size_t first = field.find_first_not_of(' ');
    return first == std::string::npos ? std::string_view() : std::string_view(field).substr(first);
}

}  // namespace

double storedReal(double value) {
    if (!std::isfinite(value)) return value;
    const std::string field = formatFileReal(value);
    return common::parseFileReal(realDigits(field)).value_or(value);
}

bool realKeepsItsBlank(double value) {
    if (!std::isfinite(value)) return false;
    const std::string field = formatFileReal(value);
    return field.size() <= static_cast<std::size_t>(RealWidth) && field.front() == ' ';
}

bool yearKeepsItsBlank(std::int64_t year) {
    return common::formatFileInteger(year, YearWidth).front() == ' ';
}

std::string tooManyVariantsWithoutElements(std::int32_t NVar) {
    return "Число вариантов " + std::to_string(NVar) + " в базе без элементов больше допустимого " +
           std::to_string(MaxVariantsWithoutElements);
}

Result<std::string> formatDatabase(const DbArrays& ar) {
    if (Status writable = checkWritable(ar); !writable) return writable.error();
    CountingSink counter;
    writeFields(ar, counter);
    std::string bytes;
    bytes.reserve(counter.size());
    StringSink sink(bytes);
    writeFields(ar, sink);
    return bytes;
}

// Checking before replaceFileContents means that a refused database does not touch the target at
// all.
Status writeDatabase(const DbArrays& ar, const std::string& path) {
    if (Status writable = checkWritable(ar); !writable) {
        return Error{"Файл «" + path + "» не записан: " + writable.error().message};
    }
    return replaceFileContents(path, [&ar](ByteSink& sink) { writeFields(ar, sink); });
}

}  // namespace sorvel2
