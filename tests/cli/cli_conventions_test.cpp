// Both command-line tools follow one convention: -o/--output, -f/--force, "-" for standard
// input and output, the format from the extension (refused before any work), --help and
// --version, and exit codes 0, 1 and 2. Every command is run with each of them.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "sorvel/core/calculation.h"
#include "sorvel/core/calculation_file.h"
#include "tests/cli/cli_fixtures.h"
#include "tests/cli/tool_paths.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace sorvel2 {
namespace {

using namespace testing;

// Writes a calculated calculation as JSON into the test's folder and returns its path, so the
// sorvel-cli rows have an input that needs no stored fixture. The folder must outlive the use of
// the path.
std::string calculatedFile(const TempFolder& dir) {
    // The time is passed as a fixed string, not taken from the clock here, so the input does not
    // vary from run to run.
    const auto done = sorvel::withResults(sorvel::defaultCalculation(), "2026-01-04T10:00:00");
    const std::string path = dir.file("calc.json");
    writeBytes(path, sorvel::calculationToJson(done.value()));
    return path;
}

// What a run must give: its exit code, its stdout (exact, or a part of it), its stderr (exact),
// and for the file it names (relative to the folder), the start of its bytes or its absence.
struct Case {
    std::string what;
    // The program to run. The name that begins its messages is not derived from this; each row
    // spells it out in err.
    std::string tool;
    std::vector<std::string> args;  // "@" stands for the folder
    // 0 also covers a summary in which some cases could not be calculated, 1 a refused or failed
    // write, and 2 a request that is wrong in itself, such as an extension the command cannot
    // write.
    int status = 0;
    std::string outPart = {};  // empty: stdout must be empty
    // Compared whole, so an omitted value demands an empty stderr, and a message needs its tool
    // prefix and its final line end.
    std::string err = {};
    std::string file = {};       // the file to look at; empty: none
    std::string fileStart = {};  // empty: the file must not exist; "*": it exists
    // The first member is the text given as standard input, the second the path standard output is
    // sent to. With output going to /dev/full nothing is left to capture, so those rows expect an
    // empty stdout.
    ProgramStreams streams = {};
};

// Turns a row's arguments into real ones: "@/r.txt" becomes the path of r.txt in the folder, while
// "-", "/dev/full" and options pass through unchanged. This lets a row name its file once relative
// to the folder in args and again in Case::file.
std::vector<std::string> placed(const std::vector<std::string>& args, const TempFolder& dir) {
    std::vector<std::string> out;
    for (const std::string& a : args) {
        // rfind with position 0 can match at the start alone, so "@/" further inside an argument
        // is left as it is.
        out.push_back(a.rfind("@/", 0) == 0 ? dir.file(a.substr(2)) : a);
    }
    return out;
}

// Runs one row and compares status, stdout, stderr and then the file. The checks are EXPECT, not
// ASSERT, so one mismatch hides neither the row's other results nor the rows after it.
void check(const Case& c, const TempFolder& dir) {
    SCOPED_TRACE(c.what);
    const ProgramRun run = runProgram(c.tool, placed(c.args, dir), c.streams);
    EXPECT_EQ(run.status, c.status) << run.err;
    if (c.outPart.empty()) {
        EXPECT_EQ(run.out, "");
    } else {
        // A wrong output may be a whole report or a binary document, so the failure message shows
        // no more than its first 300 bytes.
        EXPECT_NE(run.out.find(c.outPart), std::string::npos) << run.out.substr(0, 300);
    }
    EXPECT_EQ(run.err, c.err);
    // Rows about the standard streams name no file and end here.
    if (c.file.empty()) return;
    const std::string path = dir.file(c.file);
    // An empty start means absence, which is how the rows for a refused format show that nothing
    // was left behind. A file that must exist with unknown content needs "*" instead.
    if (c.fileStart.empty()) {
        EXPECT_FALSE(std::filesystem::exists(path)) << path;
    } else if (c.fileStart != "*") {
        // substr stops at the end of a shorter file, so a truncated or empty one fails the
        // comparison instead of throwing. For a refused overwrite the expected start is "old", the
        // content written before the run.
        EXPECT_EQ(readBytes(path).substr(0, c.fileStart.size()), c.fileStart) << path;
    } else {
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    }
}

// Builds the expected refusal for an existing target; it does not look at the disk itself. The
// message quotes the full path, so it has to be made from the folder at run time.
std::string exists(const std::string& tool, const TempFolder& dir, const std::string& name) {
    return tool + ": Файл «" + dir.file(name) +
           "» уже существует; чтобы заменить его, укажите -f (--force).\n";
}

// " Вариант" of the report's caption in Windows-1251, as its file starts.
const std::string CaptionCp1251 = " \xC2\xE0\xF0\xE8\xE0\xED\xF2";

// Starts at the colon because both tools share the wording: each test puts its own program name in
// front.
const std::string FullDisk =
    ": Не удалось вывести результат в стандартный вывод: нет места на диске.\n";

// All rows share one folder and run in table order. For old.txt, old.json and old.dat the row that
// must be refused comes before the one that forces the overwrite; swapped, the refusal row would
// no longer find "old" in the file.
TEST(CliConventions, EveryCommandOfSorvel2Cli) {
    TempFolder dir;
    const std::string t = Sorvel2Cli;
    const std::string p = "sorvel2-cli";
    writeBytes(dir.file("old.txt"), "old");
    writeBytes(dir.file("old.csv"), "old");
    writeBytes(dir.file("old.json"), "old");
    writeBytes(dir.file("old.dat"), "old");
    // The tool's own export supplies the JSON for the import rows, both as db.json and as standard
    // input. A failed export is not reported here but shows up in those rows.
    const std::string json = runProgram(t, {"export", SmallDb}).out;
    writeBytes(dir.file("db.json"), json);
    // The raw database serves twice: as standard input for the rows that read "-", and through its
    // first 40 bytes as the expected start of a file that import rebuilds from the JSON.
    const std::string database = readBytes(SmallDb);
    const std::vector<std::string> oneCase{"--variant", "1", "--location", "1"};
    // Puts a row's own options after the arguments that select one case: report({"-o", "-"}) gives
    // report, the database, --variant 1 --location 1, -o -. Rows reading standard input spell
    // their arguments out, since the database path is fixed here.
    auto report = [&](std::vector<std::string> more) {
        std::vector<std::string> args{"report", SmallDb};
        args.insert(args.end(), oneCase.begin(), oneCase.end());
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    // Kept apart from the table for its length. It holds the expanded path of r.xls, matching what
    // placed() makes of "@/r.xls".
    const std::string unknownReport =
        p + ": Файл «" + dir.file("r.xls") +
        "»: формат не определяется по расширению; команда report записывает .txt, .pdf, .odt "
        "или .xlsx (или укажите --format).\n";
    // Values are positional, in the order of Case's fields, and a row may stop early because the
    // later ones have defaults. To reach streams a row must fill file and fileStart with "" first.
    // Writes to /dev/full fail with a "no space" error, which imitates a full disk without filling
    // one.
    const Case cases[] = {
        {"report -o", t, report({"-o", "@/r.txt"}), 0, "", "", "r.txt", CaptionCp1251},
        {"report -o over a file", t, report({"-o", "@/old.txt"}), 1, "", exists(p, dir, "old.txt"),
         "old.txt", "old"},
        {"report -o -f", t, report({"--output", "@/old.txt", "--force"}), 0, "", "", "old.txt",
         CaptionCp1251},
        {"report -o -", t, report({"-o", "-"}), 0, " Вариант - 1;", ""},
        {"report of standard input",
         t,
         {"report", "-", "--variant", "1", "--location", "1"},
         0,
         "Мразм = 155.082731 т/год.",
         "",
         "",
         "",
         {database, ""}},
        {"report -o .xls", t, report({"-o", "@/r.xls"}), 2, "", unknownReport, "r.xls", ""},
        {"report --format against the extension", t, report({"-o", "@/r.pdf", "--format", "odt"}),
         2, "",
         p + ": Файл «" + dir.file("r.pdf") +
             "»: расширение означает формат pdf, а --format — odt.\n",
         "r.pdf", ""},
        {"report --format without an extension", t, report({"-o", "@/r", "--format", "txt"}), 0, "",
         "", "r", CaptionCp1251},
        {"report to a full disk", t, report({}), 1, "", p + FullDisk, "", "", {"", "/dev/full"}},
        {"report --help", t, {"report", "--help"}, 0, "Использование: sorvel2-cli report", ""},
        {"report --help to a full disk",
         t,
         {"report", "--help"},
         1,
         "",
         p + FullDisk,
         "",
         "",
         {"", "/dev/full"}},
        {"summary -o",
         t,
         {"summary", SmallDb, "-o", "@/s.csv"},
         0,
         "",
         p + ": не рассчитано случаев: 2 из 6; причины — в сводке.\n",
         "s.csv",
         "Вариант,"},
        {"summary -o over a file",
         t,
         {"summary", SmallDb, "-o", "@/old.csv"},
         1,
         "",
         exists(p, dir, "old.csv"),
         "old.csv",
         "old"},
        {"summary -o .ods",
         t,
         {"summary", SmallDb, "-o", "@/s.ods"},
         2,
         "",
         p + ": Файл «" + dir.file("s.ods") +
             "»: формат не определяется по расширению; команда summary записывает .csv, .xlsx "
             "или .pdf (или укажите --format).\n",
         "s.ods",
         ""},
        {"summary of standard input",
         t,
         {"summary", "-"},
         0,
         "1,1,Полигон 1,",
         p + ": не рассчитано случаев: 2 из 6; причины — в сводке.\n",
         "",
         "",
         {database, ""}},
        {"summary to a full disk",
         t,
         {"summary", SmallDb},
         1,
         "",
         p + FullDisk,
         "",
         "",
         {"", "/dev/full"}},
        {"an .xlsx summary to a terminal's place",
         t,
         {"summary", SmallDb, "--format", "xlsx"},
         0,
         "PK",
         p + ": не рассчитано случаев: 2 из 6; причины — в сводке.\n"},
        {"export -o", t, {"export", SmallDb, "-o", "@/e.json"}, 0, "", "", "e.json", "{"},
        {"export -o over a file",
         t,
         {"export", SmallDb, "-o", "@/old.json"},
         1,
         "",
         exists(p, dir, "old.json"),
         "old.json",
         "old"},
        {"export -o -f",
         t,
         {"export", SmallDb, "-o", "@/old.json", "-f"},
         0,
         "",
         "",
         "old.json",
         "{"},
        {"export -o .txt",
         t,
         {"export", SmallDb, "-o", "@/e.txt"},
         2,
         "",
         p + ": Файл «" + dir.file("e.txt") +
             "»: команда export не записывает файлы с таким расширением; она записывает .json.\n",
         "e.txt",
         ""},
        {"export of standard input",
         t,
         {"export", "-"},
         0,
         "\"MestoR\"",
         "",
         "",
         "",
         {database, ""}},
        {"import of standard input",
         t,
         {"import", "-", "@/new.dat"},
         0,
         "",
         "",
         "new.dat",
         database.substr(0, 40),
         {json, ""}},
        {"import over a file",
         t,
         {"import", "@/db.json", "@/old.dat"},
         1,
         "",
         exists(p, dir, "old.dat"),
         "old.dat",
         "old"},
        {"import -o -f",
         t,
         {"import", "@/db.json", "-o", "@/old.dat", "-f"},
         0,
         "",
         "",
         "old.dat",
         database.substr(0, 40)},
        {"import to .txt",
         t,
         {"import", "@/db.json", "@/new.txt"},
         2,
         "",
         p + ": Файл «" + dir.file("new.txt") +
             "»: команда import не записывает файлы с таким расширением; она записывает .dat.\n",
         "new.txt",
         ""},
        {"summary -o /dev/stdout",
         t,
         {"summary", SmallDb, "-o", "/dev/stdout"},
         0,
         "Вариант,Место расположения,",
         p + ": не рассчитано случаев: 2 из 6; причины — в сводке.\n"},
        {"report -o /dev/null", t, report({"-o", "/dev/null"}), 0, "", ""},
        {"export -o a full device",
         t,
         {"export", SmallDb, "-o", "/dev/full"},
         1,
         "",
         p + ": Файл «/dev/full» не записан: нет места на диске.\n"},
        {"--version", t, {"-V"}, 0, "https://sorvel.org/", ""},
        {"--version to a full disk",
         t,
         {"--version"},
         1,
         "",
         p + FullDisk,
         "",
         "",
         {"", "/dev/full"}},
        {"--help", t, {"-h"}, 0, "Использование: sorvel2-cli", ""},
    };
    // Each row's label is put in the trace by check(), so a failure here can be told from that of
    // its neighbours.
    for (const Case& c : cases) check(c, dir);
}

// The same conventions for the second tool, with one calculation file as the input of the rows.
// The report and figure rows are compiled in when SORVEL_CLI_DOCUMENTS is nonzero; calc, summary,
// --version and --help are tested either way.
TEST(CliConventions, EveryCommandOfSorvelCli) {
    TempFolder dir;
    const std::string t = SorvelCli;
    const std::string p = "sorvel-cli";
    // Already a path inside the folder, so the rows use it directly, without the "@/" mark.
    const std::string calc = calculatedFile(dir);
    // The same bytes go in through standard input for the rows that read "-", so file and stream
    // input start from identical data.
    const std::string calcBytes = readBytes(calc);
    // The refusal row for old.pdf has to stay ahead of the -f row, which replaces these bytes with
    // a document starting "%PDF".
    writeBytes(dir.file("old.pdf"), "old");
    writeBytes(dir.file("old.csv"), "old");
    // Documents are recognised by their opening bytes: "%PDF" for PDF, "PK" for the zip container
    // of ODT, "\x89PNG" for PNG. Text outputs are matched by their first words, so a new first
    // column or line means changing the row.
    const Case cases[] =
    { {"calc -o", t, {"calc", calc, "-o", "@/c.txt"}, 0, "", "", "c.txt", "КОП: "},
      {"calc -o .json", t, {"calc", calc, "-o", "@/c.json"}, 0, "", "", "c.json", "{"},
      {"calc -o .xml",
       t,
       {"calc", calc, "-o", "@/c.xml"},
       2,
       "",
       p + ": Файл «" + dir.file("c.xml") +
           "»: формат не определяется по расширению; команда calc записывает .txt или .json "
           "(или укажите --format).\n",
       "c.xml",
       ""},
      {"calc of standard input",
       t,
       {"calc", "-"},
       0,
       "Категория опасности: III",
       "",
       "",
       "",
       {calcBytes, ""}},
      {"calc to a full disk", t, {"calc", calc}, 1, "", p + FullDisk, "", "", {"", "/dev/full"}},
#if SORVEL_CLI_DOCUMENTS
      {"report -o", t, {"report", calc, "-o", "@/r.pdf"}, 0, "", "", "r.pdf", "%PDF"},
      {"report -o over a file",
       t,
       {"report", calc, "-o", "@/old.pdf"},
       1,
       "",
       exists(p, dir, "old.pdf"),
       "old.pdf",
       "old"},
      {"report -o -f", t, {"report", calc, "-o", "@/old.pdf", "-f"}, 0, "", "", "old.pdf", "%PDF"},
      {"report -o -", t, {"report", calc, "-o", "-", "--format", "odt"}, 0, "PK", ""},
      {"report --format against the extension",
       t,
       {"report", calc, "-o", "@/r.odt", "--format", "pdf"},
       2,
       "",
       p + ": Файл «" + dir.file("r.odt") +
           "»: расширение означает формат odt, а --format — pdf.\n",
       "r.odt",
       ""},
      {"figure -o", t, {"figure", calc, "-o", "@/z.svg"}, 0, "", "", "z.svg", "<?xml"},
      {"figure of standard input",
       t,
       {"figure", "-", "-o", "@/z.png"},
       0,
       "",
       "",
       "z.png",
       "\x89PNG",
       {calcBytes, ""}},
      {"figure -o .jpg",
       t,
       {"figure", calc, "-o", "@/z.jpg"},
       2,
       "",
       p + ": Файл «" + dir.file("z.jpg") +
           "»: формат не определяется по расширению; команда figure записывает .png, .svg или "
           ".pdf (или укажите --format).\n",
       "z.jpg",
       ""},
      {"figure --help to a full disk",
       t,
       {"figure", "--help"},
       1,
       "",
       p + FullDisk,
       "",
       "",
       {"", "/dev/full"}},
#endif
      {"summary -o", t, {"summary", calc, "-o", "@/s.csv"}, 0, "", "", "s.csv", "Файл,n,КОП,"},
      {"summary -o over a file",
       t,
       {"summary", calc, "-o", "@/old.csv"},
       1,
       "",
       exists(p, dir, "old.csv"),
       "old.csv",
       "old"},
      {"summary -o .ods",
       t,
       {"summary", calc, "-o", "@/s.ods"},
       2,
       "",
       p + ": Файл «" + dir.file("s.ods") +
           "»: формат не определяется по расширению; команда summary записывает .csv или "
           ".xlsx (или укажите --format).\n",
       "s.ods",
       ""},
      {"summary to a full disk",
       t,
       {"summary", calc},
       1,
       "",
       p + FullDisk,
       "",
       "",
       {"", "/dev/full"}},
      {"--version", t, {"-V"}, 0, "GPLv3+", ""},
      {"--help to a full disk", t, {"--help"}, 1, "", p + FullDisk, "", "", {"", "/dev/full"}},
    };
    for (const Case& c : cases) check(c, dir);
}

}  // namespace
}  // namespace sorvel2

namespace sorvel2 {
namespace {

// A document is refused on a terminal before any work; `script` gives the tools one.
TEST(CliConventions, NoDocumentToATerminal) {
    // The tools must see a terminal on stdout, which a captured stream is not; script runs a
    // command on a pseudo-terminal.
    const std::string script = "/usr/bin/script";
    // A system without the program skips the test rather than failing it.
    if (!std::filesystem::exists(script)) GTEST_SKIP() << "no " << script << " (bsdutils)";
    // Each command is one string because script's -c hands it to a shell. The second member is the
    // format's name as the refusal words it, which differs from the --format value: xlsx is
    // announced as "Excel (.xlsx)".
    const std::vector<std::pair<std::string, std::string>> commands{
        {Sorvel2Cli + " summary " + SmallDb + " --format xlsx", "Excel (.xlsx)"},
        {Sorvel2Cli + " report " + SmallDb + " --variant 1 --location 1 -o - --format pdf", "PDF"},
        {SorvelCli + " figure - -o - --format png", "PNG"},
    };
    for (const auto& [command, format] : commands) {
        SCOPED_TRACE(command);
        // -e makes script return the command's own exit code, without which the 2 expected below
        // could not be seen. -q drops script's own start and end notices, and /dev/null takes the
        // recording.
        const ProgramRun run = runProgram(script, {"-qec", command, "/dev/null"});
        EXPECT_EQ(run.status, 2);
        // The message is sought in run.out because the pseudo-terminal merges the command's stdout
        // and stderr. A partial match is used since the tool's prefix and the terminal's line ends
        // surround it.
        EXPECT_NE(run.out.find("Документ " + format +
                               " не выводится в терминал: укажите файл -o ФАЙЛ или перенаправьте "
                               "стандартный вывод."),
                  std::string::npos)
            << run.out;
    }
}

}  // namespace
}  // namespace sorvel2
