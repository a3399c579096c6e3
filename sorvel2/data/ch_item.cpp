/*
 * Converts the element catalogue between fixed binary records and ChItem values. readCatalogue
 * opens the file and hands its start to parseCatalogue, which cuts out one record at a time,
 * decodes its two texts and lets recordFault judge the result before the entry is kept.
 * formatCatalogue goes the other way over the same offsets, but checks only that the texts can be
 * encoded and fit.
 */
#include "sorvel2/data/ch_item.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include "common/regular_file.h"
#include "common/system_error_text.h"
#include "sorvel2/data/cp1251.h"

namespace sorvel2 {
namespace {

static_assert(std::endian::native == std::endian::little,
              "the catalogue's records are little-endian, read here by copying bytes");

// A record holds the number in bytes 0..3, the symbol's length in 4 and its text in 5..6, the
// name's length in 7 and its text in 8..31, and the weight in 32..39.
constexpr int SymOffset = 4;
constexpr int SymField = 2;
constexpr int NameOffset = 7;
constexpr int NameField = 24;
constexpr int WeightOffset = 32;

// The text of a length-prefixed field; a length byte beyond the field is clamped to it, so
// nothing is ever taken from the next field.
std::string_view fieldText(std::string_view record, int offset, int field) {
    // Read as unsigned, a length byte of 200 is clamped to the field, 24 for a name; as a negative
    // char it would slip under the limit.
    const int length = std::min<int>(static_cast<unsigned char>(record[offset]), field);
    return record.substr(static_cast<std::size_t>(offset) + 1, static_cast<std::size_t>(length));
}

template <class T>
T readLittleEndian(std::string_view record, int offset) {
    // Copying the bytes avoids reading through a misaligned pointer. The caller must make sure
    // that the whole value lies inside the record.
    T value;
    std::memcpy(&value, record.data() + offset, sizeof value);
    return value;
}

// What is wrong with a record, or empty when it holds an element: its number in order, a
// symbol of Latin letters, a name without control characters and a positive weight. A file of
// zero bytes, say, is no catalogue, and would leave every report without its elements' names.
std::string recordFault(const ChItem& item, int expectedNumber) {
    // Comparing with the position refuses gaps, repeats and swapped records at once: a third
    // record numbered 4 stops the reading there.
    if (item.Num != expectedNumber) {
        return "номер элемента " + std::to_string(item.Num) + ", а по порядку должен быть " +
               std::to_string(expectedNumber) + ".";
    }
    if (item.Sym.empty()) return "нет символа элемента.";
    for (const char c : item.Sym) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
            return "символ элемента «" + item.Sym + "» — не латинские буквы.";
        }
    }
    if (item.Name.empty()) return "нет названия элемента.";
    for (const char c : item.Name) {
        // Without the cast the UTF-8 bytes of Russian letters could be negative chars and pass for
        // control characters.
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7f') {
            return "в названии элемента управляющий символ (код " +
                   std::to_string(static_cast<unsigned char>(c)) + ").";
        }
    }
    // The negated comparison also catches NaN, which compares false with everything; infinity is
    // above zero and needs the second test.
    if (!(item.AtWeight > 0.0) || !std::isfinite(item.AtWeight)) {
        char text[32];
        // to_chars writes no terminating zero, so the string is built from the range up to `end`.
        const auto end = std::to_chars(text, text + sizeof text, item.AtWeight).ptr;
        return "атомный вес " + std::string(text, end) + " — не положительное число.";
    }
    return std::string();
}

std::string recordError(int recordNumber, const std::string& what) {
    // Records are numbered from 1 but bytes from 0, so record 3 is reported at byte 80.
    return std::string("Файл ") + CatalogueFileName + ": запись " + std::to_string(recordNumber) +
           " (байт " + std::to_string((recordNumber - 1) * CatalogueRecordSize) + "): " + what;
}

}  // namespace

CatalogueReading parseCatalogue(std::string_view bytes) {
    CatalogueReading reading;
    reading.items.reserve(CatalogueSize);
    for (int i = 0; i < CatalogueSize; ++i) {
        const std::size_t offset = static_cast<std::size_t>(i) * CatalogueRecordSize;
        // Tests the end of this record, not of the whole file: 100 bytes give records 1 and 2,
        // then an error at record 3, which needs 120.
        if (bytes.size() < offset + CatalogueRecordSize) {
            reading.error = recordError(i + 1, "запись неполная, файл короче 109 записей по " +
                                                   std::to_string(CatalogueRecordSize) + " байт (" +
                                                   std::to_string(bytes.size()) + " байт вместо " +
                                                   std::to_string(CatalogueFileSize) + ").");
            return reading;
        }
        const std::string_view record = bytes.substr(offset, CatalogueRecordSize);
        const DecodedText sym = decodeCp1251(fieldText(record, SymOffset, SymField));
        const DecodedText name = decodeCp1251(fieldText(record, NameOffset, NameField));
        // Has to come before recordFault, because a text with an undefined byte is cut off there
        // and might still look valid.
        if (sym.badByteOffset || name.badByteOffset) {
            reading.error = recordError(i + 1, "символ, не определённый в кодировке Windows-1251.");
            return reading;
        }
        ChItem item{readLittleEndian<std::int32_t>(record, 0), sym.text, name.text,
                    readLittleEndian<double>(record, WeightOffset)};
        if (std::string fault = recordFault(item, i + 1); !fault.empty()) {
            reading.error = recordError(i + 1, fault);
            return reading;
        }
        reading.items.push_back(std::move(item));
    }
    return reading;
}

CatalogueReading readCatalogue(const std::string& path) {
    CatalogueReading reading;
    common::RegularFile::Opening opening = common::RegularFile::open(path);
    if (!opening.file) {
        using Reason = common::RegularFile::Refusal::Reason;
        reading.error = opening.refusal.reason == Reason::CannotOpen
                            ? std::string("Не удалось открыть файл ") + CatalogueFileName + ": " +
                                  common::systemErrorText(opening.refusal.error) + "."
                            : std::string(CatalogueFileName) + ": " +
                                  common::refusalError(path, opening.refusal).message;
        return reading;
    }
    // Only the 109 records matter; whatever follows them is never read.
    Result<std::string> bytes = common::readStart(*opening.file, path, CatalogueFileSize);
    if (!bytes) {
        reading.error = bytes.error().message;
        return reading;
    }
    return parseCatalogue(*bytes);
}

Result<std::string> formatCatalogue(const Catalogue& items) {
    std::string out;
    out.reserve(items.size() * CatalogueRecordSize);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ChItem& item = items[i];
        const auto sym = encodeCp1251(item.Sym);
        const auto name = encodeCp1251(item.Name);
        // Sizes are compared after encoding: a name of 24 Russian letters takes 48 bytes in UTF-8
        // but exactly fills its field here.
        if (!sym || !name || sym->size() > SymField || name->size() > NameField) {
            return Error{"Элемент " + std::to_string(i + 1) +
                         ": символ или название не помещается в запись каталога."};
        }
        // The zero fill covers the unused tail of each text. Both replace calls swap equal numbers
        // of bytes, so the record keeps its length and the weight its place.
        std::string record(CatalogueRecordSize, '\0');
        std::memcpy(record.data(), &item.Num, sizeof item.Num);
        record[SymOffset] = static_cast<char>(sym->size());
        record.replace(SymOffset + 1, sym->size(), *sym);
        record[NameOffset] = static_cast<char>(name->size());
        record.replace(NameOffset + 1, name->size(), *name);
        std::memcpy(record.data() + WeightOffset, &item.AtWeight, sizeof item.AtWeight);
        out += record;
    }
    return out;
}

const ChItem* catalogueEntryFor(const Catalogue& catalogue, std::int32_t num) {
    for (const ChItem& item : catalogue) {
        // The pointer refers into the caller's vector and holds only as long as that vector is
        // neither changed nor destroyed.
        if (item.Num == num) return &item;
    }
    return nullptr;
}

}  // namespace sorvel2
