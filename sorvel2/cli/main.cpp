// sorvel2-cli: the assessment of Sorvel2 for scripts, sharing the window program's data and
// assessment code.

#include <CLI/CLI.hpp>
#include <cerrno>
#include <ctime>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "common/cli_messages.h"
#include "common/cli_output.h"
#include "common/cli_support.h"
#include "common/interrupted_writes.h"
#include "common/platform.h"
#include "sorvel2/cli/cli_inputs.h"
#include "sorvel2/cli/database_json.h"
#include "sorvel2/cli/document_output.h"
#include "sorvel2/cli/report_command.h"
#include "sorvel2/cli/summary.h"
#include "sorvel2/data/database_file.h"
#include "sorvel_version.h"

namespace {

using namespace sorvel2;
using common::CommandFailure;
using common::FileFormat;
using common::OutputChoice;
using common::UsageFailure;

// Used for the parser's setup and for messages on standard error, so both show one spelling.
constexpr const char* ProgramName = "sorvel2-cli";
constexpr const char* DatabaseArgument = "БАЗА";
constexpr const char* DatabaseHelp = "Файл базы данных (.dat); «-» — стандартный ввод";
// A JSON export is some megabytes; far more on standard input is not one.
constexpr std::size_t MaxJsonBytes = std::size_t{1} << 30;

// Unwraps a Result, or throws its message as a CommandFailure, so the command functions read as
// plain steps without a check after each call. The result is taken by value because its content is
// moved out, which matters for a whole database.
template <class T>
T take(Result<T> result) {
    if (!result) throw CommandFailure{result.error().message};
    return std::move(result).value();
}

// Binds the option to the caller's string by reference, so the string must outlive the parse. The
// parser writes to it only when --catalogue is given; a default path put there beforehand survives
// otherwise.
void addCatalogueOption(CLI::App& command, std::string& catalogue) {
    command
        .add_option("--catalogue", catalogue,
                    "Каталог элементов ChItems.itm (по умолчанию — рядом с программой, иначе "
                    "в ../share/sorvel/ рядом с ее папкой)")
        ->type_name("ФАЙЛ");
}

// Filled by the parser through the references addSummaryCommand binds, then read by runSummary.
// `output` and `format` stay the raw words of the command line until chooseOutput settles them
// into one format and destination.
struct SummaryOptions {
    std::vector<std::string> databases;
    std::string catalogue;
    bool excel = false;
    bool tokens = false;
    std::string output;
    bool force = false;
    std::string format;
    ReportDetails details;
    bool acceptTruncated = false;
};

// One list serves both the declaration of the output options and the later choice of format, so
// the two cannot drift apart.
const common::OutputFormats SummaryFormats{"summary",
                                           {FileFormat::Csv, FileFormat::Xlsx, FileFormat::Pdf}};

// Counts the failed cases of `document` as they pass on their way into the file. Each pass of
// the writer (a PDF measures its rows before it paints them) starts the count again.
void countCases(SummaryDocument& document, SummaryCount& count) {
    // The old source is moved into the closure before the closure replaces it in the document, so
    // the wrapper owns the source and does not call itself. `count` is held by reference and must
    // be alive whenever the cases are run.
    document.cases = [cases = std::move(document.cases), &count](const SummaryCaseVisitor& visit) {
        // With 6 cases and a writer that runs through them twice, the count ends at 6 instead of
        // 12.
        count = SummaryCount{};
        return cases([&](const SummaryCase& one) {
            ++count.cases;
            if (one.verdict == Verdict::Failed) ++count.failed;
            // The visitor's answer goes back to the source unchanged, and the source's own answer
            // to the writer, so the counting in between alters nothing for either side.
            return visit(one);
        });
    };
}

// Refuses what only the CSV form can express. It needs the settled format, since that may come
// from the options or the output, and it runs before any database is read.
void refuseCsvOptionsFor(const SummaryOptions& o, FileFormat format) {
    if (format == FileFormat::Csv) return;
    // The flags are tested in this order, so with both given the message names --excel.
    for (const auto& [given, name] : {std::pair{o.excel, "--excel"}, {o.tokens, "--csv-tokens"}}) {
        if (given) {
            throw UsageFailure{
                common::cli_text::optionsOnlyFor(name, "сводке CSV", common::formatName(format))};
        }
    }
    // The document path reads just the first database; without this refusal the others would be
    // dropped without a word.
    if (o.databases.size() > 1) {
        throw UsageFailure{"Сводка нескольких баз данных записывается только в CSV; документ " +
                           common::formatName(format) + " — сводка одной базы."};
    }
}

// Writes the summary of one database as a document. The cases are handed over as a function that
// the writer runs, so the returned count is filled during the write and means nothing before it.
SummaryCount writeSummaryDocument(const SummaryOptions& o, const OutputChoice& output) {
    const DbArrays ar = readDatabaseWarning(o.databases.front(), o.acceptTruncated);
    const Catalogue catalogue = loadCatalogue(o.catalogue);
    const SummarySource source{o.databases.front(), documentTimeText(std::time(nullptr))};
    SummaryDocument document = computedSummaryDocument(ar, catalogue, source, o.details);
    SummaryCount count;
    // Has to come before the write: a source run without the wrapper would leave the count at
    // zero, and runSummary would take that for a database without cases.
    countCases(document, count);
    writeSummaryOutput(document, output);
    return count;
}

// The CSV of every database given, one header; with several, each row names its file.
SummaryCount writeSummaryCsv(const SummaryOptions& o, const OutputChoice& output) {
    const SummaryCsvForm form{o.excel ? CsvStyle::RussianSpreadsheet : CsvStyle::Rfc4180, o.tokens};
    // With one database the rows carry no file name and an empty string is passed instead; from
    // two on, each row gets the name exactly as it was given.
    const bool named = o.databases.size() > 1;
    const Catalogue catalogue = loadCatalogue(o.catalogue);
    // Every database is read before the first line is written: a fault in any leaves no output.
    std::vector<DbArrays> databases;
    for (const std::string& database : o.databases) {
        databases.push_back(readDatabaseWarning(database, o.acceptTruncated));
    }
    SummaryCount count;
    // Shared by both destinations. It adds to `count` and never resets it, so it must run once for
    // each call of writeSummaryCsv; a second run would double the tally.
    const auto produce = [&](std::ostream& out) {
        out << csvStart(form.style) << summaryCsvHead(form, named);
        for (std::size_t i = 0; i < databases.size(); ++i) {
            const SummaryCount one = writeSummary(databases[i], catalogue, out, form,
                                                  named ? o.databases[i] : std::string(), false);
            // Totals run over all databases: 6 cases with 1 failed and 4 with none failed give 10
            // and 1.
            count.cases += one.cases;
            count.failed += one.failed;
        }
    };
    if (output.toStandardOutput()) {
        // Streamed: a large database makes tens of megabytes of CSV.
        produce(std::cout);
        // The last lines may still sit in the stream's buffer. Flushing here turns a full disk or
        // a closed pipe into a failure of the command; at program exit it would go unnoticed.
        if (!std::cout.flush()) throw CommandFailure{common::cli_text::standardOutputFailed(errno)};
        return count;
    }
    // The lambda writes to the path it is handed, not to the one in `output`, and returns its
    // errors as a Status so that writeOutputThrough learns how the write ended.
    common::writeOutputThrough(output, [&](const std::string& file) -> Status {
        // Binary mode keeps the line ends as the CSV writer made them; text mode on Windows would
        // change each LF to CR LF.
        std::ofstream out(common::pathFromUtf8(file), std::ios::binary | std::ios::trunc);
        if (!out) return Error{common::cli_text::writeReason(errno)};
        produce(out);
        // The stream's destructor would swallow a late write error, so the flush is tested while
        // it can still be returned.
        if (!out.flush()) return Error{common::cli_text::writeReason(errno)};
        return common::success();
    });
    return count;
}

// The summary is written whole either way: its failed rows say why each case failed. A summary
// whose every case failed is no result, and its exit status says so; a database without cases
// has nothing to fail.
int runSummary(const SummaryOptions& o) {
    // Standard input can be read only once, so it may not stand for two databases. This and the
    // next two checks come before any reading.
    common::checkStandardInputOnce(o.databases);
    const OutputChoice output = common::chooseOutput(SummaryFormats, o.output, o.format, o.force);
    refuseCsvOptionsFor(o, output.format);
    const SummaryCount count = output.format == FileFormat::Csv ? writeSummaryCsv(o, output)
                                                                : writeSummaryDocument(o, output);
    const std::string tally = std::to_string(count.failed) + " из " + std::to_string(count.cases);
    // The test for more than zero matters, since 0 of 0 would otherwise count as all failed. So 12
    // of 12 throws, 3 of 12 prints a note and returns 0, and 0 of 0 returns 0 in silence.
    if (count.cases > 0 && count.failed == count.cases) {
        throw CommandFailure{"Не рассчитан ни один случай (" + tally + "); причины — в сводке."};
    }
    if (count.failed > 0) {
        // Goes to standard error because standard output may be carrying the CSV itself.
        std::cerr << ProgramName << ": не рассчитано случаев: " << tally
                  << "; причины — в сводке.\n";
    }
    return 0;
}

// The returned pointer belongs to `app`; main keeps it only to ask after the parse whether this
// command was the one given.
CLI::App* addSummaryCommand(CLI::App& app, SummaryOptions& summary) {
    CLI::App* command = app.add_subcommand(
        "summary",
        "Сводка всех случаев (вариант × место расположения) одной или нескольких баз данных: "
        "Мобщ, Мразм, запас, процент и оценка каждого, с русскими заголовками, как в книге "
        "Excel и в окне сводки. Если не рассчитан ни один случай — ошибка, если не рассчитаны "
        "некоторые — их число в стандартном выводе ошибок.");
    command
        ->add_option(DatabaseArgument, summary.databases,
                     "Файлы баз данных (.dat); с несколькими в каждой строке CSV первым "
                     "столбцом «Файл» указан файл; «-» — стандартный ввод")
        ->required();
    addCatalogueOption(*command, summary.catalogue);
    command->add_flag("--excel", summary.excel,
                      "Для русской версии электронной таблицы: «;» между полями, десятичная "
                      "запятая, UTF-8 с меткой порядка байтов");
    command->add_flag("--csv-tokens", summary.tokens,
                      "Прежний CSV для программ: столбцы variant, location, name, MObsh, MRazm, "
                      "verdict, error и оценки below, equal, above, error");
    common::addOutputOptions(*command, SummaryFormats, summary.output, summary.force,
                             summary.format,
                             "Записать сводку в файл: .csv — CSV; .xlsx — книга Excel с числами "
                             "в ячейках; .pdf — таблица на страницах A4; «-» — стандартный "
                             "вывод (по умолчанию, CSV)");
    addDetailOptions(*command, summary.details);
    addAcceptTruncatedOption(*command, summary.acceptTruncated);
    return command;
}

struct ExportOptions {
    std::vector<std::string> databases;  // one; more are collected only to refuse them clearly
    std::string catalogue;
    std::string output;
    bool force = false;
    std::string format;
    bool acceptTruncated = false;
};

const common::OutputFormats ExportFormats{"export", {FileFormat::Json}};

// One JSON document holds one database: several would need a container no reader of the export
// knows, so they are refused, and a second argument meant as the output is pointed to -o.
void refuseSeveralDatabases(const std::vector<std::string>& databases) {
    // The argument is required, so the parser lets no empty list through, and any size other than
    // one means several.
    if (databases.size() == 1) return;
    std::string named;
    for (const std::string& database : databases) {
        named += (named.empty() ? "«" : ", «") + database + "»";
    }
    throw UsageFailure{
        "Команда export записывает одну базу данных в один документ JSON, а "
        "указано аргументов: " +
        std::to_string(databases.size()) + " (" + named +
        "). Файл JSON указывается параметром -o; несколько баз выгружаются "
        "отдельными вызовами export. Справка: sorvel2-cli export --help"};
}

// The JSON text is complete in memory before writeOutput receives it, so a fault in the database
// or the catalogue comes up before anything is written.
void runExport(const ExportOptions& o) {
    refuseSeveralDatabases(o.databases);
    const OutputChoice output = common::chooseOutput(ExportFormats, o.output, o.format, o.force);
    const DbArrays ar = readDatabaseWarning(o.databases.front(), o.acceptTruncated);
    const Catalogue catalogue = loadCatalogue(o.catalogue);
    common::writeOutput(output, databaseToJson(ar, catalogue) + "\n");
}

CLI::App* addExportCommand(CLI::App& app, ExportOptions& o) {
    CLI::App* command = app.add_subcommand(
        "export",
        "Записать одну базу данных в формате JSON (по умолчанию в стандартный вывод): один "
        "документ JSON на одну базу. Несколько баз не принимаются (ошибка командной строки, код "
        "2): каждую выгружают отдельным вызовом export.");
    // The option is bound to a list so that extra arguments reach refuseSeveralDatabases and its
    // explanation. option_text replaces the help text a list would get, which would show the
    // argument as repeatable.
    command
        ->add_option(DatabaseArgument, o.databases,
                     "Файл базы данных (.dat), один; «-» — стандартный ввод")
        ->option_text(DatabaseArgument)
        ->required();
    addCatalogueOption(*command, o.catalogue);
    addAcceptTruncatedOption(*command, o.acceptTruncated);
    common::addOutputOptions(*command, ExportFormats, o.output, o.force, o.format,
                             "Записать JSON в файл .json; «-» — стандартный вывод (по умолчанию)");
    return command;
}

// `database` and `output` are two ways to name the same file, and runImport insists on exactly
// one. There is no catalogue here, as an import does not use it.
struct ImportOptions {
    std::string json;
    std::string database;
    std::string output;
    bool force = false;
};

const common::OutputFormats ImportFormats{"import", {FileFormat::Database}};

// An empty optional means the JSON was not asked from standard input, and `json` is then a file
// path. The size limit applies to the piped text; failures of either way leave as CommandFailure.
DbArrays importedDatabase(const std::string& json) {
    if (const std::optional<std::string> piped = common::standardInputIfAsked(json, MaxJsonBytes)) {
        return take(databaseFromJson(*piped));
    }
    return take(readDatabaseJsonFile(json));
}

// The two checks at the top leave exactly one of the argument and -o filled, which the choice of
// destination below relies on.
void runImport(const ImportOptions& o) {
    if (!o.database.empty() && !o.output.empty()) {
        throw UsageFailure{
            "Файл базы данных указан дважды: аргументом и -o. Справка: sorvel2-cli import --help"};
    }
    if (o.database.empty() && o.output.empty()) {
        throw UsageFailure{"Не указан аргумент БАЗА. Справка: sorvel2-cli import --help"};
    }
    // This command has no format option, so the format passed is empty.
    const OutputChoice output = common::chooseOutput(
        ImportFormats, o.database.empty() ? o.output : o.database, "", o.force);
    // The database lives only while its bytes are made, the JSON on standard input only while
    // it is read: a large import holds the file's bytes and one database at a time, not three.
    const std::string bytes = take(formatDatabase(importedDatabase(o.json)));
    // What is written must load again; a value that defeats the format is refused here.
    if (Result<DbArrays> back = parseDatabase(bytes); !back) {
        throw CommandFailure{
            "База данных из «" + o.json +
            "» не может быть записана так, чтобы читаться снова: " + back.error().message};
    }
    // Comes last on purpose: these bytes have already been parsed back, so a refused import ends
    // before this write.
    common::writeOutput(output, bytes);
}

// Both the БАЗА argument and -o are optional to the parser, because either will do; runImport
// makes the rule that one of them must be there.
CLI::App* addImportCommand(CLI::App& app, ImportOptions& o) {
    CLI::App* command = app.add_subcommand(
        "import", "Записать файл базы данных из JSON, полученного командой export.");
    command->add_option("JSON", o.json, "Файл JSON; «-» — стандартный ввод")->required();
    command->add_option(DatabaseArgument, o.database,
                        "Создаваемый файл базы данных (.dat), то же, что -o");
    command->add_option("-o,--output", o.output, "Создаваемый файл базы данных (.dat)")
        ->type_name("ФАЙЛ");
    command->add_flag("-f,--force", o.force, "Заменить существующий файл базы данных");
    return command;
}

}  // namespace

// Declares the four commands, parses, then runs the chosen one. The option structures are locals
// of main because the parser keeps references to them and the lambda below reads them after the
// parse.
int main(int argc, char** argv) {
    setProgramArguments(argc, argv);
    // Ctrl+C during a long write leaves no temporary file behind.
    common::removeTemporaryFilesOnInterruption();
    CLI::App app{
        "Оценка размещения промышленных отходов (Sorvel2) из командной строки: отчеты о "
        "случаях, сводка всех случаев, обмен базой данных через JSON. Параметры каждой команды: "
        "sorvel2-cli КОМАНДА --help."};
    common::setUpCommandLine(app, ProgramName, SORVEL_VERSION);
    // Worked out once and copied into the options before each command is declared, so that an
    // explicit --catalogue overwrites it.
    const std::string catalogue = defaultCataloguePath(argv[0]);

    ReportOptions report;
    report.catalogue = catalogue;
    CLI::App* reportCmd = addReportCommand(app, report);
    SummaryOptions summary;
    summary.catalogue = catalogue;
    CLI::App* summaryCmd = addSummaryCommand(app, summary);
    ExportOptions exportOptions;
    exportOptions.catalogue = catalogue;
    CLI::App* exportCmd = addExportCommand(app, exportOptions);
    ImportOptions importOptions;
    CLI::App* importCmd = addImportCommand(app, importOptions);

    // A value here is an exit status that ends the program at once; an empty one means a command
    // is to be run.
    if (const auto stop = common::parseCommandLine(app, argc, argv, ProgramName)) return *stop;
    const int status = common::runCommand(ProgramName, [&] {
        // A subcommand converts to true when it was given on the command line. Reports and
        // summaries return their own status; export and import return nothing, signal failure by
        // throwing, and otherwise fall through to 0.
        if (*reportCmd) return runReport(report);
        if (*summaryCmd) return runSummary(summary);
        if (*exportCmd) runExport(exportOptions);
        if (*importCmd) runImport(importOptions);
        return 0;
    });
    // Called after the command has finished, when no document is being made any more.
    endOffscreenApplication();
    return status;
}
