// sorvel2-cli end to end: the built program run on small fixture databases.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "sorvel2/cli/summary.h"
#include "sorvel2/data/cp1251.h"
#include "sorvel2/data/database_file.h"
#include "tests/cli/cli_fixtures.h"
#include "tests/cli/cli_run.h"
#include "tests/support/named_pipe.h"
#include "tests/support/worked_example_report.h"

namespace sorvel2 {
namespace {

using namespace testing;

// A file of the expected outputs, made once from the program and checked by hand: the
// worked example's figures, and for every case masses that follow from the database.
std::string expectedOutput(const std::string& name) {
    const std::string path = SORVEL2_CLI_FIXTURES "/reports/" + name;
    const std::string bytes = readBytes(path);
    // An empty expectation is reported with its path, so that a comparison with an equally empty
    // output cannot pass unnoticed.
    EXPECT_FALSE(bytes.empty()) << "no expected output in " << path;
    return bytes;
}

// The worked example's report as the program prints it for variant 1, location 1 of small.dat.
std::vector<std::string> workedExampleWithCaption() {
    // The caption is a line of its own before the report, so callers can join the whole with
    // whichever line end the output needs.
    std::vector<std::string> lines{WorkedExampleCaption};
    const std::vector<std::string> report = workedExampleReport();
    lines.insert(lines.end(), report.begin(), report.end());
    return lines;
}

// `end` follows the last line as well: {"a", "b"} with "\r\n" gives "a\r\nb\r\n", as the program
// ends its own output.
std::string joined(const std::vector<std::string>& lines, const std::string& end) {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    return text;
}

// Meant for text with bare "\n" only: a "\r\n" already present would turn into "\r\r\n".
std::string withCrLf(const std::string& text) {
    std::string crLf;
    for (const char c : text) crLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return crLf;
}

// A failed command: non-zero status, one line on stderr, nothing on stdout.
void expectFailure(const ProgramRun& run, const std::string& message) {
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.out, "");
    // Exactly one line break is required, so a message spread over two lines fails as well as one
    // without an end.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
}

TEST(CliReport, PrintsCaptionThenReportInUtf8) {
    const ProgramRun run = runCli({"report", SmallDb, "--variant", "1", "--location", "1"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, joined(workedExampleWithCaption(), "\n"));
    // The caption is also spelled out here, so a mistake in the shared WorkedExampleCaption would
    // not pass by agreeing with itself.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              " Вариант - 1;  Место расположения - Полигон 1");
    // The symbol column is padded: "S" takes an extra space to line up with "Pb".
    EXPECT_NE(run.out.find("\n     1) S  - Сера\n     2) Pb - Свинец\n"), std::string::npos);
    EXPECT_NE(run.out.find("Мразм = 155.082731 т/год.\n"), std::string::npos);
}

TEST(CliReport, EveryCaseOfTheBundledExample) {
    // Its two variants and three locations.
    for (int v = 1; v <= 2; ++v) {
        // Each pair has its own expected file, for instance example-v2-l3.txt for variant 2 and
        // location 3.
        for (int k = 1; k <= 3; ++k) {
            const ProgramRun run = runCli({"report", ExampleDb, "--variant", std::to_string(v),
                                           "--location", std::to_string(k)});
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.out, expectedOutput("example-v" + std::to_string(v) + "-l" +
                                              std::to_string(k) + ".txt"))
                << v << ", " << k;
        }
    }
}

TEST(CliReport, LocationByNameOrNumber) {
    const ProgramRun byNumber = runCli({"report", SmallDb, "--variant", "2", "--location", "3"});
    const ProgramRun byName =
        runCli({"report", SmallDb, "--variant", "2", "--location", "Пустырь"});
    EXPECT_EQ(byNumber.status, 0) << byNumber.err;
    EXPECT_EQ(byName.out, byNumber.out);
    // Comparing the two runs alone would accept the same wrong report twice, so one of them is
    // also held against the stored file.
    EXPECT_EQ(byName.out, expectedOutput("small-v2-l3.txt"));
}

TEST(CliReport, WrapsOnlyWhenAWidthIsGiven) {
    const ProgramRun run =
        runCli({"report", SmallDb, "--variant", "1", "--location", "1", "--width", "40"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, expectedOutput("small-v1-l1-width40.txt"));
    std::istringstream lines(run.out);
    // The limit is in characters, not bytes: a Cyrillic letter takes two bytes in UTF-8, so
    // line.size() could reach about 80 on a correct line of 40.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(characterCount(line), 40u) << line;
}

// With --output the defaults change from those of stdout: Windows-1251 instead of UTF-8, and
// "\r\n" instead of "\n". The file name is Cyrillic, so the path must also come through the
// command line unharmed.
TEST(CliReport, OutputFileIsWindows1251WithCrLfAndNeverReplaced) {
    TempFolder dir;
    const std::string path = dir.file("отчет.txt");
    const ProgramRun run =
        runCli({"report", SmallDb, "--variant", "1", "--location", "1", "--output", path});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const std::string written = readBytes(path);
    // The stored file keeps bare "\n" so that it can serve the stdout check in the next test too;
    // the line ends of a written file are added here.
    EXPECT_EQ(written, withCrLf(expectedOutput("small-v1-l1.cp1251.txt")));
    // The first 15 bytes are one space, the seven letters of "Вариант" at one byte each, and the
    // seven characters " - 1;  ". In UTF-8 the word alone would take 14.
    EXPECT_EQ(written.substr(0, 15), " \xC2\xE0\xF0\xE8\xE0\xED\xF2 - 1;  ");

    // Variant 2 is asked for this time, so that an overwritten file would differ from the first
    // report and be noticed below.
    const ProgramRun again =
        runCli({"report", SmallDb, "--variant", "2", "--location", "1", "--output", path});
    expectFailure(again, "уже существует");
    EXPECT_EQ(readBytes(path), written);
}

TEST(CliReport, EncodingCanBeChosen) {
    TempFolder dir;
    const std::string path = dir.file("report.txt");
    const ProgramRun utf8File = runCli({"report", SmallDb, "--variant", "1", "--location", "1",
                                        "--encoding", "utf-8", "--output", path});
    EXPECT_EQ(utf8File.status, 0) << utf8File.err;
    // Line ends go with the destination and not with the encoding: this UTF-8 file has "\r\n",
    // while the cp1251 text on stdout below keeps "\n".
    EXPECT_EQ(readBytes(path), joined(workedExampleWithCaption(), "\r\n"));

    const ProgramRun cp1251Out =
        runCli({"report", SmallDb, "--variant", "1", "--location", "1", "--encoding", "cp1251"});
    EXPECT_EQ(cp1251Out.status, 0) << cp1251Out.err;
    EXPECT_EQ(cp1251Out.out, expectedOutput("small-v1-l1.cp1251.txt"));
}

// `what` labels the case in a failure, and `message` is the part of the single stderr line that
// must be found.
struct FailureCase {
    const char* what;
    std::vector<std::string> args;
    std::string message;
};

TEST(CliReport, ErrorsAreOneLineAndWriteNothing) {
    TempFolder dir;
    // Shared by the cases below: if one of them did create the file, it would stay and show up in
    // the later ones too.
    const std::string out = dir.file("never.txt");
    // `report` on small.dat for a variant and a location, then `more`.
    auto report = [](const char* variant, const char* location, std::vector<std::string> more) {
        std::vector<std::string> args{"report", SmallDb,      "--variant",
                                      variant,  "--location", location};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    // Added to cases whose fault lies elsewhere, so that each of them had a file it could have
    // written.
    const std::vector<std::string> toOut{"--output", out};
    // The faults come from different stages: reading the arguments, opening the database or
    // catalogue, looking up the variant and location, and the calculation itself. Location 2 fails
    // only in the last, as its two years are both 2015, and even then no file may remain.
    const FailureCase cases[] = {
        {"unknown location name", report("1", "Свалка", toOut),
         "Места расположения «Свалка» нет в базе данных."},
        {"variant out of range", report("3", "1", toOut),
         "Вариант 3 не найден: вариантов в базе данных — 2."},
        {"location out of range", report("1", "4", toOut),
         "Место расположения 4 не найдено: мест расположения в базе данных — 3."},
        {"a calculation fault", report("1", "2", toOut),
         "совпадают (2015): годовую массу накопленного отхода Мхр вычислить нельзя"},
        {"missing database",
         {"report", dir.file("absent.dat"), "--variant", "1", "--location", "1", "--output", out},
         "absent.dat» не найден"},
        {"missing catalogue",
         report("1", "1", {"--catalogue", dir.file("ChItems.itm"), "--output", out}),
         "ChItems.itm"},
        {"missing option",
         {"report", SmallDb, "--variant", "1"},
         "Не указан обязательный параметр --location."},
        {"width of 0", report("1", "1", {"--width", "0"}),
         "Параметр --width: ожидается целое число от 1 до 100000, а не «0»."},
        {"unknown encoding", report("1", "1", {"--encoding", "koi8-r"}),
         "Параметр --encoding: ожидается cp1251 или utf-8, а не «koi8-r»."},
        {"no subcommand", {}, "Не указана команда: report, summary, export или import."},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        expectFailure(runCli(c.args), c.message);
        // A file left behind by a failed command would block the next try, since report refuses an
        // output that already exists.
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

// The first CSV of the tool, kept for the programs that read it.
TEST(CliSummary, TokensKeepOneRowPerVariantAndLocationAsRfc4180) {
    // Here the enclosing quotes are part of the string, and the quotes within the message are
    // doubled, as a CSV field with quotes requires.
    const std::string error =
        "\"Годы Т к. и Т н. места расположения 2 «Карьер \"\"Южный\"\", уч. 2» совпадают (2015): "
        "годовую массу накопленного отхода Мхр вычислить нельзя (деление на ноль).\"";
    const std::string quotedName = "\"Карьер \"\"Южный\"\", уч. 2\"";
    const ProgramRun run = runCli({"summary", SmallDb, "--csv-tokens"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The whole text is compared, so the column order, the six decimals, the words below, equal
    // and error, and the "\r\n" ends are all fixed. A failed case keeps its row with both masses
    // empty, so the count of columns stays the same.
    EXPECT_EQ(run.out,
              "variant,location,name,MObsh,MRazm,verdict,error\r\n"
              "1,1,Полигон 1,150.000000,155.082731,below,\r\n"
              "1,2," +
                  quotedName + ",,,error," + error +
                  "\r\n"
                  "1,3,Пустырь,0.000000,0.000000,equal,\r\n"
                  "2,1,Полигон 1,150.000000,328.921159,below,\r\n"
                  "2,2," +
                  quotedName + ",,,error," + error +
                  "\r\n"
                  "2,3,Пустырь,0.000000,0.000000,equal,\r\n");
}

// Calls writeSummary in this process instead of running the program, so the changed arrays need
// not be written to a database file first.
TEST(CliSummary, HugeMassesAreWrittenWithAllTheirDigits) {
    DbArrays ar = *readDatabase(SmallDb);
    ar.MObr[0] = 1e100;
    // With MIsp at 0 the MObsh column has to show the value of MObr alone.
    ar.MIsp[0] = 0;
    std::ostringstream out;
    writeSummary(ar, readCatalogue(SORVEL2_CATALOGUE_FILE).items, out);
    // The double nearest to 1e100 is not a power of ten, so its exact decimal form has nonzero
    // digits from the eighteenth on. That makes 101 digits before the point, more than a short
    // fixed buffer would hold.
    const std::string googol =
        "100000000000000001590289110975991804683608085639452813897813275577478387721703810608134699"
        "85"
        "856815104.000000";
    // The leading "\r\n" ties the match to the start of a row, and the closing comma proves that
    // the number ends where it should.
    EXPECT_NE(out.str().find("\r\n1,1,Полигон 1," + googol + ","), std::string::npos) << out.str();
}

TEST(CliSummary, BundledExample) {
    const ProgramRun run = runCli({"summary", ExampleDb});
    EXPECT_EQ(run.status, 0) << run.err;
    const DbArrays ar = *readDatabase(ExampleDb);
    // One line for the header and one for each pair of variant and location: with two variants and
    // three locations, 1 + 2 * 3 = 7.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1 + ar.NVar * ar.NMR);
}

// Any value that JSON rounded, reordered or dropped would change the bytes of the rebuilt
// database, so this single comparison covers every field of both files.
TEST(CliExportImport, RoundTripIsByteForByte) {
    for (const std::string& db : {SmallDb, ExampleDb}) {
        SCOPED_TRACE(db);
        TempFolder dir;
        const ProgramRun exported = runCli({"export", db});
        EXPECT_EQ(exported.status, 0) << exported.err;
        // Export prints to stdout when no output is named, while import takes its JSON from a
        // file, hence the step through the folder.
        writeBytes(dir.file("db.json"), exported.out);
        const ProgramRun imported = runCli({"import", dir.file("db.json"), dir.file("back.dat")});
        EXPECT_EQ(imported.status, 0) << imported.err;
        EXPECT_EQ(imported.out, "");
        EXPECT_EQ(readBytes(dir.file("back.dat")), readBytes(db));
    }
}

TEST(CliExportImport, ExportNamesElementsByNumberAndSymbol) {
    const ProgramRun run = runCli({"export", SmallDb});
    EXPECT_EQ(run.status, 0) << run.err;
    // In Cij the outer list goes by variant and the inner one by medium, so two variants give two
    // lists of three. In DbArrays the medium comes first, as in Cij[m][v][j], so export has to
    // turn the indices round.
    EXPECT_NE(run.out.find(R"({"ChNum":82,"Sym":"Pb","KlOp":[2,1,2],"PDK":[0.1,2.0,0.05],)"
                           R"("Cij":[[0.5,3.0,0.1],[0.05,1.0,0.04]]})"),
              std::string::npos)
        << run.out;
    // The list of elements holds the ChNum of each element, 82 for Pb, and not its position in the
    // database. The quotes in the name must come out escaped.
    EXPECT_NE(run.out.find(R"({"MestoR":"Карьер \"Южный\", уч. 2","MObr":80.5,"MIsp":0.0,)"
                           R"("MNak":300.0,"TK":2015,"TN":2015,"elements":[82]})"),
              std::string::npos)
        << run.out;
}

TEST(CliExportImport, ImportRefusesAnExistingFileUnlessForced) {
    TempFolder dir;
    const ProgramRun exported = runCli({"export", SmallDb});
    writeBytes(dir.file("db.json"), exported.out);
    writeBytes(dir.file("old.dat"), "old");
    expectFailure(runCli({"import", dir.file("db.json"), dir.file("old.dat")}), "уже существует");
    // The refusal must come before the file is opened for writing, or its three bytes would
    // already be gone.
    EXPECT_EQ(readBytes(dir.file("old.dat")), "old");
    const ProgramRun forced =
        runCli({"import", dir.file("db.json"), dir.file("old.dat"), "--force"});
    EXPECT_EQ(forced.status, 0) << forced.err;
    // The JSON was exported from the small database, so the forced import must give back exactly
    // its bytes.
    EXPECT_EQ(readBytes(dir.file("old.dat")), readBytes(SmallDb));
}

// --force onto a link writes the file it leads to; without --force a link is an existing file.
TEST(CliExportImport, ImportThroughALinkWritesItsFileAndKeepsTheLink) {
    for (const bool symbolic : {true, false}) {
        SCOPED_TRACE(symbolic ? "symbolic link" : "hard link");
        TempFolder dir;
        writeBytes(dir.file("db.json"), runCli({"export", SmallDb}).out);
        // The real file lies in a folder of its own, so that the listing at the end shows only the
        // link and whatever was left beside it.
        std::filesystem::create_directory(dir.path() / "kept");
        const std::string file = dir.file("kept/real.dat");
        const std::string link = dir.file("link.dat");
        writeBytes(file, "old");
        if (symbolic) {
            std::filesystem::create_symlink(file, link);
        } else {
            std::filesystem::create_hard_link(file, link);
        }
        expectFailure(runCli({"import", dir.file("db.json"), link}), "уже существует");
        EXPECT_EQ(readBytes(file), "old");
        const ProgramRun forced = runCli({"import", dir.file("db.json"), link, "--force"});
        EXPECT_EQ(forced.status, 0) << forced.err;
        // Checked through the real file's own name: replacing the link by a new file would leave
        // "old" here, for a hard link as well as a symbolic one.
        EXPECT_EQ(readBytes(file), readBytes(SmallDb));
        // A symbolic link must still be one after the write; for the hard link this only confirms
        // that none was made in its place.
        EXPECT_EQ(std::filesystem::is_symlink(link), symbolic);
        EXPECT_EQ(readBytes(link), readBytes(SmallDb));
        // Names the complete contents of the folder, so a temporary file left beside the link
        // would fail the comparison.
        EXPECT_EQ(dir.listing(), (std::vector<std::string>{"db.json", "kept", "link.dat"}));
    }
}

TEST(CliExportImport, ImportRefusesBadInputBeforeWriting) {
    TempFolder dir;
    const std::string good = runCli({"export", SmallDb}).out;
    // Changes the first occurrence in a copy of the good JSON. If the text to change is missing,
    // the test fails, since the unchanged JSON would be imported without an error and hide the
    // reason.
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    // Each case breaks one thing in otherwise good JSON, so the message can be tied to that fault.
    // The long name has 32 characters against a limit of 24. List positions in the messages count
    // from 0, so locations[1] is location 2.
    const struct {
        const char* what;
        std::string json;
        std::string message;
    } cases[] = {
        {"not JSON", "{\"NCh\": 2,", "Недопустимый JSON"},
        {"count disagrees with the list", replaced("\"NMR\": 3", "\"NMR\": 2"),
         "locations: ожидается 2 значений, а их 3"},
        {"mistyped value", replaced("\"MObr\":120.0", "\"MObr\":\"120\""),
         "locations[0].MObr: ожидается число"},
        {"name too long for the file", replaced("Пустырь", "Пустырь за старой дорогой у реки"),
         "длиннее 24 символов"},
        {"character outside Windows-1251", replaced("Пустырь", "Пустырь ✓"),
         "нет в кодировке Windows-1251"},
        {"element not in the database", replaced("\"elements\":[82]", "\"elements\":[26]"),
         "locations[1].elements[0]: элемента № 26 нет в базе данных"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(dir.file("bad.json"), c.json);
        expectFailure(runCli({"import", dir.file("bad.json"), dir.file("out.dat")}), c.message);
        // The output must be absent even for faults found late in the document, such as the wrong
        // element of location 2; it also leaves the name free for the next case.
        EXPECT_FALSE(std::filesystem::exists(dir.file("out.dat")));
    }
}

// What is no regular file is refused at once, before anything waits on it or grows: a pipe
// with no writer would hang import and --catalogue, /dev/zero would fill the memory.
TEST(CliExportImport, InputsThatAreNoFileAreRefusedAtOnce) {
    TempFolder dir;
    const std::string pipe = dir.file("pipe");
    // Not all file systems can hold a named pipe, so its absence skips the test instead of failing
    // it.
    if (!testing::makeNamedPipe(pipe)) GTEST_SKIP() << "no named pipes in this file system";
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {"import of a pipe",
         {"import", pipe, dir.file("out.dat")},
         "«" + pipe + "» не является обычным файлом: это именованный канал."},
        {"import of /dev/zero",
         {"import", "/dev/zero", dir.file("out.dat")},
         "«/dev/zero» не является обычным файлом: это устройство."},
        {"a database that is a pipe", {"summary", pipe}, "это именованный канал"},
        {"a catalogue that is a pipe",
         {"summary", SmallDb, "--catalogue", pipe},
         "не является обычным файлом: это именованный канал."},
        {"a catalogue of zeros",
         {"summary", SmallDb, "--catalogue", "/dev/zero"},
         "не является обычным файлом: это устройство."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectFailure(runCli(c.args), c.message);
    }
    // Only the pipe made above may remain: neither out.dat nor a temporary file was begun.
    EXPECT_EQ(dir.listing(), std::vector<std::string>{"pipe"});
}

// What the user typed wrong is named in Russian, with the help of the command to read.
TEST(CliArguments, MistakesNameTheArgumentInRussian) {
    // `err` is the complete stderr text, so the pointer to the help is checked too: it names the
    // subcommand where one was recognized, and the tool itself for an unknown command.
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {"unknown option",
         {"summary", SmallDb, "--exel"},
         "sorvel2-cli: Неизвестный параметр «--exel». Справка: sorvel2-cli summary --help\n"},
        {"missing value",
         {"report", SmallDb, "--location", "1", "--variant"},
         "sorvel2-cli: Не указано значение параметра --variant. Справка: sorvel2-cli report "
         "--help\n"},
        {"bad number",
         {"report", SmallDb, "--variant", "первый", "--location", "1"},
         "sorvel2-cli: Параметр --variant: ожидается целое число не меньше 1, а не «первый». "
         "Справка: sorvel2-cli report --help\n"},
        {"number too large",
         {"report", SmallDb, "--variant", "99999999999", "--location", "1"},
         "sorvel2-cli: Параметр --variant: число «99999999999» слишком велико. Справка: "
         "sorvel2-cli report --help\n"},
        {"extra argument",
         {"import", "small.json", "new.dat", "more.dat"},
         "sorvel2-cli: Лишний аргумент «more.dat». Справка: sorvel2-cli import --help\n"},
        {"export of two databases: one JSON document holds one",
         {"export", SmallDb, "small.json"},
         "sorvel2-cli: Команда export записывает одну базу данных в один документ JSON, а "
         "указано аргументов: 2 («" +
             std::string(SmallDb) +
             "», «small.json»). Файл JSON указывается параметром -o; несколько баз выгружаются "
             "отдельными вызовами export. Справка: sorvel2-cli export --help\n"},
        {"missing argument",
         {"import", "small.json"},
         "sorvel2-cli: Не указан аргумент БАЗА. Справка: sorvel2-cli import --help\n"},
        {"unknown command",
         {"sumary", SmallDb},
         "sorvel2-cli: Неизвестная команда «sumary»: есть команды report, summary, export и "
         "import. Справка: sorvel2-cli --help\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = runCli(c.args);
        // Status 2 stands for a mistake in the command line. Scripts can tell it from status 1,
        // which the missing database below gives.
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
    TempFolder dir;
    // The arguments are well formed here and only the file is missing, so the status is 1 and the
    // message does not send the user to the help.
    const ProgramRun missing = runCli({"export", dir.file("absent.dat")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "sorvel2-cli: Файл «" + dir.file("absent.dat") +
                               "» не найден или недоступен: нет такого файла или папки.\n");
}

// The words CLI11 writes in a help of its own.
const char* const EnglishHelpWords[] = {"Usage",       "Options",    "OPTIONS",     "REQUIRED",
                                        "Positionals", "SUBCOMMAND", "Subcommands", "TEXT",
                                        "INT",         "FLOAT",      "Print this",  "Display"};

TEST(CliHelp, ForTheToolAndEachSubcommandInRussian) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--help"},
                                               {"report", "--help"},
                                               {"summary", "--help"},
                                               {"export", "--help"},
                                               {"import", "--help"}}) {
        const ProgramRun run = runCli(args);
        // The trace carries the whole help text, so a failed search shows what was printed.
        SCOPED_TRACE(run.out);
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.out.find("Использование: sorvel2-cli "), std::string::npos);
        EXPECT_NE(run.out.find("Параметры:"), std::string::npos);
        // The search minds the case of letters, which is why both "Options" and "OPTIONS" are
        // listed.
        for (const char* word : EnglishHelpWords) {
            EXPECT_EQ(run.out.find(word), std::string::npos) << word;
        }
    }
}

// small.dat with its location 2 mended ("none"), as it is ("some": location 2 fails in both
// variants), or with every location's years equal ("all").
std::string summaryFixture(TempFolder& dir, const std::string& failing) {
    // The database is changed by way of its JSON: export, replace the text, import. This relies on
    // the two commands the round-trip test covers.
    std::string json = runCli({"export", SmallDb}).out;
    // Fails the test when the text is not found, since the fixture would otherwise keep its old
    // years and the case would test something else.
    auto replace = [&json](const std::string& from, const std::string& to) {
        const auto at = json.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) json.replace(at, from.size(), to);
    };
    // Ten years between TK and TN take away the division by zero that makes location 2 fail.
    if (failing == "none") replace(R"("TK":2015,"TN":2015)", R"("TK":2015,"TN":2005)");
    if (failing == "all") {
        // Locations 1 and 3 get equal years here; location 2 already has 2015 twice, so all three
        // then fail in both variants.
        replace(R"("TK":2000,"TN":1990)", R"("TK":2000,"TN":2000)");
        replace(R"("TK":2001,"TN":2000)", R"("TK":2000,"TN":2000)");
    }
    writeBytes(dir.file(failing + ".json"), json);
    const std::string db = dir.file(failing + ".dat");
    // Import runs without --force, so each value of `failing` can be used only once in a folder.
    EXPECT_EQ(runCli({"import", dir.file(failing + ".json"), db}).status, 0);
    return db;
}

TEST(CliSummary, ExitStatusSaysWhetherAnyCaseWasCalculated) {
    TempFolder dir;
    // Two variants and three locations make six cases. With location 2 failing that is 2 of 6 and
    // still status 0; status 1 is kept for a summary in which nothing could be calculated.
    const struct {
        const char* failing;
        int status;
        std::string err;
    } cases[] = {
        {"none", 0, ""},
        {"some", 0, "sorvel2-cli: не рассчитано случаев: 2 из 6; причины — в сводке.\n"},
        {"all", 1, "sorvel2-cli: Не рассчитан ни один случай (6 из 6); причины — в сводке.\n"},
    };
    for (const auto& c : cases) {
        const std::string db = summaryFixture(dir, c.failing);
        // Every way out: CSV on stdout, a CSV file and a workbook.
        for (const std::string& output : {std::string(), dir.file(std::string(c.failing) + ".csv"),
                                          dir.file(std::string(c.failing) + ".xlsx")}) {
            SCOPED_TRACE(std::string(c.failing) + " " + output);
            std::vector<std::string> args{"summary", db};
            // An empty `output` stands for stdout, and the option is then left out.
            if (!output.empty()) args.insert(args.end(), {"--output", output});
            const ProgramRun run = runCli(args);
            EXPECT_EQ(run.status, c.status);
            // The same line is expected for all three outputs, so the note about failed cases does
            // not depend on where the summary goes.
            EXPECT_EQ(run.err, c.err);
            // The summary is written whole either way: its rows say why each case failed.
            if (output.empty()) {
                // The header and six rows, also when all six cases failed.
                EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 7) << run.out;
            } else {
                // Holds for status 1 too: unlike a refused command, a summary without a single
                // calculated case still leaves its file.
                EXPECT_TRUE(std::filesystem::exists(output));
            }
        }
    }
}

}  // namespace
}  // namespace sorvel2
