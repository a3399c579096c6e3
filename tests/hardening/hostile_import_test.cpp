// JSON for `sorvel2-cli import` with wrong types or values its file cannot hold, and databases
// whose presence flags or element numbers are odd, on their way through assessment and report.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "sorvel2/assessment/assessment.h"
#include "sorvel2/assessment/report_text.h"
#include "sorvel2/cli/database_json.h"
#include "sorvel2/cli/summary.h"
#include "sorvel2/data/cp1251.h"
#include "sorvel2/data/database_file.h"
#include "tests/hardening/hostile_text.h"
#include "tests/support/example_databases.h"

using namespace sorvel2;
using sorvel2::testing::contains;
using sorvel2::testing::ExampleText;

namespace {

// The steps of the import before it writes: read the JSON, make the file's bytes, read them
// back. The message of the first step that refuses, or empty when all pass.
std::string importRefusal(const std::string& json) {
    const Result<DbArrays> ar = databaseFromJson(json);
    if (!ar) return ar.error().message;
    const Result<std::string> bytes = formatDatabase(*ar);
    if (!bytes) return bytes.error().message;
    const Result<DbArrays> back = parseDatabase(*bytes);
    return back ? std::string() : back.error().message;
}

std::string database(const std::string& counts, const std::string& elements,
                     const std::string& locations) {
    return "{" + counts + R"(,"elements":[)" + elements + R"(],"locations":[)" + locations + "]}";
}

const std::string Counts = R"("NCh":1,"NVar":1,"NMR":1)";
const std::string Element =
    R"({"ChNum":26,"KlOp":[3,3,3],"PDK":[0.3,25,0.04],"Cij":[[0.5,12.75,0.004]]})";
std::string location(const std::string& name) {
    return R"({"MestoR":)" + name +
           R"(,"MObr":1250.5,"MIsp":300,"MNak":15000,"TK":2000,"TN":1990,"elements":[26]})";
}

// Well-formed UTF-8 of nothing but Windows-1251 characters, the replacement character and the
// characters a case quotes on purpose.
bool readable(std::string text) {
    for (const std::string allowed : {"�", "日", "本"}) {
        for (std::size_t at; (at = text.find(allowed)) != std::string::npos;)
            text.erase(at, allowed.size());
    }
    return encodeCp1251(text).has_value();
}

}  // namespace

TEST(HostileImport, JsonOfWrongTypesOrUnwritableValuesIsRefused) {
    struct Case {
        const char* what;
        std::string json;
        std::string expected;
    } cases[] = {
        {"count as a string",
         database(R"("NCh":"1","NVar":1,"NMR":1)", Element, location(R"("A")")),
         "JSON, поле NCh: ожидается целое число"},
        {"count as true", database(R"("NCh":1,"NVar":true,"NMR":1)", Element, location(R"("A")")),
         "JSON, поле NVar: ожидается целое число"},
        {"real as null",
         database(Counts,
                  R"({"ChNum":26,"KlOp":[3,3,3],"PDK":[null,25,0.04],"Cij":[[0.5,12.75,0.004]]})",
                  location(R"("A")")),
         "JSON, поле elements[0].PDK[0]: ожидается число"},
        {"name as a number", database(Counts, Element, location("5")),
         "JSON, поле locations[0].MestoR: ожидается строка"},
        {"elements as an object", "{" + Counts + R"(,"elements":{},"locations":[]})",
         "JSON, поле elements: ожидается массив"},
        {"name outside Windows-1251", database(Counts, Element, location(R"("Участок 日本")")),
         "содержит символ «日», которого нет в кодировке Windows-1251"},
        // What the database file cannot hold in a name is named by its code: the reader would
        // end the name at a carriage return or a Ctrl+Z, and refuses a NUL.
        {"name with a NUL", database(Counts, Element, location(R"("Поли\u0000гон")")),
         "Название места расположения 1 содержит управляющий символ (код 0) и не может быть "
         "записано."},
        {"name with a carriage return", database(Counts, Element, location(R"("Поли\rгон")")),
         "содержит управляющий символ (код 13)"},
        {"name with a Ctrl+Z", database(Counts, Element, location(R"("Поли\u001aгон")")),
         "содержит управляющий символ (код 26)"},
        {"name of 30 characters",
         database(Counts, Element, location("\"" + std::string(30, 'x') + "\"")), "длиннее 24"},
        {"a count of variants the lists do not back",
         database(R"("NCh":1,"NVar":19999992,"NMR":1)", Element, location(R"("A")")),
         "JSON, поле elements[0].Cij: ожидается 19999992 значений, а их 1"},
        {"no elements but 50000 variants", database(R"("NCh":0,"NVar":50000,"NMR":0)", "", ""),
         "Число вариантов 50000 в базе без элементов больше допустимого 9999"},
        {"bytes that are not UTF-8", "{\"\xC7NCh\": 1}",
         "Недопустимый JSON (строка 1, столбец 4): недопустимая запись «\"\xEF\xBF\xBDN»"},
        {"nesting 100,000 deep", std::string(100000, '[') + std::string(100000, ']'),
         "JSON, поле (весь документ): ожидается объект"},
    };
    for (const Case& c : cases) {
        const std::string message = importRefusal(c.json);
        EXPECT_TRUE(contains(message, c.expected)) << c.what << ": " << message;
        // Shown on a terminal: the user's own stray bytes must not turn the message into garbage.
        EXPECT_TRUE(readable(message)) << c.what << ": " << message;
    }
}

namespace {

DbArrays withText(const std::string& from, const std::string& to) {
    std::string text = ExampleText;
    text.replace(text.find(from), from.size(), to);
    Result<DbArrays> ar = parseDatabase(*encodeCp1251(text));
    EXPECT_TRUE(ar.ok()) << ar.error().message;
    return ar.ok() ? std::move(ar).value() : DbArrays{};
}

Catalogue shippedCatalogue() { return readCatalogue(SORVEL2_CATALOGUE_FILE).items; }

std::string everything(const DbArrays& ar, const Catalogue& catalogue) {
    const Result<AssessmentResults> results = Calculate(ar, 1, 1, catalogue);
    if (!results) return "error: " + results.error().message;
    const Result<Report> report = buildReport(ar, catalogue, 1, 1, *results);
    if (!report) return "error: " + report.error().message;
    std::ostringstream out;
    out << report->caption << '\n';
    for (const std::string& line : report->lines) out << line << '\n';
    writeSummary(ar, catalogue, out);
    return out.str();
}

}  // namespace

TEST(HostileImport, PresenceFlagsOtherThanOneMeanAbsentToEveryReader) {
    // Kept in the file as they are (HostileInput tests that); assessed and reported as absent.
    const Catalogue catalogue = shippedCatalogue();
    const std::string absent = everything(withText("   1   0", "   1   0"), catalogue);
    ASSERT_NE(absent.rfind("error: ", 0), 0u) << absent;
    for (const char* flags : {"   1   2", "   1  -1", "   1 999"}) {
        EXPECT_EQ(everything(withText("   1   0", flags), catalogue), absent) << flags;
    }
    EXPECT_NE(everything(withText("   1   0", "   1   1"), catalogue), absent)
        << "a flag of 1 does change the report";
}

TEST(HostileImport, TheSameCatalogueNumberTwiceIsAssessedAsTwoElements) {
    const Catalogue catalogue = shippedCatalogue();
    DbArrays twice = withText("   26   29", "   26   26");
    twice.ChMR[0][1] = 1;
    const std::string report = everything(twice, catalogue);
    ASSERT_NE(report.rfind("error: ", 0), 0u) << report;
    // Both elements are named by the catalogue entry 26, iron.
    std::size_t named = 0;
    for (std::size_t at = report.find("Железо"); at != std::string::npos;
         at = report.find("Железо", at + 1)) {
        ++named;
    }
    EXPECT_GE(named, 2u) << report;
}
