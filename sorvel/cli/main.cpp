// sorvel-cli: the hazard category and sanitary protection zone of sorvel for scripts, computed
// from saved calculation files by the same core functions as the windows.

#include <CLI/CLI.hpp>
#include <string>

#include "common/cli_output.h"
#include "common/cli_support.h"
#include "common/interrupted_writes.h"
#include "sorvel/cli/calculation_batch.h"
#if SORVEL_CLI_DOCUMENTS
#include "sorvel/cli/document_commands.h"
#endif
#include "sorvel_version.h"

namespace {

using namespace sorvel;
using namespace sorvel::cli;

// CLI11 treats a name without leading dashes as a positional argument, so this is both the
// argument's name and what the help shows.
constexpr const char* CalculationArgument = "ФАЙЛ";
constexpr const char* CalculationHelp =
    "Файл расчёта (.json), сохранённый sorvel; «-» — стандартный ввод";
constexpr const char* CalculationsHelp =
    "Файлы расчёта (.json), сохранённые sorvel; «-» — стандартный ввод";

// The options are bound by reference and filled during parsing, so o must outlive the parse; main
// keeps it as a local variable.
CLI::App* addCalcCommand(CLI::App& app, CalcOptions& o) {
    CLI::App* calc = app.add_subcommand(
        "calc",
        "Вывести индекс опасности (КОП), категорию опасности, размер СЗЗ и, если повторяемости "
        "ветров в сумме дают 100\u00A0%, расстояния с поправкой по каждому направлению. С "
        "несколькими файлами каждая строка начинается с имени файла.");
    // Being required, the list has at least one file when runCalc starts, and runCalc depends on
    // that for its JSON output.
    calc->add_option(CalculationArgument, o.files, CalculationsHelp)->required();
    // Stored apart from --format, so the parser accepts both together and runCalc settles whether
    // they agree.
    calc->add_flag("--json", o.json,
                   "Вывести результаты в формате JSON (то же, что --format json)");
    calc->add_flag("--save", o.save,
                   "Записать результаты в файл расчёта (как «расчёт» в обоих окнах и "
                   "«Сохранить расчёт» в sorvel)");
    // The formats offered come from CalcFormats, the same list runCalc later chooses from, so the
    // help and the behaviour stay in step.
    common::addOutputOptions(*calc, CalcFormats, o.output, o.force, o.format,
                             "Записать результаты в файл .txt или .json; «-» — стандартный "
                             "вывод (по умолчанию)");
    return calc;
}

CLI::App* addSummaryCommand(CLI::App& app, SummaryOptions& o) {
    CLI::App* summary = app.add_subcommand(
        "summary",
        "Таблица расчётов: по строке на файл расчёта (файл, n, КОП, категория опасности, "
        "размер СЗЗ, расстояния по восьми направлениям, дают ли повторяемости ветров 100\u00A0%). "
        "Файл, который не прочитан или не рассчитан, получает строку с его именем и причиной в "
        "последнем столбце «Причина» и строку «sorvel-cli: …» в стандартном потоке ошибок; "
        "таблица пишется целиком, код завершения тогда 1.");
    summary->add_option(CalculationArgument, o.files, CalculationsHelp)->required();
    // Accepted here with any format; runSummary refuses it when the chosen output is not CSV.
    summary->add_flag("--excel", o.excel,
                      "Для русской версии электронной таблицы: «;» между полями, десятичная "
                      "запятая, UTF-8 с меткой порядка байтов");
    common::addOutputOptions(*summary, SummaryFormats, o.output, o.force, o.format,
                             "Записать таблицу в файл: .csv — CSV; .xlsx — книга Excel с "
                             "числами в ячейках; «-» — стандартный вывод (по умолчанию, CSV)");
    return summary;
}

#if SORVEL_CLI_DOCUMENTS
// Holds one file where the other commands take a list, since each document describes a single
// calculation.
struct DocumentOptions {
    std::string file;
    std::string output;
    bool force = false;
    std::string format;
    bool calculate = false;
};

// Shared by report and figure, which differ only in the formats and help texts passed in. The
// subcommand's name comes from formats, so it cannot drift from the list used to choose the
// output.
CLI::App* addDocumentCommand(CLI::App& app, const common::OutputFormats& formats,
                             const std::string& description, const std::string& outputHelp,
                             DocumentOptions& o) {
    CLI::App* command = app.add_subcommand(std::string(formats.command), description);
    command->add_option(CalculationArgument, o.file, CalculationHelp)->required();
    common::addOutputOptions(*command, formats, o.output, o.force, o.format, outputHelp);
    // No format of these can go to a terminal: the file is always named.
    command->get_option("--output")->required();
    command->add_flag("--calculate", o.calculate,
                      "Если в файле нет результатов или они не соответствуют исходным данным, "
                      "рассчитать их по исходным данным файла");
    return command;
}

// Called when the command runs, not while it is being set up, because the options are filled only
// by parsing.
common::OutputChoice documentOutput(const common::OutputFormats& formats,
                                    const DocumentOptions& o) {
    return common::chooseOutput(formats, o.output, o.format, o.force);
}
#endif

}  // namespace

// Sets up the subcommands, parses the arguments into their option structures, then runs the one
// that was given. Its exit status is the program's.
int main(int argc, char** argv) {
    // Ctrl+C during a long write leaves no temporary file behind.
    common::removeTemporaryFilesOnInterruption();
    CLI::App app{
        "Категория опасности предприятия и его санитарно-защитная зона с поправкой на розу "
        "ветров (sorvel) по файлам расчёта, сохранённым программой sorvel. Параметры каждой "
        "команды: sorvel-cli КОМАНДА --help."};
    common::setUpCommandLine(app, ProgramName, SORVEL_VERSION);

    // Each option structure is declared before its command and lives to the end of main, since the
    // parser writes into it and the lambda below reads it.
    CalcOptions calcOptions;
    CLI::App* calc = addCalcCommand(app, calcOptions);
#if SORVEL_CLI_DOCUMENTS
    DocumentOptions reportOptions;
    CLI::App* report = addDocumentCommand(
        app, ReportFormats,
        "Отчёт о расчёте в PDF или ODT, такой же, как в окнах sorvel. Файл без результатов "
        "расчёта или с результатами, рассчитанными для других значений, не принимается без "
        "--calculate.",
        "Записать отчёт в файл .pdf или .odt; «-» — в стандартный вывод, если это не "
        "терминал",
        reportOptions);
    // Separate from reportOptions because both subcommands are registered on every run and each
    // needs its own place to write.
    DocumentOptions figureOptions;
    CLI::App* figure = addDocumentCommand(
        app, FigureFormats,
        "Рисунок санитарно-защитной зоны в PNG, SVG или PDF, такой же, как в окне "
        "«Санитарно-защитная зона». Файл без расчёта зоны или с расчётом для других значений не "
        "принимается без --calculate.",
        "Записать рисунок в файл .png, .svg или .pdf; «-» — стандартный вывод, если это не "
        "терминал",
        figureOptions);
#endif
    SummaryOptions summaryOptions;
    CLI::App* summary = addSummaryCommand(app, summaryOptions);

    // A value here means the run ends now with that exit code; otherwise the options are filled
    // and a command can start.
    if (const auto stop = common::parseCommandLine(app, argc, argv, ProgramName)) return *stop;
    // The commands report trouble by throwing CommandFailure or UsageFailure, so they run inside
    // runCommand and not directly in main.
    return common::runCommand(ProgramName, [&] {
#if SORVEL_CLI_DOCUMENTS
        // A CLI11 subcommand converts to true when it was given on the command line.
        if (*report) {
            return writeReportFile(reportOptions.file, documentOutput(ReportFormats, reportOptions),
                                   reportOptions.calculate);
        }
        if (*figure) {
            return writeFigureFile(figureOptions.file, documentOutput(FigureFormats, figureOptions),
                                   figureOptions.calculate);
        }
#endif
        if (*summary) return runSummary(summaryOptions);
        (void)calc;
        // Reached when no test above matched, so calc itself is never tested. A new subcommand
        // needs its own test before this line, or it would run as calc with an empty file list.
        return runCalc(calcOptions);
    });
}
