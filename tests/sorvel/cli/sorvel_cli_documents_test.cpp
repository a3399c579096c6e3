// sorvel-cli's report and figure, run as a script runs them with no display at hand: the
// documents read back by pdftotext and unzip, and every refusal a single line with nothing
// written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sorvel/core/calculation.h"
#include "sorvel/core/calculation_file.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace sorvel {
namespace {

using namespace sorvel2::testing;

// The exit status, standard output and standard error come back apart, so a test can tell a
// refusal from a document written silently.
ProgramRun runCli(const std::vector<std::string>& args) { return runProgram(SORVEL_CLI, args); }

// Programs run without a shell, so they are named by their paths.
std::string text(const std::string& program, const std::vector<std::string>& args) {
    // Only the standard output is kept. A tool that fails shows up as a text in which the expected
    // words are not found.
    return runProgram(program, args).out;
}

// The inputs are set before the results are made, because an input edited afterwards puts the
// results out of date. The fixed time is the one the documents show as 01.03.2026 09:05.
SorvelCalculation calculated() {
    auto calculation = defaultCalculation();
    calculation.substances[1].name = "Пыль неорганическая";
    calculation.details.organization = "ООО «Завод»";
    return withResults(calculation, "2026-03-01T09:05:00").value();
}

class SorvelCliDocumentsTest : public ::testing::Test {
  protected:
    // Each new name adds one file to the folder, which the tests count on when they compare
    // entries() with a number.
    std::string file(const char* name, const SorvelCalculation& calculation) {
        const std::string path = folder.file(name);
        EXPECT_TRUE(writeCalculationFile(path, calculation).ok());
        return path;
    }
    TempFolder folder;
};

TEST_F(SorvelCliDocumentsTest, WritesTheReportAndTheFigureOfACurrentFile) {
    const std::string calc = file("calc.json", calculated());
    const std::string pdf = folder.file("report.pdf");
    const std::string odt = folder.file("report.odt");
    // The output path is the fourth argument in each row, which the failure message relies on.
    // Both spellings of the option are used.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"report", calc, "--output", pdf},
             {"report", calc, "-o", odt},
             {"figure", calc, "--output", folder.file("zone.png")},
             {"figure", calc, "--output", folder.file("zone.svg")},
             {"figure", calc, "--output", folder.file("zone.pdf")}}) {
        const auto run = runCli(args);
        EXPECT_EQ(run.status, 0) << args[0] << " " << args[3] << ": " << run.err;
        // The two streams are joined so that one check finds a word on either.
        EXPECT_EQ(run.out + run.err, "") << "a document is written silently";
    }
    // The layout's runs of spaces (a title field's label and value stand in columns) as one.
    std::string report;
    // A space is dropped when the text so far ends in one, so "a   b" becomes "a b" while line
    // breaks stay. The test for an empty text comes first because back() needs a character.
    for (const char c : text("/usr/bin/pdftotext", {"-layout", pdf, "-"}))
        if (c != ' ' || report.empty() || report.back() != ' ') report += c;
    for (const char* says :
         {"ООО «Завод»", "Пыль неорганическая", "1 674,85", "Категория опасности предприятия: III",
          "39,68", "Рисунок 1 — Санитарно-защитная зона с учётом розы ветров",
          "Расчёт категории опасности: 01.03.2026 09:05", "Страница 1 из "})
        EXPECT_NE(report.find(says), std::string::npos) << "no «" << says << "» in\n" << report;
    // unzip -p prints the bare contents of one member, so the type must match to the last byte,
    // with no line break after it.
    EXPECT_EQ(text("/usr/bin/unzip", {"-p", odt, "mimetype"}),
              "application/vnd.oasis.opendocument.text");
    EXPECT_NE(text("/usr/bin/unzip", {"-p", odt, "content.xml"}).find("Пыль неорганическая"),
              std::string::npos);
    // A PNG file starts with the byte 0x89, and the letters follow from index 1.
    EXPECT_EQ(readBytes(folder.file("zone.png")).substr(1, 3), "PNG");
    EXPECT_NE(readBytes(folder.file("zone.svg")).find("<svg"), std::string::npos);
    const std::string figure = text("/usr/bin/pdftotext", {folder.file("zone.pdf"), "-"});
    EXPECT_NE(figure.find("Расчёт от 01.03.2026 09:05"), std::string::npos) << figure;
    EXPECT_NE(figure.find("384 м"), std::string::npos) << figure;
}

TEST_F(SorvelCliDocumentsTest, RefusesResultsThatAreMissingOrOutOfDate) {
    auto never = defaultCalculation();
    auto edited = calculated();
    // The index is the number the message uses: substances[2] is reported as «Вещество 2».
    edited.substances[2].mass = 12000;
    auto windEdited = calculated();
    windEdited.frequencies[3] = 25;
    auto noZone = calculated();
    // Only the zone is taken away and the other results stay current, so a report can still be
    // made from this file but a figure cannot.
    noZone.zone.reset();
    const std::string neverFile = file("never.json", never);
    const std::string editedFile = file("edited.json", edited);
    const std::string windFile = file("wind.json", windEdited);
    const std::string noZoneFile = file("nozone.json", noZone);
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string err;  // the start of the one line on stderr
    };
    const std::string out = folder.file("out.pdf");
    // The JPEG case uses the file without a zone, yet the message speaks of the format: the
    // extension is judged before the calculation. The report cases with the same file fail only
    // for their output, since a proper one is accepted below.
    const Case cases[] = {
        {"report never calculated",
         {"report", neverFile, "-o", out},
         "sorvel-cli: Файл «" + neverFile + "»: в нём нет результатов расчёта"},
        {"figure never calculated",
         {"figure", neverFile, "-o", out},
         "sorvel-cli: Файл «" + neverFile + "»: в нём нет расчёта санитарно-защитной зоны."},
        {"report of an edited mass",
         {"report", editedFile, "-o", out},
         "sorvel-cli: Файл «" + editedFile +
             "»: исходные данные изменены после расчёта («Вещество 2, масса выброса»)"},
        {"figure of an edited mass",
         {"figure", editedFile, "-o", out},
         "sorvel-cli: Файл «" + editedFile + "»: исходные данные изменены после расчёта"},
        {"report of an edited frequency",
         {"report", windFile, "-o", out},
         "sorvel-cli: Файл «" + windFile +
             "»: исходные данные изменены после расчёта («Повторяемость ветра, направление "
             "«Восток»»)"},
        {"figure of no zone",
         {"figure", noZoneFile, "-o", out},
         "sorvel-cli: Файл «" + noZoneFile + "»: в нём нет расчёта санитарно-защитной зоны."},
        {"report as text",
         {"report", noZoneFile, "-o", folder.file("out.txt")},
         "sorvel-cli: Файл «" + folder.file("out.txt") +
             "»: команда report не записывает файлы с таким расширением; она записывает .pdf "
             "или .odt."},
        {"figure as JPEG",
         {"figure", noZoneFile, "-o", folder.file("out.jpg")},
         "sorvel-cli: Файл «" + folder.file("out.jpg") +
             "»: формат не определяется по расширению; команда figure записывает .png, .svg "
             "или .pdf"},
        {"no output",
         {"report", noZoneFile},
         "sorvel-cli: Не указан обязательный параметр --output."},
    };
    for (const auto& c : cases) {
        const auto run = runCli(c.args);
        EXPECT_NE(run.status, 0) << c.what;
        // rfind from position 0 can match only at the start, so this asks whether the message
        // begins with the expected text.
        EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << c.what << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.what << ": " << run.err;
        // The four are the calculation files written above. Anything left by one case would also
        // be counted in the ones after it.
        EXPECT_EQ(folder.entries(), 4u) << c.what << ": a file was written";
    }
    // The output that the refused cases named still does not exist, so no --force is needed here.
    const auto report = runCli({"report", noZoneFile, "-o", out});
    EXPECT_EQ(report.status, 0) << "a report without the zone says why in it: " << report.err;
    EXPECT_NE(text("/usr/bin/pdftotext", {out, "-"}).find("Зона не рассчитана"), std::string::npos);
}

TEST_F(SorvelCliDocumentsTest, ReplacesAnExistingFileOnlyWithForce) {
    const std::string calc = file("calc.json", calculated());
    const std::string out = folder.file("zone.svg");
    writeBytes(out, "kept");
    const auto refused = runCli({"figure", calc, "-o", out});
    EXPECT_EQ(refused.status, 1);
    // The whole of standard error is compared, line break included, so nothing may follow the
    // offer of --force.
    EXPECT_EQ(refused.err, "sorvel-cli: Файл «" + out +
                               "» уже существует; чтобы заменить его, укажите -f (--force).\n");
    EXPECT_EQ(readBytes(out), "kept");
    const auto forced = runCli({"figure", calc, "-o", out, "--force"});
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_NE(readBytes(out).find("<svg"), std::string::npos);
    // The calculation and the figure are the two entries, so replacing the file leaves no
    // temporary one.
    EXPECT_EQ(folder.entries(), 2u) << "nothing beside the file";
}

// A folder that does not exist is named as the cause; --force, which replaces files, is no cure
// for it and is not offered.
TEST_F(SorvelCliDocumentsTest, AMissingFolderIsNamedWithoutOfferingForce) {
    const std::string calc = file("calc.json", calculated());
    for (const char* command : {"report", "figure"}) {
        // Each command gets an extension it accepts, so the folder is the only cause left. The
        // comparison goes through std::string because == on two char pointers compares addresses.
        const std::string out = folder.file("нет такой папки") +
                                (command == std::string("report") ? "/r.pdf" : "/z.svg");
        // Even with --force given, the command must not create the folder or blame an existing
        // file.
        const auto run = runCli({command, calc, "-o", out, "--force"});
        EXPECT_EQ(run.status, 1) << command;
        EXPECT_NE(run.err.find("папка не существует"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("--force"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("заменить"), std::string::npos) << run.err;
    }
}

TEST_F(SorvelCliDocumentsTest, HelpIsInRussian) {
    for (const char* command : {"report", "figure"}) {
        // Help is given without a calculation file or --output, though a report without --output
        // is refused.
        const auto help = runCli({command, "--help"});
        EXPECT_EQ(help.status, 0);
        EXPECT_NE(help.out.find("--force"), std::string::npos) << help.out;
        EXPECT_NE(help.out.find("Заменить существующий файл"), std::string::npos) << help.out;
        EXPECT_NE(help.out.find("принимается без --calculate"), std::string::npos) << help.out;
    }
}

}  // namespace
}  // namespace sorvel
