/*
 * Runs the built sorvel-cli program as a user would and checks its exit status, standard output
 * and standard error. A calculation starts from defaultCalculation(), gets a few fields changed,
 * is written as JSON into a TempFolder and reaches the program by its path. Text output is
 * compared with what expected() builds, while the numbers of the JSON output are compared with
 * calculate() run inside the test. A refusal has to leave standard output empty and explain itself
 * on standard error. Substance rows and wind directions count from 1, so slot 0 of those arrays
 * carries none.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "sorvel/core/calculation.h"
#include "sorvel/core/calculation_file.h"
#include "sorvel_version.h"
#include "tests/support/named_pipe.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace sorvel {
namespace {

namespace fs = std::filesystem;
using namespace sorvel2::testing;

ProgramRun runCli(const std::vector<std::string>& args) { return runProgram(SORVEL_CLI, args); }

// Overwrites the default rows from row 1 on and leaves the later ones alone, so an empty list
// keeps all the default substances. The count n is separate from the number of rows given:
// calculationOf(3, {}, wind) sums the three default rows and changes only the wind.
SorvelCalculation calculationOf(int n, std::vector<SubstanceInput> rows, DirectionValues pw) {
    auto calculation = defaultCalculation();
    calculation.n = n;
    for (std::size_t i = 0; i < rows.size(); ++i) calculation.substances[i + 1] = rows[i];
    calculation.frequencies = pw;
    return calculation;
}

SorvelCalculation defaultsWithCount(int n) {
    auto calculation = defaultCalculation();
    calculation.n = n;
    return calculation;
}

// Taken from the core, because DefaultDistances and CategoryFourDistances hold only for these
// frequencies. A case that replaces just the substances must pass this wind to keep its expected
// distances.
const DirectionValues DefaultWind = defaultCalculation().frequencies;

// Builds the complete text output, so one comparison also catches a missing, extra or reordered
// line. An empty list of distances gives the heading alone, as for frequencies that do not total
// 100. At most eight distances may be passed, one for each name below.
std::string expected(const char* kop, const char* category, const char* zone,
                     std::vector<const char*> distances) {
    std::string text = std::string("КОП: ") + kop + "\nКатегория опасности: " + category +
                       "\nРазмер СЗЗ, м: " + zone +
                       "\nПовторяемость ветра: направление, куда дует ветер\n";
    // This is the order of the core's direction numbers 1 to 8, shifted to start from 0. It is not
    // a walk round the compass, so distances have to be listed in the same order.
    const char* names[] = {"Север",         "Юг",        "Восток",    "Запад", "Северо-запад",
                           "Северо-восток", "Юго-запад", "Юго-восток"};
    for (std::size_t k = 0; k < distances.size(); ++k)
        text += std::string(names[k]) + ", м: " + distances[k] + "\n";
    return text;
}

struct ExampleCase {
    const char* what;
    SorvelCalculation calculation;
    std::string out;
};

// Each distance is zone * 2 * frequency / 12.5, where 12.5 is an equal share of 100 among eight
// directions. For the zone of 100 m, the frequency 2.48 gives 39.68 and 24 gives 384.
const std::vector<const char*> DefaultDistances = {"39.68", "24.32", "384", "144",
                                                   "240",   "320",   "208", "240"};
// Category IV: the zone of 50 m corrected by the default wind.
const std::vector<const char*> CategoryFourDistances = {"19.84", "12.16", "192", "72",
                                                        "120",   "160",   "104", "120"};

// Every example of the hazard index, the category, the zone and the wind correction the
// windows are known to show, from a file through the command line.
TEST(SorvelCliTest, ReproducesTheKnownExamples) {
    // With an MPC of 0.5 the expected index is simply mass / MPC, which puts a case exactly on a
    // category's border: 500 / 0.5 = 1000 is still IV, 5000 / 0.5 = 10000 is still III, 5000.5 /
    // 0.5 = 10001 is already II, and 500000 / 0.5 = 1000000 is already I. So the two lower borders
    // belong to the category below them and the last one to the category above. The wind cases
    // keep the default substances with n = 3, so their index stays 1674.85031876909.
    const ExampleCase cases[] = {
        {"defaults, n = 1", defaultsWithCount(1),
         expected("1660.57169568807", "III", "100", DefaultDistances)},
        {"defaults, n = 2", defaultsWithCount(2),
         expected("1668.51497803532", "III", "100", DefaultDistances)},
        {"defaults, n = 3", defaultsWithCount(3),
         expected("1674.85031876909", "III", "100", DefaultDistances)},
        {"defaults, n = 4", defaultsWithCount(4),
         expected("1681.76461352162", "III", "100", DefaultDistances)},
        {"defaults, n = 5", defaultsWithCount(5),
         expected("1682.9870294823", "III", "100", DefaultDistances)},
        {"defaults, n = 6", defaultsWithCount(6),
         expected("1683.72575783524", "III", "100", DefaultDistances)},
        {"MPC of one half uses exponent 1", calculationOf(1, {{0.5, 4, {}}}, DefaultWind),
         expected("8", "IV", "50", CategoryFourDistances)},
        {"index exactly 1000 is IV", calculationOf(1, {{0.5, 500, {}}}, DefaultWind),
         expected("1000", "IV", "50", CategoryFourDistances)},
        {"index exactly 10000 is III", calculationOf(1, {{0.5, 5000, {}}}, DefaultWind),
         expected("10000", "III", "100", DefaultDistances)},
        {"index above 10000 is II", calculationOf(1, {{0.5, 5000.5, {}}}, DefaultWind),
         expected("10001", "II", "300",
                  {"119.04", "72.96", "1152", "432", "720", "960", "624", "720"})},
        {"index exactly 1000000 is I, its zone runs far",
         calculationOf(1, {{0.5, 500000, {}}}, DefaultWind),
         expected("1000000", "I", "1500",
                  {"595.2", "364.8", "5760", "2160", "3600", "4800", "3120", "3600"})},
        {"equal frequencies double the zone",
         calculationOf(3, {}, DirectionValues{0, 12.5, 12.5, 12.5, 12.5, 12.5, 12.5, 12.5, 12.5}),
         expected("1674.85031876909", "III", "100",
                  {"200", "200", "200", "200", "200", "200", "200", "200"})},
        {"a calm direction keeps its vertex on the site",
         calculationOf(3, {}, DirectionValues{0, 0, 4, 24, 9, 15, 20, 13, 15}),
         expected("1674.85031876909", "III", "100",
                  {"0", "64", "384", "144", "240", "320", "208", "240"})},
        {"a decimal total of 100 missed in binary still counts",
         calculationOf(3, {},
                       DirectionValues{0, 4.65, 10.73, 19.02, 27.8, 1.67, 13.51, 2.56, 20.06}),
         expected("1674.85031876909", "III", "100",
                  {"74.4", "171.68", "304.32", "444.8", "26.72", "216.16", "40.96", "320.96"})},
        {"frequencies totalling 100.52 give no distances",
         calculationOf(3, {}, DirectionValues{0, 3, 1.52, 24, 9, 15, 20, 13, 15}),
         expected("1674.85031876909", "III", "100", {}) +
             "Суммарная повторяемость ветров 100.52 %, а не 100 %: расстояния по направлениям "
             "не рассчитаны.\n"},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        // Each case writes over the same file, so a save that failed would leave the previous
        // case's values for the program to read. That is why the write is asserted and not merely
        // expected.
        const std::string path = folder.file("calculation.json");
        ASSERT_TRUE(writeCalculationFile(path, c.calculation).ok());
        const auto run = runCli({"calc", path});
        EXPECT_EQ(run.status, 0) << c.what << ": " << run.err;
        // Numbers are compared as text here, so their rounding and the dropping of trailing zeros
        // are part of what is checked.
        EXPECT_EQ(run.out, c.out) << c.what;
        // Even the case whose frequencies total 100.52 keeps this empty: its notice belongs to
        // standard output and the status stays 0.
        EXPECT_EQ(run.err, "") << c.what;
    }
}

// A station's rose: the zone stretches away from the windiest direction, and the output says
// which meaning the file's frequencies have.
TEST(SorvelCliTest, ReadsAndReportsTheWindsMeaning) {
    TempFolder folder;
    auto calculation = defaultCalculation();
    // Only the meaning changes, not the frequencies, so every distance moves to the opposite
    // direction. North's 2.48 now stretches the zone to the south, which gives south 39.68 and
    // north 24.32, the reverse of DefaultDistances.
    calculation.convention = WindConvention::From;
    const std::string path = folder.file("station.json");
    ASSERT_TRUE(writeCalculationFile(path, calculation).ok());
    const auto run = runCli({"calc", path});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string from =
        "Повторяемость ветра: направление, откуда дует ветер (данные метеостанции)\n"
        "Север, м: 24.32\nЮг, м: 39.68\nВосток, м: 144\nЗапад, м: 384\n"
        "Северо-запад, м: 240\nСеверо-восток, м: 208\nЮго-запад, м: 320\nЮго-восток, м: 240\n";
    EXPECT_NE(run.out.find(from), std::string::npos) << run.out;
    // The JSON form has to state the meaning as well, since a script cannot tell from the
    // distances alone which way the frequencies were read.
    const auto json = runCli({"calc", "--json", path});
    EXPECT_NE(json.out.find("\"windDirection\": \"from\""), std::string::npos) << json.out;
}

// Every mass 0: the windows do not go on to the zone, and the command line refuses it too.
TEST(SorvelCliTest, RefusesAnIndexOfZeroInTheWindowsWords) {
    TempFolder folder;
    auto calculation = defaultCalculation();
    // The default count is 3, so clearing rows 1 to 3 is enough for an index of 0. Rows 4 to 6
    // keep their masses, which lie beyond n and are not summed.
    for (int row = 1; row <= 3; ++row)
        calculation.substances[static_cast<std::size_t>(row)].mass = 0;
    const std::string path = folder.file("zero.json");
    ASSERT_TRUE(writeCalculationFile(path, calculation).ok());
    const auto run = runCli({"calc", path});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // The refusal's wording comes from the core's ZeroIndexRefusal, so the test follows any change
    // of that text and checks only the prefix with the file's name around it.
    EXPECT_EQ(run.err, "sorvel-cli: Файл «" + path + "»: " + std::string(ZeroIndexRefusal) + "\n");
}

// The JSON output carries the core's doubles exactly, so scripts compare them with the windows.
TEST(SorvelCliTest, JsonOutputHoldsTheCoreResults) {
    TempFolder folder;
    const std::string path = folder.file("c.json");
    // The second set totals 100.52, so the loop covers both shapes of the output: an array of
    // directions and null.
    for (const auto& pw : {DefaultWind, DirectionValues{0, 3, 1.52, 24, 9, 15, 20, 13, 15}}) {
        auto calculation = defaultsWithCount(4);
        calculation.frequencies = pw;
        ASSERT_TRUE(writeCalculationFile(path, calculation).ok());
        // The option follows the path here and precedes it in other tests, so both orders have to
        // be accepted.
        const auto run = runCli({"calc", path, "--json"});
        ASSERT_EQ(run.status, 0) << run.err;
        const auto json = nlohmann::json::parse(run.out);
        // Computed from the values in memory, not from the file, so equality below also needs the
        // file to have kept every double exactly.
        const auto core = calculate(calculation).value();
        EXPECT_EQ(json.at("kop").get<double>(), core.hazard.kop);
        EXPECT_EQ(json.at("category"), core.hazard.category);
        EXPECT_EQ(json.at("zone").get<double>(), core.hazard.zoneSize);
        EXPECT_EQ(json.at("frequencyTotal").get<double>(), core.frequencyTotal);
        // Without a wind result the key must still be there and hold null: at() throws when a key
        // is missing. There are then no distances to compare.
        if (!core.wind) {
            EXPECT_TRUE(json.at("directions").is_null());
            continue;
        }
        // Asserted because the loop below indexes the array up to its eighth element.
        ASSERT_EQ(json.at("directions").size(), 8u);
        for (int k = 1; k <= Directions; ++k) {
            // The JSON array counts from 0 and the core's directions from 1, so direction 1 is
            // element 0.
            const auto& direction = json.at("directions").at(static_cast<std::size_t>(k - 1));
            EXPECT_EQ(direction.at("direction"), std::string(directionName(k)));
            EXPECT_EQ(direction.at("distance").get<double>(), core.wind->distances[k]);
        }
    }
}

struct FailureCase {
    const char* what;
    std::vector<std::string> args;
    // 2 for a command line that cannot be understood, 1 for a file or a calculation that is
    // refused.
    int status;
    std::string err;  // the start of the one line on stderr
};

TEST(SorvelCliTest, FailuresAreOneLineWithTheStatusOfTheirKind) {
    TempFolder folder;
    const std::string seven = folder.file("seven.json");
    // The count is changed in the text, in the first place where it stands. This relies on the
    // default n being 3: otherwise find() gives npos and replace() throws. The unnamed stream
    // closes at the end of the statement, so the file is complete before the program reads it.
    std::ofstream(seven) << calculationToJson(defaultCalculation())
                                .replace(calculationToJson(defaultCalculation()).find("\"n\": 3"),
                                         6, "\"n\": 7");
    const std::string negative = folder.file("negative.json");
    auto calculation = defaultCalculation();
    // Both values are negative, so their quotient -8 / -0.8 = 10 looks like a usable one. The
    // refusal has to come from checking each value on its own. Writing such a file succeeds; only
    // calculating from it fails.
    calculation.substances[2] = {-0.8, -8, {}};
    ASSERT_TRUE(writeCalculationFile(negative, calculation).ok());
    const std::string missing = folder.file("none.json");
    // With no writer, a pipe would keep the reader waiting for ever.
    const std::string pipe = folder.file("pipe.json");
    if (!sorvel2::testing::makeNamedPipe(pipe))
        GTEST_SKIP() << "no named pipes in this file system";

        // A build without the windows has no documents, so the tool has the calculation alone.
#ifdef SORVEL_CLI_DOCUMENTS
    const std::string either = "calc, report, figure или summary";
    // Two texts are needed because the message for a missing command joins the names with "или"
    // and the one for an unknown command with "и".
    const std::string all = "calc, report, figure и summary";
#else
    const std::string either = "calc или summary";
    const std::string all = "calc и summary";
#endif
    const FailureCase cases[] = {
        {"no command",
         {},
         2,
         "sorvel-cli: Не указана команда: " + either + ". Справка: sorvel-cli --help"},
        {"no file",
         {"calc"},
         2,
         "sorvel-cli: Не указан аргумент ФАЙЛ. Справка: sorvel-cli calc --help"},
        {"standard input twice",
         {"calc", "-", seven, "-"},
         2,
         "sorvel-cli: Стандартный ввод («-») можно указать только один раз."},
        {"unknown option",
         {"calc", seven, "--xml"},
         2,
         "sorvel-cli: Неизвестный параметр «--xml». Справка: sorvel-cli calc --help"},
        {"unknown command",
         {"calculate", seven},
         2,
         "sorvel-cli: Неизвестная команда «calculate»: есть команды " + all + "."},
        {"missing file",
         {"calc", missing},
         1,
         "sorvel-cli: Файл «" + missing + "»: не удалось открыть файл для чтения."},
        {"a named pipe",
         {"calc", pipe},
         1,
         "sorvel-cli: Файл «" + pipe + "»: это именованный канал, а не файл."},
        {"a device without end",
         {"calc", "/dev/zero"},
         1,
         "sorvel-cli: Файл «/dev/zero»: это устройство, а не файл."},
        {"n of 7",
         {"calc", seven},
         1,
         "sorvel-cli: Файл «" + seven + "»: поле «n»: ожидалось целое число от 1 до 6"},
        {"two negatives",
         {"calc", negative, "--json"},
         1,
         "sorvel-cli: Файл «" + negative + "»: Вещество 2, ПДК: ПДК должна быть больше нуля"},
    };
    for (const auto& c : cases) {
        const auto run = runCli(c.args);
        EXPECT_EQ(run.status, c.status) << c.what;
        // rfind with position 0 can match only at the start, so this is a test of the prefix. It
        // leaves the rest of the line free, such as the detail after "от 1 до 6".
        EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << c.what << ": " << run.err;
        // Exactly one line break rules out a usage text or a second message after the error.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.what << ": " << run.err;
        EXPECT_EQ(run.out, "") << c.what;
    }
}

TEST(SorvelCliTest, HelpInRussianAndVersion) {
    // The words CLI11 writes in a help of its own.
    const char* const englishWords[] = {"Usage",       "Options",    "OPTIONS", "REQUIRED",
                                        "Positionals", "SUBCOMMAND", "TEXT",    "Print this"};
    // The subcommands are checked as well as the program itself, because each has a help text in
    // which an English word could remain.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--help"}, {"calc", "--help"}, {"report", "--help"}, {"figure", "--help"}}) {
        const auto help = runCli(args);
        // Adds the whole help text to any failure below, which otherwise would show only the word
        // that was found.
        SCOPED_TRACE(help.out);
        EXPECT_EQ(help.status, 0);
        EXPECT_NE(help.out.find("Использование: sorvel-cli "), std::string::npos);
        for (const char* word : englishWords)
            EXPECT_EQ(help.out.find(word), std::string::npos) << word;
    }
    EXPECT_NE(runCli({"--help"}).out.find("calc"), std::string::npos);
    EXPECT_NE(runCli({"calc", "--help"}).out.find("--json"), std::string::npos);
    const auto version = runCli({"--version"});
    EXPECT_EQ(version.status, 0);
    // The first line has to end right after the version, so anything added to it fails the test.
    // The licence and the address may stand anywhere in the output.
    EXPECT_EQ(version.out.rfind(std::string("sorvel-cli ") + SORVEL_VERSION + "\n", 0), 0u);
    EXPECT_NE(version.out.find("GPLv3+"), std::string::npos) << version.out;
    EXPECT_NE(version.out.find("https://sorvel.org/"), std::string::npos) << version.out;
}

}  // namespace
}  // namespace sorvel
