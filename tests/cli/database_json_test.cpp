/*
 * Checks the conversion between database arrays and JSON by sending data both ways and by
 * comparing refusals with the exact Russian text a user sees. The random round trip starts from
 * file text, goes through the arrays to JSON and back, and ends in file text again. The other JSON
 * tests feed hand-written documents to databaseFromJson, which yields either arrays or an error
 * message. Many of them are tables of cases run by one loop, so a new case is a new row. A last
 * test covers the quoting of CSV fields.
 */
#include "sorvel2/cli/database_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "sorvel2/assessment/csv_text.h"
#include "sorvel2/cli/summary.h"
#include "sorvel2/data/database_file.h"

namespace sorvel2 {
namespace {

// Gives each number from 1 to CatalogueSize an entry with the same symbol, so a lookup can fail
// only for a number outside that range.
Catalogue numberedCatalogue() {
    Catalogue catalogue;
    for (int k = 1; k <= CatalogueSize; ++k) catalogue.push_back({k, "Xx", "Элемент", 1.0});
    return catalogue;
}

// A random database the way the program writes them: reals with six decimals within the
// limits that keep a blank before every field.
DbArrays randomDatabase(std::mt19937& random) {
    // Both bounds are included, so integer(0, 12) may give 0 and empty databases are tried too.
    auto integer = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    // Half of the values get three decimals, a quarter six and a quarter none: 12.3456789 becomes
    // 12.346, 12.345679 or 12. The rounding keeps a value within what six decimals can hold, as
    // more digits would be lost in the file.
    auto real = [&](double low, double high) {
        const double x = std::uniform_real_distribution<double>(low, high)(random);
        switch (integer(0, 3)) {
            case 0:
                return std::round(x);
            case 1:
                return std::round(x * 1e6) / 1e6;
            default:
                return std::round(x * 1e3) / 1e3;
        }
    };
    DbArrays ar;
    ar.NCh = integer(0, 12);
    ar.NVar = integer(0, 4);
    ar.NMR = integer(0, 5);
    // The counts must be set before this call, which sizes the arrays from them; the loops below
    // index up to those counts.
    SetLengthAr(ar);
    for (int j = 0; j < ar.NCh; ++j) {
        // Numbers are drawn independently, so two elements may share one. Such a database can need
        // its presence flags written out instead of a list of element numbers.
        ar.ChNum[j] = integer(1, 109);
        for (int m = 0; m < MediaCount; ++m) {
            ar.KlOp[m][j] = integer(1, 4);
            ar.PDK[m][j] = real(0, 1000);
            // Both limits take six characters before the decimal point, "-99999" and "999999", so
            // a minus sign costs one digit. The integers below follow the same rule with five:
            // "-9999" and "99999".
            for (int v = 0; v < ar.NVar; ++v) ar.Cij[m][v][j] = real(-99999, 999999);
        }
    }
    // Names that are easy to damage on the way: an empty one, quotes that JSON must escape, a
    // comma, blanks at both ends and letters outside ASCII. The draw integer(0, 5) below has to
    // match the length of this list.
    const char* names[] = {"Полигон 1",       "",        "Карьер \"Южный\", уч. 2", "Отвал №3",
                           "  с пробелами  ", "ёЁ — «x»"};
    for (int k = 0; k < ar.NMR; ++k) {
        ar.MObr[k] = real(-99999, 999999);
        ar.MIsp[k] = real(-99999, 999999);
        ar.MNak[k] = real(-99999, 999999);
        ar.TK[k] = integer(-9999, 99999);
        ar.TN[k] = integer(-9999, 99999);
        ar.MestoR[k] = names[integer(0, 5)];
        // Three of the ten possible draws, 0 to 2, set the flag, so an element is present at about
        // 30% of locations.
        for (int j = 0; j < ar.NCh; ++j) ar.ChMR[k][j] = integer(0, 9) < 3 ? 1 : 0;
    }
    // A flag other than 0 or 1 can't be told by a list of elements, so some databases carry one.
    // The counts are tested first because [0][0] exists only with a location and an element.
    if (ar.NMR > 0 && ar.NCh > 0 && integer(0, 3) == 0) ar.ChMR[0][0] = 7;
    return ar;
}

// The fixed seed repeats the same databases on each run with a given standard library, and one
// generator serves all rounds so that they differ. The JSON is made from the arrays as read back
// from the file, and the final comparison is of file text, so any change in a digit or a blank
// shows.
TEST(DatabaseJson, FileToJsonAndBackIsByteForByte) {
    std::mt19937 random(20240611);
    const Catalogue catalogue = numberedCatalogue();
    for (int round = 0; round < 300; ++round) {
        const Result<std::string> file = formatDatabase(randomDatabase(random));
        ASSERT_TRUE(file.ok()) << file.error().message;
        const Result<DbArrays> read = parseDatabase(*file);
        ASSERT_TRUE(read.ok()) << read.error().message;
        const std::string json = databaseToJson(*read, catalogue);
        const Result<DbArrays> back = databaseFromJson(json);
        ASSERT_TRUE(back.ok()) << back.error().message << "\n" << json;
        const Result<std::string> again = formatDatabase(*back);
        ASSERT_TRUE(again.ok()) << again.error().message;
        ASSERT_EQ(*again, *file) << json;
    }
}

// The first location holds only the second of two elements numbered 26, and a list [26] could not
// say which one is meant. The second location has the flag 2, which a list would turn into 1. Both
// must therefore be written as ChMR.
TEST(DatabaseJson, FlagsThatAreNoListTravelAsFlags) {
    DbArrays ar;
    ar.NCh = 3;
    ar.NVar = 0;
    ar.NMR = 2;
    SetLengthAr(ar);
    ar.ChNum = {26, 26, 82};  // two elements with one number
    ar.ChMR[0] = {};
    ar.ChMR[0][1] = 1;
    ar.ChMR[1][2] = 2;
    const std::string json = databaseToJson(ar, numberedCatalogue());
    EXPECT_NE(json.find("\"ChMR\":[0,1,0]"), std::string::npos) << json;
    EXPECT_NE(json.find("\"ChMR\":[0,0,2]"), std::string::npos) << json;
    const Result<DbArrays> back = databaseFromJson(json);
    ASSERT_TRUE(back.ok()) << back.error().message;
    EXPECT_TRUE(sameMeaningfulContent(*back, ar));
}

TEST(DatabaseJson, ElementWithoutCatalogueEntryHasNoSymbol) {
    DbArrays ar;
    ar.NCh = 1;
    SetLengthAr(ar);
    ar.ChNum[0] = 150;
    // The comma after null is part of the search, so Sym must stand right after ChNum as a bare
    // null, not as a string.
    EXPECT_NE(databaseToJson(ar, numberedCatalogue()).find("{\"ChNum\":150,\"Sym\":null,"),
              std::string::npos);
}

// The text in what only labels a failure; message is compared whole with the error, not as a
// prefix.
struct JsonFaultCase {
    const char* what;
    std::string json;
    std::string message;
};

TEST(DatabaseJson, FaultsNameTheField) {
    // This element and the location below fit the counts "NCh":1, "NVar":1, "NMR":1: one Cij row
    // of three numbers, and a list naming the element by its ChNum, 16. Cases swap in one faulty
    // piece and keep the rest valid.
    const std::string element =
        R"({"ChNum":16,"Sym":"S","KlOp":[1,2,3],"PDK":[0.01,20.0,1.0],"Cij":[[0.02,40.0,0.5]]})";
    const std::string location =
        R"({"MestoR":"A","MObr":1.0,"MIsp":0.0,"MNak":0.0,"TK":2,"TN":1,"elements":[16]})";
    // The counts are pasted in as raw text, so a case can drop a count or add a field there, as
    // "Extra" does. Empty strings give empty lists.
    auto db = [](const std::string& counts, const std::string& elements,
                 const std::string& locations) {
        return "{" + counts + R"(,"elements":[)" + elements + R"(],"locations":[)" + locations +
               "]}";
    };
    const std::string counts = R"("NCh":1,"NVar":1,"NMR":1)";
    // Indices in the messages count from zero, so KlOp[1] is the 2.5 in [1,2.5,3]. With NCh 110
    // and one listed element, the range is reported, not the list's length. The number 1e999 is
    // refused as JSON, before its field is looked at, so that message names no field.
    const JsonFaultCase cases[] = {
        {"top level is no object", "[]", "JSON, поле (весь документ): ожидается объект."},
        {"missing count", db(R"("NCh":1,"NVar":1)", element, location),
         "JSON, поле NMR: отсутствует."},
        {"unknown field", db(counts + R"(,"Extra":1)", element, location),
         "JSON, поле Extra: неизвестное поле."},
        {"too many elements", db(R"("NCh":110,"NVar":1,"NMR":1)", element, location),
         "JSON, поле NCh: допустимо от 0 до 109."},
        {"negative variants", db(R"("NCh":0,"NVar":-1,"NMR":0)", "", ""),
         "JSON, поле NVar: число вариантов не может быть отрицательным."},
        {"huge variant count without elements", db(R"("NCh":0,"NVar":2000000000,"NMR":0)", "", ""),
         "JSON, поле NVar: Число вариантов 2000000000 в базе без элементов больше допустимого "
         "9999."},
        {"integer beyond 32 bits",
         db(counts, element,
            R"({"MestoR":"A","MObr":1.0,"MIsp":0.0,"MNak":0.0,"TK":3000000000,)"
            R"("TN":1,"elements":[16]})"),
         "JSON, поле locations[0].TK: целое число 3000000000 больше 2147483647."},
        {"real where an integer belongs",
         db(counts, R"({"ChNum":16,"KlOp":[1,2.5,3],"PDK":[1,1,1],"Cij":[[1,1,1]]})", location),
         "JSON, поле elements[0].KlOp[1]: ожидается целое число."},
        {"short concentration row",
         db(counts, R"({"ChNum":16,"KlOp":[1,2,3],"PDK":[1,1,1],"Cij":[[1,1]]})", location),
         "JSON, поле elements[0].Cij[0]: ожидается 3 значений, а их 2."},
        {"beyond double",
         db(counts, R"({"ChNum":16,"KlOp":[1,2,3],"PDK":[1e999,1,1],"Cij":[[1,1,1]]})", location),
         "Недопустимый JSON: число 1e999 вне допустимого диапазона."},
        {"element listed twice",
         db(counts, element,
            R"({"MestoR":"A","MObr":1,"MIsp":0,"MNak":0,"TK":2,"TN":1,"elements":[16,16]})"),
         "JSON, поле locations[0].elements[1]: элемент № 16 указан дважды."},
        {"both presence forms",
         db(counts, element,
            R"({"MestoR":"A","MObr":1,"MIsp":0,"MNak":0,"TK":2,"TN":1,"elements":[],"ChMR":[0]})"),
         "JSON, поле locations[0]: нужно одно из полей elements или ChMR."},
        {"symbol of the wrong type",
         db(counts, R"({"ChNum":16,"Sym":5,"KlOp":[1,2,3],"PDK":[1,1,1],"Cij":[[1,1,1]]})",
            location),
         "JSON, поле elements[0].Sym: ожидается строка."},
    };
    for (const JsonFaultCase& c : cases) {
        const Result<DbArrays> r = databaseFromJson(c.json);
        // Stops here if the document was accepted, since there is then no error to read on the
        // next line.
        ASSERT_FALSE(r.ok()) << c.what;
        EXPECT_EQ(r.error().message, c.message) << c.what;
    }
}

// The parser's English is told in Russian, with the line and column of the fault and what stood
// there, shown as valid UTF-8 however the file was spoilt.
TEST(DatabaseJson, SyntaxFaultsSayWhereAndWhat) {
    // Columns count characters from 1. In the fourth case the bad byte is the ninth byte but the
    // eighth character, as «ч» takes two bytes, and it is shown as U+FFFD. Text that breaks off is
    // placed at its last character, the comma in column 10. A number out of range has no position.
    const struct {
        std::string json;
        std::string message;
    } cases[] = {
        {R"({"NCh": 2,)", "Недопустимый JSON (строка 1, столбец 10): текст обрывается."},
        {R"({"NCh" 2})", "Недопустимый JSON (строка 1, столбец 8): здесь не ожидается число."},
        {"{\n  \"a\": 1,\n  \"b\": ]\n}",
         "Недопустимый JSON (строка 3, столбец 8): здесь не ожидается знак «]»."},
        {"{\"ч\": \"\xff\"}",
         "Недопустимый JSON (строка 1, столбец 8): недопустимая запись «\"\xEF\xBF\xBD»."},
        {R"({"NCh": 1e999})", "Недопустимый JSON: число 1e999 вне допустимого диапазона."},
    };
    for (const auto& c : cases) {
        const Result<DbArrays> read = databaseFromJson(c.json);
        ASSERT_FALSE(read) << c.json;
        EXPECT_EQ(read.error().message, c.message) << c.json;
    }
}

// Concentrations are read into the tables as they are parsed; a document whose counts come
// late, or whose keys repeat (the last value counts, as for any JSON reader here), reads the same.
TEST(DatabaseJson, FieldsInAnyOrderOrRepeatedGiveTheSameDatabase) {
    const std::string element1 = R"({"ChNum":16,"KlOp":[1,2,3],"PDK":[0.5,1,2],)"
                                 R"("Cij":[[1,2,3],[4.5,5,6e-7]]})";
    const std::string element2 = R"({"ChNum":82,"KlOp":[3,2,1],"PDK":[1,1,1],)"
                                 R"("Cij":[[7,8,9],[10,11,12]]})";
    const std::string elements = R"("elements":[)" + element1 + "," + element2 + "]";
    const std::string locations =
        R"("locations":[{"MestoR":"Полигон","MObr":1,"MIsp":0,"MNak":5,"TK":2020,"TN":2000,)"
        R"("elements":[82]}])";
    const std::string counts = R"("NCh":2,"NVar":2,"NMR":1)";
    const Result<DbArrays> plain =
        databaseFromJson("{" + counts + "," + elements + "," + locations + "}");
    ASSERT_TRUE(plain.ok()) << plain.error().message;
    // JSON rows go by variant and then medium, while the array goes by medium, variant and
    // element. So 6e-7, the third number in the second row of the first element, lands in
    // [2][1][0].
    EXPECT_EQ(plain->Cij[2][1][0], 6e-7);
    // The location lists 82, which is the second element, so its flag is at index 1.
    EXPECT_EQ(plain->ChMR[0][1], 1);

    // The last two cases repeat a key around lists. A second "elements" must replace the first,
    // not add to it. In the other, substr(1) drops the opening brace of element2 so that a one-row
    // Cij goes before its real one; with NVar 2 that row count would be refused if the first value
    // counted.
    const std::string cases[] = {
        "{" + locations + "," + elements + "," + counts + "}",
        "{" + elements + "," + counts + "," + locations + "}",
        // The count that was read first sized nothing for good.
        R"({"NCh":2,"NVar":1,"NMR":1,)" + elements + R"(,"NVar":2,)" + locations + "}",
        R"({"NCh":1,"NVar":2,"NMR":1,)" + elements + R"(,"NCh":2,)" + locations + "}",
        "{" + counts + R"(,"elements":[)" + element2 + "]," + elements + "," + locations + "}",
        "{" + counts + R"(,"elements":[)" + element1 + R"(,{"Cij":[[0,0,0]],)" +
            element2.substr(1) + "]," + locations + "}",
    };
    for (const std::string& json : cases) {
        const Result<DbArrays> read = databaseFromJson(json);
        ASSERT_TRUE(read.ok()) << read.error().message << "\n" << json;
        EXPECT_EQ(*read, *plain) << json;
    }
}

// Rows of three numbers are not kept as written, but a faulty row among them is still named by
// its place, and a count of rows still counts each.
TEST(DatabaseJson, AFaultyRowAmongGoodOnesIsNamedByItsPlace) {
    // With NVar 3, a valid text for rows is three rows of three numbers.
    const auto document = [](const std::string& rows) {
        return R"({"NCh":1,"NVar":3,"NMR":0,"locations":[],"elements":[{"ChNum":1,)"
               R"("KlOp":[1,1,1],"PDK":[1,1,1],"Cij":)" +
               rows + "}]}";
    };
    // When both the number of rows and a row are wrong, the number of rows is reported: the last
    // case has {} at index 1 but is refused for holding 4. With the right number of rows, the 7 at
    // the same index is named itself.
    const struct {
        std::string rows;
        std::string message;
    } cases[] = {
        {"[[1,2,3],[1,\"x\",3],[1,2,3]]", "JSON, поле elements[0].Cij[1][1]: ожидается число."},
        {"[[1,2,3],[1,2,3],[1,2]]", "JSON, поле elements[0].Cij[2]: ожидается 3 значений, а их 2."},
        {"[[1,2,3],[1,2,3],[1,2,3,4]]",
         "JSON, поле elements[0].Cij[2]: ожидается 3 значений, а их 4."},
        {"[[1,2,3],[1,[2],3],[1,2,3]]", "JSON, поле elements[0].Cij[1][1]: ожидается число."},
        {"[[1,2,3],7,[1,2,3]]", "JSON, поле elements[0].Cij[1]: ожидается массив."},
        {"[[1,2,3],[1,2,3],[1,2,3],[1,2,3]]",
         "JSON, поле elements[0].Cij: ожидается 3 значений, а их 4."},
        {"[[1,2,3],{},[1,2,3],[1,2,3]]",
         "JSON, поле elements[0].Cij: ожидается 3 значений, а их 4."},
    };
    for (const auto& c : cases) {
        const Result<DbArrays> read = databaseFromJson(document(c.rows));
        ASSERT_FALSE(read.ok()) << c.rows;
        EXPECT_EQ(read.error().message, c.message) << c.rows;
    }
}

// A symbol that doesn't belong to the number is accepted and the number stands, though Sym must
// still be a string, as an earlier case shows.
TEST(DatabaseJson, SymbolIsNotRead) {
    const Result<DbArrays> r = databaseFromJson(
        R"({"NCh":1,"NVar":0,"NMR":0,"elements":[{"ChNum":16,"Sym":"Zz","KlOp":[1,2,3],)"
        R"("PDK":[1,1,1],"Cij":[]}],"locations":[]})");
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_EQ(r->ChNum[0], 16);
}

// A comma, a quote or a line break calls for quotes, and quotes inside are doubled; blanks,
// Cyrillic letters and an empty text do not.
TEST(Csv, FieldsAreQuotedOnlyWhenTheyMustBe) {
    const struct {
        std::string text;
        std::string field;
    } cases[] = {
        {"Полигон 1", "Полигон 1"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"x\"", "\"say \"\"x\"\"\""},
        {"line\nbreak", "\"line\nbreak\""},
    };
    for (const auto& c : cases) EXPECT_EQ(csvField(c.text), c.field) << c.text;
}

}  // namespace
}  // namespace sorvel2
