// The batch work of both tools: every case of a database in one call, several inputs in one
// call, and a calculation file taken from its inputs to its documents by a script.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/platform.h"
#include "sorvel/core/calculation.h"
#include "sorvel/core/calculation_file.h"
#include "tests/cli/cli_fixtures.h"
#include "tests/cli/tool_paths.h"
#include "tests/documents/xlsx_reader.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace sorvel2 {
namespace {

using namespace testing;

// The name a batch gives to one case's file: variant 2, location 1, "Полигон ТБО" and ".pdf" make
// "Вариант 2 - место 1 - Полигон ТБО.pdf".
std::string caseName(int v, int k, const std::string& place, const std::string& extension) {
    return "Вариант " + std::to_string(v) + " - место " + std::to_string(k) + " - " + place +
           extension;
}

// Runs the command for one case and returns the bytes it wrote, the reference for a file from a
// batch. The options in more have to match those of the batch, or the two will differ for that
// reason alone.
std::string singleReport(const std::string& db, int v, int k, const TempFolder& dir,
                         const std::vector<std::string>& more = {}) {
    const std::string path = dir.file("single.txt");
    // The same name serves every call, so an earlier report is removed first and cannot be read as
    // the result of this run.
    std::filesystem::remove(path);
    std::vector<std::string> args{
        "report", db, "--variant", std::to_string(v), "--location", std::to_string(k), "-o", path};
    args.insert(args.end(), more.begin(), more.end());
    const ProgramRun run = runProgram(Sorvel2Cli, args);
    EXPECT_EQ(run.status, 0) << run.err;
    return readBytes(path);
}

TEST(CliBatch, ReportAllWritesOneFilePerCaseAsTheSingleCaseCommandWritesIt) {
    TempFolder dir;
    // Nothing has made this folder yet; the command has to create it.
    const std::string out = dir.file("отчеты");
    const ProgramRun run = runProgram(
        Sorvel2Cli, {"report", ExampleDb, "--all", "--output-dir", out, "--width", "72"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "") << "no progress line off a terminal";
    EXPECT_EQ(run.out, "Записано отчетов: 6 из 6 в папку «" + out + "».\n");
    const char* const places[] = {"Полигон ТБО", "Шламонакопитель", "Отвал №3"};
    std::vector<std::string> expected;
    for (int v = 1; v <= 2; ++v) {
        for (int k = 1; k <= 3; ++k) {
            const std::string name = caseName(v, k, places[k - 1], ".txt");
            expected.push_back(name);
            // Comparing inside EXPECT_TRUE keeps a failure short, where EXPECT_EQ would print both
            // reports.
            EXPECT_TRUE(readBytes(out + "/" + name) ==
                        singleReport(ExampleDb, v, k, dir, {"--width", "72"}))
                << name << " differs from the single case's report";
        }
    }
    // A directory is listed in no particular order, so both lists are sorted. Their equality also
    // shows that the batch left no other file in the folder.
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> listing;
    for (const auto& entry : std::filesystem::directory_iterator(common::pathFromUtf8(out))) {
        listing.push_back(common::utf8FromPath(entry.path().filename()));
    }
    std::sort(listing.begin(), listing.end());
    EXPECT_EQ(listing, expected);

    // A second run refuses before it writes anything, unless told to replace.
    const std::string before = readBytes(out + "/" + expected.front());
    const ProgramRun again =
        runProgram(Sorvel2Cli, {"report", ExampleDb, "--all", "--output-dir", out});
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("уже существует; чтобы заменить его, укажите -f (--force)."),
              std::string::npos)
        << again.err;
    // Standard output stays empty because the run ends before the line that counts the reports
    // written.
    EXPECT_EQ(again.out, "");
    const ProgramRun forced =
        runProgram(Sorvel2Cli, {"report", ExampleDb, "--all", "--output-dir", out, "-f"});
    EXPECT_EQ(forced.status, 0) << forced.err;
    // The forced run leaves out --width, so the file's content must change; the same bytes would
    // mean it was not rewritten.
    EXPECT_NE(readBytes(out + "/" + expected.front()), before) << "--width 72 no longer applies";
}

TEST(CliBatch, ReportAllOfChosenCasesAsDocuments) {
    TempFolder dir;
    // The options narrow --all down: variant 2 with locations 1 and 3 makes two files. A location
    // can be given by number or by name, and the name is found although it is typed here with a
    // small first letter.
    const ProgramRun run = runProgram(
        Sorvel2Cli, {"report", ExampleDb, "--all", "--output-dir", dir.path().string(), "--variant",
                     "2", "--location", "1", "--location", "отвал №3", "--format", "pdf"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dir.listing(), (std::vector<std::string>{caseName(2, 1, "Полигон ТБО", ".pdf"),
                                                       caseName(2, 3, "Отвал №3", ".pdf")}));
    // A PDF file begins with this signature, so the format was applied to the content and not just
    // to the extension.
    EXPECT_EQ(readBytes(dir.file(caseName(2, 3, "Отвал №3", ".pdf"))).substr(0, 5), "%PDF-");
}

// small.dat's location 2 cannot be assessed; its reports fail, the others are written.
TEST(CliBatch, ReportAllNamesEachCaseThatFailedAndExitsWithOne) {
    TempFolder dir;
    const ProgramRun run =
        runProgram(Sorvel2Cli, {"report", SmallDb, "--all", "--output-dir", dir.path().string()});
    EXPECT_EQ(run.status, 1);
    // Location 2 fails in both variants, so 6 - 2 = 4 reports are written, and the count is
    // printed even though the exit status is 1.
    EXPECT_EQ(run.out, "Записано отчетов: 4 из 6 в папку «" + dir.path().string() + "».\n");
    const std::string cause =
        "Годы Т к. и Т н. места расположения 2 «Карьер \"Южный\", уч. 2» совпадают (2015)";
    for (const char* start :
         {"sorvel2-cli: вариант 1, место 2: ", "sorvel2-cli: вариант 2, место 2: "}) {
        EXPECT_NE(run.err.find(std::string(start) + cause), std::string::npos) << run.err;
    }
    EXPECT_NE(run.err.find("sorvel2-cli: не записано отчетов: 2 из 6.\n"), std::string::npos)
        << run.err;
    const std::vector<std::string> written = dir.listing();
    EXPECT_EQ(written.size(), 4u);
    for (const std::string& name : written) {
        // These are the characters Windows does not allow in file names. They are checked on
        // whatever platform the test runs, because part of each name is a location name taken from
        // the database.
        EXPECT_EQ(name.find_first_of("<>:\"/\\|?*"), std::string::npos) << name;
    }
}

TEST(CliBatch, ReportAllOfSeveralDatabasesNamesEachFileAfterItsDatabase) {
    TempFolder dir;
    const std::string out = dir.file("out");
    const ProgramRun run =
        runProgram(Sorvel2Cli, {"report", ExampleDb, SmallDb, "--all", "--output-dir", out});
    EXPECT_EQ(run.status, 1) << "small.dat's location 2 fails";
    // Each database has six cases and two of small.dat's fail, which leaves 12 - 2 = 10.
    EXPECT_EQ(run.out, "Записано отчетов: 10 из 12 в папку «" + out + "».\n");
    EXPECT_NE(run.err.find("sorvel2-cli: «" + SmallDb + "», вариант 2, место 2: "),
              std::string::npos)
        << run.err;
    // With several databases the file name starts with the database's own name, since both have a
    // variant 1 and a location 1. The content is still that of the single case's report.
    const std::string first = out + "/example - " + caseName(1, 1, "Полигон ТБО", ".txt");
    EXPECT_TRUE(readBytes(first) == singleReport(ExampleDb, 1, 1, dir)) << first;
    EXPECT_TRUE(std::filesystem::exists(
        common::pathFromUtf8(out + "/small - " + caseName(2, 3, "Пустырь", ".txt"))));

    // The same database twice would write each report twice over: refused before any work.
    const ProgramRun twice = runProgram(
        Sorvel2Cli, {"report", SmallDb, SmallDb, "--all", "--output-dir", dir.file("twice")});
    // Status 2 and not 1: the command line itself is refused, whatever the database holds. The
    // folder that was never made shows that the check comes before any writing.
    EXPECT_EQ(twice.status, 2);
    EXPECT_NE(twice.err.find("Два отчета получили бы одно имя файла"), std::string::npos)
        << twice.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("twice")));
    // One case's report reads one database.
    EXPECT_EQ(
        runProgram(Sorvel2Cli, {"report", ExampleDb, SmallDb, "--variant", "1", "--location", "1"})
            .status,
        2);
}

TEST(CliBatch, SummaryOfSeveralDatabasesNamesTheFileOfEachRow) {
    const ProgramRun run = runProgram(Sorvel2Cli, {"summary", ExampleDb, SmallDb});
    // The status is 0 although small.dat's location 2 cannot be assessed: a failed case is a row
    // of this table, not a report that could not be written.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("Файл,Вариант,Место расположения,", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("\r\n" + ExampleDb + ",1,1,Полигон ТБО,1950.500000,"),
              std::string::npos);
    EXPECT_NE(run.out.find("\r\n" + SmallDb + ",2,3,Пустырь,"), std::string::npos);
    // Counts one header for the whole output and six rows from each database, failed cases
    // included.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1 + 6 + 6);
    const ProgramRun book =
        runProgram(Sorvel2Cli, {"summary", ExampleDb, SmallDb, "--format", "xlsx", "-o", "-"});
    // A workbook is refused for more than one database, and the message points to CSV as the form
    // that can hold them.
    EXPECT_EQ(book.status, 2);
    EXPECT_NE(book.err.find("только в CSV"), std::string::npos) << book.err;
}

// A calculation file as a script writes it: the inputs, no results.
// `moreNorth` is added to the north's frequency, which the default rose sums to 100 without.
std::string inputsOnly(const TempFolder& dir, const std::string& name, double moreNorth = 0) {
    sorvel::SorvelCalculation calculation = sorvel::defaultCalculation();
    calculation.frequencies[1] += moreNorth;
    const std::string path = dir.file(name);
    writeBytes(path, sorvel::calculationToJson(calculation));
    return path;
}

#if SORVEL_CLI_DOCUMENTS
TEST(CliBatch, ScriptGoesFromInputsToDocuments) {
    TempFolder dir;
    const std::string calc = inputsOnly(dir, "new.json");
    const std::string inputs = readBytes(calc);
    // The file has no results yet, so report refuses it and names the option that would calculate
    // them.
    const ProgramRun refused = runProgram(SorvelCli, {"report", calc, "-o", dir.file("r.pdf")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("--calculate"), std::string::npos) << refused.err;

    // --calculate makes the documents without touching the file.
    const ProgramRun figure =
        runProgram(SorvelCli, {"figure", calc, "--calculate", "-o", dir.file("z.svg")});
    EXPECT_EQ(figure.status, 0) << figure.err;
    // These are the bytes read before either command ran, so the results of --calculate served
    // that one run and were not stored.
    EXPECT_EQ(readBytes(calc), inputs);

    // calc --save stores the results as the window's save does; the documents follow.
    const ProgramRun saved = runProgram(SorvelCli, {"calc", calc, "--save"});
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_NE(saved.out.find("Категория опасности: "), std::string::npos);
    // The saved file is read back through the library's own reader, which shows that it is still a
    // valid calculation file and now holds both results.
    const auto reread = sorvel::readCalculationFile(calc);
    ASSERT_TRUE(reread.ok()) << reread.error().message;
    EXPECT_TRUE(reread.value().hazard.has_value());
    EXPECT_TRUE(reread.value().zone.has_value());
    // The command refused at the start now succeeds without --calculate, as the results come from
    // the file.
    const ProgramRun report = runProgram(SorvelCli, {"report", calc, "-o", dir.file("r.pdf")});
    EXPECT_EQ(report.status, 0) << report.err;
    EXPECT_EQ(readBytes(dir.file("r.pdf")).substr(0, 5), "%PDF-");
}
#endif

TEST(CliBatch, CalcSaveLeavesAFileItCannotCalculateAsItWas) {
    TempFolder dir;
    sorvel::SorvelCalculation calculation = sorvel::defaultCalculation();
    // A ПДК of -1 can be stored in the file, but no result can be calculated from it.
    calculation.substances[2].pdk = -1;
    const std::string path = dir.file("bad.json");
    writeBytes(path, sorvel::calculationToJson(calculation));
    const std::string before = readBytes(path);
    const ProgramRun run = runProgram(SorvelCli, {"calc", path, "--save"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(readBytes(path), before);
    // The one entry is bad.json itself; a second would be something the save left behind.
    EXPECT_EQ(dir.entries(), 1u) << "no temporary file left";
}

TEST(CliBatch, CalcAndSummaryOfSeveralFiles) {
    TempFolder dir;
    const std::string a = inputsOnly(dir, "a.json");
    const std::string b = inputsOnly(dir, "b.json", 40);  // the rose no longer sums to 100
    const ProgramRun calc = runProgram(SorvelCli, {"calc", a, b});
    // The second file also counts as a success: a rose that sums to 140 takes away the distances
    // by direction, while КОП and the category do not depend on it.
    EXPECT_EQ(calc.status, 0) << calc.err;
    EXPECT_EQ(calc.out.rfind(a + ": КОП: ", 0), 0u) << calc.out;
    EXPECT_NE(calc.out.find("\n" + b + ": Суммарная повторяемость ветров "), std::string::npos)
        << calc.out;

    const ProgramRun csv = runProgram(SorvelCli, {"summary", a, b});
    EXPECT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out.substr(0, csv.out.find("\r\n")),
              "Файл,n,КОП,Категория опасности,\"Размер СЗЗ, м\",\"Север, м\",\"Юг, м\","
              "\"Восток, м\",\"Запад, м\",\"Северо-запад, м\",\"Северо-восток, м\","
              "\"Юго-запад, м\",\"Юго-восток, м\",Повторяемость ветров 100 %,Причина");
    EXPECT_NE(csv.out.find("\r\n" + a + ",3,1674.85031876909,III,100,39.68,"), std::string::npos)
        << csv.out;
    // КОП, category and zone size are the same as for the first file. Eight empty fields follow,
    // one for each direction, then нет for the rose and an empty reason.
    EXPECT_NE(csv.out.find("\r\n" + b + ",3,1674.85031876909,III,100,,,,,,,,,нет,\r\n"),
              std::string::npos)
        << csv.out;

    const ProgramRun excel = runProgram(SorvelCli, {"summary", a, "--excel"});
    EXPECT_EQ(excel.status, 0) << excel.err;
    // With semicolons between the fields, "Размер СЗЗ, м" needs no quotes; the comma style above
    // has to quote it.
    EXPECT_EQ(excel.out.rfind("\xEF\xBB\xBF"
                              "Файл;n;КОП;Категория опасности;Размер СЗЗ, м;",
                              0),
              0u)
        << excel.out;
    EXPECT_NE(excel.out.find("\r\n" + a + ";3;1674,85031876909;III;100;39,68;"), std::string::npos)
        << excel.out;

    const std::string table = dir.file("table.xlsx");
    const ProgramRun xlsx = runProgram(SorvelCli, {"summary", a, b, "-o", table});
    EXPECT_EQ(xlsx.status, 0) << xlsx.err;
    const XlsxBook book = readXlsx(table);
    ASSERT_EQ(book.error, "");
    const XlsxSheet& sheet = book.sheets.at(0);
    // Rows and columns count from 1 and row 1 is the header, so the first file is row 2 and КОП is
    // column 3. The pointer is null for an empty cell, so it is checked before use.
    ASSERT_NE(sheet.at(2, 3), nullptr);
    // The value must be stored as a number: text that looks like one could not be summed in a
    // spreadsheet.
    EXPECT_TRUE(sheet.at(2, 3)->number);
    EXPECT_DOUBLE_EQ(sheet.at(2, 3)->value, 1674.85031876909);
    ASSERT_NE(sheet.at(2, 6), nullptr);
    EXPECT_TRUE(sheet.at(2, 6)->number);
    // Column 6 is the distance to the north, the first of eight, and column 14 says whether the
    // rose is whole.
    EXPECT_EQ(sheet.at(3, 6), nullptr) << "no distances without a whole rose";
    EXPECT_EQ(sheet.at(3, 14)->text, "нет");
}

// A batch over many files goes on past a file it cannot use: that file's row names it and says
// why, stderr has one line for it, and the exit status tells the script the table is not whole.
TEST(CliBatch, SummaryGivesEachFileItCannotUseARowThatSaysWhy) {
    TempFolder dir;
    const std::string good = inputsOnly(dir, "good.json");
    // This file is never created, so it stands for a wrong path; the next two exist but hold no
    // JSON and an input that cannot be calculated.
    const std::string missing = dir.file("нет такого.json");
    const std::string garbage = dir.file("garbage.json");
    writeBytes(garbage, "не JSON");
    sorvel::SorvelCalculation refused = sorvel::defaultCalculation();
    refused.substances[2].pdk = -1;
    const std::string uncomputable = dir.file("bad pdk.json");
    writeBytes(uncomputable, sorvel::calculationToJson(refused));
    // In the order of the command line below with the good file left out, because line i of stderr
    // is compared with entry i.
    const std::string failing[] = {missing, garbage, uncomputable};

    const ProgramRun csv = runProgram(SorvelCli, {"summary", missing, good, garbage, uncomputable});
    EXPECT_EQ(csv.status, 1);
    EXPECT_NE(csv.out.find("\r\n" + good + ",3,1674.85031876909,III,100,39.68,"), std::string::npos)
        << csv.out;
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < csv.err.size();) {
        const std::size_t end = csv.err.find('\n', at);
        lines.push_back(csv.err.substr(at, end - at));
        // Steps over the line feed, so the one that ends the last message adds no empty entry and
        // the count of three is exact.
        at = end + 1;
    }
    ASSERT_EQ(lines.size(), 3u) << csv.err;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string& file = failing[i];
        const std::string prefix = "sorvel-cli: Файл «" + file + "»: ";
        // An ASSERT, because the substr below would cut out the wrong text if the prefix were not
        // there.
        ASSERT_EQ(lines[i].rfind(prefix, 0), 0u) << lines[i];
        const std::string reason = lines[i].substr(prefix.size());
        EXPECT_FALSE(reason.empty());
        // Every column empty but the file and, last, the reason (quoted where it has a comma).
        const std::string field =
            reason.find(',') == std::string::npos ? reason : "\"" + reason + "\"";
        // The table has 15 columns: the file, 13 empty ones and the reason, so 14 commas stand
        // between the first and the last.
        EXPECT_NE(csv.out.find("\r\n" + file + std::string(14, ',') + field + "\r\n"),
                  std::string::npos)
            << file << "\n"
            << csv.out;
    }

    const std::string table = dir.file("table.xlsx");
    const ProgramRun xlsx = runProgram(SorvelCli, {"summary", good, uncomputable, "-o", table});
    // The status is 1 although the workbook is written and complete for the good file, so a script
    // must not take 1 to mean that there is no table.
    EXPECT_EQ(xlsx.status, 1);
    const XlsxBook book = readXlsx(table);
    ASSERT_EQ(book.error, "");
    const XlsxSheet& sheet = book.sheets.at(0);
    ASSERT_NE(sheet.at(1, 15), nullptr);
    EXPECT_EQ(sheet.at(1, 15)->text, "Причина");
    EXPECT_TRUE(sheet.at(2, 3)->number);
    EXPECT_EQ(sheet.at(2, 15), nullptr) << "a computed row has no reason";
    EXPECT_EQ(sheet.at(3, 1)->text, uncomputable);
    // Even n, the column next to the file, stays empty for a file that could not be used.
    EXPECT_EQ(sheet.at(3, 2), nullptr);
    ASSERT_NE(sheet.at(3, 15), nullptr);
    // The reason in the cell has to appear word for word on stderr, so a reader of either gets the
    // same explanation.
    EXPECT_NE(xlsx.err.find(sheet.at(3, 15)->text), std::string::npos) << xlsx.err;
}

}  // namespace
}  // namespace sorvel2
