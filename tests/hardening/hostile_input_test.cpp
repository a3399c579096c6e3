// Files a user may hand the programs by mistake or on purpose: each is refused with a message
// that says what and where, and the database already loaded stays as it was. What the format
// itself defines (a code 26 ending the text, flags other than 1 meaning absent) is loaded.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "common/atomic_file.h"
#include "sorvel2/data/ch_item.h"
#include "sorvel2/data/cp1251.h"
#include "sorvel2/data/database_file.h"
#include "tests/hardening/hostile_text.h"
#include "tests/support/example_databases.h"
#include "tests/support/temp_folder.h"

using namespace sorvel2;
using common::createNewFile;
using common::Result;
using common::Status;
using sorvel2::testing::contains;
using sorvel2::testing::ExampleText;
using sorvel2::testing::readBytes;
using sorvel2::testing::TempFolder;
using sorvel2::testing::writeBytes;

namespace {

// Precondition: the text is valid UTF-8 and has only characters that Windows-1251 holds. The
// result of encodeCp1251 is dereferenced without a check, so bytes that are already in
// Windows-1251 must not be passed through here a second time.
std::string cp1251(const std::string& utf8) { return *encodeCp1251(utf8); }

// Changes the first occurrence only, so a pattern that appears several times in the example hits
// the earliest field. The pattern must be present: for a missing one find gives npos and replace
// throws std::out_of_range, so a changed example text shows up at once. When `with` has another
// length than `what`, all later byte offsets shift.
std::string replaced(std::string text, const std::string& what, const std::string& with) {
    text.replace(text.find(what), what.size(), with);
    return text;
}

// googletest builds a new fixture for each test, so every test starts with a folder of its own,
// and files written by one test are not seen by another.
class HostileInput : public ::testing::Test {
  protected:
    TempFolder folder_;

    // The database the user had before trying to load another file.
    DbArrays loadedBefore() {
        // Rewrites current.dat on each call, so a test that keeps something else under that name
        // must write it after calling this.
        writeBytes(folder_.file("current.dat"), cp1251(ExampleText));
        DbArrays ar;
        EXPECT_TRUE(loadDatabaseInto(ar, folder_.file("current.dat")).ok());
        ar.ChMR[70][70] = 1;  // left by an earlier database; must survive a failed load too
        return ar;
    }
};

}  // namespace

// Each case damages one spot of a small database and expects a message that names the value, often
// its byte and field too, and the path of the file. The database in memory is compared whole with
// a copy taken before the first case.
TEST_F(HostileInput, DamagedDatabaseFilesAreRefusedAndTheCurrentDatabaseStays) {
    // The byte numbers follow from the layout of the example. The three counts take 3 + 5 + 3 = 11
    // bytes and the two element numbers 5 each, so the first concentration field starts at byte
    // 21. Its 0.500000 starts at byte 27; the replacement has five blanks before NaN, which puts
    // NaN at 27 + 5 = 32. Replacements are padded like this so that the bad value stands at a
    // known place.
    struct Case {
        const char* what;
        std::string bytes;
        std::string expected;  // part of the message
    } cases[] = {
        {"negative variant count", "  2   -1  1", "Число вариантов -1"},
        {"negative location count", "  2    1 -1", "Число мест расположения -1"},
        {"element count beyond 32 bits", "4294967298    1  1",
         "недопустимое целое число «4294967298» в байте 0 (число элементов)"},
        {"109 elements claiming 1000 variants in a short file", "109 1000  1",
         "Число вариантов 1000 не соответствует размеру файла (11 байт)"},
        {"no elements but 10000 variants", "  0 10000  0",
         "Число вариантов 10000 в базе без элементов"},
        {"NaN spelled otherwise", replaced(ExampleText, "0.500000", "     NaN"),
         "«NaN» в байте 32 (концентрация, вариант 1, элемент 1, Подземные воды)"},
        {"+inf", replaced(ExampleText, "0.300000", "    +inf"), "«+inf»"},
        {"Infinity", replaced(ExampleText, "300.000000", "  Infinity"),
         "«Infinity» в байте 235 (М исп., место расположения 1)"},
        {"-1e400", replaced(ExampleText, "25.000000", "  -1e400"), "«-1e400»"},
        {"1e-400, too small for a double", replaced(ExampleText, "0.002000", " 1e-400"),
         "«1e-400» в байте 200 (ПДК, элемент 2, Атмосферный воздух)"},
        {"hexadecimal real", replaced(ExampleText, "0.040000", "   0x1p3"), "«0x1p3»"},
        {"comma decimal in a mass", replaced(ExampleText, "1250.500000", "1250,500000"),
         "«1250,500000» в байте 218 (М обр., место расположения 1)"},
        {"comma decimal in a class", replaced(ExampleText, "  3  3  3", "  3 3,0  3"), "«3,0»"},
        {"byte 0x98 in a number",
         replaced(ExampleText, "   29",
                  "  2\x98"
                  "9"),
         "«?»"},
        {"Cyrillic letters for digits", replaced(ExampleText, "   26", cp1251("  два")),
         "«два» в байте 13 (номер элемента 1)"},
        {"a run of 100 digits", replaced(ExampleText, "15000.000000", std::string(100, '9')),
         "слишком длинное число «99999999999999999999…»"},
        {"name with byte 0x98", replaced(cp1251(ExampleText), cp1251("Полигон"), "Пол\x98гон"),
         "байт 0x98"},
    };
    // One database serves all the cases and is not loaded again between them, so a failed load
    // that changed it would fail its own comparison and those of the cases after it.
    DbArrays ar = loadedBefore();
    const DbArrays before = ar;
    for (const Case& c : cases) {
        const std::string file = folder_.file("hostile.dat");
        // The cases with "Cyrillic" or "0x98" in their description already hold single
        // Windows-1251 bytes, which are not valid UTF-8, so they are written as they stand. The
        // others are UTF-8 and are encoded first. The choice hangs on the wording of the
        // description: a new case with raw bytes needs one of these words in it.
        writeBytes(file, contains(c.what, "Cyrillic") || contains(c.what, "0x98")
                             ? c.bytes
                             : cp1251(c.bytes));
        const auto loaded = loadDatabaseInto(ar, file);
        EXPECT_FALSE(loaded.ok()) << c.what;
        // The message is read only after a refusal; a case that loads by mistake is reported above
        // and the remaining cases still run.
        if (loaded.ok()) continue;
        EXPECT_TRUE(contains(loaded.error().message, c.expected))
            << c.what << ": " << loaded.error().message;
        EXPECT_TRUE(contains(loaded.error().message, file)) << c.what;
        EXPECT_EQ(ar, before) << c.what;
    }
}

// Two files of about 100 MB: in the first the reader must give up inside one endless number, in
// the second it must pass over a long run of blanks and still count bytes correctly.
TEST_F(HostileInput, HundredMegabytesOfDigitsStopAtTheFirstNumberAndBlanksAreOnlySkipped) {
    // Read by a stream of 1 MB chunks: neither file is ever held whole.
    DbArrays ar = loadedBefore();
    const DbArrays before = ar;
    const std::string file = folder_.file("huge.dat");
    {
        std::FILE* out = std::fopen(file.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        // The counts take 11 bytes and one blank follows, so the digits start at byte 12, the
        // place the message must give.
        std::fputs("  1    1  0 ", out);
        const std::string digits(1 << 20, '7');
        for (int i = 0; i < 100; ++i) std::fwrite(digits.data(), 1, digits.size(), out);
        std::fclose(out);
    }
    auto loaded = loadDatabaseInto(ar, file);
    ASSERT_FALSE(loaded.ok());
    EXPECT_TRUE(contains(loaded.error().message, "слишком длинное число «7777"))
        << loaded.error().message;
    EXPECT_TRUE(contains(loaded.error().message, "в байте 12")) << loaded.error().message;
    EXPECT_EQ(ar, before);

    {
        // The format lets any run of blanks stand between two numbers.
        std::FILE* out = std::fopen(file.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        // These 16 bytes, then 100 * 1048576 = 104857600 blanks, put "0.5" at byte 104857616. The
        // value "0,25" stands six bytes further, at 104857622. The values 0.5 and 7 before it are
        // good, so the refusal proves that reading went on normally after the blanks.
        std::fputs("  1    1  0   82", out);
        const std::string blanks(1 << 20, ' ');
        for (int i = 0; i < 100; ++i) std::fwrite(blanks.data(), 1, blanks.size(), out);
        std::fputs("0.5 7 0,25", out);
        std::fclose(out);
    }
    loaded = loadDatabaseInto(ar, file);
    ASSERT_FALSE(loaded.ok());
    EXPECT_TRUE(contains(loaded.error().message, "«0,25» в байте 104857622"))
        << loaded.error().message;
    EXPECT_EQ(ar, before);
}

// The counterpart of the refusals: odd but permitted content must load, and where it can be
// written back, the bytes must come out the same.
TEST_F(HostileInput, WhatTheFormatDefinesIsLoadedAsItSays) {
    // A code 26 in the middle of a name: the name ends there, and so does the text.
    {
        // A second location needs three matching changes: the count in the header, two more
        // presence flags (two locations by two elements make four), and its own record at the end
        // of the text.
        std::string text = replaced(ExampleText, "    1  1", "    1  2");
        text = replaced(text, "   1   0", "   1   0   0   1");
        text += "     10.000000      1.000000      2.000000  2010  2005             Склад 2";
        std::string bytes =
            replaced(cp1251(text), cp1251("Полигон 1"), cp1251("Пол") + "\x1a" + cp1251("игон 1"));
        const Result<DbArrays> ar = parseDatabase(bytes);
        ASSERT_TRUE(ar.ok()) << ar.error().message;
        EXPECT_EQ(ar->NMR, 2);
        EXPECT_EQ(ar->MestoR[0], "Пол");
        // The record of the second location was written in full, with 10.0, 2010 and a name, yet
        // it reads as zeros and an empty name. This shows that code 26 ends the whole text and not
        // just the name it stands in.
        EXPECT_EQ(ar->MObr[1], 0.0);
        EXPECT_EQ(ar->TK[1], 0);
        EXPECT_EQ(ar->MestoR[1], "");
    }
    // Counts that promise more than the file holds, where the format fills in zeros.
    {
        // With no variants the file passes although its 109 elements and 100 locations are
        // missing, whereas 109 elements with 1000 variants are refused for the file's size. The
        // checks below look at the last element and the last location, so the arrays must have
        // their full length.
        const Result<DbArrays> ar = parseDatabase("109    0 100");
        ASSERT_TRUE(ar.ok()) << ar.error().message;
        EXPECT_EQ(ar->NCh, 109);
        EXPECT_EQ(ar->NMR, 100);
        EXPECT_EQ(ar->ChNum[108], 0);
        EXPECT_EQ(ar->MestoR[99], "");
    }
    // Presence flags other than 0 and 1 are read and written back unchanged; every reader takes
    // only 1 as present.
    {
        const std::string text = replaced(ExampleText, "   1   0", "   2  -1");
        const Result<DbArrays> ar = parseDatabase(cp1251(text));
        ASSERT_TRUE(ar.ok()) << ar.error().message;
        EXPECT_EQ(ar->ChMR[0][0], 2);
        EXPECT_EQ(ar->ChMR[0][1], -1);
        // Byte for byte equality works because the replacement flags keep the width of four
        // characters that each flag has in the text.
        EXPECT_EQ(*formatDatabase(*ar), cp1251(text));
    }
    // The same catalogue number twice: the file can hold it, and it is kept as it is.
    {
        const std::string text = replaced(ExampleText, "   26   29", "   26   26");
        const Result<DbArrays> ar = parseDatabase(cp1251(text));
        ASSERT_TRUE(ar.ok()) << ar.error().message;
        // Neither number is dropped or merged, so positions in the list still match the columns of
        // the other arrays.
        EXPECT_EQ(ar->ChNum, (std::vector<std::int32_t>{26, 26}));
        EXPECT_EQ(*formatDatabase(*ar), cp1251(text));
    }
}

// A NUL byte is no character of a database file, in a name or between numbers: a file of
// zeros would otherwise load as an empty database with nothing but a warning.
TEST_F(HostileInput, NulBytesAreRefusedWhereTheyStandAndTheLoadedDatabaseStays) {
    const std::string example = cp1251(ExampleText);
    // An empty `expected` marks the case that must load. In the first case the replaced name keeps
    // its nine bytes; it starts at byte 285, and the NUL after its first four letters is at 289.
    // In the second, the four NULs take the place of the padding that starts right after the first
    // count, so the first of them is at byte 3: a NUL is reported where it stands and is not
    // skipped like a blank.
    struct Case {
        const char* what;
        std::string bytes;
        std::string expected;
    } cases[] = {
        {"inside a name",
         replaced(example, cp1251("Полигон 1"),
                  cp1251("Поли") + std::string(1, '\0') + cp1251("гон1")),
         "в байте 289 (название, место расположения 1)"},
        {"in the padding before a number",
         replaced(example, "    1  1", std::string(4, '\0') + "1  1"),
         "в байте 3 (число вариантов)"},
        {"a file of zeros", std::string(4360, '\0'), "в байте 0 (число элементов)"},
        {"after the last field", example + std::string(1, '\0'), ""},
    };
    for (const Case& c : cases) {
        const std::string file = folder_.file("nul.dat");
        writeBytes(file, c.bytes);
        // Loaded anew for each case, because the case that succeeds replaces the contents of the
        // database.
        DbArrays ar = loadedBefore();
        const DbArrays before = ar;
        const auto loaded = loadDatabaseInto(ar, file);
        if (c.expected.empty()) {
            // Nothing after the last field is read.
            EXPECT_TRUE(loaded.ok()) << c.what;
            continue;
        }
        ASSERT_FALSE(loaded.ok()) << c.what;
        EXPECT_TRUE(contains(loaded.error().message,
                             "байт с кодом 0, которого не бывает в файле "
                             "базы данных, " +
                                 c.expected))
            << c.what << ": " << loaded.error().message;
        EXPECT_EQ(ar, before) << c.what;
    }
}

TEST_F(HostileInput, ADatabaseWithoutElementsKeepsItsVariantsThroughAFile) {
    // Found by fuzzing: 12 variants of no element made an 11-byte file that did not read back.
    DbArrays ar;
    ar.NVar = 12;
    // The arrays must be sized again after each change of a count, before the database is written.
    SetLengthAr(ar);
    const std::string file = folder_.file("empty-elements.dat");
    ASSERT_TRUE(writeDatabase(ar, file).ok());
    // Without elements or locations the file is the three counts alone, in widths 3, 5 and 3, so
    // nothing else in it backs the number of variants.
    EXPECT_EQ(readBytes(file), "  0   12  0");
    DbArrays back;
    ASSERT_TRUE(loadDatabaseInto(back, file).ok());
    EXPECT_EQ(back.NVar, 12);
    EXPECT_EQ(back.Cij[0].size(), 12u);

    // 9999 is the largest number of variants accepted without elements, and it must survive
    // writing and reading; one more is refused on writing, in step with the reader, which refuses
    // 10000 in such a file.
    ar.NVar = 9999;
    SetLengthAr(ar);
    ASSERT_TRUE(writeDatabase(ar, file).ok());
    ASSERT_TRUE(loadDatabaseInto(back, file).ok());
    EXPECT_EQ(back.NVar, 9999);
    ar.NVar = 10000;
    SetLengthAr(ar);
    const Status refused = writeDatabase(ar, file);
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(contains(refused.error().message, "9999")) << refused.error().message;
    // The refused save left the file of the previous successful one in place.
    EXPECT_EQ(readBytes(file), "  0 9999  0");
}

TEST_F(HostileInput, MessagesAboutNumbersAreUtf8WhateverTheBytes) {
    // Found by fuzzing: the start of an over-long number went into the message as raw
    // Windows-1251 bytes.
    const std::string bytes = "  1    1  0    5 " + std::string(70, '\xE4');
    // After the counts and the element number 5, the 70 bytes stand where the first concentration
    // is expected, so they are taken as one over-long number.
    const Result<DbArrays> ar = parseDatabase(bytes);
    ASSERT_FALSE(ar.ok());
    std::string start;
    // The message quotes the first 20 characters and then an ellipsis. The letter takes two bytes
    // in UTF-8, so the expected text is built by appending strings and not by repeating a char.
    for (int i = 0; i < 20; ++i) start += "д";  // 0xE4 in Windows-1251
    EXPECT_TRUE(contains(ar.error().message, "слишком длинное число «" + start + "…»"))
        << ar.error().message;
}

// Each path leads to something other than a readable database, and a refusal must come back
// without waiting: opening a pipe for reading normally blocks until a writer appears, and
// /dev/zero never reaches an end. For the path with a NUL, current.dat exists and holds a good
// database, so a loader that cut the path at the NUL would succeed and fail the test.
TEST_F(HostileInput, PathsASettingsFileMayNameAreRefusedWithoutTouchingTheDatabase) {
    ::mkfifo(folder_.file("pipe").c_str(), 0600);
    std::filesystem::create_directory(folder_.path() / "folder.dat");
    writeBytes(folder_.file("current.dat"), cp1251(ExampleText));
    struct Case {
        const char* what;
        std::string path;
        std::string expected;
    } cases[] = {
        {"a folder", folder_.file("folder.dat"), "не является обычным файлом"},
        {"a device", "/dev/null", "не является обычным файлом"},
        {"an endless device", "/dev/zero", "не является обычным файлом"},
        {"a named pipe, which would block a reader", folder_.file("pipe"),
         "не является обычным файлом"},
        {"a path of 10,000 characters", folder_.file(std::string(10000, 'x')),
         "не найден или недоступен"},
        {"an empty path", "", "не найден или недоступен"},
        {"text that is no path at all", "[Location]\nDataBase", "не найден или недоступен"},
        {"a NUL inside the path", folder_.file("current.dat") + std::string(1, '\0') + ".bak",
         "недопустимый символ"},
    };
    DbArrays ar = loadedBefore();
    const DbArrays before = ar;
    for (const Case& c : cases) {
        const auto loaded = loadDatabaseInto(ar, c.path);
        EXPECT_FALSE(loaded.ok()) << c.what;
        if (loaded.ok()) continue;
        EXPECT_TRUE(contains(loaded.error().message, c.expected))
            << c.what << ": " << loaded.error().message;
        EXPECT_EQ(ar, before) << c.what;
    }
}

TEST_F(HostileInput, ASaveToAPathWithANulWritesNoOtherFile) {
    // The part before the NUL names another file, which must not be replaced.
    writeBytes(folder_.file("current.dat"), "keep me");
    // Taken as a C string, this path ends at the NUL and names current.dat, which exists.
    const std::string nulPath = folder_.file("current.dat") + std::string(1, '\0') + ".new";
    DbArrays ar;
    EXPECT_FALSE(writeDatabase(ar, nulPath).ok());
    EXPECT_FALSE(createNewFile(nulPath, "report").ok());
    // Here the part before the NUL names a file that does not exist, so the refusal cannot come
    // from a file already being there.
    EXPECT_FALSE(createNewFile(folder_.file("report.txt") + std::string(1, '\0'), "report").ok());
    EXPECT_EQ(readBytes(folder_.file("current.dat")), "keep me");
    // The listing also shows that no report.txt and no temporary file was left behind.
    EXPECT_EQ(folder_.listing(), std::vector<std::string>{"current.dat"});
}

// The catalogue is 109 records of 40 bytes, 4360 in all. `entries` is the number of records that
// stay usable, those before the first one at fault. With one byte cut off, 108 whole records
// remain and the last one starts at 108 * 40 = 4320, the byte in the message.
TEST_F(HostileInput, CatalogueFilesOfWrongSizeOrPlaceAreRefused) {
    const std::string whole = readBytes(SORVEL2_CATALOGUE_FILE);
    ASSERT_EQ(whole.size(), 4360u);
    writeBytes(folder_.file("short.itm"), whole.substr(0, 4359));
    writeBytes(folder_.file("empty.itm"), "");
    std::string undefinedByte = whole;
    // Record 30 starts at 29 * 40 = 1160, and its name's letters start 8 bytes into the record.
    // The message gives the start of the record, not the byte of the letter.
    undefinedByte[29 * 40 + 8] = '\x98';  // the first letter of record 30's name
    writeBytes(folder_.file("undefined.itm"), undefinedByte);
    std::filesystem::create_directory(folder_.path() / "folder.itm");
    struct Case {
        const char* what;
        std::string path;
        std::size_t entries;
        std::string expected;
    } cases[] = {
        {"4359 bytes", folder_.file("short.itm"), 108, "запись 109 (байт 4320): запись неполная"},
        {"0 bytes", folder_.file("empty.itm"), 0, "запись 1 (байт 0): запись неполная"},
        {"byte 0x98 in a name", folder_.file("undefined.itm"), 29,
         "запись 30 (байт 1160): символ, не определённый в кодировке Windows-1251"},
        {"missing", folder_.file("missing.itm"), 0, "Не удалось открыть файл ChItems.itm"},
        {"a folder", folder_.file("folder.itm"), 0, "ChItems.itm"},
    };
    for (const Case& c : cases) {
        // For a file that cannot be opened the message says ChItems.itm whatever the path was, so
        // the expected texts do not hold the names used here.
        const CatalogueReading reading = readCatalogue(c.path);
        EXPECT_FALSE(reading.complete()) << c.what;
        EXPECT_EQ(reading.items.size(), c.entries) << c.what;
        EXPECT_TRUE(contains(reading.error, c.expected)) << c.what << ": " << reading.error;
    }
}

// Every record must hold its element: a file of 4360 zero bytes, say, would otherwise leave
// every report without the names of its elements. The record at fault is named, and the
// records before it are kept, as for a short file.
TEST_F(HostileInput, CatalogueRecordsThatHoldNoElementAreRefusedByNumber) {
    const std::string whole = readBytes(SORVEL2_CATALOGUE_FILE);
    // Overwrites bytes in place on a fresh copy, so the size stays 4360 as long as the change ends
    // within the file, and the refusal comes from the content of one record and not from the
    // length.
    const auto changed = [&](std::size_t offset, const std::string& with) {
        std::string bytes = whole;
        bytes.replace(offset, with.size(), with);
        return bytes;
    };
    // The number's bytes as this machine keeps them in memory, put into the file without
    // conversion; the same holds for `real` below.
    const auto int32 = [](std::int32_t value) {
        return std::string(reinterpret_cast<const char*>(&value), sizeof value);
    };
    const auto real = [](double value) {
        return std::string(reinterpret_cast<const char*>(&value), sizeof value);
    };
    // Offsets are written as record index * 40 plus the place in the record: the number at 0, the
    // length of the symbol at 4 with its letters after it, the length of the name at 7 with its
    // letters from 8, the weight at 32. So 5 * 40 + 4 = 204 is the symbol length of record 6,
    // which starts at byte 200, and five records before it are kept. A length of 0 is what makes a
    // symbol or name absent.
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t entries;
        std::string expected;
    } cases[] = {
        {"4360 zero bytes", std::string(4360, '\0'), 0,
         "запись 1 (байт 0): номер элемента 0, а по порядку должен быть 1."},
        {"record 29 says 26", changed(28 * 40, int32(26)), 28,
         "запись 29 (байт 1120): номер элемента 26, а по порядку должен быть 29."},
        {"number 110", changed(108 * 40, int32(110)), 108, "номер элемента 110"},
        {"no symbol", changed(5 * 40 + 4, std::string(1, '\0')), 5,
         "запись 6 (байт 200): нет символа элемента."},
        {"a symbol of digits",
         changed(5 * 40 + 4,
                 "\x02"
                 "12"),
         5, "символ элемента «12» — не латинские буквы."},
        {"no name", changed(7 * 40 + 7, std::string(1, '\0')), 7,
         "запись 8 (байт 280): нет названия элемента."},
        {"a tab in a name", changed(7 * 40 + 8, "\t"), 7,
         "в названии элемента управляющий символ (код 9)."},
        {"weight 0", changed(40 * 40 + 32, real(0.0)), 40,
         "запись 41 (байт 1600): атомный вес 0 — не положительное число."},
        {"negative weight", changed(40 * 40 + 32, real(-1.5)), 40, "атомный вес -1.5"},
        {"NaN weight", changed(40 * 40 + 32, real(std::numeric_limits<double>::quiet_NaN())), 40,
         "атомный вес nan"},
        {"infinite weight", changed(108 * 40 + 32, real(std::numeric_limits<double>::infinity())),
         108, "атомный вес inf"},
    };
    for (const Case& c : cases) {
        const std::string file = folder_.file("ChItems.itm");
        writeBytes(file, c.bytes);
        const CatalogueReading reading = readCatalogue(file);
        EXPECT_FALSE(reading.complete()) << c.what;
        EXPECT_EQ(reading.items.size(), c.entries) << c.what;
        EXPECT_TRUE(contains(reading.error, c.expected)) << c.what << ": " << reading.error;
    }
    // The unchanged catalogue reads as complete, so the refusals above come from the changes made
    // to it.
    EXPECT_TRUE(readCatalogue(SORVEL2_CATALOGUE_FILE).complete());
}

// The reader must tell what kind of thing the path leads to before it waits for data: with no
// writer on the pipe or no end to the device, a plain read of the whole would never return and the
// test would hang.
TEST_F(HostileInput, CataloguesThatAreNoFileAreRefusedAtOnce) {
    ::mkfifo(folder_.file("pipe.itm").c_str(), 0600);
    struct Case {
        const char* what;
        std::string path;
        std::string expected;
    } cases[] = {
        {"a named pipe, with no writer", folder_.file("pipe.itm"),
         "не является обычным файлом: это именованный канал."},
        {"a device without end", "/dev/zero", "не является обычным файлом: это устройство."},
    };
    for (const Case& c : cases) {
        const CatalogueReading reading = readCatalogue(c.path);
        EXPECT_FALSE(reading.complete()) << c.what;
        // Unlike a damaged catalogue, which keeps the records before the fault, these give no
        // records at all.
        EXPECT_TRUE(reading.items.empty()) << c.what;
        EXPECT_TRUE(contains(reading.error, c.expected)) << c.what << ": " << reading.error;
    }
}
