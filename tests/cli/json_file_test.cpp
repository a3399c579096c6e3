// Reading the JSON of `sorvel2-cli import` from a file: what stands at the path is named when
// it is no JSON file at all, instead of passing for an empty or broken document.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "sorvel2/cli/database_json.h"
#include "sorvel2/data/db_arrays.h"
#include "tests/support/named_pipe.h"
#include "tests/support/temp_folder.h"

namespace sorvel2 {
namespace {

const std::string Fixtures = SORVEL2_CLI_FIXTURES;

TEST(JsonFile, WhatIsNoJsonFileIsNamed) {
    const struct {
        const char* what;
        std::string path;
        std::string message;
    } cases[] = {
        {"a folder", Fixtures, "«" + Fixtures + "» не является обычным файлом: это папка."},
        {"no such file", Fixtures + "/no such file.json",
         "Файл «" + Fixtures + "/no such file.json» не найден или недоступен: "},
        // Neither may keep the import waiting, nor growing without end.
        {"a device without end", "/dev/zero",
         "«/dev/zero» не является обычным файлом: это устройство."},
        // A file that is read whole, but is a database file rather than JSON.
        {"a database file", Fixtures + "/small.dat", "Недопустимый JSON (строка 1, столбец "},
    };
    for (const auto& c : cases) {
        const Result<DbArrays> read = readDatabaseJsonFile(c.path);
        ASSERT_FALSE(read.ok()) << c.what;
        EXPECT_EQ(read.error().message.substr(0, c.message.size()), c.message) << c.what;
    }
}

TEST(JsonFile, APipeOrAFileLargerThanAnyDatabaseIsRefusedBeforeItIsRead) {
    testing::TempFolder folder;
    const std::string pipe = folder.file("pipe.json");
    if (!testing::makeNamedPipe(pipe)) GTEST_SKIP() << "no named pipes in this file system";
    // Sparse: as large as it says without taking the disk.
    const std::string huge = folder.file("huge.json");
    testing::writeBytes(huge, "{");
    std::filesystem::resize_file(huge, largestDatabaseJsonBytes() + 1);
    const std::string largest = folder.file("largest.json");
    testing::writeBytes(largest, "{");
    std::filesystem::resize_file(largest, largestDatabaseJsonBytes());
    const struct {
        const char* what;
        std::string path;
        std::string message;
    } cases[] = {
        {"a named pipe, with no writer", pipe,
         "«" + pipe + "» не является обычным файлом: это именованный канал."},
        {"one byte more than the largest database takes", huge,
         "Файл «" + huge + "» слишком велик: "},
        // Read, and then refused for what it holds.
        {"as large as the largest database", largest, "Недопустимый JSON"},
    };
    for (const auto& c : cases) {
        const Result<DbArrays> read = readDatabaseJsonFile(c.path);
        ASSERT_FALSE(read.ok()) << c.what;
        EXPECT_EQ(read.error().message.substr(0, c.message.size()), c.message)
            << c.what << ": " << read.error().message;
    }
}

// The file is parsed as it is read, a part at a time: what it gives, and where a fault far into
// it stands, are what the same text gives whole.
TEST(JsonFile, AFileReadInPartsReadsAsItsText) {
    testing::TempFolder folder;
    DbArrays ar;
    ar.NCh = 109;
    ar.NVar = 300;
    ar.NMR = 1;
    SetLengthAr(ar);
    for (int j = 0; j < ar.NCh; ++j) {
        ar.ChNum[j] = j + 1;
        for (int m = 0; m < MediaCount; ++m) {
            ar.KlOp[m][j] = 1 + m;
            ar.PDK[m][j] = 0.25 * (j + 1);
            for (int v = 0; v < ar.NVar; ++v) ar.Cij[m][v][j] = 1e-3 * (v + 1) + j + m / 7.0;
        }
    }
    ar.MestoR[0] = "Полигон";
    ar.ChMR[0][5] = 1;
    const std::string json = databaseToJson(ar, {});
    ASSERT_GT(json.size(), 1'000'000u);
    const std::string whole = folder.file("whole.json");
    testing::writeBytes(whole, json);
    const Result<DbArrays> read = readDatabaseJsonFile(whole);
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(*read, ar);

    // A name in Cyrillic before the fault: columns count characters, not bytes.
    std::string broken = json;
    broken.replace(broken.rfind("\"MObr\""), 6, "]");
    const std::string brokenFile = folder.file("broken.json");
    testing::writeBytes(brokenFile, broken);
    const Result<DbArrays> fromText = databaseFromJson(broken);
    const Result<DbArrays> fromFile = readDatabaseJsonFile(brokenFile);
    ASSERT_FALSE(fromText.ok());
    ASSERT_FALSE(fromFile.ok());
    EXPECT_EQ(fromFile.error().message, fromText.error().message);
    EXPECT_EQ(fromFile.error().message,
              "Недопустимый JSON (строка 117, столбец 25): здесь не ожидается знак «]».");
}

TEST(JsonFile, TheLimitHoldsTheLargestExportWithRoomToSpare) {
    // 109 elements of 9999 variants of three numbers of at most 24 characters each.
    const std::uint64_t compact = 109ull * 9999 * 3 * 25;
    EXPECT_GT(largestDatabaseJsonBytes(), compact);
    EXPECT_LT(largestDatabaseJsonBytes(), 2 * 1024ull * 1024 * 1024);
}

}  // namespace
}  // namespace sorvel2
