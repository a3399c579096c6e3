/*
 * Produces the assessment report of one case, or of many cases into a folder, from the options of
 * the command line. runReport picks the path by --all; both paths check the options, read
 * databases, resolve locations to numbers and end in writeCaseReport, which calculates the case
 * and writes it as text or as a document. A single report lets a failure end the command. A batch
 * first plans and checks all its files, then notes a failed case and goes on. The options must be
 * filled by the parse before runReport is called.
 */
#include "sorvel2/cli/report_command.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>

#include "common/cli_messages.h"
#include "common/cli_output.h"
#include "common/cli_support.h"
#include "common/command_line_errors.h"
#include "common/platform.h"
#include "common/window_text/window_text.h"
#include "sorvel2/assessment/assessment.h"
#include "sorvel2/assessment/report_file.h"
#include "sorvel2/assessment/report_text.h"
#include "sorvel2/assessment/wrap_lines.h"
#include "sorvel2/cli/cli_inputs.h"
#include "sorvel2/cli/document_output.h"
#include "sorvel2/cli/location_choice.h"
#include "sorvel2/data/cp1251.h"

namespace sorvel2 {

namespace {

using common::CommandFailure;
using common::FileFormat;
using common::OutputChoice;
using common::UsageFailure;

// Used for the declaration of the options and for choosing the format in both the single and the
// batch path, so all of them accept the same formats.
const common::OutputFormats ReportFormats{
    "report", {FileFormat::Text, FileFormat::Pdf, FileFormat::Odt, FileFormat::Xlsx}};

// Begins with a blank because it is appended to a finished sentence. It is a bare pointer, so an
// expression that joins it to a literal needs one side made a std::string first.
constexpr const char* ReportHelp = " Справка: sorvel2-cli report --help";

// Turns a failed Result into a CommandFailure. The batch depends on that type: it is what
// runAllReports catches to give up one case and carry on with the next.
template <class T>
T take(Result<T> result) {
    if (!result) throw CommandFailure{result.error().message};
    return std::move(result).value();
}

// The options of the text report mean nothing to a document, which lays out its own lines.
void refuseTextOptions(const ReportOptions& o, FileFormat format) {
    // A width of 0 and an empty encoding stand for options not given. The parser admits widths
    // from 1 only, so a typed value cannot be mistaken for an absent one.
    if (format != FileFormat::Text && (o.width > 0 || !o.encoding.empty())) {
        throw UsageFailure{common::cli_text::optionsOnlyFor(
            "--width и --encoding", "текстовому отчету", common::formatName(format))};
    }
}

// The report's lines, the caption first, wrapped at --width.
std::vector<std::string> reportTextLines(const ReportOptions& o, const DbArrays& ar,
                                         const Catalogue& catalogue, int variant, int location,
                                         const AssessmentResults& results) {
    // Not const, so that the caption and the lines can be moved out instead of copied.
    Report report = take(buildReport(ar, catalogue, variant, location, results));
    std::vector<std::string> lines;
    lines.reserve(report.lines.size() + 1);
    lines.push_back(std::move(report.caption));
    for (std::string& line : report.lines) lines.push_back(std::move(line));
    // Wrapping comes after the caption has joined the lines, so the caption is wrapped too.
    // Without --width the lines keep their full length.
    if (o.width > 0) lines = wrapLines(lines, o.width);
    return lines;
}

// On a terminal, UTF-8 lines ending in LF unless cp1251 is asked; in a file, the report file of
// the window (Windows-1251, CR LF) unless utf-8 is asked.
std::string reportTextBytes(const ReportOptions& o, const std::vector<std::string>& lines,
                            bool toStandardOutput) {
    if (!toStandardOutput) {
        // An empty encoding falls to Windows-1251 here, while on standard output below it falls to
        // UTF-8; the same absent option has two defaults, by destination.
        const ReportEncoding encoding =
            o.encoding == "utf-8" ? ReportEncoding::Utf8 : ReportEncoding::Cp1251;
        return take(formatReportFile(lines, encoding));
    }
    std::string text;
    for (const std::string& line : lines) {
        if (o.encoding == "cp1251") {
            // No value comes back when a character has no code in Windows-1251. The text is
            // gathered whole before it is returned, so this failure leaves nothing half printed.
            std::optional<std::string> encoded = encodeCp1251(line);
            if (!encoded) {
                throw CommandFailure{"Символ «" + firstUnencodableCharacter(line) +
                                     "» отчета нельзя вывести в кодировке Windows-1251."};
            }
            text += *encoded;
        } else {
            text += line;
        }
        text += '\n';
    }
    return text;
}

// The common end of both paths. `location` counts from 1 and must already be resolved against this
// database. The results are calculated once and feed whichever form is written; a failure at any
// step before the write throws and leaves the output untouched.
void writeCaseReport(const ReportOptions& o, const std::string& database, const DbArrays& ar,
                     const Catalogue& catalogue, int variant, int location,
                     const OutputChoice& output) {
    const AssessmentResults results = take(Calculate(ar, variant, location, catalogue));
    if (output.format == FileFormat::Text) {
        const auto lines = reportTextLines(o, ar, catalogue, variant, location, results);
        common::writeOutput(output, reportTextBytes(o, lines, output.toStandardOutput()));
        return;
    }
    // Locations count from 1 and MestoR from 0, so location 2 reads element 1. The time is taken
    // for each case, so the reports of a long batch can bear different times.
    const ReportCase reportCase{database, variant,
                                ar.MestoR[static_cast<std::size_t>(location - 1)],
                                documentTimeText(std::time(nullptr))};
    const ReportContent content = take(reportContent(ar, catalogue, location, results, reportCase,
                                                     window_text::readerNumberForm()));
    writeDocumentOutput(reportDocument(content, o.details), output);
}

// Demands exactly one variant, one location and one database. These checks and the choice of
// output come before the database is read, so a mistyped command is refused at once.
int runOneReport(const ReportOptions& o) {
    if (!o.outputFolder.empty()) {
        throw UsageFailure{"Параметр --output-dir относится только к --all." +
                           std::string(ReportHelp)};
    }
    // The parser accepts both options as optional and repeatable for the sake of --all, so the
    // count is enforced here. Giving --variant twice makes its list 2 long and leads to the
    // message about --all, while an empty list is reported as a missing option.
    for (const auto& [given, name] :
         {std::pair{o.variants.size(), "--variant"}, std::pair{o.locations.size(), "--location"}}) {
        if (given == 0) {
            throw UsageFailure{"Не указан обязательный параметр " + std::string(name) + "." +
                               ReportHelp};
        }
        if (given > 1) {
            throw UsageFailure{"Параметр " + std::string(name) +
                               " указан больше одного раза; несколько случаев записывает "
                               "--all --output-dir ПАПКА." +
                               ReportHelp};
        }
    }
    if (o.databases.size() > 1) {
        throw UsageFailure{
            "Отчет одного случая строится по одной базе данных; отчеты нескольких "
            "баз записывает --all --output-dir ПАПКА." +
            std::string(ReportHelp)};
    }
    const OutputChoice output = common::chooseOutput(ReportFormats, o.output, o.format, o.force);
    // Needs the settled format, which may follow from the output file rather than from the format
    // option.
    refuseTextOptions(o, output.format);
    const std::string& database = o.databases.front();
    const DbArrays ar = readDatabaseWarning(database, o.acceptTruncated);
    const Catalogue catalogue = loadCatalogue(o.catalogue);
    // Possible only once the database is read, as a name is looked up among its locations.
    const int location = take(chooseLocation(ar, o.locations.front()));
    writeCaseReport(o, database, ar, catalogue, o.variants.front(), location, output);
    return 0;
}

// One planned report. The index fits both the list of paths in the options and the list of loaded
// databases, which are kept in the same order.
struct BatchCase {
    std::size_t database = 0;  // its index among the databases given
    int variant = 0;
    int location = 0;
    OutputChoice output;
};

// The cases of database `index` (of those given), each with its file in the folder.
std::vector<BatchCase> batchCases(const ReportOptions& o, std::size_t index, const DbArrays& ar,
                                  FileFormat format) {
    // Variants given on the command line keep their order; with none given, a database with NVar
    // of 3 yields 1, 2 and 3.
    std::vector<int> variants = o.variants;
    if (variants.empty()) {
        for (int v = 1; v <= ar.NVar; ++v) variants.push_back(v);
    }
    std::vector<int> locations;
    // Resolved anew for each database, since the same name can have another number in the next
    // one. A name that cannot be resolved throws and ends the planning.
    for (const std::string& given : o.locations)
        locations.push_back(take(chooseLocation(ar, given)));
    if (o.locations.empty()) {
        // Bounded by the length of MestoR as well as by NMR, because each number is used below to
        // index that array: NMR of 5 with 4 names gives locations 1 to 4.
        for (int k = 1; k <= ar.NMR && k <= static_cast<int>(ar.MestoR.size()); ++k) {
            locations.push_back(k);
        }
    }
    std::vector<BatchCase> cases;
    const std::filesystem::path folder = common::pathFromUtf8(o.outputFolder);
    // Every variant is paired with every location, variants outermost: variants 1 and 2 with
    // locations 1 and 3 give 1/1, 1/3, 2/1, 2/3.
    for (const int v : variants) {
        for (const int k : locations) {
            // Only the file name without folder and extension goes in: data/north.dat becomes
            // north. With a single database the name stays empty and caseFileName leaves the
            // prefix out.
            const std::string database =
                o.databases.size() > 1
                    ? common::utf8FromPath(common::pathFromUtf8(o.databases[index]).stem())
                    : std::string();
            const std::string name = caseFileName(v, k, ar.MestoR[static_cast<std::size_t>(k - 1)],
                                                  common::extensionOf(format), database);
            // Built directly, without chooseOutput, because path and format are already known for
            // every case.
            cases.push_back({index, v, k,
                             OutputChoice{common::utf8FromPath(folder / common::pathFromUtf8(name)),
                                          format, o.force}});
        }
    }
    return cases;
}

// Two databases of one name in different folders would write each other's reports.
void refuseSharedNames(const std::vector<BatchCase>& cases) {
    std::vector<std::string> names;
    for (const BatchCase& c : cases) names.push_back(c.output.path);
    // Sorting puts equal paths next to each other, so one pass over neighbours finds a repeat. It
    // is done on a copy of the paths; the cases keep the order they are written in.
    std::sort(names.begin(), names.end());
    const auto twice = std::adjacent_find(names.begin(), names.end());
    if (twice != names.end()) {
        throw UsageFailure{"Два отчета получили бы одно имя файла «" + *twice +
                           "»: у баз данных одинаковые имена."};
    }
}

// Accepts a folder that is there, refuses anything else of that name, and creates a missing folder
// together with its missing parents.
void prepareFolder(const std::string& folder) {
    std::error_code error;
    const std::filesystem::path place = common::pathFromUtf8(folder);
    // The form with an error code reports a missing path as a status instead of throwing, which is
    // the normal case for a new folder.
    const auto status = std::filesystem::status(place, error);
    if (std::filesystem::exists(status)) {
        if (!std::filesystem::is_directory(status)) {
            throw CommandFailure{common::cli_text::notAFolder(folder)};
        }
        return;
    }
    // The call returns true only when it created something. An existing folder has already
    // returned above, so false is treated as a failure here.
    if (!std::filesystem::create_directories(place, error)) {
        throw CommandFailure{"Папка «" + folder +
                             "» не создана: " + common::cli_text::writeReason(error.value()) + "."};
    }
}

// Works in two stages: everything that can be checked for the whole batch comes first and stops it
// by throwing; after that a failed case costs only its own report. Returns 0 when every planned
// report was written and 1 otherwise.
int runAllReports(const ReportOptions& o) {
    if (o.outputFolder.empty()) {
        throw UsageFailure{"С --all укажите папку --output-dir ПАПКА." + std::string(ReportHelp)};
    }
    if (!o.output.empty()) {
        throw UsageFailure{"С --all отчеты записываются в папку --output-dir, а не в файл -o." +
                           std::string(ReportHelp)};
    }
    // The "-" is a mere placeholder that lets chooseOutput interpret the format word; only the
    // format is kept from its answer. Without a format option the reports are text.
    const FileFormat format =
        o.format.empty() ? FileFormat::Text
                         : common::chooseOutput(ReportFormats, "-", o.format, false).format;
    refuseTextOptions(o, format);
    common::checkStandardInputOnce(o.databases);
    // All databases stay loaded until the end, because the cases refer to them by index and are
    // written after the last one is read.
    std::vector<DbArrays> databases;
    std::vector<BatchCase> cases;
    for (std::size_t i = 0; i < o.databases.size(); ++i) {
        databases.push_back(readDatabaseWarning(o.databases[i], o.acceptTruncated));
        for (BatchCase& c : batchCases(o, i, databases.back(), format)) cases.push_back(c);
    }
    const Catalogue catalogue = loadCatalogue(o.catalogue);
    // Every name is checked before the first report is made.
    refuseSharedNames(cases);
    // Done before the folder is created and before any report is made, so a refusal over the last
    // name still leaves nothing behind.
    for (const BatchCase& c : cases) common::checkOutputFree(c.output.path, o.force);
    prepareFolder(o.outputFolder);

    // The counter redraws one line with a carriage return, which makes sense on a terminal but
    // would clutter a log file.
    const bool showProgress = common::standardErrorIsTerminal();
    std::size_t written = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const BatchCase& c = cases[i];
        if (showProgress)
            std::cerr << "\rОтчеты: " << i + 1 << " из " << cases.size() << std::flush;
        try {
            writeCaseReport(o, o.databases[c.database], databases[c.database], catalogue, c.variant,
                            c.location, c.output);
            // Reached only when the report was written in full; a throw skips it and the case
            // counts as missing.
            ++written;
        } catch (const CommandFailure& failure) {
            // Ends the counter's line, so the message does not run on behind it.
            if (showProgress) std::cerr << '\n';
            const std::string where =
                o.databases.size() > 1 ? "«" + o.databases[c.database] + "», " : std::string();
            std::cerr << "sorvel2-cli: " << where << "вариант " << c.variant << ", место "
                      << c.location << ": " << failure.message << '\n';
        }
    }
    if (showProgress) std::cerr << '\n';
    common::writeStandardOutput("Записано отчетов: " + std::to_string(written) + " из " +
                                std::to_string(cases.size()) + " в папку «" + o.outputFolder +
                                "».\n");
    // An empty plan also ends here, 0 of 0 being complete. With 11 of 12 written the missing 1 is
    // reported on standard error and the status is 1.
    if (written == cases.size()) return 0;
    std::cerr << "sorvel2-cli: не записано отчетов: " << cases.size() - written << " из "
              << cases.size() << ".\n";
    return 1;
}

}  // namespace

// The variant and location numbers are always part of the name, so two locations with the same
// name still get different files. With several databases the prefix keeps their reports apart in
// the shared folder.
std::string caseFileName(int variant, int location, const std::string& locationName,
                         const std::string& extension, const std::string& database) {
    std::string name = (database.empty() ? std::string() : database + " - ") + "Вариант " +
                       std::to_string(variant) + " - место " + std::to_string(location);
    // Trailing blanks are dropped so that they do not end up before the extension. A name made of
    // blanks alone becomes empty, and the file name then ends with the location's number.
    std::string shown = locationName;
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    if (!shown.empty()) name += " - " + shown;
    // The extension is added after the name has been made fit for a file, so that step cannot
    // alter it.
    return common::safeFileName(name) + extension;
}

// Declares the options and binds them to `report`, which must outlive the parse. Rules that depend
// on --all, such as which options are required or may repeat, are left to the run functions, as
// the parser sees each option by itself.
CLI::App* addReportCommand(CLI::App& app, ReportOptions& report) {
    CLI::App* command = app.add_subcommand(
        "report",
        "Отчет об оценке одного варианта в одном месте расположения, как в Sorvel2, или (--all) "
        "отчеты всех случаев, по файлу на случай.");
    command
        ->add_option("БАЗА", report.databases,
                     "Файл базы данных (.dat); «-» — стандартный ввод; с --all — один или "
                     "несколько, и имя каждого отчета начинается с имени его базы")
        ->required();
    // Each --variant takes a single value. Otherwise the list would go on collecting, and in
    // "--variant 1 a.dat" the database would be taken for a second variant.
    command
        ->add_option("--variant", report.variants,
                     "Вариант концентраций, от 1; с --all может повторяться (по умолчанию все)")
        ->type_name("НОМЕР")
        ->allow_extra_args(false)
        ->check(common::integerFrom(1));
    // Takes one value at a time for the same reason. It stays text, because a number and a name
    // are told apart only when the database is at hand.
    command
        ->add_option("--location", report.locations,
                     "Место расположения: номер от 1 или название (в любом регистре, если так "
                     "названо только одно место); с --all может повторяться (по умолчанию все)")
        ->type_name("НОМЕР|НАЗВАНИЕ")
        ->allow_extra_args(false);
    command->add_flag("--all", report.all,
                      "Отчеты всех случаев (вариант × место расположения) или выбранных "
                      "--variant и --location, каждый в свой файл в папке --output-dir");
    command
        ->add_option("--output-dir", report.outputFolder,
                     "Папка для отчетов --all (создается, если ее нет); имя файла — из номеров "
                     "варианта и места и названия места")
        ->type_name("ПАПКА");
    command
        ->add_option("--catalogue", report.catalogue,
                     "Каталог элементов ChItems.itm (по умолчанию — рядом с программой, иначе "
                     "в ../share/sorvel/ рядом с ее папкой)")
        ->type_name("ФАЙЛ");
    command->add_option("--width", report.width, "Переносить строки длиннее стольких символов")
        ->type_name("ЧИСЛО")
        ->check(common::integerFromTo(1, 100000));
    // Left empty when not given, so that reportTextBytes can tell that apart from an explicit
    // choice and apply the default of the destination.
    command
        ->add_option("--encoding", report.encoding,
                     "Кодировка текста: cp1251 или utf-8 (по умолчанию utf-8 в стандартном "
                     "выводе, cp1251 в файле)")
        ->type_name("КОДИРОВКА")
        ->check(common::oneOf({"cp1251", "utf-8"}));
    common::addOutputOptions(*command, ReportFormats, report.output, report.force, report.format,
                             "Записать отчет в файл: .txt — текст со строками, оканчивающимися "
                             "CR LF; .pdf, .odt, .xlsx — документ; «-» — стандартный вывод (по "
                             "умолчанию)");
    addDetailOptions(*command, report.details);
    addAcceptTruncatedOption(*command, report.acceptTruncated);
    return command;
}

// The single path returns 0 or throws; the batch can also return 1 after writing part of its
// reports.
int runReport(const ReportOptions& o) { return o.all ? runAllReports(o) : runOneReport(o); }

}  // namespace sorvel2
