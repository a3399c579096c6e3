// A database file that ends before its last field loads as the format reads it, and says where
// it ended and which field it lacked.
#include <gtest/gtest.h>

#include "sorvel2/data/cp1251.h"
#include "sorvel2/data/database_file.h"
#include "tests/support/example_databases.h"
#include "tests/support/temp_folder.h"

using namespace sorvel2;

namespace {

struct Cut {
    std::size_t length;    // bytes of the example file kept
    std::string appended;  // what follows them instead of the rest
    std::uint64_t offset;  // where the warning says the file ended
    const char* field;     // the first field it lacked; "" for none
};

// Offsets in the 294 bytes of the example file: counts 0-11, ChNum 11-21, concentrations
// 21-105, classes and ПДК 105-207, presence 207-215, location 215-294 (name from 269).
const Cut cuts[] = {
    {0, "", 0, "число элементов"},
    {3, "", 3, "число вариантов"},
    {8, "", 8, "число мест расположения"},
    {11, "", 11, "номер элемента 1"},
    {16, "", 16, "номер элемента 2"},
    {21, "", 21, "концентрация, вариант 1, элемент 1, Подземные воды"},
    {31, "", 31, "концентрация, вариант 1, элемент 1, Почва"},  // inside 0.500000
    {35, "", 35, "концентрация, вариант 1, элемент 1, Почва"},
    {63, "", 63, "концентрация, вариант 1, элемент 2, Подземные воды"},
    {105, "", 105, "класс опасности, элемент 1, Подземные воды"},
    {114, "", 114, "ПДК, элемент 1, Подземные воды"},
    {165, "", 165, "ПДК, элемент 2, Подземные воды"},
    {207, "", 207, "наличие элемента 1, место расположения 1"},
    {211, "", 211, "наличие элемента 2, место расположения 1"},
    {215, "", 215, "М обр., место расположения 1"},
    {229, "", 229, "М исп., место расположения 1"},
    {243, "", 243, "М нак., место расположения 1"},
    {257, "", 257, "Т к., место расположения 1"},
    {263, "", 263, "Т н., место расположения 1"},
    {269, "", 269, "название, место расположения 1"},
    {289, "", 289, "название, место расположения 1"},  // the name cut short
    {21, "  \r\n", 25, "концентрация, вариант 1, элемент 1, Подземные воды"},
    {105,
     "\x1a"
     "  3  3  3",
     105, "класс опасности, элемент 1, Подземные воды"},  // Ctrl+Z
    {294, "", 0, ""},
    {294, "\r\n", 0, ""},
    {272, "\r", 0, ""},  // a carriage return ends a name by the format's own rule
};

std::string exampleFileBytes() { return *encodeCp1251(sorvel2::testing::FileFormatExampleText); }

}  // namespace

TEST(EarlyEnd, EveryFieldKindCutOffIsNamedAndTheRestReadsAsBefore) {
    const std::string whole = exampleFileBytes();
    ASSERT_EQ(whole.size(), 294u);
    for (const Cut& cut : cuts) {
        const std::string bytes = whole.substr(0, cut.length) + cut.appended;
        SCOPED_TRACE("cut at " + std::to_string(cut.length) + ", expected field " + cut.field);
        const Result<DatabaseReading> reading = parseDatabaseReading(bytes);
        EXPECT_TRUE(reading.ok()) << reading.error().message;
        // What loads is exactly what the reader without the report gives.
        const Result<DbArrays> plain = parseDatabase(bytes);
        EXPECT_TRUE(plain.ok());
        if (!reading.ok() || !plain.ok()) continue;
        EXPECT_EQ(reading->ar, *plain);
        if (*cut.field == '\0') {
            EXPECT_FALSE(reading->earlyEnd.has_value()) << reading->earlyEnd->field;
            continue;
        }
        EXPECT_TRUE(reading->earlyEnd.has_value());
        if (!reading->earlyEnd) continue;
        EXPECT_EQ(reading->earlyEnd->field, cut.field);
        EXPECT_EQ(reading->earlyEnd->offset, cut.offset);
    }
}

TEST(EarlyEnd, MissingValuesReadAsZeroAndNamesEmpty) {
    const std::string whole = exampleFileBytes();
    const Result<DatabaseReading> cut = parseDatabaseReading(whole.substr(0, 35));
    ASSERT_TRUE(cut.ok());
    const DbArrays& ar = cut->ar;
    EXPECT_EQ(ar.NCh, 2);
    EXPECT_EQ(ar.NMR, 1);
    EXPECT_EQ(ar.Cij[0][0][0], 0.5);
    EXPECT_EQ(ar.Cij[1][0][0], 0.0);
    EXPECT_EQ(ar.PDK[2][1], 0.0);
    EXPECT_EQ(ar.MestoR[0], "");

    const Result<DatabaseReading> name = parseDatabaseReading(whole.substr(0, 289));
    ASSERT_TRUE(name.ok());
    EXPECT_EQ(name->ar.MestoR[0], "Поли");  // 16 blanks of padding, then 4 letters
}

TEST(EarlyEnd, AnEmptyFileIsReportedAndLoadsEmpty) {
    const sorvel2::testing::TempFolder folder;
    const std::string path = folder.file("пусто.dat");
    sorvel2::testing::writeBytes(path, "");

    DbArrays ar;
    const auto loaded = loadDatabaseInto(ar, path);
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    ASSERT_TRUE(loaded->has_value());
    EXPECT_EQ((*loaded)->offset, 0u);
    EXPECT_EQ((*loaded)->field, "число элементов");
    EXPECT_EQ(ar.NCh, 0);
    EXPECT_EQ(ar.NVar, 0);
    EXPECT_EQ(ar.NMR, 0);

    const std::string warning = earlyEndWarning(path, **loaded);
    EXPECT_NE(warning.find(path), std::string::npos) << warning;
    EXPECT_NE(warning.find("в байте 0"), std::string::npos) << warning;
    EXPECT_NE(warning.find("«число элементов»"), std::string::npos) << warning;
    EXPECT_EQ(warning.find('\n'), std::string::npos) << "one line";
}
