/*
 * Converts a calculation to JSON text and back, and reads and writes that text as a file. Reading
 * goes from the size limit to the JSON syntax, then the format and version, then the fields; the
 * version decides whether the wind convention is read. Helpers report bad content by throwing, and
 * calculationFromJson turns that into an Error, to which readCalculationFile adds the path.
 * Writing builds the complete text first and then hands it to common::replaceFile.
 */
#include "sorvel/core/calculation_file.h"

#include <cerrno>
#include <filesystem>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "common/atomic_file.h"
#include "common/regular_file.h"
#include "sorvel/core/calculation_file_results.h"
#include "sorvel/core/json_fields.h"

namespace sorvel {

namespace {

using namespace json_fields;

std::string tooLargeText() {
    return "файл больше " + std::to_string(MaxCalculationFileBytes / 1024) +
           " КБ, это не файл расчёта.";
}

// Reads all six rows whatever n is, because the writer stores them all. Array elements count from
// 0 and the calculation's rows from 1, so element 0 goes to row 1.
void readSubstances(const Json& root, SorvelCalculation& calculation) {
    const std::string where = field("substances");
    const Json& rows = arrayOf(member(root, "substances", ""), MaxSubstances, where, "веществ");
    for (int row = 1; row <= MaxSubstances; ++row) {
        const std::string at = where + ", вещество " + std::to_string(row);
        const Json& item = objectAt(rows[static_cast<std::size_t>(row - 1)], at);
        auto& substance = calculation.substances[static_cast<std::size_t>(row)];
        substance.pdk = number(member(item, "pdk", at + ": "), at + ", «pdk»");
        substance.mass = number(member(item, "mass", at + ": "), at + ", «mass»");
        // The name is optional: the writer omits an empty one, and a missing one leaves the field
        // empty.
        if (const auto name = item.find("name"); name != item.end())
            substance.name =
                reportText(*name, at + ", «name»", MaxSubstanceNameCharacters, "название");
    }
}

// The report's one-line fields by their names in the file, the author's name as "author".
std::vector<std::pair<const char*, std::string*>> detailFields(ReportDetails& details) {
    // The pointers lead into the given details, which must outlive the list. Reader and writer
    // both use this table, so a field added here is both saved and loaded.
    return {
        {"organization", &details.organization}, {"object", &details.object},
        {"address", &details.address},           {"authorPosition", &details.author.position},
        {"author", &details.author.name},        {"checkerPosition", &details.checker.position},
        {"checker", &details.checker.name},      {"approverPosition", &details.approver.position},
        {"approver", &details.approver.name}};
}

// Counts the bytes that begin a character, so a two-byte Cyrillic letter counts once.
std::size_t utf8Characters(std::string_view text) {
    std::size_t count = 0;
    for (const unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

// The method's text, a line to an element of an array: a line of the file holds no line break.
std::string methodText(const Json& value, const std::string& where) {
    // An array is required even for a single line; an empty array gives an empty text.
    if (!value.is_array()) fault(where + ": ожидался список строк.");
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string line = reportText(value[i], where + ", строка " + std::to_string(i + 1),
                                            common::MaxMethodCharacters, "строка");
        text += (i > 0 ? "\n" : "") + line;
        // Each line has passed the limit by itself, but the joined text must fit it too, line
        // breaks included: "a" and "b" make three characters. Testing inside the loop ends the
        // work as soon as the limit is passed.
        if (utf8Characters(text) > common::MaxMethodCharacters)
            fault(where + ": текст длиннее " + std::to_string(common::MaxMethodCharacters) +
                  " знаков.");
    }
    return text;
}

void readDetails(const Json& root, ReportDetails& details) {
    const auto report = root.find("report");
    // The report is optional, and without it the details stay as they were.
    if (report == root.end()) return;
    const std::string where = field("report");
    // Called for its check alone; the fields are then looked up through the iterator.
    objectAt(*report, where);
    for (const auto& [name, text] : detailFields(details))
        if (const auto value = report->find(name); value != report->end())
            *text = reportText(*value, where + ", «" + name + "»", MaxDetailCharacters, "текст");
    if (const auto method = report->find("method"); method != report->end())
        details.method = methodText(*method, where + ", «method»");
}

Json detailsJson(const ReportDetails& details) {
    Json report = Json::object();
    // detailFields hands out non-const pointers, so it gets a copy to keep the caller's details
    // const.
    ReportDetails copy = details;
    for (const auto& [name, text] : detailFields(copy))
        if (!text->empty()) report[name] = *text;
    if (!details.method.empty()) {
        Json lines = Json::array();
        std::string_view rest = details.method;
        // Runs until no line break is left, so the piece after the last break is written even when
        // empty: "a\n" becomes "a" and "", which methodText joins back into the same text.
        for (;;) {
            const std::size_t end = rest.find('\n');
            lines.push_back(std::string(rest.substr(0, end)));
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
        }
        report["method"] = std::move(lines);
    }
    return report;
}

int readHeader(const Json& root) {
    // The format name is checked before the version, so that some other JSON file is reported as
    // not being a calculation, not as having an unsupported version.
    const auto format = root.find("format");
    if (format == root.end() || *format != CalculationFormatName)
        fault("это не файл расчёта: поле «format» должно быть «" +
              std::string(CalculationFormatName) + "».");
    // The upper bound is the largest int, so a version can be narrowed without loss on return.
    // Whether it is supported is a separate question with its own message.
    const long long version = wholeNumber(member(root, "version", ""), field("version"), 1,
                                          std::numeric_limits<int>::max());
    if (version < FirstCalculationFormatVersion || version > CalculationFormatVersion)
        fault("версия формата " + std::to_string(version) +
              " не поддерживается; программа читает версии " +
              std::to_string(FirstCalculationFormatVersion) + " и " +
              std::to_string(CalculationFormatVersion) + ".");
    return static_cast<int>(version);
}

// The current choice and the one recorded with the last zone run can differ, as the user may
// change it after the run. Either one being From is enough to need the newer version.
bool needsConvention(const SorvelCalculation& calculation) {
    return calculation.convention != WindConvention::Towards ||
           (calculation.zone && calculation.zone->convention != WindConvention::Towards);
}

// The error is an errno value, from which common::writeFailureReason makes the explanation.
Result<Written> writeFailure(const std::string& path, int error) {
    return Error{"Не удалось записать файл «" + path + "»: " + common::writeFailureReason(error) +
                 ". Прежний файл, если он был, не изменён."};
}

}  // namespace

std::string calculationToJson(const SorvelCalculation& calculation) {
    Json root;
    root["format"] = CalculationFormatName;
    const bool withConvention = needsConvention(calculation);
    // The newer version is used only when the file has to record a convention; otherwise the first
    // version is written, and the wind field is left out.
    root["version"] = withConvention ? CalculationFormatVersion : FirstCalculationFormatVersion;
    root["n"] = calculation.n;
    Json substances = Json::array();
    for (int row = 1; row <= MaxSubstances; ++row) {
        const auto& substance = calculation.substances[static_cast<std::size_t>(row)];
        Json item;
        item["pdk"] = substance.pdk;
        item["mass"] = substance.mass;
        if (!substance.name.empty()) item["name"] = substance.name;
        substances.push_back(std::move(item));
    }
    root["substances"] = std::move(substances);
    root["frequencies"] = json_fields::toJson(calculation.frequencies);
    if (withConvention) root["windDirection"] = json_fields::toJson(calculation.convention);
    if (!calculation.details.empty()) root["report"] = detailsJson(calculation.details);
    // A calculation for which there are no results to write gets no "results" field at all.
    if (auto results = calculation_results::toJson(calculation, withConvention); !results.empty())
        root["results"] = std::move(results);
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

Result<SorvelCalculation> calculationFromJson(std::string_view text) {
    // Checked before parsing, so an oversized text costs no parsing work.
    if (text.size() > MaxCalculationFileBytes) return Error{tooLargeText()};
    Json root;
    // The specific exceptions come before Json::exception, their base class, which would otherwise
    // catch them first.
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& error) {
        return Error{"это не текст JSON (ошибка около байта " + std::to_string(error.byte) + ")."};
    } catch (const Json::out_of_range&) {
        return Error{"в файле есть число вне допустимого диапазона."};
    } catch (const Json::exception&) {
        return Error{"это не текст JSON."};
    }
    // From here on the text is valid JSON and only its content can be wrong. ContentFault carries
    // a message for the user; a remaining library exception, such as one for an unexpected type,
    // gets the general one.
    try {
        if (!root.is_object()) fault("это не файл расчёта: ожидался объект JSON.");
        const int version = readHeader(root);
        SorvelCalculation calculation;
        // The bounds 1 and MaxSubstances keep n within the rows that runCategory can sum and make
        // the cast lossless.
        calculation.n =
            static_cast<int>(wholeNumber(member(root, "n", ""), field("n"), 1, MaxSubstances));
        readSubstances(root, calculation);
        calculation.frequencies =
            directionValues(member(root, "frequencies", ""), field("frequencies"));
        // The first version knew only "куда дует ветер"; a field it did not have is not read.
        const bool withConvention = version > FirstCalculationFormatVersion;
        if (withConvention)
            calculation.convention =
                windConvention(member(root, "windDirection", ""), field("windDirection"));
        readDetails(root, calculation.details);
        // Read last, when the inputs are already in the calculation that is passed along, and with
        // the same flag as the wind field above.
        calculation_results::read(root, calculation, withConvention);
        return calculation;
    } catch (const ContentFault& error) {
        return Error{error.message};
    } catch (const Json::exception&) {
        return Error{"поля расчёта записаны не так, как ожидалось."};
    }
}

Result<SorvelCalculation> readCalculationFile(const std::string& path) {
    // Puts the path in front of a message that does not name the file itself.
    const auto failure = [&](const std::string& what) {
        return Error{"Файл «" + path + "»: " + what};
    };
    common::RegularFile::Opening opening = common::RegularFile::open(path);
    if (!opening.file) {
        using Reason = common::RegularFile::Refusal::Reason;
        switch (opening.refusal.reason) {
            case Reason::NotRegular:
                return failure(opening.refusal.what + ", а не файл.");
            case Reason::CannotOpen:
                return failure("не удалось открыть файл для чтения.");
            // Leaves the switch for common::refusalError, which words this refusal instead of
            // failure.
            case Reason::NulInName:
                break;
        }
        return common::refusalError(path, opening.refusal);
    }
    // The size known from opening refuses a large file before it is read. The same limit goes to
    // readWhole as well, since a file can grow in the meantime.
    if (opening.file->size() > MaxCalculationFileBytes) return failure(tooLargeText());
    const Result<std::string> bytes =
        common::readWhole(*opening.file, path, MaxCalculationFileBytes, "файл расчёта");
    // Returned as it is, without failure, because readWhole was given the path and the description
    // for its own message.
    if (!bytes) return bytes.error();
    const auto calculation = calculationFromJson(*bytes);
    if (!calculation.ok()) return failure(calculation.error().message);
    return calculation;
}

Result<Written> writeCalculationFile(const std::string& path,
                                     const SorvelCalculation& calculation) {
    // The system's file calls end a path at the first NUL, so such a name would denote a different
    // file. It is reported as EINVAL before the disk is touched.
    if (path.find('\0') != std::string::npos) return writeFailure(path, EINVAL);
    // replaceFile returns something only on failure. Its text argument is complete before the call
    // starts, so the conversion to JSON cannot leave a half-written file.
    if (const auto failed = common::replaceFile(path, calculationToJson(calculation)))
        return writeFailure(path, failed->error);
    return Written{};
}

}  // namespace sorvel
