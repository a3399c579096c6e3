/*
 * Runs the calc and summary commands over a list of calculation files. Both check their options
 * before reading a file, then take each path through readCalculation and resultsOf. They differ on
 * failure: runCalc lets a CommandFailure end the run, while runSummary turns it into a table row
 * and carries on. Output is collected in memory and written once, after the last file.
 * calculatedNow also serves the document commands, which need a record with fresh results.
 */
#include "sorvel/cli/calculation_batch.h"

#include <ctime>
#include <nlohmann/json.hpp>

#include "common/cli_messages.h"
#include "common/cli_support.h"
#include "common/documents/streamed_workbook.h"
#include "common/platform.h"
#include "sorvel/core/calculation_file.h"
#include "sorvel/core/regional_number.h"

namespace sorvel::cli {

namespace {

using common::CommandFailure;
using common::FileFormat;
using common::UsageFailure;

// Numbers as the windows show them, with the decimal point of a script.
std::string shown(double value) { return formatRegional(value, "."); }

// Local time as the windows record a calculation's: "2026-03-01T09:05:00".
std::string timeNow() {
    const std::optional<std::tm> now = common::localTime(std::time(nullptr));
    char text[32] = {};
    // When the local time is unavailable, the zero-filled buffer is returned as an empty string.
    if (now) std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &*now);
    return text;
}

// "направление, откуда дует ветер (данные метеостанции)", as the report says it.
std::string conventionWords(WindConvention convention) {
    const std::string_view text = conventionText(convention);
    // The convention text has to contain this word: if find returned npos, substr would throw
    // std::out_of_range.
    return std::string(text.substr(text.find("направление")));
}

// Calculates anew from the inputs on each call. The prefix put on the message here is one of the
// two that reasonOnly takes off again, so both must keep the same wording.
SorvelResults resultsOf(const std::string& path, const SorvelCalculation& calculation) {
    const auto results = calculate(calculation);
    if (!results.ok()) throw CommandFailure{"Файл «" + path + "»: " + results.error().message};
    return results.value();
}

std::string resultText(const SorvelResults& results) {
    std::string text = "КОП: " + shown(results.hazard.kop) + "\n";
    text += "Категория опасности: " + results.hazard.category + "\n";
    text += "Размер СЗЗ, м: " + shown(results.hazard.zoneSize) + "\n";
    text += "Повторяемость ветра: " + conventionWords(results.convention) + "\n";
    // Without a wind result the text gives the total that was found, and the direction lines are
    // left out.
    if (!results.wind) {
        text += "Суммарная повторяемость ветров " + shown(results.frequencyTotal) +
                " %, а не 100 %: расстояния по направлениям не рассчитаны.\n";
        return text;
    }
    for (int k = 1; k <= Directions; ++k)
        text += std::string(directionName(k)) +
                ", м: " + shown(results.wind->distances[static_cast<std::size_t>(k)]) + "\n";
    return text;
}

// Each line after "FILE: ", as grep names the file of a line when it reads several.
std::string withFileName(const std::string& path, const std::string& text) {
    std::string named;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        named += path + ": " + text.substr(start, end - start + 1);
        start = end + 1;
    }
    return named;
}

nlohmann::ordered_json resultJson(const SorvelResults& results) {
    nlohmann::ordered_json root;
    root["kop"] = results.hazard.kop;
    root["category"] = results.hazard.category;
    root["zone"] = results.hazard.zoneSize;
    root["frequencyTotal"] = results.frequencyTotal;
    root["windDirection"] = results.convention == WindConvention::From ? "from" : "to";
    // The key is present in each result: null when the frequencies do not total 100, otherwise
    // replaced by the array below.
    root["directions"] = nullptr;
    if (results.wind) {
        auto directions = nlohmann::ordered_json::array();
        for (int k = 1; k <= Directions; ++k) {
            const auto at = static_cast<std::size_t>(k);
            directions.push_back({{"direction", std::string(directionName(k))},
                                  {"frequency", results.wind->frequencies[at]},
                                  {"distance", results.wind->distances[at]}});
        }
        root["directions"] = std::move(directions);
    }
    return root;
}

std::string dumped(const nlohmann::ordered_json& json) {
    return json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

void saveResults(const std::string& path, const SorvelCalculation& calculation) {
    // The results are calculated again here, this time with a time stamp, and written over the
    // file they came from.
    const auto written = writeCalculationFile(path, calculatedNow(path, calculation));
    if (!written.ok()) throw CommandFailure{written.error().message};
}

// Called before the first file is read, so a wrong list is refused while no file has yet been
// changed by --save.
void checkFiles(const std::vector<std::string>& files, bool save) {
    common::checkStandardInputOnce(files);
    if (save) {
        for (const std::string& file : files) {
            if (file == "-") {
                throw UsageFailure{
                    "--save записывает результаты в файл расчёта, а стандартный ввод («-») — "
                    "не файл."};
            }
        }
    }
}

// The table's columns, as its heading and its CSV name them.
std::vector<std::string> summaryHeads() {
    std::vector<std::string> heads{"Файл", "n", "КОП", "Категория опасности", "Размер СЗЗ, м"};
    for (int k = 1; k <= Directions; ++k) heads.push_back(std::string(directionName(k)) + ", м");
    heads.push_back("Повторяемость ветров 100 %");
    heads.push_back("Причина");
    return heads;
}

// One file's row: its results, or why it has none (the file unreadable or not computable).
struct SummaryRow {
    std::string file;
    int n = 0;
    // Empty means the row failed, and then reason holds the message. The message stays complete
    // here because runSummary also prints it to stderr, where the file has to be named.
    std::optional<SorvelResults> results;
    std::string reason;
};

// A failure's message without the "Файл «…»: " that names the file: its row names it already.
std::string reasonOnly(const std::string& path, const std::string& message) {
    for (const std::string& prefix : {"Файл «" + path + "»: ", std::string("Стандартный ввод: ")}) {
        // Calling rfind with position 0 tests only the start of the message. Two prefixes are
        // tried because readCalculation words failures of piped input differently from those of a
        // file.
        if (message.rfind(prefix, 0) == 0) return message.substr(prefix.size());
    }
    return message;
}

// The row of `path`; a file that cannot be read or computed gets a row that says why.
SummaryRow summaryRow(const std::string& path) {
    try {
        const SorvelCalculation calculation = readCalculation(path);
        return {path, calculation.n, resultsOf(path, calculation), {}};
    } catch (const CommandFailure& failure) {
        return {path, 0, std::nullopt, failure.message};
    }
}

// The CSV's field separator and decimal separator: "," and "." for programs, ";" and "," (and a
// byte-order mark) for a spreadsheet in a Russian locale, as sorvel2-cli's --excel writes them.
struct CsvForm {
    char separator = ',';
    const char* decimal = ".";
    const char* start = "";
};

std::string csvField(const std::string& text, const CsvForm& form) {
    // Quotes are added only around text holding the separator, a quote or a line break, and inner
    // quotes are doubled: a"b becomes "a""b". With ';' as separator, a comma alone needs no
    // quoting.
    if (text.find_first_of(std::string(1, form.separator) + "\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string summaryCsv(const std::vector<SummaryRow>& rows, const CsvForm& form) {
    const std::string sep(1, form.separator);
    // Numbers skip csvField, so the decimal mark must differ from the separator, as it does in
    // both forms runSummary uses.
    const auto number = [&form](double value) { return formatRegional(value, form.decimal); };
    std::string csv = form.start;
    const std::vector<std::string> heads = summaryHeads();
    for (std::size_t i = 0; i < heads.size(); ++i) {
        csv += (i > 0 ? sep : "") + csvField(heads[i], form);
    }
    csv += "\r\n";
    for (const SummaryRow& row : rows) {
        csv += csvField(row.file, form) + sep;
        if (!row.results) {
            // One separator already follows the file name, so 13 more bring the reason to the 15th
            // column.
            csv += std::string(heads.size() - 2, form.separator) +
                   csvField(reasonOnly(row.file, row.reason), form) + "\r\n";
            continue;
        }
        const SorvelResults& r = *row.results;
        csv += std::to_string(row.n) + sep + number(r.hazard.kop) + sep + r.hazard.category + sep +
               number(r.hazard.zoneSize);
        for (int k = 1; k <= Directions; ++k) {
            csv += sep;
            // The separator is written even without a distance, which keeps the later columns in
            // place.
            if (r.wind) csv += number(r.wind->distances[static_cast<std::size_t>(k)]);
        }
        // The trailing separator leaves the reason column empty for a row that succeeded.
        csv += sep + (r.wind ? "да" : "нет") + sep + "\r\n";
    }
    return csv;
}

common::Status summaryWorkbook(const std::vector<SummaryRow>& rows, const std::string& file) {
    namespace xlsx = documents::xlsx;
    xlsx::StreamedWorkbook book(file, "Сводка расчётов sorvel");
    const std::vector<std::string> heads = summaryHeads();
    xlsx::SheetSetup setup;
    setup.name = "Сводка";
    // Widths follow the order of summaryHeads: these five, then one for each direction, then the
    // yes/no column and a wide one for the reason.
    setup.columnWidths = {30, 4, 16, 12, 10};
    for (int k = 1; k <= Directions; ++k) setup.columnWidths.push_back(11);
    setup.columnWidths.push_back(14);
    setup.columnWidths.push_back(60);
    setup.frozenRows = 1;
    // Taken from the headings so that the filter spans the whole table.
    setup.filterColumns = static_cast<std::uint32_t>(heads.size());
    setup.landscape = true;
    setup.fitToWidth = true;
    const xlsx::StyleId head = book.style({.bold = true, .shaded = true, .wrapped = true});
    book.beginSheet(setup);
    book.row(0);
    for (std::uint32_t c = 0; c < heads.size(); ++c) book.text(c, heads[c], head);
    // Row 0 holds the headings, so the counter is raised before use and the first file lands in
    // row 1.
    std::uint32_t at = 0;
    for (const SummaryRow& row : rows) {
        book.row(++at);
        book.text(0, row.file);
        if (!row.results) {
            // Columns count from 0, so 6 + Directions is 14, the last one. The cells between stay
            // empty.
            book.text(6 + Directions, reasonOnly(row.file, row.reason));
            continue;
        }
        const SorvelResults& r = *row.results;
        book.number(1, row.n);
        book.number(2, r.hazard.kop);
        book.text(3, r.hazard.category);
        book.number(4, r.hazard.zoneSize);
        for (int k = 1; k <= Directions; ++k) {
            if (r.wind) {
                // Directions count from 1, so the first lands in column 5, right after the zone
                // size.
                book.number(static_cast<std::uint32_t>(4 + k),
                            r.wind->distances[static_cast<std::size_t>(k)]);
            }
        }
        book.text(5 + Directions, r.wind ? "да" : "нет");
    }
    return book.finish();
}

}  // namespace

SorvelCalculation readCalculation(const std::string& path) {
    // Holds a value only when the path asks for standard input; otherwise the path is read as a
    // file.
    const std::optional<std::string> piped =
        common::standardInputIfAsked(path, MaxCalculationFileBytes);
    if (piped) {
        auto calculation = calculationFromJson(*piped);
        if (!calculation.ok())
            throw CommandFailure{"Стандартный ввод: " + calculation.error().message};
        return calculation.value();
    }
    auto calculation = readCalculationFile(path);
    // Passed on without a prefix, unlike the piped case above, where the message has to be given
    // its source.
    if (!calculation.ok()) throw CommandFailure{calculation.error().message};
    return calculation.value();
}

SorvelCalculation calculatedNow(const std::string& path, const SorvelCalculation& calculation) {
    auto done = withResults(calculation, timeNow());
    if (!done.ok()) throw CommandFailure{"Файл «" + path + "»: " + done.error().message};
    return done.value();
}

// Text is printed only after the loop, so a failure at any file leaves nothing on the output.
// Saving happens inside the loop, so files handled before the failure already hold their new
// results.
int runCalc(const CalcOptions& o) {
    checkFiles(o.files, o.save);
    // Giving --json together with --format json is accepted, since both ask for the same thing.
    if (o.json && !o.format.empty() && o.format != "json") {
        throw UsageFailure{"--json и --format " + o.format + " противоречат друг другу."};
    }
    const common::OutputChoice output =
        common::chooseOutput(CalcFormats, o.output, o.json ? "json" : o.format, o.force);
    // A single file gives bare lines or one JSON object. Several give prefixed lines or an array
    // of objects with "file" and "results", so scripts see a different shape.
    const bool named = o.files.size() > 1;
    std::string text;
    auto json = nlohmann::ordered_json::array();
    for (const std::string& path : o.files) {
        const SorvelCalculation calculation = readCalculation(path);
        const SorvelResults results = resultsOf(path, calculation);
        if (output.format == FileFormat::Json) {
            nlohmann::ordered_json one = resultJson(results);
            if (named) one = nlohmann::ordered_json{{"file", path}, {"results", std::move(one)}};
            json.push_back(std::move(one));
        } else {
            text += named ? withFileName(path, resultText(results)) : resultText(results);
        }
        if (o.save) saveResults(path, calculation);
    }
    // Calling front() needs at least one file, which the required argument on the command line
    // provides.
    if (output.format == FileFormat::Json) text = dumped(named ? json : json.front());
    common::writeOutput(output, text);
    return 0;
}

// The table is written whole: a file that cannot be read or computed gets a row saying why and a
// line on stderr, and the exit status tells a script that the table is not complete.
int runSummary(const SummaryOptions& o) {
    checkFiles(o.files, false);
    const common::OutputChoice output =
        common::chooseOutput(SummaryFormats, o.output, o.format, o.force);
    if (o.excel && output.format != FileFormat::Csv) {
        throw UsageFailure{common::cli_text::optionsOnlyFor("--excel", "таблице CSV",
                                                            common::formatName(output.format))};
    }
    std::vector<SummaryRow> rows;
    int status = 0;
    for (const std::string& path : o.files) {
        rows.push_back(summaryRow(path));
        // Set only on failure, so a later file that succeeds does not clear the status.
        if (!rows.back().results) status = common::reportFailure(ProgramName, rows.back().reason);
    }
    if (output.format == FileFormat::Csv) {
        // The last field is the UTF-8 byte-order mark, written before the headings.
        const CsvForm form = o.excel ? CsvForm{';', ",", "\xEF\xBB\xBF"} : CsvForm{};
        common::writeOutput(output, summaryCsv(rows, form));
    } else {
        // The workbook is built by writing to a file, so it gets a file name to fill instead of
        // handing back a string.
        common::writeOutputThrough(
            output, [&rows](const std::string& file) { return summaryWorkbook(rows, file); });
    }
    return status;
}

}  // namespace sorvel::cli
