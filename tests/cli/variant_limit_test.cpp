// A database without elements may hold at most MaxVariantsWithoutElements variants. The JSON
// import, the file's writer and its reader must agree on that limit: an import that accepts a
// count the reader later refuses leaves the user with a database that never loads again.
#include <gtest/gtest.h>

#include <string>

#include "sorvel2/cli/database_json.h"
#include "sorvel2/data/database_file.h"

namespace sorvel2 {
namespace {

std::string jsonWithoutElements(int variants) {
    return R"({"NCh":0,"NVar":)" + std::to_string(variants) +
           R"(,"NMR":0,"elements":[],"locations":[]})";
}

TEST(VariantLimit, ImportWriterAndReaderAgreeAtTheBoundary) {
    static_assert(MaxVariantsWithoutElements == 9999, "the count's field holds four digits");
    const struct {
        int variants;
        std::string file;  // the file with these counts, as the writer makes it when it may
        bool allowed;
    } cases[] = {
        {0, "  0    0  0", true},
        {1, "  0    1  0", true},
        {MaxVariantsWithoutElements, "  0 9999  0", true},
        {MaxVariantsWithoutElements + 1, "  0 10000  0", false},
        {100000, "  0 100000  0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("NVar " + std::to_string(c.variants));
        const Result<DbArrays> imported = databaseFromJson(jsonWithoutElements(c.variants));
        const Result<DbArrays> read = parseDatabase(c.file);
        EXPECT_EQ(imported.ok(), c.allowed)
            << (imported ? std::string("accepted") : imported.error().message);
        EXPECT_EQ(read.ok(), c.allowed) << (read ? std::string("accepted") : read.error().message);
        if (!imported) {
            const std::string count = std::to_string(c.variants);
            EXPECT_EQ(imported.error().message,
                      "JSON, поле NVar: Число вариантов " + count +
                          " в базе без элементов больше допустимого 9999.");
            if (!read) {
                EXPECT_EQ(
                    read.error().message,
                    "Число вариантов " + count +
                        " в базе без элементов вне допустимых пределов 0..9999 (начало файла).");
            }
            DbArrays tooMany;
            tooMany.NVar = c.variants;
            SetLengthAr(tooMany);
            const Result<std::string> written = formatDatabase(tooMany);
            ASSERT_FALSE(written.ok());
            EXPECT_EQ(
                written.error().message,
                "Число вариантов " + count + " в базе без элементов больше допустимого 9999.");
            continue;
        }
        // What the import accepts is written and reads back as it was.
        const Result<std::string> bytes = formatDatabase(*imported);
        ASSERT_TRUE(bytes.ok()) << bytes.error().message;
        EXPECT_EQ(*bytes, c.file);
        const Result<DbArrays> back = parseDatabase(*bytes);
        ASSERT_TRUE(back.ok()) << back.error().message;
        EXPECT_EQ(back->NVar, c.variants);
    }
}

// With elements every variant carries concentrations, so the lists bound the count, not the
// limit for a database without elements.
TEST(VariantLimit, ElementsLiftTheLimit) {
    const int variants = MaxVariantsWithoutElements + 1;
    std::string cij;
    for (int v = 0; v < variants; ++v) cij += (v == 0 ? "" : ",") + std::string("[1,2,3]");
    const std::string json = R"({"NCh":1,"NVar":)" + std::to_string(variants) +
                             R"(,"NMR":0,"elements":[{"ChNum":16,"KlOp":[1,2,3],)"
                             R"("PDK":[1,1,1],"Cij":[)" +
                             cij + R"(]}],"locations":[]})";
    const Result<DbArrays> imported = databaseFromJson(json);
    ASSERT_TRUE(imported.ok()) << imported.error().message;
    const Result<std::string> bytes = formatDatabase(*imported);
    ASSERT_TRUE(bytes.ok()) << bytes.error().message;
    const Result<DbArrays> back = parseDatabase(*bytes);
    ASSERT_TRUE(back.ok()) << back.error().message;
    EXPECT_EQ(back->NVar, variants);
    EXPECT_EQ(back->Cij[2][variants - 1][0], 3.0);
}

}  // namespace
}  // namespace sorvel2
