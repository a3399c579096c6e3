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
#include "common/command_line_errors.h"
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
#include "window_text.h"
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

// The database of `path`. A file that ends before its last field is damaged or cut short, and a
// script must not take it for a success: it is refused unless `acceptTruncated` says to use it
// as the window program does, with a warning on stderr.
DbArrays readDatabaseWarning(const std::string& path, bool acceptTruncated) {
    DatabaseReading reading = take(readDatabaseReading(path));
    if (reading.earlyEnd && !acceptTruncated) {
        throw Failure{"Файл «" + path + "» кончается раньше времени, в байте " +
                      std::to_string(reading.earlyEnd->offset) + ": в нём нет поля «" +
                      reading.earlyEnd->field +
                      "» и следующих. Чтобы прочитать недостающие числа как 0, а названия "
                      "пустыми, укажите --accept-truncated."};
    }
    if (reading.earlyEnd) {
        std::cerr << ProgramName << ": предупреждение: " << earlyEndWarning(path, *reading.earlyEnd)
                  << '\n';
    }
    return std::move(reading.ar);
}

void addAcceptTruncatedOption(CLI::App& command, bool& accept) {
    command.add_flag("--accept-truncated", accept,
                     "Читать и файл базы данных, который кончается раньше последнего поля "
                     "(недостающие числа — 0, названия — пустые), с предупреждением");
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
    bool acceptTruncated = false;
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
    const ReportContent content = take(reportContent(ar, catalogue, location, results, reportCase,
                                                     window_text::readerNumberForm()));
    require(writeDocumentFile(reportDocument(content, o.details), o.output, kind));
}

void runReport(const ReportOptions& o) {
    const DbArrays ar = readDatabaseWarning(o.database, o.acceptTruncated);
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

constexpr const char* DatabaseArgument = "БАЗА";
constexpr const char* DatabaseHelp = "Файл базы данных (.dat)";

// --catalogue; the default is found beside the program and is not shown, so that the help (and
// the man page made from it) does not name the folder of one installation.
void addCatalogueOption(CLI::App& command, std::string& catalogue) {
    command
        .add_option("--catalogue", catalogue,
                    "Каталог элементов ChItems.itm (по умолчанию — рядом с программой, иначе "
                    "в ../share/sorvel/ рядом с ее папкой)")
        ->type_name("ФАЙЛ");
}

// The report command and its options, which fill `report`.
CLI::App* addReportCommand(CLI::App& app, ReportOptions& report) {
    CLI::App* reportCmd = app.add_subcommand(
        "report", "Отчет об оценке одного варианта в одном месте расположения, как в Sorvel2.");
    reportCmd->add_option(DatabaseArgument, report.database, DatabaseHelp)->required();
    reportCmd->add_option("--variant", report.variant, "Вариант концентраций, от 1")
        ->type_name("НОМЕР")
        ->check(common::integerFrom(1))
        ->required();
    reportCmd
        ->add_option("--location", report.location,
                     "Место расположения: номер от 1 или название (в любом регистре, если так "
                     "названо только одно место)")
        ->type_name("НОМЕР|НАЗВАНИЕ")
        ->required();
    addCatalogueOption(*reportCmd, report.catalogue);
    reportCmd->add_option("--width", report.width, "Переносить строки длиннее стольких символов")
        ->type_name("ЧИСЛО")
        ->check(common::integerFromTo(1, 100000));
    reportCmd
        ->add_option("--encoding", report.encoding,
                     "Кодировка текста: cp1251 или utf-8 (по умолчанию utf-8 в стандартном "
                     "выводе, cp1251 в файле)")
        ->type_name("КОДИРОВКА")
        ->check(common::oneOf({"cp1251", "utf-8"}));
    reportCmd
        ->add_option("--output", report.output,
                     "Создать новый файл (существующий не заменяется): .pdf, .odt или .xlsx "
                     "— документ отчета, любое другое имя — текст со строками, "
                     "оканчивающимися CR LF")
        ->type_name("ФАЙЛ");
    addDetailOptions(*reportCmd, report.details);
    addAcceptTruncatedOption(*reportCmd, report.acceptTruncated);
    return reportCmd;
}

struct SummaryOptions {
    std::string database;
    std::string catalogue;
    bool excel = false;
    std::string output;
    ReportDetails details;
    bool acceptTruncated = false;
};

// Counts the failed cases of `document` as they pass on their way into the file. Each pass of
// the writer (a PDF measures its rows before it paints them) starts the count again.
void countCases(SummaryDocument& document, SummaryCount& count) {
    document.cases = [cases = std::move(document.cases), &count](const SummaryCaseVisitor& visit) {
        count = SummaryCount{};
        return cases([&](const SummaryCase& one) {
            ++count.cases;
            if (one.verdict == Verdict::Failed) ++count.failed;
            return visit(one);
        });
    };
}

SummaryCount writeSummaryAsAsked(const SummaryOptions& o, const DbArrays& ar,
                                 const Catalogue& catalogue) {
    const CsvStyle style = o.excel ? CsvStyle::RussianSpreadsheet : CsvStyle::Rfc4180;
    if (const std::optional<OutputKind> kind = documentOutputKind(o.output)) {
        if (o.excel) {
            throw Failure{"Параметр --excel относится только к сводке CSV, а файл «" + o.output +
                          "» — документ " + outputKindName(*kind) + "."};
        }
        const SummarySource source{o.database, documentTimeText(std::time(nullptr))};
        SummaryDocument document = computedSummaryDocument(ar, catalogue, source, o.details);
        SummaryCount count;
        countCases(document, count);
        require(writeSummaryFile(document, o.output, *kind));
        return count;
    }
    if (!o.output.empty()) return take(writeSummaryCsvFile(ar, catalogue, style, o.output));
    // Streamed: a large database makes tens of megabytes of CSV.
    const SummaryCount count = writeSummary(ar, catalogue, std::cout, style);
    if (!std::cout.flush()) throw Failure{"Не удалось вывести результат в стандартный вывод."};
    return count;
}

// The summary is written whole either way: its failed rows say why each case failed. A summary
// whose every case failed is no result, and its exit status says so; a database without cases
// has nothing to fail.
int runSummary(const SummaryOptions& o) {
    const DbArrays ar = readDatabaseWarning(o.database, o.acceptTruncated);
    const Catalogue catalogue = loadCatalogue(o.catalogue);
    const SummaryCount count = writeSummaryAsAsked(o, ar, catalogue);
    const std::string tally = std::to_string(count.failed) + " из " + std::to_string(count.cases);
    if (count.cases > 0 && count.failed == count.cases) {
        throw Failure{"Не рассчитан ни один случай (" + tally + "); причины — в сводке."};
    }
    if (count.failed > 0) {
        std::cerr << ProgramName << ": не рассчитано случаев: " << tally
                  << "; причины — в сводке.\n";
    }
    return 0;
}

void runExport(const std::string& database, const std::string& cataloguePath,
               bool acceptTruncated) {
    const DbArrays ar = readDatabaseWarning(database, acceptTruncated);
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
    CLI::App app{
        "Оценка размещения промышленных отходов (Sorvel2) из командной строки: отчет об одном "
        "случае, сводка всех случаев, обмен базой данных через JSON. Параметры каждой команды: "
        "sorvel2-cli КОМАНДА --help."};
    common::setUpCommandLine(app, ProgramName, SORVEL_VERSION);

    ReportOptions report;
    report.catalogue = defaultCataloguePath(argv[0]);
    CLI::App* reportCmd = addReportCommand(app, report);

    SummaryOptions summary;
    summary.catalogue = report.catalogue;
    CLI::App* summaryCmd = app.add_subcommand(
        "summary",
        "Сводка всех случаев (вариант × место расположения): MObsh, MRazm и оценка каждого; CSV "
        "в стандартный вывод или документ --output. Если не рассчитан ни один случай — ошибка, "
        "если не рассчитаны некоторые — их число в стандартном выводе ошибок.");
    summaryCmd->add_option(DatabaseArgument, summary.database, DatabaseHelp)->required();
    addCatalogueOption(*summaryCmd, summary.catalogue);
    summaryCmd->add_flag("--excel", summary.excel,
                         "Для русской версии электронной таблицы: «;» между полями, десятичная "
                         "запятая, UTF-8 с меткой порядка байтов");
    summaryCmd
        ->add_option("--output", summary.output,
                     "Создать новый файл (существующий не заменяется): .xlsx — книга Excel, "
                     ".pdf — таблица на страницах A4, любое другое имя — CSV")
        ->type_name("ФАЙЛ");
    addDetailOptions(*summaryCmd, summary.details);
    addAcceptTruncatedOption(*summaryCmd, summary.acceptTruncated);

    std::string exportDb;
    std::string exportCatalogue = report.catalogue;
    CLI::App* exportCmd =
        app.add_subcommand("export", "Вывести базу данных в формате JSON в стандартный вывод.");
    exportCmd->add_option(DatabaseArgument, exportDb, DatabaseHelp)->required();
    addCatalogueOption(*exportCmd, exportCatalogue);
    bool exportAcceptTruncated = false;
    addAcceptTruncatedOption(*exportCmd, exportAcceptTruncated);

    std::string importJson;
    std::string importOut;
    bool force = false;
    CLI::App* importCmd = app.add_subcommand(
        "import", "Записать файл базы данных из JSON, полученного командой export.");
    importCmd->add_option("JSON", importJson, "Файл JSON")->required();
    importCmd->add_option(DatabaseArgument, importOut, "Создаваемый файл базы данных (.dat)")
        ->required();
    importCmd->add_flag("--force", force, "Заменить существующий файл базы данных");

    if (const auto stop = common::parseCommandLine(app, argc, argv, ProgramName)) return *stop;
    return common::runCommand(ProgramName, [&] {
        if (*reportCmd) runReport(report);
        if (*summaryCmd) return runSummary(summary);
        if (*exportCmd) runExport(exportDb, exportCatalogue, exportAcceptTruncated);
        if (*importCmd) runImport(importJson, importOut, force);
        return 0;
    });
}
