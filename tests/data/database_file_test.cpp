/*
 * Checks the text format of the database from both ends: formatDatabase turns DbArrays into
 * fixed-width Windows-1251 text, and parseDatabase turns such text back. The reader is lenient
 * about what stands between numbers and strict about the numbers themselves. Most tests take the
 * example from the support header and alter it in one place, writing texts in UTF-8 and encoding
 * them through cp1251(). The last tests go through real files, where reading by chunks, loading
 * into existing arrays and replacing an old file come into play.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>

#include "sorvel2/data/cp1251.h"
#include "sorvel2/data/database_file.h"
#include "tests/support/example_databases.h"
#include "tests/support/temp_folder.h"

using namespace sorvel2;
using namespace sorvel2::testing;
namespace fs = std::filesystem;

namespace {

const std::string& ExampleText = FileFormatExampleText;

// Takes only text that Windows-1251 can hold, as the result is dereferenced at once.
std::string cp1251(const std::string& utf8) { return *encodeCp1251(utf8); }

// For text that must parse: a failure is recorded with the reader's message, and empty arrays come
// back so that the calling test can go on.
DbArrays parsed(const std::string& utf8Text) {
    auto result = parseDatabase(cp1251(utf8Text));
    EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error().message);
    return result.ok() ? std::move(result).value() : DbArrays{};
}

std::string insertEverywhere(const std::string& text, const std::string& what) {
    // Puts `what` in front of every blank run, i.e. between any two numbers.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only the first blank of a run gets the insert. With a line break, "  2    1" becomes a
        // break, "  2", a break and "    1", so no number is split.
        if (text[i] == ' ' && (i == 0 || text[i - 1] != ' ')) out += what;
        out += text[i];
    }
    return out;
}

// A database file on disk, in a folder of its own.
class DatabaseFileOnDisk : public ::testing::Test {
  protected:
    TempFolder folder_;
};

}  // namespace

TEST(DatabaseFile, ExampleIsWrittenByteForByte) {
    const auto bytes = formatDatabase(fileFormatExample());
    ASSERT_TRUE(bytes.ok()) << bytes.error().message;
    EXPECT_EQ(*bytes, cp1251(ExampleText));
    // The counts take 3 + 5 + 3 places, two codes 10, six concentrations 84, six pairs of KlOp and
    // PDK 102, two presence flags 8 and the one location 79, which makes 294.
    EXPECT_EQ(bytes->size(), 294u);
}

TEST(DatabaseFile, ExampleReadsBackEqual) {
    EXPECT_TRUE(sameMeaningfulContent(parsed(ExampleText), fileFormatExample()));
}

TEST(DatabaseFile, ReaderToleratesLineBreaksTabsAndControlCharactersBetweenNumbers) {
    // Not inside the name's 25 characters, which are read by count: the text ends with one.
    const std::string head = ExampleText.substr(0, ExampleText.size() - 25 - 12);
    // The tail is the 25 characters of the name and the two six-place integers before it. A
    // separator put in front of the name's own blanks would be counted among the 25 and push its
    // last letters out.
    const std::string tail = ExampleText.substr(ExampleText.size() - 25 - 12);
    for (const std::string sep : {"\r\n", "\n", "\t", "\x01\x1f"}) {
        EXPECT_TRUE(
            sameMeaningfulContent(parsed(insertEverywhere(head, sep) + tail), fileFormatExample()))
            << "separator of " << sep.size() << " bytes";
    }
}

TEST(DatabaseFile, EndOfTextGivesZerosAndEmptyNames) {
    // Even an empty text parses without an error, and the vectors kept per location still have
    // their full length of 100.
    const DbArrays empty = parsed("");
    EXPECT_EQ(empty.NCh, 0);
    EXPECT_EQ(empty.NVar, 0);
    EXPECT_EQ(empty.NMR, 0);
    EXPECT_EQ(empty.MObr.size(), 100u);

    // Cut inside the concentrations; a code 26 ends the text as the physical end does.
    for (const std::string& cut :
         {ExampleText.substr(0, 42), ExampleText.substr(0, 42) + "\x1a  7 7 7 7"}) {
        // The number 12.750000 starts at byte 40, so 42 bytes keep just its "12", which still
        // reads as a number. All that follows is zero or empty, and none of the sevens behind code
        // 26 may turn up.
        const DbArrays ar = parsed(cut);
        EXPECT_EQ(ar.NCh, 2);
        EXPECT_EQ(ar.Cij[0][0][0], 0.5);
        EXPECT_EQ(ar.Cij[1][0][0], 12.0);  // "     12.7" was cut after "12"
        EXPECT_EQ(ar.Cij[2][0][0], 0.0);
        EXPECT_EQ(ar.PDK[2][1], 0.0);
        EXPECT_EQ(ar.MestoR[0], "");
    }
}

TEST(DatabaseFile, NameIsReadByCountWithLeadingBlanksRemoved) {
    // A line break after the last name, and a name that starts right after the year.
    const DbArrays ar = parsed(ExampleText + "\r\n");
    EXPECT_EQ(ar.MestoR[0], "Полигон 1");
    // "Полигон 1" has 9 characters, so 16 blanks fill its field up to 25. Going back by 16 gives
    // the text up to the place where the name field starts.
    const std::string beforeName = ExampleText.substr(0, ExampleText.find("Полигон") - 16);
    // One blank, the five characters of "Поле " and 19 letters make 25, so "+more" lies past the
    // field and is not read.
    EXPECT_EQ(parsed(beforeName + " Поле " + std::string(19, 'x') + "+more").MestoR[0],
              "Поле " + std::string(19, 'x'));
    // With 22 blanks and three more characters the field is full. The leading blanks go, but the
    // two at the end belong to the name.
    EXPECT_EQ(parsed(beforeName + std::string(22, ' ') + "Б  ").MestoR[0], "Б  ");
    // A carriage return ends the name before its 25 characters are used up.
    EXPECT_EQ(parsed(beforeName + "   Б\rВ").MestoR[0], "Б");
}

// Positions in the messages count from zero. In the "nan" case the counts fill bytes 0 to 10 and
// the element code bytes 11 to 15, a blank follows, and the bad value starts at 17.
TEST(DatabaseFile, HostileInputIsRefusedWithTheFieldAndByte) {
    struct Case {
        const char* what;
        // A std::string and not a pointer, so that the NUL case can hold all its 24 bytes with the
        // zero in the middle.
        std::string text;
        std::string expected;  // part of the message
    } cases[] = {
        {"comma decimal",
         [] {
             // Nine characters replace nine, so the value stays at byte 40 and only the decimal
             // sign differs.
             std::string t = ExampleText;
             t.replace(t.find("12.750000"), 9, "12,750000");
             return t;
         }(),
         "«12,750000» в байте 40 (концентрация, вариант 1, элемент 1, Почва)"},
        {"too many elements", "110    1  1", "Число элементов 110"},
        {"too many locations", "  2    1 101", "Число мест расположения 101"},
        {"negative count", " -1    1  1", "Число элементов -1"},
        {"variants beyond the file", "  2 2000000000  1   26   29", "Число вариантов 2000000000"},
        {"nan", "  1    1  0    5 nan 1 1", "«nan» в байте 17"},
        {"infinity", "  1    1  0    5 1 -inf 1", "«-inf»"},
        {"out of range", "  1    1  0    5 1 1 1e400", "«1e400»"},
        {"integer with a point", "  1.0",
         "недопустимое целое число «1.0» в байте 2 (число элементов)"},
        {"integer overflow", "  1    1  1    5 0 0 0 1 1 1 1 1 1 1 1 1 1 99999999999",
         "«99999999999»"},
        {"endless digits", "  1    1  0    5 " + std::string(100000, '7'), "слишком длинное число"},
        // No database file holds a NUL: it is refused where it stands, not skipped as a blank.
        {"embedded NUL", std::string("  1    1  0    5 1\0x 1 1", 24),
         "байт с кодом 0, которого не бывает в файле базы данных, в байте 18 (концентрация, "
         "вариант 1, элемент 1, Почва)"},
    };
    for (const Case& c : cases) {
        const auto result = parseDatabase(cp1251(c.text));
        EXPECT_FALSE(result.ok()) << c.what;
        // There is an error to look at only when the parse failed. Going on to the next case keeps
        // one wrong acceptance from hiding the rest.
        if (result.ok()) continue;
        EXPECT_NE(result.error().message.find(c.expected), std::string::npos)
            << c.what << ": " << result.error().message;
    }
}

TEST(DatabaseFile, NameWithAByteUndefinedInWindows1251IsRefused) {
    std::string bytes = cp1251(ExampleText);
    // Overwrites the «н» of "Полигон 1" with a byte that stands for no character in Windows-1251.
    // The name therefore cannot be decoded, though its length is right.
    bytes[bytes.size() - 3] = '\x98';
    const auto result = parseDatabase(bytes);
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().message.find("0x98"), std::string::npos) << result.error().message;
}

TEST(DatabaseFile, ValuesThatFillTheirFieldGetABlankAndReadBack) {
    DbArrays ar = fileFormatExample();
    ar.NMR = 100;
    for (int k = 0; k < 100; ++k) {
        // Printed as 1000000.000000 this is 14 characters, the full width of a real. Without an
        // added blank it would run into the number before it, and the two would be read as one.
        ar.MObr[k] = 1e6;
        ar.MIsp[k] = -99999.5;
        ar.MNak[k] = 123456789.0;
        ar.TK[k] = 100000;
        ar.TN[k] = -10000;
        ar.MestoR[k] = "М" + std::to_string(k);
        ar.ChMR[k][0] = 1000;
        ar.ChMR[k][1] = -100;
    }
    // 10000 fills the five places of a code, as 100 and -10 below fill the three of KlOp.
    ar.ChNum = {10000, 29};
    ar.KlOp[0] = {100, -10};
    ar.PDK[2][1] = -2.5e38;
    const auto bytes = formatDatabase(ar);
    ASSERT_TRUE(bytes.ok()) << bytes.error().message;
    // The count of 100 fills its three places and gets a blank in front, so the counts take 12
    // characters here and not the usual 11.
    EXPECT_EQ(bytes->substr(0, 12), "  2    1 100");
    const auto back = parseDatabase(*bytes);
    ASSERT_TRUE(back.ok()) << back.error().message;
    EXPECT_TRUE(sameMeaningfulContent(*back, ar));
}

TEST(DatabaseFile, WriterRefusesWhatCannotBeReadBack) {
    struct Case {
        const char* what;
        void (*spoil)(DbArrays&);
        const char* expected;
    } cases[] = {
        {"25-character name", [](DbArrays& a) { a.MestoR[0] = std::string(25, 'N'); },
         "длиннее 24"},
        {"name outside Windows-1251", [](DbArrays& a) { a.MestoR[0] = "Площадка 日"; }, "«日»"},
        {"line break in a name", [](DbArrays& a) { a.MestoR[0] = "A\rB"; }, "управляющий символ"},
        {"NaN concentration", [](DbArrays& a) { a.Cij[1][0][1] = std::nan(""); },
         "вариант 1, элемент 2, Почва"},
        {"infinite mass", [](DbArrays& a) { a.MNak[0] = INFINITY; }, "место расположения 1"},
        {"too many locations", [](DbArrays& a) { a.NMR = 101; }, "101"},
    };
    for (const Case& c : cases) {
        // Every case spoils a fresh example, so the message can come only from its own change.
        DbArrays ar = fileFormatExample();
        c.spoil(ar);
        const auto bytes = formatDatabase(ar);
        EXPECT_FALSE(bytes.ok()) << c.what;
        if (bytes.ok()) continue;
        EXPECT_NE(bytes.error().message.find(c.expected), std::string::npos)
            << c.what << ": " << bytes.error().message;
    }
    DbArrays blankLed = fileFormatExample();
    // One blank and 24 letters fill the 25 places of the field, while 25 letters without a blank
    // are refused above.
    blankLed.MestoR[0] = " " + std::string(24, 'N');  // keeps its own blank, so it is writable
    EXPECT_TRUE(formatDatabase(blankLed).ok());
}

TEST(DatabaseFile, DatabaseWithoutElementsWritesCountsAndLocationsOnly) {
    DbArrays ar;
    ar.NMR = 1;
    // Must come after the counts and before the name is set, since it gives MestoR its 100 places
    // and empties them.
    SetLengthAr(ar);
    ar.MestoR[0] = "Пусто";
    EXPECT_EQ(*formatDatabase(ar), cp1251("  0    0  1      0.000000      0.000000      0.000000"
                                          "     0     0                    Пусто"));
}

TEST(DatabaseFile, GeneratedDatabasesRoundTrip) {
    // A fixed seed makes a failing round come back on the next run with the same standard library.
    std::mt19937 random(20261215);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    auto real = [&] {
        // Mixes zero, values near the lower and upper ends of what fits the usual width, powers of
        // two far too long for it, and ordinary numbers. Case 3 goes from 2^40, about 1.1e12, to
        // 2^200, about 1.6e60, with either sign.
        switch (pick(0, 4)) {
            case 0:
                return 0.0;
            case 1:
                return -99999.0 + pick(0, 1000) / 7.0;
            case 2:
                return 999999.0 + pick(0, 9) / 10.0;
            case 3:
                return std::ldexp(1.0, pick(40, 200)) * (pick(0, 1) ? 1 : -1);
            default:
                return std::uniform_real_distribution<double>(-1e5, 1e6)(random);
        }
    };
    const std::string letters[] = {"Ж", "я", "Ё", "q", " ", "№", "7", "-"};
    for (int round = 0; round < 30; ++round) {
        DbArrays ar;
        // The first round takes the largest counts, 109 elements and 100 locations, so the limits
        // are tried whatever the generator gives later.
        ar.NCh = round == 0 ? 109 : pick(0, 109);
        ar.NVar = pick(0, 4);
        ar.NMR = round == 0 ? 100 : pick(0, 100);
        SetLengthAr(ar);
        // The integer ranges end where a field is full: -9999 and 99999 both take the five places
        // of a code. In the same way KlOp has three places, ChMR four, and TK and TN six.
        for (int j = 0; j < ar.NCh; ++j) ar.ChNum[j] = pick(-9999, 99999);
        for (int m = 0; m < 3; ++m) {
            for (auto& row : ar.Cij[m])
                for (double& c : row) c = real();
            for (int j = 0; j < ar.NCh; ++j) {
                ar.KlOp[m][j] = pick(-99, 999);
                ar.PDK[m][j] = real();
            }
        }
        for (int k = 0; k < ar.NMR; ++k) {
            for (int j = 0; j < ar.NCh; ++j) ar.ChMR[k][j] = pick(-999, 9999);
            ar.MObr[k] = real();
            ar.MIsp[k] = real();
            ar.MNak[k] = real();
            ar.TK[k] = pick(-99999, 999999);
            ar.TN[k] = pick(-99999, 999999);
            // The name starts with a letter because the reader drops leading blanks. Up to 23 more
            // characters bring it to the limit of 24, and blanks at its end have to survive.
            std::string name = "П";
            for (int n = pick(0, 23); n > 0; --n) name += letters[pick(0, 7)];
            ar.MestoR[k] = name;
        }
        const auto bytes = formatDatabase(ar);
        ASSERT_TRUE(bytes.ok()) << bytes.error().message;
        const auto back = parseDatabase(*bytes);
        ASSERT_TRUE(back.ok()) << back.error().message;
        // The counts are compared first, as the loops below index what was read back by the counts
        // of the original.
        ASSERT_EQ(back->NCh, ar.NCh);
        ASSERT_EQ(back->NVar, ar.NVar);
        ASSERT_EQ(back->NMR, ar.NMR);
        auto near = [](double a, double b) {
            // Six decimals are written, so rounding may shift a value by up to 5e-7. The
            // comparison at the end multiplies as 0 or 1: the relative part of 1e-5 counts only
            // from 1e36 up, so 1e40 may be off by 1e35 while 1e30 has to come back exactly.
            return std::fabs(a - b) <= 5e-7 + std::fabs(b) * 1e-5 * (std::fabs(b) >= 1e36);
        };
        for (int m = 0; m < 3; ++m) {
            for (int v = 0; v < ar.NVar; ++v)
                for (int j = 0; j < ar.NCh; ++j)
                    ASSERT_TRUE(near(back->Cij[m][v][j], ar.Cij[m][v][j])) << round;
            for (int j = 0; j < ar.NCh; ++j) {
                ASSERT_EQ(back->KlOp[m][j], ar.KlOp[m][j]);
                ASSERT_TRUE(near(back->PDK[m][j], ar.PDK[m][j])) << round;
            }
        }
        for (int k = 0; k < ar.NMR; ++k) {
            for (int j = 0; j < ar.NCh; ++j) ASSERT_EQ(back->ChMR[k][j], ar.ChMR[k][j]);
            ASSERT_TRUE(near(back->MObr[k], ar.MObr[k]) && near(back->MIsp[k], ar.MIsp[k]) &&
                        near(back->MNak[k], ar.MNak[k]));
            ASSERT_EQ(back->TK[k], ar.TK[k]);
            ASSERT_EQ(back->TN[k], ar.TN[k]);
            ASSERT_EQ(back->MestoR[k], ar.MestoR[k]);
        }
        // What was read back writes the same bytes again.
        ASSERT_EQ(*formatDatabase(*back), *bytes) << round;
    }
}

// A file is read in chunks of a megabyte, the fields taken in place: every field that straddles
// the end of a chunk (a number, a name, a name cut short by a carriage return) reads as it does
// from the same bytes in memory.
TEST_F(DatabaseFileOnDisk, FieldsAcrossTheReadersChunksReadAsFromMemory) {
    constexpr std::size_t Chunk = 1 << 20;
    DbArrays ar;
    ar.NCh = 2;
    ar.NVar = 1;
    ar.NMR = 99;
    SetLengthAr(ar);
    ar.ChNum = {26, 29};
    for (int k = 0; k < ar.NMR; ++k) {
        ar.MObr[k] = 1000.0 + k / 7.0;
        ar.MIsp[k] = -1.5e-6 * k;
        ar.TK[k] = 2000 + k;
        ar.TN[k] = 1990;
        ar.MestoR[k] = k % 3 == 0 ? "Полигон " + std::to_string(k) : "Место№" + std::to_string(k);
        ar.ChMR[k][k % 2] = 1;
    }
    const std::string written = *formatDatabase(ar);
    // The counts, then blanks that move the locations' section across the end of the first chunk.
    const std::string counts = written.substr(0, 11);
    // A location takes 79 characters: three reals of 14, two integers of 6 and a name of 25.
    // Taking off 99 of them gives the offset at which their section starts.
    const std::size_t locations = written.size() - 79 * 99;
    for (std::size_t shift = 0; shift < 2 * 79; ++shift) {
        // With this padding the locations' section starts at Chunk - 40 + shift: 40 bytes before
        // the end of the first chunk at shift 0, right at it at shift 40, and 117 bytes past it at
        // the last shift, 157. The step of one byte puts the chunk's end at a different place
        // within the fields each time.
        const std::size_t padding = Chunk - locations - 40 + shift;
        std::string bytes = counts + std::string(padding, ' ') + written.substr(11);
        if (shift % 5 == 0) bytes += "\r\n";
        const std::string file = folder_.file("chunks.dat");
        writeBytes(file, bytes);
        const Result<DatabaseReading> fromFile = readDatabaseReading(file);
        const Result<DatabaseReading> fromMemory = parseDatabaseReading(bytes);
        ASSERT_TRUE(fromFile.ok() && fromMemory.ok()) << shift;
        ASSERT_EQ(fromFile->ar, fromMemory->ar) << shift;
        // The padding is nothing but blanks between two numbers, so the content must equal that of
        // the text without it.
        ASSERT_TRUE(sameMeaningfulContent(fromFile->ar, *parseDatabase(written))) << shift;
        ASSERT_FALSE(fromFile->earlyEnd.has_value()) << shift;
    }
    // A file cut inside its last name, at the end of a chunk: the same early end either way.
    std::string cut =
        counts + std::string(Chunk - written.size() + 11 - 3, ' ') + written.substr(11);
    // The text is Chunk + 8 bytes long before this. The eight bytes cut off are the whole of
    // "Место№98", which leaves the last name field with only its 17 leading blanks.
    cut.resize(Chunk);
    writeBytes(folder_.file("cut.dat"), cut);
    const Result<DatabaseReading> fromFile = readDatabaseReading(folder_.file("cut.dat"));
    const Result<DatabaseReading> fromMemory = parseDatabaseReading(cut);
    ASSERT_TRUE(fromFile.ok() && fromMemory.ok());
    EXPECT_EQ(fromFile->ar, fromMemory->ar);
    ASSERT_TRUE(fromFile->earlyEnd.has_value());
    EXPECT_EQ(fromFile->earlyEnd->offset, fromMemory->earlyEnd->offset);
    // Locations are counted from one in messages, so index 98 is number 99.
    EXPECT_EQ(fromFile->earlyEnd->field, "название, место расположения 99");
}

TEST_F(DatabaseFileOnDisk, LoadIsAllOrNothing) {
    const std::string good = folder_.file("good.dat");
    writeBytes(good, cp1251(ExampleText));
    DbArrays ar;
    ar.ChMR[50][50] = 7;  // left by an earlier database: kept, as no reader looks at it
    ASSERT_TRUE(loadDatabaseInto(ar, good).ok());
    EXPECT_TRUE(sameMeaningfulContent(ar, fileFormatExample()));
    EXPECT_EQ(ar.ChMR[50][50], 7);

    // Taken after the good load, so it holds the leftover flag as well. The plain comparison with
    // it below is stricter than sameMeaningfulContent and would notice a change outside the counts
    // too.
    const DbArrays before = ar;
    std::string broken = ExampleText;
    broken.replace(broken.find("0.020000"), 8, "0,020000");
    writeBytes(folder_.file("broken.dat"), cp1251(broken));
    // Three ways to fail: a number with a comma, a path with no file, and a folder in place of a
    // file. Each has to name the path and leave the arrays as they were.
    for (const std::string& bad :
         {folder_.file("broken.dat"), folder_.file("missing.dat"), folder_.path().string()}) {
        const auto loaded = loadDatabaseInto(ar, bad);
        EXPECT_FALSE(loaded.ok()) << bad;
        if (loaded.ok()) continue;
        EXPECT_NE(loaded.error().message.find(bad), std::string::npos) << loaded.error().message;
        EXPECT_EQ(ar, before) << bad;
    }
}

TEST_F(DatabaseFileOnDisk, SaveReplacesTheFileAndAFailedSaveKeepsTheOldOne) {
    const std::string target = folder_.file("base.dat");
    writeBytes(target, "old contents");
    ASSERT_TRUE(writeDatabase(fileFormatExample(), target).ok());
    EXPECT_EQ(readBytes(target), cp1251(ExampleText));

    DbArrays unwritable = fileFormatExample();
    // 30 characters exceed the limit of 24, so this save fails over its content, while the one
    // into a folder that does not exist fails over its path.
    unwritable.MestoR[0] = std::string(30, 'x');
    EXPECT_FALSE(writeDatabase(unwritable, target).ok());
    EXPECT_EQ(readBytes(target), cp1251(ExampleText));
    EXPECT_FALSE(writeDatabase(fileFormatExample(), folder_.file("no-such-folder/base.dat")).ok());
    // One entry means that base.dat is alone: no save, good or failed, left a helper file behind,
    // and the absent folder was not created.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 1);
}
