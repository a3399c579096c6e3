// sorvel2-cli: the assessment of Sorvel2 for scripts, sharing the window program's data and
// assessment code.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "assessment.h"
#include "ch_item.h"
#include "common/atomic_file.h"
#include "common/cli_support.h"
#include "common/number_text.h"
#include "cp1251.h"
#include "database_file.h"
#include "database_json.h"
#include "document_output.h"
#include "location_choice.h"
#include "program_places.h"
#include "report_file.h"
#include "report_model.h"
#include "report_text.h"
#include "sorvel_version.h"
#include "summary.h"
#include "wrap_lines.h"

namespace {

using namespace sorvel2;
using common::createNewFile;
using common::replaceFileContents;
using common::Result;
using common::Status;

constexpr const char* ProgramName = "sorvel2-cli";

using Failure = common::CommandFailure;

template <class T>
T take(Result<T> result) {
    if (!result) throw Failure{result.error().message};
    return std::move(result).value();
}

void require(const Status& status) {
    if (!status) throw Failure{status.error().message};
}

// The catalogue beside the program, else the installed one, found through the executable's own
// path so that the working directory does not matter. Empty when there is none.
std::string defaultCataloguePath(const char* argv0) {
    const FileSearch search = findCatalogueFor(runningProgramFolder(argv0));
    return search.found ? search.found->string() : std::string();
}

Catalogue loadCatalogue(const std::string& path) {
    if (path.empty()) {
        const FileSearch search = findCatalogueFor(runningProgramFolder(nullptr));
        throw Failure{describeTried("Каталог ChItems.itm не найден; искали:", search.tried)};
    }
    CatalogueReading reading = readCatalogue(path);
    if (!reading.complete()) throw Failure{"Каталог «" + path + "»: " + reading.error};
    return std::move(reading.items);
}

void writeStdout(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
        std::fflush(stdout) != 0) {
        throw Failure{"Не удалось вывести результат в стандартный вывод."};
    }
}

// The database of `path`; a file that ended early still loads, with a warning on stderr.
DbArrays readDatabaseWarning(const std::string& path) {
    DatabaseReading reading = take(readDatabaseReading(path));
    if (reading.earlyEnd) {
        std::cerr << ProgramName << ": предупреждение: " << earlyEndWarning(path, *reading.earlyEnd)
                  << '\n';
    }
    return std::move(reading.ar);
}

struct ReportOptions {
    std::string database;
    int variant = 0;
    std::string location;
    std::string catalogue;
    int width = 0;
    std::string encoding;
    std::string output;
    ReportDetails details;
};

// The options of the text report mean nothing to a document, which lays out its own lines.
void refuseTextOptions(const ReportOptions& o, OutputKind kind) {
    if (o.width > 0 || !o.encoding.empty()) {
        throw Failure{
            "Параметры --width и --encoding относятся только к текстовому отчету, а "
            "файл «" +
            o.output + "» — документ " + outputKindName(kind) + "."};
    }
}

void writeReportDocument(const ReportOptions& o, const DbArrays& ar, const Catalogue& catalogue,
                         int location, const AssessmentResults& results, OutputKind kind) {
    refuseTextOptions(o, kind);
    const ReportCase reportCase{o.database, o.variant,
                                ar.MestoR[static_cast<std::size_t>(location - 1)],
                                documentTimeText(std::time(nullptr))};
    const ReportContent content = take(reportContent(ar, catalogue, location, results, reportCase));
    require(writeDocumentFile(reportDocument(content, o.details), o.output, kind));
}

void runReport(const ReportOptions& o) {
    const DbArrays ar = readDatabaseWarning(o.database);
    const Catalogue catalogue = loadCatalogue(o.catalogue);
    const int location = take(chooseLocation(ar, o.location));
    const AssessmentResults results = take(Calculate(ar, o.variant, location, catalogue));
    if (const std::optional<OutputKind> kind = documentOutputKind(o.output)) {
        writeReportDocument(o, ar, catalogue, location, results, *kind);
        return;
    }
    Report report = take(buildReport(ar, catalogue, o.variant, location, results));

    std::vector<std::string> lines;
    lines.reserve(report.lines.size() + 1);
    lines.push_back(std::move(report.caption));
    for (std::string& line : report.lines) lines.push_back(std::move(line));
    if (o.width > 0) lines = wrapLines(lines, o.width);

    if (!o.output.empty()) {
        const ReportEncoding encoding =
            o.encoding == "utf-8" ? ReportEncoding::Utf8 : ReportEncoding::Cp1251;
        require(writeReportFile(o.output, lines, encoding));
        return;
    }
    std::string text;
    for (const std::string& line : lines) {
        if (o.encoding == "cp1251") {
            std::optional<std::string> encoded = encodeCp1251(line);
            if (!encoded) {
                throw Failure{"Символ «" + firstUnencodableCharacter(line) +
                              "» отчета нельзя вывести в кодировке Windows-1251."};
            }
            text += *encoded;
        } else {
            text += line;
        }
        text += '\n';
    }
    writeStdout(text);
}

// The report command and its options, which fill `report`.
CLI::App* addReportCommand(CLI::App& app, ReportOptions& report) {
    CLI::App* reportCmd =
        app.add_subcommand("report", "Print the assessment report of one variant and location.");
    reportCmd->add_option("database", report.database, "Database file (.dat)")->required();
    reportCmd->add_option("--variant", report.variant, "Concentration variant, from 1")->required();
    reportCmd
        ->add_option("--location", report.location,
                     "Location number from 1, or its name (any case when only one matches)")
        ->required();
    reportCmd->add_option("--catalogue", report.catalogue, "Element catalogue ChItems.itm")
        ->capture_default_str();
    reportCmd->add_option("--width", report.width, "Wrap lines at this many characters")
        ->check(CLI::Range(1, 100000));
    reportCmd
        ->add_option("--encoding", report.encoding,
                     "cp1251 or utf-8 (default: utf-8 on stdout, cp1251 in a file)")
        ->check(CLI::IsMember({"cp1251", "utf-8"}));
    reportCmd->add_option("--output", report.output,
                          "Создать новый файл (существующий не заменяется): .pdf, .odt или .xlsx "
                          "— документ отчета, любое другое имя — текст со строками, "
                          "оканчивающимися CR LF");
    addDetailOptions(*reportCmd, report.details);
    return reportCmd;
}

struct SummaryOptions {
    std::string database;
    std::string catalogue;
    bool excel = false;
    std::string output;
    ReportDetails details;
};

void runSummary(const SummaryOptions& o) {
    const DbArrays ar = readDatabaseWarning(o.database);
    const Catalogue catalogue = loadCatalogue(o.catalogue);
    const CsvStyle style = o.excel ? CsvStyle::RussianSpreadsheet : CsvStyle::Rfc4180;
    if (const std::optional<OutputKind> kind = documentOutputKind(o.output)) {
        if (o.excel) {
            throw Failure{"Параметр --excel относится только к сводке CSV, а файл «" + o.output +
                          "» — документ " + outputKindName(*kind) + "."};
        }
        const SummarySource source{o.database, documentTimeText(std::time(nullptr))};
        require(writeSummaryFile(computedSummaryDocument(ar, catalogue, source, o.details),
                                 o.output, *kind));
        return;
    }
    if (!o.output.empty()) {
        require(writeSummaryCsvFile(ar, catalogue, style, o.output));
        return;
    }
    // Streamed: a large database makes tens of megabytes of CSV.
    writeSummary(ar, catalogue, std::cout, style);
    if (!std::cout.flush()) throw Failure{"Не удалось вывести результат в стандартный вывод."};
}

void runExport(const std::string& database, const std::string& cataloguePath) {
    const DbArrays ar = readDatabaseWarning(database);
    const Catalogue catalogue = loadCatalogue(cataloguePath);
    writeStdout(databaseToJson(ar, catalogue) + "\n");
}

void runImport(const std::string& jsonPath, const std::string& output, bool force) {
    const DbArrays ar = take(readDatabaseJsonFile(jsonPath));
    const std::string bytes = take(formatDatabase(ar));
    // What is written must load again; a value that defeats the format is refused here.
    if (Result<DbArrays> back = parseDatabase(bytes); !back) {
        throw Failure{
            "База данных из «" + jsonPath +
            "» не может быть записана так, чтобы читаться снова: " + back.error().message};
    }
    require(force ? replaceFileContents(output, bytes) : createNewFile(output, bytes));
}

}  // namespace

int main(int argc, char** argv) {
    setProgramArguments(argc, argv);
    CLI::App app{"Assessment of industrial waste placement (Sorvel2) from the command line."};
    app.name(ProgramName);
    app.set_version_flag("--version", std::string(ProgramName) + " " + SORVEL_VERSION);
    app.require_subcommand(1);

    ReportOptions report;
    report.catalogue = defaultCataloguePath(argv[0]);
    CLI::App* reportCmd = addReportCommand(app, report);

    SummaryOptions summary;
    summary.catalogue = report.catalogue;
    CLI::App* summaryCmd = app.add_subcommand(
        "summary", "CSV of MObsh, MRazm and the verdict for every variant and location.");
    summaryCmd->add_option("database", summary.database, "Database file (.dat)")->required();
    summaryCmd->add_option("--catalogue", summary.catalogue, "Element catalogue ChItems.itm")
        ->capture_default_str();
    summaryCmd->add_flag("--excel", summary.excel,
                         "For a Russian-locale spreadsheet: \";\" between fields, decimal comma, "
                         "UTF-8 with a byte-order mark");
    summaryCmd->add_option("--output", summary.output,
                           "Создать новый файл (существующий не заменяется): .xlsx — книга Excel, "
                           ".pdf — таблица на страницах A4, любое другое имя — CSV");
    addDetailOptions(*summaryCmd, summary.details);

    std::string exportDb;
    std::string exportCatalogue = report.catalogue;
    CLI::App* exportCmd = app.add_subcommand("export", "Print the database as JSON.");
    exportCmd->add_option("database", exportDb, "Database file (.dat)")->required();
    exportCmd->add_option("--catalogue", exportCatalogue, "Element catalogue ChItems.itm")
        ->capture_default_str();

    std::string importJson;
    std::string importOut;
    bool force = false;
    CLI::App* importCmd =
        app.add_subcommand("import", "Write a database file from JSON made by export.");
    importCmd->add_option("json", importJson, "JSON file")->required();
    importCmd->add_option("output", importOut, "Database file to create (.dat)")->required();
    importCmd->add_flag("--force", force, "Replace an existing database file");

    if (const auto stop = common::parseCommandLine(app, argc, argv, ProgramName)) return *stop;
    return common::runCommand(ProgramName, [&] {
        if (*reportCmd) runReport(report);
        if (*summaryCmd) runSummary(summary);
        if (*exportCmd) runExport(exportDb, exportCatalogue);
        if (*importCmd) runImport(importJson, importOut, force);
        return 0;
    });
}
