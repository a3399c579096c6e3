/*
 * Checks how a calculation is turned into JSON and back, how it is saved to disk, and the two
 * calculation steps behind the stored results. fullCalculation() supplies a calculation with every
 * part filled in, withResults() adds the computed index and zone, and expectSame() compares what
 * comes back. The refusal tests damage the text of a good file in one place and expect a message
 * that names the field. Reading computes recorded results again, so a file whose results do not
 * follow from its values is refused, or loses them if it has the first files' layout. The saving
 * tests replace entries in the shared table of system calls and must put the real ones back.
 */
#include "sorvel/core/calculation_file.h"
#include "common/atomic_file.h"
#include "tests/sorvel/core/result_message.h"
#include "tests/support/named_pipe.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

namespace sorvel {
namespace {

namespace fs = std::filesystem;
using namespace sorvel2::testing;

// A fixed time makes two separate calls of fullCalculation() give the same text, which the test of
// saving relies on when it compares bytes.
const char* const CalculatedAt = "2026-03-01T09:05:00";

// Fills every part of a calculation with values that are hard to store: quotes and a backslash in
// a name, a double with no short decimal form, very small and very large masses, and an empty line
// inside the method. edited() searches the JSON of this calculation for exact pieces of text, so a
// value changed here may need the same change in the table of faults.
SorvelCalculation fullCalculation() {
    auto calculation = defaultCalculation();
    calculation.n = 5;
    calculation.substances[1].name = "Диоксид азота";
    calculation.substances[4].name = "Пыль \"неорганическая\" \\ 20%";
    calculation.substances[2].pdk = 0.1 + 0.2;  // no short decimal form
    calculation.substances[3].mass = 1e-300;
    // Row 6 lies beyond n = 5, so this mass is stored but never enters the sum.
    calculation.substances[6].mass = 1.7e308;
    // The first two defaults, 2.48 and 1.52, add up to 4. Moving all of it to the first direction
    // and leaving zero in the second keeps the total, so the zone still gets its wind outline.
    calculation.frequencies[1] = 4;  // the total stays 100
    calculation.frequencies[2] = -0.0;
    calculation.details.organization = "ООО «Завод»";
    calculation.details.object = "Цех № 2";
    calculation.details.address = "г. Казань, ул. Заводская, 1";
    calculation.details.author = {"Инженер-эколог", "Иванов И. И."};
    // An empty position beside a name shows that either half of a signature may be missing.
    calculation.details.checker = {"", "Петров П. П."};
    calculation.details.approver = {"Главный инженер", "Сидоров С. С."};
    calculation.details.method = "Методика предприятия\n\nРедакция 2";
    // Has to come last: the results record the values they were computed from, so a change to the
    // substances or frequencies after this would not reach them.
    auto done = withResults(calculation, CalculatedAt);
    if (!done.ok()) ADD_FAILURE() << messageOf(done);
    return done.value();
}

// Compares the values the index was computed from as well as the index, since a recorded run
// carries its own count and substances apart from the boxes.
void expectSame(const HazardRun& a, const HazardRun& b, const char* what) {
    EXPECT_EQ(a.calculatedAt, b.calculatedAt) << what;
    EXPECT_EQ(a.n, b.n) << what;
    EXPECT_EQ(a.substances, b.substances) << what;
    EXPECT_EQ(a.result.kop, b.result.kop) << what;
    EXPECT_EQ(a.result.category, b.result.category) << what;
    EXPECT_EQ(a.result.zoneSize, b.result.zoneSize) << what;
}

// Doubles are compared for equality, not closeness, because the file has to return the very same
// values. Rows beyond n are compared too: they do not affect the index but must not be lost.
void expectSame(const SorvelCalculation& a, const SorvelCalculation& b) {
    EXPECT_EQ(a.n, b.n);
    for (int row = 1; row <= MaxSubstances; ++row) {
        EXPECT_EQ(a.substances[row].pdk, b.substances[row].pdk) << "row " << row;
        EXPECT_EQ(a.substances[row].mass, b.substances[row].mass) << "row " << row;
        EXPECT_EQ(a.substances[row].name, b.substances[row].name) << "row " << row;
    }
    EXPECT_EQ(a.frequencies, b.frequencies);
    EXPECT_EQ(a.details, b.details);
    // Asserted so that b is not dereferenced when it has no results. A failed assertion leaves
    // only this helper, and the calling test goes on.
    ASSERT_EQ(a.hazard.has_value(), b.hazard.has_value());
    if (a.hazard) expectSame(*a.hazard, *b.hazard, "hazard");
    ASSERT_EQ(a.zone.has_value(), b.zone.has_value());
    if (a.zone) {
        EXPECT_EQ(a.zone->calculatedAt, b.zone->calculatedAt);
        expectSame(a.zone->category, b.zone->category, "zone's category");
        EXPECT_EQ(a.zone->frequencies, b.zone->frequencies);
        EXPECT_EQ(a.zone->distances, b.zone->distances);
        EXPECT_EQ(a.zone->windDrawn, b.zone->windDrawn);
    }
}

TEST(CalculationFileTest, EveryValueComesBackExactly) {
    // One calculation without results and one with them, so both the absence and the presence of
    // the optional parts are covered.
    for (auto calculation : {defaultCalculation(), fullCalculation()}) {
        const auto back = calculationFromJson(calculationToJson(calculation));
        ASSERT_TRUE(back.ok()) << messageOf(back);
        expectSame(calculation, back.value());
    }
    const std::string text = calculationToJson(defaultCalculation());
    EXPECT_NE(text.find("\"format\": \"sorvel-calculation\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"version\": 1"), std::string::npos) << text;
    // Optional parts are left out of the file instead of being written as null or empty strings.
    EXPECT_EQ(text.find("\"results\""), std::string::npos) << "nothing shown, nothing recorded";
    EXPECT_EQ(text.find("\"name\""), std::string::npos) << "empty names are left out";
}

// A station's wind rose ("откуда дует ветер") needs version 2, which says so for the boxes and
// for the zone; "куда", the meaning of every first file, is still written as version 1.
TEST(CalculationFileTest, TheWindsMeaningIsKeptAndOnlyAStationsRoseNeedsVersionTwo) {
    struct Case {
        const char* what;
        // The boxes' meaning and the recorded zone's are separate, because the user can change the
        // boxes after the zone was calculated.
        WindConvention boxes;
        WindConvention zone;
        const char* version;
    };
    const Case cases[] = {
        {"куда", WindConvention::Towards, WindConvention::Towards, "\"version\": 1"},
        {"откуда", WindConvention::From, WindConvention::From, "\"version\": 2"},
        {"changed to откуда after the zone", WindConvention::From, WindConvention::Towards,
         "\"version\": 2"},
        {"changed to куда after the zone", WindConvention::Towards, WindConvention::From,
         "\"version\": 2"},
    };
    for (const auto& c : cases) {
        auto calculation = defaultCalculation();
        // The order imitates that user: the zone is computed under one meaning, and only then do
        // the boxes get the other. Setting both before withResults() would make the last two cases
        // the same as the first two.
        calculation.convention = c.zone;
        calculation = withResults(calculation, "2026-03-01T09:05:00").value();
        calculation.convention = c.boxes;
        const std::string text = calculationToJson(calculation);
        // Version 2 is needed as soon as either of the two meanings is "откуда", so only the first
        // case stays at version 1.
        EXPECT_NE(text.find(c.version), std::string::npos) << c.what << "\n" << text;
        const auto back = calculationFromJson(text);
        ASSERT_TRUE(back.ok()) << c.what << ": " << messageOf(back);
        EXPECT_EQ(back.value().convention, c.boxes) << c.what;
        ASSERT_TRUE(back.value().zone) << c.what;
        EXPECT_EQ(back.value().zone->convention, c.zone) << c.what;
        // The distances were computed under the zone's own meaning and must not be turned round to
        // suit the boxes.
        EXPECT_EQ(back.value().zone->distances, calculation.zone->distances) << c.what;
    }
}

TEST(CalculationFileTest, RefusesAWindsMeaningItDoesNotKnowOrDistancesOfTheOtherMeaning) {
    auto calculation = defaultCalculation();
    calculation.convention = WindConvention::From;
    const std::string from = calculationToJson(withResults(calculation, {}).value());
    // The expected message is matched as a prefix. The assertion returns from the lambda alone, so
    // a text that is wrongly accepted does not stop the checks after it.
    const auto refused = [&](const std::string& text, const std::string& message) {
        const auto read = calculationFromJson(text);
        ASSERT_FALSE(read.ok()) << message;
        EXPECT_EQ(messageOf(read).rfind(message, 0), 0u) << messageOf(read);
    };
    const std::string field = "\"windDirection\": \"from\"";
    // find() takes the first occurrence, which belongs to the boxes; the zone's own field comes
    // later in the text. The expected message therefore has no "results" in its path.
    std::string other = from;
    other.replace(other.find(field), field.size(), "\"windDirection\": \"north\"");
    refused(other, "поле «windDirection»: ожидалось «to» (куда дует ветер) или «from»");
    // The zone's distances were computed "откуда"; read as "куда" they do not follow.
    std::string zone = from;
    // rfind() takes the last occurrence, which belongs to the zone. East's frequency of 24 gave
    // west 384 m under "откуда"; read as "куда" it would have to give east that distance, so the
    // recorded distances no longer fit.
    zone.replace(zone.rfind(field), field.size(), "\"windDirection\": \"to\"");
    refused(zone, "поле «results», «zone», «distances»: расстояния не получаются");
}

// A file from another tool may write a count as 3.0 and leave out names and results.
TEST(CalculationFileTest, ReadsAMinimalHandWrittenFile) {
    // Shows what a writer may do: a whole number with a fraction of zero passes as a count, an
    // empty name equals none, and an unknown field is passed over. All six substances are still
    // listed although n is 2.
    const auto read = calculationFromJson(R"({"format": "sorvel-calculation", "version": 1,
        "n": 2.0, "substances": [{"pdk": 0.5, "mass": 4}, {"pdk": 1, "mass": 0},
        {"pdk": 1, "mass": 0}, {"pdk": 1, "mass": 0}, {"pdk": 1, "mass": 0},
        {"pdk": 1, "mass": 0, "name": ""}],
        "frequencies": [12.5, 12.5, 12.5, 12.5, 12.5, 12.5, 12.5, 12.5], "comment": "ignored"})");
    ASSERT_TRUE(read.ok()) << messageOf(read);
    EXPECT_EQ(read.value().n, 2);
    EXPECT_EQ(read.value().substances[1].pdk, 0.5);
    EXPECT_EQ(read.value().frequencies[8], 12.5);
    EXPECT_FALSE(read.value().hazard);
}

// Serves two tests. For a fault in the content the text is the whole JSON; in
// FileFaultsNameTheFile it is the path of the file to read.
struct FaultCase {
    const char* what;
    std::string text;
    const char* message;  // the start of the message
};

// The default file with one piece of its text replaced.
std::string edited(const std::string& from, const std::string& to) {
    // The text comes from fullCalculation(), so names, report details and results are there to be
    // damaged.
    std::string text = calculationToJson(fullCalculation());
    // Only the first occurrence is replaced. The boxes are written before the results, so a piece
    // that occurs in both changes the boxes; reaching the results takes a longer piece or one
    // found only there.
    const auto at = text.find(from);
    // A piece that is no longer in the file would leave the text valid and make its case
    // meaningless, so this is reported as a failure of its own.
    if (at == std::string::npos)
        ADD_FAILURE() << "no " << from << " in the file";
    else
        text.replace(at, from.size(), to);
    return text;
}

TEST(CalculationFileTest, RefusesEachFaultNamingTheField) {
    // Limits are crossed narrowly: 201 characters against 200 for a name, and 301 and more against
    // 300 for an address. The method reaches 20 + 2 + 1990 = 2012 against 2000, counting its first
    // line and two line breaks. "kop" gets an extra digit 1 in front, which leaves a valid number
    // that its substances do not give. 30 February has the right form but is no date. The 100000
    // nested brackets have to end in an ordinary message and not exhaust the stack.
    const FaultCase cases[] = {
        {"empty", "", "это не текст JSON"},
        {"not JSON", "n = 3", "это не текст JSON (ошибка около байта "},
        {"cut short", calculationToJson(defaultCalculation()).substr(0, 80), "это не текст JSON"},
        {"invalid UTF-8", edited("Диоксид", "\xD0\x28"), "это не текст JSON"},
        {"an array", "[1, 2]", "это не файл расчёта: ожидался объект JSON."},
        {"no format", edited("\"format\"", "\"formats\""), "это не файл расчёта: поле «format»"},
        {"another format", edited("sorvel-calculation", "sorvel2-database"), "это не файл расчёта"},
        {"newer version", edited("\"version\": 1", "\"version\": 3"),
         "версия формата 3 не поддерживается; программа читает версии 1 и 2."},
        {"version 2 without the wind's meaning", edited("\"version\": 1", "\"version\": 2"),
         "нет поля «windDirection»."},
        {"version text", edited("\"version\": 1", "\"version\": \"1\""),
         "поле «version»: ожидалось целое число"},
        {"no n", edited("\"n\"", "\"m\""), "нет поля «n»."},
        {"n of 0", edited("\"n\": 5", "\"n\": 0"),
         "поле «n»: ожидалось целое число от 1 до 6, а записано 0."},
        {"n of 7", edited("\"n\": 5", "\"n\": 7"), "поле «n»: ожидалось целое число от 1 до 6"},
        {"n of -1", edited("\"n\": 5", "\"n\": -1"), "поле «n»: ожидалось целое число от 1 до 6"},
        {"n huge", edited("\"n\": 5", "\"n\": 18446744073709551615"), "поле «n»: ожидалось"},
        {"n fractional", edited("\"n\": 5", "\"n\": 2.5"), "поле «n»: ожидалось целое число"},
        {"n as text", edited("\"n\": 5", "\"n\": \"5\""),
         "поле «n»: ожидалось целое число от 1 до 6, а записано: строка."},
        {"n as true", edited("\"n\": 5", "\"n\": true"), "поле «n»: ожидалось целое число"},
        {"no substances", edited("\"substances\"", "\"substance\""), "нет поля «substances»."},
        {"five substances", edited("{\n      \"pdk\": 0.01", "{\n      \"x\": 0.01"),
         "поле «substances», вещество 1: нет поля «pdk»."},
        {"pdk as text", edited("\"pdk\": 0.9", "\"pdk\": \"0,9\""),
         "поле «substances», вещество 3, «pdk»: ожидалось число, а записано: строка."},
        {"mass null", edited("\"mass\": 8.0", "\"mass\": null"),
         "поле «substances», вещество 2, «mass»: ожидалось число, а записано: null."},
        {"mass overflows", edited("\"mass\": 8.0", "\"mass\": 1e999"),
         "в файле есть число вне допустимого диапазона."},
        {"name a number", edited("\"Диоксид азота\"", "5"),
         "поле «substances», вещество 1, «name»: ожидалась строка"},
        {"name with a control character", edited("Диоксид", "Диок\\u0000сид"),
         "поле «substances», вещество 1, «name»: название содержит управляющий символ."},
        {"name too long", edited("Диоксид азота", std::string(201, 'x')),
         "поле «substances», вещество 1, «name»: название длиннее 200 знаков."},
        {"frequencies not an array", edited("\"frequencies\": [", "\"frequencies\": {\"a\": ["),
         "это не текст JSON"},
        {"frequency as text",
         edited("\"frequencies\": [\n    4.0", "\"frequencies\": [\n    \"4,0\""),
         "поле «frequencies», направление «Север»: ожидалось число"},
        {"seven frequencies", edited("\"frequencies\": [\n    4.0,", "\"frequencies\": ["),
         "поле «frequencies»: ожидался массив из 8 чисел (по направлениям), а записано: массив "
         "из 7."},
        {"results not an object", edited("\"results\": {", "\"results\": 1, \"x\": {"),
         "поле «results»: ожидался объект"},
        {"category V", edited("\"III\"", "\"V\""),
         "поле «results», «hazard», «category»: ожидалась категория I, II, III или IV."},
        {"nine distances", edited("\"distances\": [", "\"distances\": [1,"),
         "поле «results», «zone», «distances»: ожидался массив из 8 чисел"},
        {"details not an object", edited("\"report\": {", "\"report\": 1, \"x\": {"),
         "поле «report»: ожидался объект"},
        {"organisation a number", edited("\"ООО «Завод»\"", "7"),
         "поле «report», «organization»: ожидалась строка, а записано: число."},
        {"author with a line break", edited("Иванов", "Ива\\nнов"),
         "поле «report», «author»: текст содержит управляющий символ."},
        {"address too long", edited("г. Казань", std::string(301, 'x')),
         "поле «report», «address»: текст длиннее 300 знаков."},
        {"approver a number", edited("\"Сидоров С. С.\"", "1"),
         "поле «report», «approver»: ожидалась строка, а записано: число."},
        {"method one text", edited("\"method\": [", "\"method\": \"x\", \"y\": ["),
         "поле «report», «method»: ожидался список строк."},
        {"method line with a break", edited("Редакция 2", "Редак\\nция"),
         "поле «report», «method», строка 3: строка содержит управляющий символ."},
        {"method too long", edited("Редакция 2", std::string(1990, 'x')),
         "поле «report», «method»: текст длиннее 2000 знаков."},
        {"index not from its values", edited("\"kop\": ", "\"kop\": 1"),
         "поле «results», «hazard»: записанный результат не получается из записанных значений"},
        {"category not of the index", edited("\"III\"", "\"II\""),
         "поле «results», «hazard»: записанный результат не получается"},
        {"time not a date", edited("2026-03-01T09:05", "2026-02-30T09:05"),
         "поле «results», «hazard», «calculatedAt»: ожидались дата и время вида "
         "2026-03-01T09:05:00."},
        {"time as a number", edited("\"2026-03-01T09:05:00\"", "20260301"),
         "поле «results», «hazard», «calculatedAt»: ожидались дата и время"},
        {"count and rows disagree",
         edited("\"n\": 5,\n      \"substances\"", "\"n\": 4,\n      \"substances\""),
         "поле «results», «hazard», «substances»: ожидался массив из 4 веществ (по n), а "
         "записано: массив из 5."},
        {"a row the calculation refuses",
         edited("\"pdk\": 0.01,\n          \"mass\"", "\"pdk\": 0,\n          \"mass\""),
         "поле «results», «hazard»: Вещество 1, ПДК: "},
        {"distances not of the frequencies", edited("384.0", "384.5"),
         "поле «results», «zone», «distances»: расстояния не получаются"},
        {"wind drawn as text", edited("\"windDrawn\": true", "\"windDrawn\": 1"),
         "поле «results», «zone», «windDrawn»: ожидалось логическое значение, а записано: число."},
        {"wind unlike the zone",
         edited("\"wind\": {\n      \"zone\": 100.0", "\"wind\": {\n      \"zone\": 50.0"),
         "поле «results», «wind»: не совпадает с полем «zone»."},
        {"nested deeply", std::string(100000, '[') + std::string(100000, ']'),
         "это не файл расчёта: ожидался объект JSON."},
    };
    for (const auto& c : cases) {
        const auto read = calculationFromJson(c.text);
        EXPECT_FALSE(read.ok()) << c.what;
        // Matches the start only, so an entry may stop before the part that depends on the parser
        // or on a number. messageOf() is also what shows the text when the wrong fault was
        // reported.
        EXPECT_EQ(messageOf(read).rfind(c.message, 0), 0u) << c.what << ": " << messageOf(read);
    }
}

// The outline is drawn only for frequencies totalling 100; a file that says otherwise lies.
TEST(CalculationFileTest, RefusesAWindDrawnOverATotalOtherThanHundred) {
    auto calculation = defaultCalculation();
    // 3 in place of 2.48 brings the total to 100.52. The index and the zone are still calculated,
    // but no outline is drawn.
    calculation.frequencies[1] = 3;
    auto done = withResults(calculation, CalculatedAt);
    ASSERT_TRUE(done.ok()) << messageOf(done);
    // Asserted first, because setting the flag below is a contradiction only if the calculation
    // itself left it false.
    ASSERT_FALSE(done.value().zone->windDrawn);
    done.value().zone->windDrawn = true;
    EXPECT_EQ(messageOf(calculationFromJson(calculationToJson(done.value()))),
              "поле «results», «zone», «windDrawn»: контур с учётом ветра строится только при "
              "сумме повторяемостей 100 %.");
}

// The first files recorded results without the values they came from: they are kept where the
// file's boxes give them exactly, and dropped where they do not, so no document prints an index
// that its substances do not give.
TEST(CalculationFileTest, ReadsTheFirstFilesResults) {
    // The text stops inside "results", so each case adds its own entries, and the "}}" appended in
    // the loop closes that object and the file.
    const std::string boxes = R"({"format": "sorvel-calculation", "version": 1, "n": 3,
        "substances": [{"pdk": 0.01, "mass": 3}, {"pdk": 0.8, "mass": 8}, {"pdk": 0.9, "mass": 7},
                       {"pdk": 0.7, "mass": 6}, {"pdk": 0.8, "mass": 1}, {"pdk": 0.7, "mass": 0.5}],
        "frequencies": [2.48, 1.52, 24, 9, 15, 20, 13, 15], "results": {)";
    // The index that the three counted rows above give, with its category and zone. Like the other
    // records here it has no count, substances or time of its own.
    const std::string hazard =
        R"("hazard": {"kop": 1674.8503187690894, "category": "III", "zone": 100})";
    const std::string wind = R"("wind": {"zone": 100, "frequencies": [2.48, 1.52, 24, 9, 15, 20,
        13, 15], "distances": [39.68, 24.32, 384, 144, 240, 320, 208, 240]})";
    // Frequencies that differ from the boxes but agree with their own distances: 100 * 2 * 12.5 /
    // 12.5 = 200.
    const std::string otherWind = R"("wind": {"zone": 100, "frequencies": [12.5, 12.5, 12.5,
        12.5, 12.5, 12.5, 12.5, 12.5], "distances": [200, 200, 200, 200, 200, 200, 200, 200]})";
    struct Case {
        const char* what;
        std::string results;
        bool hazard;
        bool zone;
    };
    // The index is judged against the boxes, and the zone against the index and its own
    // frequencies. An index that does not fit takes the zone with it, even when that zone is
    // consistent. A zone with distances of 1 where 200 is due is dropped alone and the index
    // stays.
    const Case cases[] = {
        {"index and zone of the boxes", hazard + ", " + wind, true, true},
        {"index of the boxes alone", hazard, true, false},
        {"index of other boxes", R"("hazard": {"kop": 17, "category": "IV", "zone": 50}, )" + wind,
         false, false},
        {"category unlike the index",
         R"("hazard": {"kop": 1674.8503187690894, "category": "II", "zone": 300})", false, false},
        {"zone of other frequencies", hazard + ", " + otherWind, true, true},
        {"zone unlike its frequencies",
         hazard + R"(, "wind": {"zone": 100, "frequencies": [12.5, 12.5, 12.5, 12.5, 12.5, 12.5,
            12.5, 12.5], "distances": [1, 1, 1, 1, 1, 1, 1, 1]})",
         true, false},
    };
    for (const auto& c : cases) {
        const auto read = calculationFromJson(boxes + c.results + "}}");
        // Dropping results is not a refusal: the file still opens with its boxes, whichever
        // results are lost.
        ASSERT_TRUE(read.ok()) << c.what << ": " << messageOf(read);
        EXPECT_EQ(read.value().hazard.has_value(), c.hazard) << c.what;
        EXPECT_EQ(read.value().zone.has_value(), c.zone) << c.what;
        if (read.value().hazard) {
            // The old record had no count, so the run takes it from the boxes, which are known to
            // give the same index.
            EXPECT_EQ(read.value().hazard->n, 3) << c.what;
            EXPECT_EQ(read.value().hazard->calculatedAt, "") << c.what << ": no time recorded";
        }
        if (read.value().zone) {
            EXPECT_TRUE(read.value().zone->windDrawn) << c.what;
        }
    }
    const auto other = calculationFromJson(boxes + hazard + ", " + otherWind + "}}");
    ASSERT_TRUE(other.ok());
    // The boxes say 2.48 for this direction, so 12.5 shows that the zone was not rebuilt from
    // them.
    EXPECT_EQ(other.value().zone->frequencies[1], 12.5) << "the zone keeps what it read";
}

TEST(CalculationFileTest, FileFaultsNameTheFile) {
    TempFolder folder;
    // A name outside ASCII checks that the path passes unchanged through both writing and reading.
    const std::string good = folder.file("расчёт.json");
    ASSERT_TRUE(writeCalculationFile(good, fullCalculation()).ok());
    const auto read = readCalculationFile(good);
    ASSERT_TRUE(read.ok()) << messageOf(read);
    expectSame(fullCalculation(), read.value());

    const std::string huge = folder.file("huge.json");
    // Spaces after the closing brace are valid JSON, so only the size can be the reason for
    // refusing this file.
    writeBytes(huge,
               calculationToJson(defaultCalculation()) + std::string(MaxCalculationFileBytes, ' '));
    const std::string broken = folder.file("broken.json");
    writeBytes(broken, "{\"format\": ");
    // Neither may keep the reader waiting: a pipe for a writer, /dev/zero for its end.
    const std::string pipe = folder.file("pipe.json");
    if (!sorvel2::testing::makeNamedPipe(pipe))
        GTEST_SKIP() << "no named pipes in this file system";
    // The text field holds a path here. An empty name gives the path of the temporary folder
    // itself, which serves as the case of a folder.
    const FaultCase cases[] = {
        {"named pipe", pipe, "это именованный канал, а не файл."},
        {"endless device", "/dev/zero", "это устройство, а не файл."},
        {"missing", folder.file("нет.json"), "не удалось открыть файл для чтения."},
        {"folder", folder.file(""), "это папка, а не файл."},
        {"huge", huge, "файл больше 1024 КБ, это не файл расчёта."},
        {"broken", broken, "это не текст JSON"},
    };
    for (const auto& c : cases) {
        const auto result = readCalculationFile(c.text);
        EXPECT_FALSE(result.ok()) << c.what;
        // The path is repeated in the message as it was given, in front of the same reasons that
        // reading from text gives.
        EXPECT_EQ(messageOf(result).rfind("Файл «" + c.text + "»: " + c.message, 0), 0u)
            << c.what << ": " << messageOf(result);
    }
}

// Each system call of the save failing in turn: the old file stays byte for byte, nothing is
// left beside it, and the message gives the reason in the user's words.
TEST(CalculationFileTest, EveryFailingStepOfSavingKeepsTheOldFile) {
    struct Step {
        const char* what;
        // Replaces one entry in the table of system calls. A plain function pointer is enough
        // because the lambdas capture nothing.
        void (*breakIt)(common::FileSystemCalls&);
        const char* reason;
    };
    const Step steps[] = {
        {"temporary file refused",
         [](common::FileSystemCalls& c) {
             // The replacements follow the convention of the real calls: they return -1 and leave
             // the reason in errno, from which the user's wording is chosen.
             c.makeTemporary = [](const char*) {
                 errno = EACCES;
                 return -1;
             };
         },
         "нет доступа"},
        {"disk full while writing",
         [](common::FileSystemCalls& c) {
             c.write = [](int, const char*, unsigned long) -> long {
                 errno = ENOSPC;
                 return -1;
             };
         },
         "нет места на диске"},
        {"a write that takes nothing",
         [](common::FileSystemCalls& c) {
             // A result of 0 is not an error and sets no errno. Saving has to treat it as a full
             // disk, because repeating the write until all bytes are taken would never end.
             c.write = [](int, const char*, unsigned long) { return 0L; };
         },
         "нет места на диске"},
        {"sync fails",
         [](common::FileSystemCalls& c) {
             c.sync = [](int) {
                 errno = EROFS;
                 return -1;
             };
         },
         "диск только для чтения"},
        {"rename fails",
         [](common::FileSystemCalls& c) {
             // By now the whole temporary file has been written, so this step also shows that a
             // finished copy is removed when it cannot take the old file's place.
             c.rename = [](const char*, const char*) {
                 errno = EXDEV;
                 return -1;
             };
         },
         "файл на другой файловой системе"},
    };
    TempFolder folder;
    const std::string path = folder.file("zone.json");
    for (const Step& step : steps) {
        // Written again for each step, so damage done by one step cannot pass for a failure of the
        // next.
        writeBytes(path, "old");
        step.breakIt(common::fileSystemCalls());
        const auto refused = writeCalculationFile(path, fullCalculation());
        // The table is shared by the whole process. It is restored before any check, so the next
        // step has only its own call broken and later tests work with the real ones.
        common::fileSystemCalls() = common::realFileSystemCalls();
        EXPECT_FALSE(refused.ok()) << step.what;
        EXPECT_EQ(
            messageOf(refused).rfind("Не удалось записать файл «" + path + "»: " + step.reason, 0),
            0u)
            << step.what << ": " << messageOf(refused);
        EXPECT_NE(messageOf(refused).find("Прежний файл, если он был, не изменён."),
                  std::string::npos)
            << step.what;
        EXPECT_EQ(readBytes(path), "old") << step.what;
        // Counts everything in the folder, so a leftover is found whatever name it was given.
        EXPECT_EQ(folder.entries(), 1u) << step.what << " left a temporary file";
    }
}

TEST(CalculationFileTest, SavingReplacesTheFileWholeAndLeavesNothingBeside) {
    TempFolder folder;
    const std::string path = folder.file("zone.json");
    writeBytes(path, "old");
    ASSERT_TRUE(writeCalculationFile(path, fullCalculation()).ok());
    // Compares the complete bytes, so a remainder of the old content would show. It depends on
    // fullCalculation() giving the same text at every call.
    EXPECT_EQ(readBytes(path), calculationToJson(fullCalculation()));
    EXPECT_EQ(folder.entries(), 1u) << "no temporary file is left";

    // A folder in the way: the rename fails, the folder and its content stay, no temporary.
    const std::string blocked = folder.file("blocked.json");
    fs::create_directory(blocked);
    // Content inside the folder makes a loss visible: if saving removed the folder to make room,
    // this file would vanish with it.
    writeBytes(blocked + "/keep", "keep");
    const auto refused = writeCalculationFile(blocked, fullCalculation());
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(messageOf(refused).rfind("Не удалось записать файл «" + blocked + "»: ", 0), 0u)
        << messageOf(refused);
    EXPECT_EQ(readBytes(blocked + "/keep"), "keep");
    // The two entries are the file saved above and the blocking folder.
    EXPECT_EQ(folder.entries(), 2u);

    // The parent folder does not exist. Saving must report this and not create the folder.
    const std::string nowhere = folder.file("нет/zone.json");
    const auto missing = writeCalculationFile(nowhere, fullCalculation());
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(messageOf(missing), "Не удалось записать файл «" + nowhere +
                                      "»: папка не существует. Прежний файл, если он был, не "
                                      "изменён.");
}

struct ResultCase {
    const char* what;
    SorvelCalculation calculation;
    const char* category;
    double zone;
    // Whether distances are expected; false when the frequencies do not total 100.
    bool wind;
};

// Takes n from the number of rows, so exactly the given rows are summed and the remaining defaults
// lie beyond the count.
SorvelCalculation withRows(std::vector<SubstanceInput> rows, DirectionValues pw) {
    auto calculation = defaultCalculation();
    calculation.n = static_cast<int>(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) calculation.substances[i + 1] = rows[i];
    calculation.frequencies = pw;
    return calculation;
}

TEST(CalculateTest, RunsBothWindowsStepsAndRefusesWhatTheyRefuse) {
    const DirectionValues defaults = defaultCalculation().frequencies;
    // Totals 100.52. Slot 0 is a placeholder, so the eight frequencies start with 3.
    const DirectionValues short100 = {0, 3, 1.52, 24, 9, 15, 20, 13, 15};
    const ResultCase cases[] = {
        {"defaults", defaultCalculation(), "III", 100, true},
        {"index 1000", withRows({{0.5, 500, {}}}, defaults), "IV", 50, true},
        {"index 10000", withRows({{0.5, 5000, {}}}, defaults), "III", 100, true},
        {"index 1000000", withRows({{0.5, 500000, {}}}, defaults), "I", 1500, true},
        {"index 20000", withRows({{0.5, 10000, {}}}, defaults), "II", 300, true},
        {"not 100", withRows({{0.5, 4, {}}}, short100), "IV", 50, false},
    };
    for (const auto& c : cases) {
        const auto results = calculate(c.calculation);
        ASSERT_TRUE(results.ok()) << c.what << ": " << messageOf(results);
        EXPECT_EQ(results.value().hazard.category, c.category) << c.what;
        EXPECT_EQ(results.value().hazard.zoneSize, c.zone) << c.what;
        // A total other than 100 is no error for calculate(): the index and the zone are returned,
        // and only the wind part is missing.
        EXPECT_EQ(results.value().wind.has_value(), c.wind) << c.what;
        if (results.value().wind) {
            // Direction 3 is east, with a default frequency of 24. The zone of 100 m gives 100 * 2
            // * 24 / 12.5 = 384 and the zone of 1500 m gives 5760.
            EXPECT_EQ(results.value().wind->distances[3], c.zone * 2 * 24 / 12.5) << c.what;
        }
    }

    auto negative = defaultCalculation();
    // The quotient of two negatives is positive, so the row must be refused for its values and not
    // for the index they give.
    negative.substances[3] = {-0.9, -7, {}};
    EXPECT_EQ(messageOf(calculate(negative)).rfind("Вещество 3, ПДК: ", 0), 0u);
    negative = defaultCalculation();
    negative.substances[5].pdk = 0;  // beyond n: not summed
    EXPECT_TRUE(calculate(negative).ok());
    // Row 5 still holds its zero MPC, so a message about the wind also shows that the row is
    // passed over. The total falls to 82, but a negative frequency is refused outright and not
    // treated as a total that merely misses 100.
    negative.frequencies[4] = -9;
    EXPECT_EQ(messageOf(calculate(negative)).rfind("Повторяемость ветра, направление «Запад»", 0),
              0u);
}

}  // namespace
}  // namespace sorvel
