// Reading the JSON of `sorvel2-cli import` from a file: what stands at the path is named when
// it is no JSON file at all, instead of passing for an empty or broken document.
#include <gtest/gtest.h>

#include <string>

#include "database_json.h"

namespace sorvel2 {
namespace {

const std::string Fixtures = SORVEL2_CLI_FIXTURES;

TEST(JsonFile, WhatIsNoJsonFileIsNamed) {
    const struct {
        const char* what;
        std::string path;
        std::string message;
    } cases[] = {
        {"a folder", Fixtures, "«" + Fixtures + "» является папкой, а не файлом JSON."},
        {"no such file", Fixtures + "/no such file.json",
         "Не удалось открыть файл «" + Fixtures + "/no such file.json»."},
        // A file that is read whole, but is a database file rather than JSON.
        {"a database file", Fixtures + "/small.dat", "Недопустимый JSON (строка 1, столбец "},
    };
    for (const auto& c : cases) {
        const Result<DbArrays> read = readDatabaseJsonFile(c.path);
        ASSERT_FALSE(read.ok()) << c.what;
        EXPECT_EQ(read.error().message.substr(0, c.message.size()), c.message) << c.what;
    }
}

}  // namespace
}  // namespace sorvel2
