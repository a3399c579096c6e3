/*
 * Checks that a calculation survives being written as JSON and read back, that damaged text and
 * failed saves are refused with the right message, and that the results computed from it are
 * correct. The tests start from a default calculation or a full one with names and results, then
 * compare field by field or damage one piece of the text. File tests work in a temporary folder;
 * one of them swaps entries in a shared table of system calls, which has to be restored before the
 * next save.
 */
#include "calculation_file.h"
#include "common/atomic_file.h"
#include "result_message.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace sorvel {
namespace {

namespace fs = std::filesystem;
using namespace sorvel2::testing;

// Gathers values that are easy to lose in text. 0.1 + 0.2 is 0.30000000000000004 and needs 17
// significant digits, 1e-300 and 1.7e308 lie near the ends of the double range, and the quotes and
// backslash in a name need escaping. Row 6 is beyond n and must be kept all the same.
SorvelCalculation fullCalculation() {
    auto calculation = defaultCalculation();
    calculation.n = 5;
    calculation.substances[1].name = "Диоксид азота";
    calculation.substances[4].name = "Пыль \"неорганическая\" \\ 20%";
    calculation.substances[2].pdk = 0.1 + 0.2;  // no short decimal form
    calculation.substances[3].mass = 1e-300;
    calculation.substances[6].mass = 1.7e308;
    calculation.frequencies[2] = -0.0;
    calculation.hazard = hazardResult(1674.85031876909);
    // Built after the frequencies are changed, so its copy holds the -0.0 too. The distances are
    // plain stored values: direction 2 keeps 24.32 although its frequency is now zero, so a reader
    // that recomputed them would fail the comparison.
    calculation.wind =
        WindResult{100, calculation.frequencies, {0, 39.68, 24.32, 384, 144, 240, 320, 208, 240}};
    return calculation;
}

void expectSame(const SorvelCalculation& a, const SorvelCalculation& b) {
    EXPECT_EQ(a.n, b.n);
    for (int row = 1; row <= MaxSubstances; ++row) {
        EXPECT_EQ(a.substances[row].pdk, b.substances[row].pdk) << "row " << row;
        EXPECT_EQ(a.substances[row].mass, b.substances[row].mass) << "row " << row;
        EXPECT_EQ(a.substances[row].name, b.substances[row].name) << "row " << row;
    }
    EXPECT_EQ(a.frequencies, b.frequencies);
    // Stops here when only one side has a result, because the lines below dereference both. A
    // failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_EQ(a.hazard.has_value(), b.hazard.has_value());
    if (a.hazard) {
        EXPECT_EQ(a.hazard->kop, b.hazard->kop);
        EXPECT_EQ(a.hazard->category, b.hazard->category);
        EXPECT_EQ(a.hazard->zoneSize, b.hazard->zoneSize);
    }
    ASSERT_EQ(a.wind.has_value(), b.wind.has_value());
    if (a.wind) {
        EXPECT_EQ(a.wind->zoneBase, b.wind->zoneBase);
        EXPECT_EQ(a.wind->frequencies, b.wind->frequencies);
        EXPECT_EQ(a.wind->distances, b.wind->distances);
    }
}

// The default calculation covers absent names and results, the full one covers them present. A
// name left out of the text has to come back as an empty string.
TEST(CalculationFileTest, EveryValueComesBackExactly) {
    for (auto calculation : {defaultCalculation(), fullCalculation()}) {
        const auto back = calculationFromJson(calculationToJson(calculation));
        ASSERT_TRUE(back.ok()) << messageOf(back);
        expectSame(calculation, back.value());
    }
    const std::string text = calculationToJson(defaultCalculation());
    // The spacing after the colon matters beyond this test: the fault cases find their pieces by
    // the same layout.
    EXPECT_NE(text.find("\"format\": \"sorvel-calculation\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"version\": 1"), std::string::npos) << text;
    EXPECT_EQ(text.find("\"results\""), std::string::npos) << "nothing shown, nothing recorded";
    EXPECT_EQ(text.find("\"name\""), std::string::npos) << "empty names are left out";
}

// A file from another tool may write a count as 3.0 and leave out names and results.
TEST(CalculationFileTest, ReadsAMinimalHandWrittenFile) {
    // All six rows are given although n is 2, since the rows beyond n are part of the format. The
    // unknown "comment" field must be passed over without an error.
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

// In the tests of JSON content, text is the content itself; in the test of file faults it is the
// path to read.
struct FaultCase {
    const char* what;
    std::string text;
    const char* message;  // the start of the message
};

// The default file with one piece of its text replaced.
std::string edited(const std::string& from, const std::string& to) {
    // Starts from the full calculation because some cases edit a name or a result, which the
    // default text does not contain.
    std::string text = calculationToJson(fullCalculation());
    // Finds the first match only, so the piece must be long enough to pick out its place: "mass":
    // 8.0 hits substance 2, and "frequencies": [ hits the input list and not the copy inside the
    // wind results.
    const auto at = text.find(from);
    // Reports a piece that is no longer in the text, for instance after a default value changed.
    // Otherwise the case would run on an unedited file and fail with a puzzling message. The
    // failure is not fatal, so the remaining cases still run.
    if (at == std::string::npos)
        ADD_FAILURE() << "no " << from << " in the file";
    else
        text.replace(at, from.size(), to);
    return text;
}

TEST(CalculationFileTest, RefusesEachFaultNamingTheField) {
    // Several inputs sit just past a limit: n of 0 and 7 around 1 to 6, a name of 201 characters
    // against 200, seven or nine values against eight. 18446744073709551615 is 2^64 - 1, which
    // would turn into -1 if squeezed into a signed integer. In "\xD0\x28" the first byte announces
    // a two-byte character that the second does not continue. The "results" edit adds a field "x"
    // to take over the opening brace, so the text stays valid JSON and the type check is reached.
    // The 100000 nested arrays must end in an ordinary refusal, without exhausting the stack.
    const FaultCase cases[] = {
        {"empty", "", "это не текст JSON"},
        {"not JSON", "n = 3", "это не текст JSON (ошибка около байта "},
        {"cut short", calculationToJson(defaultCalculation()).substr(0, 80), "это не текст JSON"},
        {"invalid UTF-8", edited("Диоксид", "\xD0\x28"), "это не текст JSON"},
        {"an array", "[1, 2]", "это не файл расчёта: ожидался объект JSON."},
        {"no format", edited("\"format\"", "\"formats\""), "это не файл расчёта: поле «format»"},
        {"another format", edited("sorvel-calculation", "sorvel2-database"), "это не файл расчёта"},
        {"newer version", edited("\"version\": 1", "\"version\": 2"),
         "версия формата 2 не поддерживается; программа читает версию 1."},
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
         edited("\"frequencies\": [\n    2.48", "\"frequencies\": [\n    \"2,48\""),
         "поле «frequencies», направление «Север»: ожидалось число"},
        {"seven frequencies", edited("\"frequencies\": [\n    2.48,", "\"frequencies\": ["),
         "поле «frequencies»: ожидался массив из 8 чисел (по направлениям), а записано: массив "
         "из 7."},
        {"results not an object", edited("\"results\": {", "\"results\": 1, \"x\": {"),
         "поле «results»: ожидался объект"},
        {"category V", edited("\"III\"", "\"V\""),
         "поле «results», «hazard», «category»: ожидалась категория I, II, III или IV."},
        {"nine distances", edited("\"distances\": [", "\"distances\": [1,"),
         "поле «results», «wind», «distances»: ожидался массив из 8 чисел"},
        {"nested deeply", std::string(100000, '[') + std::string(100000, ']'),
         "это не файл расчёта: ожидался объект JSON."},
    };
    for (const auto& c : cases) {
        const auto read = calculationFromJson(c.text);
        EXPECT_FALSE(read.ok()) << c.what;
        // rfind with position 0 looks at the very beginning only, so 0 means the message starts
        // with the expected text. What follows, such as the byte position of a syntax error, is
        // left open.
        EXPECT_EQ(messageOf(read).rfind(c.message, 0), 0u) << c.what << ": " << messageOf(read);
    }
}

TEST(CalculationFileTest, FileFaultsNameTheFile) {
    TempFolder folder;
    // A Cyrillic name, so that paths outside ASCII are covered in both writing and reading.
    const std::string good = folder.file("расчёт.json");
    ASSERT_TRUE(writeCalculationFile(good, fullCalculation()).ok());
    const auto read = readCalculationFile(good);
    ASSERT_TRUE(read.ok()) << messageOf(read);
    expectSame(fullCalculation(), read.value());

    const std::string huge = folder.file("huge.json");
    // Blanks after the closing brace are legal JSON, so this file would parse; its size alone has
    // to get it refused. The padding by itself equals the limit, and the text in front pushes it
    // over.
    writeBytes(huge,
               calculationToJson(defaultCalculation()) + std::string(MaxCalculationFileBytes, ' '));
    const std::string broken = folder.file("broken.json");
    writeBytes(broken, "{\"format\": ");
    // An empty name gives the path of the temporary folder itself, which must be told apart from a
    // missing file.
    const FaultCase cases[] = {
        {"missing", folder.file("нет.json"), "не удалось открыть файл для чтения."},
        {"folder", folder.file(""), "это папка, а не файл."},
        {"huge", huge, "файл больше 1024 КБ, это не файл расчёта."},
        {"broken", broken, "это не текст JSON"},
    };
    for (const auto& c : cases) {
        const auto result = readCalculationFile(c.text);
        EXPECT_FALSE(result.ok()) << c.what;
        EXPECT_EQ(messageOf(result).rfind("Файл «" + c.text + "»: " + c.message, 0), 0u)
            << c.what << ": " << messageOf(result);
    }
}

// Each system call of the save failing in turn: the old file stays byte for byte, nothing is
// left beside it, and the message gives the reason in the user's words.
TEST(CalculationFileTest, EveryFailingStepOfSavingKeepsTheOldFile) {
    // breakIt is a plain function pointer, so the lambdas below can't capture anything; each
    // changes one entry of the table it is given.
    struct Step {
        const char* what;
        void (*breakIt)(common::FileSystemCalls&);
        const char* reason;
    };
    // The steps follow the order of a save: create the temporary file, write, sync, rename. The
    // fakes set errno before returning -1, as the real calls do, and the expected reason depends
    // on that value.
    const Step steps[] = {
        {"temporary file refused",
         [](common::FileSystemCalls& c) {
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
             // Zero bytes taken is not an error by return value and sets no errno, yet it must end
             // the save as a full disk; a loop that merely retried the rest would never finish.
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
             // EXDEV has no wording of its own here, so the general input-output reason is
             // expected, followed by a detail that is not compared.
             c.rename = [](const char*, const char*) {
                 errno = EXDEV;
                 return -1;
             };
         },
         "ошибка ввода-вывода: "},
    };
    TempFolder folder;
    const std::string path = folder.file("zone.json");
    for (const Step& step : steps) {
        // Written anew for each step, so a file damaged by one step can't affect the next.
        writeBytes(path, "old");
        step.breakIt(common::fileSystemCalls());
        const auto refused = writeCalculationFile(path, fullCalculation());
        // Put back at once, before the checks: the table is shared, and without this the fault
        // would carry over into the next step and into later tests.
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
        // The one entry is the old file. A step that fails after the temporary file was created
        // must also have deleted it.
        EXPECT_EQ(folder.entries(), 1u) << step.what << " left a temporary file";
    }
}

// Covers the successful save first, then two targets that can't be written: a path taken by a
// folder and a path whose parent folder does not exist.
TEST(CalculationFileTest, SavingReplacesTheFileWholeAndLeavesNothingBeside) {
    TempFolder folder;
    const std::string path = folder.file("zone.json");
    writeBytes(path, "old");
    ASSERT_TRUE(writeCalculationFile(path, fullCalculation()).ok());
    // Compared with the serialised text byte for byte, so a leftover of the old content or an
    // added line end would fail.
    EXPECT_EQ(readBytes(path), calculationToJson(fullCalculation()));
    EXPECT_EQ(folder.entries(), 1u) << "no temporary file is left";

    // A folder in the way: the rename fails, the folder and its content stay, no temporary.
    const std::string blocked = folder.file("blocked.json");
    fs::create_directory(blocked);
    // The file inside shows that the folder was neither replaced nor emptied by the failed save.
    writeBytes(blocked + "/keep", "keep");
    const auto refused = writeCalculationFile(blocked, fullCalculation());
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(messageOf(refused).rfind("Не удалось записать файл «" + blocked + "»: ", 0), 0u)
        << messageOf(refused);
    EXPECT_EQ(readBytes(blocked + "/keep"), "keep");
    // Counts zone.json and the blocking folder; a third entry would be a leftover temporary file.
    EXPECT_EQ(folder.entries(), 2u);

    // Saving must not create missing folders. The message is compared whole here, including the
    // closing sentence about the old file.
    const std::string nowhere = folder.file("нет/zone.json");
    const auto missing = writeCalculationFile(nowhere, fullCalculation());
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(messageOf(missing), "Не удалось записать файл «" + nowhere +
                                      "»: папка не существует. Прежний файл, если он был, не "
                                      "изменён.");
}

// wind tells whether a wind result is expected at all; it is false where the frequencies do not
// add up to 100.
struct ResultCase {
    const char* what;
    SorvelCalculation calculation;
    const char* category;
    double zone;
    bool wind;
};

// Puts the rows at 1, 2 and so on and sets n to their number; later rows keep their defaults. Pass
// from one to MaxSubstances rows, as the loop does not check.
SorvelCalculation withRows(std::vector<SubstanceInput> rows, DirectionValues pw) {
    auto calculation = defaultCalculation();
    calculation.n = static_cast<int>(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) calculation.substances[i + 1] = rows[i];
    calculation.frequencies = pw;
    return calculation;
}

TEST(CalculateTest, RunsBothWindowsStepsAndRefusesWhatTheyRefuse) {
    const DirectionValues defaults = defaultCalculation().frequencies;
    // These add up to 100.52. The hazard result must still come, only the wind result is withheld.
    const DirectionValues short100 = {0, 3, 1.52, 24, 9, 15, 20, 13, 15};
    // With one row the index is mass / pdk, so 500 / 0.5 is 1000. The cases fix which side a
    // boundary belongs to: 1000 still gives IV and 10000 still gives III, while 1000000 already
    // gives I.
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
        EXPECT_EQ(results.value().wind.has_value(), c.wind) << c.what;
        if (results.value().wind) {
            // 12.5 is an even share of 100 among eight directions. Direction 3 has 24, so a zone
            // of 100 reaches 100 * 2 * 24 / 12.5 = 384 there.
            EXPECT_EQ(results.value().wind->distances[3], c.zone * 2 * 24 / 12.5) << c.what;
        }
    }

    auto negative = defaultCalculation();
    // Both numbers of the row are negative; the message has to be about pdk, the one checked
    // first.
    negative.substances[3] = {-0.9, -7, {}};
    EXPECT_EQ(messageOf(calculate(negative)).rfind("Вещество 3, ПДК: ", 0), 0u);
    negative = defaultCalculation();
    negative.substances[5].pdk = 0;  // beyond n: not summed
    EXPECT_TRUE(calculate(negative).ok());
    // Unlike a wrong sum, a negative frequency refuses the whole calculation, hazard included.
    // Substance 5 keeps its zero pdk from above, which must not be the fault reported.
    negative.frequencies[4] = -9;
    EXPECT_EQ(messageOf(calculate(negative)).rfind("Повторяемость ветра, направление «Запад»", 0),
              0u);
}

}  // namespace
}  // namespace sorvel
