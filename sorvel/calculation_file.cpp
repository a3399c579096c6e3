/*
 * Converts a calculation to JSON and back, and moves that text to and from disk. On reading, the
 * bytes are limited in size, parsed, then checked from the header down to the optional results;
 * small readers throw ContentFault with a finished message, and calculationFromJson turns it into
 * an Error, so these faults do not leave it as exceptions. On writing, the whole text is formed
 * first and then handed to replaceFile. Arrays in the file count from 0, while the arrays in
 * memory count from 1 and leave index 0 unused.
 */
#include "calculation_file.h"

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "common/atomic_file.h"

namespace sorvel {

namespace {

using Json = nlohmann::ordered_json;

// A fault of the file's content, thrown by the field readers below and turned into the
// message of calculationFromJson.
struct ContentFault {
    std::string message;
};

// Because this does not return, the readers can use a value right after its check, as member does
// when it dereferences the iterator.
[[noreturn]] void fault(std::string message) { throw ContentFault{std::move(message)}; }

std::string kindOf(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "логическое значение";
        case Json::value_t::string:
            return "строка";
        case Json::value_t::array:
            return "массив";
        case Json::value_t::object:
            return "объект";
        // Integers, unsigned integers and fractions are separate types in the library but one kind
        // to the user.
        default:
            return "число";
    }
}

std::string field(std::string_view name) { return "поле «" + std::string(name) + "»"; }

// Here `where` is a complete prefix, either empty for a top-level field or ending in ": ", while
// the other readers add the colon themselves. The result refers into the parsed document and is
// valid only as long as that document lives.
const Json& member(const Json& object, std::string_view name, const std::string& where) {
    const auto it = object.find(name);
    if (it == object.end()) fault(where + "нет поля «" + std::string(name) + "».");
    return *it;
}

const Json& objectAt(const Json& value, const std::string& where) {
    if (!value.is_object()) fault(where + ": ожидался объект, а записано: " + kindOf(value) + ".");
    return value;
}

double number(const Json& value, const std::string& where) {
    if (!value.is_number()) fault(where + ": ожидалось число, а записано: " + kindOf(value) + ".");
    const double result = value.get<double>();
    // The parser already refuses a literal such as 1e400; this check keeps the rule that a value
    // passed on is finite.
    if (!std::isfinite(result)) fault(where + ": число вне допустимого диапазона.");
    return result;
}

// Whole numbers written as 3 or as 3.0; anything else is not a count.
long long wholeNumber(const Json& value, const std::string& where, long long low, long long high) {
    const std::string expected =
        ": ожидалось целое число от " + std::to_string(low) + " до " + std::to_string(high);
    if (!value.is_number()) fault(where + expected + ", а записано: " + kindOf(value) + ".");
    // Unsigned values are fetched as unsigned first. 18446744073709551615 then becomes about
    // 1.8e19 and fails the upper bound; fetched as long long it could turn into -1 and be reported
    // wrongly.
    const double result = value.is_number_unsigned()
                              ? static_cast<double>(value.get<unsigned long long>())
                          : value.is_number_integer() ? static_cast<double>(value.get<long long>())
                                                      : value.get<double>();
    // With bounds 1 and 6, 3 and 3.0 pass, 7 fails the range and 3.5 differs from its floor of 3.
    // The range test is written as a negation so that a NaN would fail it too. The cast below
    // therefore loses nothing.
    if (!(result >= static_cast<double>(low) && result <= static_cast<double>(high)) ||
        result != std::floor(result))
        fault(where + expected + ", а записано " + value.dump() + ".");
    return static_cast<long long>(result);
}

// After this check the caller may index from 0 to size - 1 without testing again. The message
// gives the actual length for an array of the wrong size and the kind of value for anything else.
const Json& arrayOf(const Json& value, std::size_t size, const std::string& where,
                    std::string_view items) {
    if (!value.is_array() || value.size() != size)
        fault(where + ": ожидался массив из " + std::to_string(size) + " " + std::string(items) +
              ", а записано: " +
              (value.is_array() ? "массив из " + std::to_string(value.size()) : kindOf(value)) +
              ".");
    return value;
}

// Counts UTF-8 characters by skipping continuation bytes, which have the bit form 10xxxxxx. "Юг"
// is 4 bytes, two of them continuations, so it counts as 2.
std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

std::string substanceName(const Json& value, const std::string& where) {
    if (!value.is_string()) fault(where + ": ожидалась строка, а записано: " + kindOf(value) + ".");
    const auto& name = value.get_ref<const std::string&>();
    // The limit is in characters, not bytes: 200 Cyrillic letters take 400 bytes and still pass.
    if (characterCount(name) > MaxSubstanceNameCharacters)
        fault(where + ": название длиннее " + std::to_string(MaxSubstanceNameCharacters) +
              " знаков.");
    // The bytes must be unsigned here. As signed values the bytes of Cyrillic letters would be
    // negative, so below 0x20, and would be refused as control characters.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) fault(where + ": название содержит управляющий символ.");
    return name;
}

// Element 0 of the file becomes direction 1, and values[0] stays 0. The direction's name goes into
// the message, so a bad element is reported by its compass side and not by its position.
DirectionValues directionValues(const Json& value, const std::string& where) {
    arrayOf(value, Directions, where, "чисел (по направлениям)");
    DirectionValues values{};
    for (int k = 1; k <= Directions; ++k)
        values[static_cast<std::size_t>(k)] =
            number(value[static_cast<std::size_t>(k - 1)],
                   where + ", направление «" + std::string(directionName(k)) + "»");
    return values;
}

// The file must hold a row for each of the MaxSubstances places, even when n is smaller, since
// rows beyond n keep their values too. A missing name is allowed and leaves the string empty.
void readSubstances(const Json& root, SorvelCalculation& calculation) {
    const std::string where = field("substances");
    const Json& rows = arrayOf(member(root, "substances", ""), MaxSubstances, where, "веществ");
    for (int row = 1; row <= MaxSubstances; ++row) {
        const std::string at = where + ", вещество " + std::to_string(row);
        const Json& item = objectAt(rows[static_cast<std::size_t>(row - 1)], at);
        auto& substance = calculation.substances[static_cast<std::size_t>(row)];
        substance.pdk = number(member(item, "pdk", at + ": "), at + ", «pdk»");
        substance.mass = number(member(item, "mass", at + ": "), at + ", «mass»");
        if (const auto name = item.find("name"); name != item.end())
            substance.name = substanceName(*name, at + ", «name»");
    }
}

HazardResult readHazard(const Json& value, const std::string& where) {
    objectAt(value, where);
    HazardResult hazard;
    hazard.kop = number(member(value, "kop", where + ": "), where + ", «kop»");
    const Json& category = member(value, "category", where + ": ");
    const std::string at = where + ", «category»";
    if (!category.is_string() ||
        (category != "I" && category != "II" && category != "III" && category != "IV"))
        fault(at + ": ожидалась категория I, II, III или IV.");
    hazard.category = category.get<std::string>();
    // The key "zone" is the resulting zone size here, but in readWind it is the base the
    // correction started from.
    hazard.zoneSize = number(member(value, "zone", where + ": "), where + ", «zone»");
    return hazard;
}

WindResult readWind(const Json& value, const std::string& where) {
    objectAt(value, where);
    WindResult wind;
    wind.zoneBase = number(member(value, "zone", where + ": "), where + ", «zone»");
    wind.frequencies =
        directionValues(member(value, "frequencies", where + ": "), where + ", «frequencies»");
    wind.distances =
        directionValues(member(value, "distances", where + ": "), where + ", «distances»");
    return wind;
}

// Kept only for the record: the windows compute their results again.
void readResults(const Json& root, SorvelCalculation& calculation) {
    const auto results = root.find("results");
    // A calculation saved before anything was computed has no results, so their absence is
    // accepted. Once present, they are checked as strictly as the inputs.
    if (results == root.end()) return;
    const std::string where = field("results");
    objectAt(*results, where);
    if (const auto hazard = results->find("hazard"); hazard != results->end())
        calculation.hazard = readHazard(*hazard, where + ", «hazard»");
    if (const auto wind = results->find("wind"); wind != results->end())
        calculation.wind = readWind(*wind, where + ", «wind»");
}

void readHeader(const Json& root) {
    const auto format = root.find("format");
    // The format is tested before the version, so an unrelated JSON object is called not a
    // calculation file instead of one with a missing field. A "format" that is not a string simply
    // compares unequal.
    if (format == root.end() || *format != CalculationFormatName)
        fault("это не файл расчёта: поле «format» должно быть «" +
              std::string(CalculationFormatName) + "».");
    // The upper bound is far above the current version on purpose: a file of version 2 passes this
    // range check and gets the message about an unsupported version below.
    const long long version = wholeNumber(member(root, "version", ""), field("version"), 1,
                                          std::numeric_limits<int>::max());
    if (version != CalculationFormatVersion)
        fault("версия формата " + std::to_string(version) +
              " не поддерживается; программа читает версию " +
              std::to_string(CalculationFormatVersion) + ".");
}

// The reverse of directionValues: direction 1 is written as element 0, and the unused index 0 is
// left out.
Json toJson(const DirectionValues& values) {
    Json array = Json::array();
    for (int k = 1; k <= Directions; ++k) array.push_back(values[static_cast<std::size_t>(k)]);
    return array;
}

// Expects an errno value. The last sentence of the message relies on the target being replaced
// only after a complete write, so keep the two in step.
Result<Written> writeFailure(const std::string& path, int error) {
    return Error{"Не удалось записать файл «" + path + "»: " + common::writeFailureReason(error) +
                 ". Прежний файл, если он был, не изменён."};
}

}  // namespace

// The JSON type keeps insertion order, so the fields appear in the file in the order they are
// assigned here.
std::string calculationToJson(const SorvelCalculation& calculation) {
    Json root;
    root["format"] = CalculationFormatName;
    root["version"] = CalculationFormatVersion;
    root["n"] = calculation.n;
    Json substances = Json::array();
    // Writes the full set of rows and not just the first n, because readSubstances refuses an
    // array of any other length.
    for (int row = 1; row <= MaxSubstances; ++row) {
        const auto& substance = calculation.substances[static_cast<std::size_t>(row)];
        Json item;
        item["pdk"] = substance.pdk;
        item["mass"] = substance.mass;
        if (!substance.name.empty()) item["name"] = substance.name;
        substances.push_back(std::move(item));
    }
    root["substances"] = std::move(substances);
    root["frequencies"] = toJson(calculation.frequencies);

    Json results = Json::object();
    if (const auto& hazard = calculation.hazard)
        results["hazard"] = {
            {"kop", hazard->kop}, {"category", hazard->category}, {"zone", hazard->zoneSize}};
    if (const auto& wind = calculation.wind)
        results["wind"] = {{"zone", wind->zoneBase},
                           {"frequencies", toJson(wind->frequencies)},
                           {"distances", toJson(wind->distances)}};
    // With neither result shown the field is left out altogether, which readResults accepts.
    if (!results.empty()) root["results"] = std::move(results);
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

Result<SorvelCalculation> calculationFromJson(std::string_view text) {
    // Checked before parsing, so an oversized text costs no parsing work. The limit is shown as
    // 1048576 / 1024 = 1024 КБ.
    if (text.size() > MaxCalculationFileBytes)
        return Error{"файл больше " + std::to_string(MaxCalculationFileBytes / 1024) +
                     " КБ, это не файл расчёта."};
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& error) {
        return Error{"это не текст JSON (ошибка около байта " + std::to_string(error.byte) + ")."};
    } catch (const Json::out_of_range&) {
        return Error{"в файле есть число вне допустимого диапазона."};
    } catch (const Json::exception&) {
        return Error{"это не текст JSON."};
    }
    try {
        if (!root.is_object()) fault("это не файл расчёта: ожидался объект JSON.");
        // The header comes first, so the fields below are read only from a file whose format and
        // version are known.
        readHeader(root);
        SorvelCalculation calculation;
        calculation.n =
            static_cast<int>(wholeNumber(member(root, "n", ""), field("n"), 1, MaxSubstances));
        readSubstances(root, calculation);
        calculation.frequencies =
            directionValues(member(root, "frequencies", ""), field("frequencies"));
        readResults(root, calculation);
        return calculation;
    } catch (const ContentFault& error) {
        return Error{error.message};
    } catch (const Json::exception&) {
        return Error{"поля расчёта записаны не так, как ожидалось."};
    }
}

Result<SorvelCalculation> readCalculationFile(const std::string& path) {
    const auto failure = [&](const std::string& what) {
        return Error{"Файл «" + path + "»: " + what};
    };
    std::error_code error;
    // On some systems a directory opens as a stream and fails only on reading, so it is named
    // here. The overload with an error code does not throw; if the check itself fails, the open
    // below decides.
    if (std::filesystem::is_directory(path, error)) return failure("это папка, а не файл.");
    std::ifstream in(path, std::ios::binary);
    if (!in) return failure("не удалось открыть файл для чтения.");
    // Read one byte past the limit, so a device or a growing file cannot make us read forever.
    std::string bytes(MaxCalculationFileBytes + 1, '\0');
    // A file shorter than the buffer sets the end and fail bits, which is normal here, so only
    // bad() counts as an error. gcount() gives the true length. A file over the limit fills all
    // 1048577 bytes and is then refused by calculationFromJson.
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) return failure("ошибка чтения.");
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    const auto calculation = calculationFromJson(bytes);
    if (!calculation.ok()) return failure(calculation.error().message);
    return calculation;
}

Result<Written> writeCalculationFile(const std::string& path,
                                     const SorvelCalculation& calculation) {
    // System calls end a path at the first zero byte, so a name with one inside would write to a
    // different, shorter path.
    if (path.find('\0') != std::string::npos) return writeFailure(path, EINVAL);
    // The text is complete before replaceFile starts, so a failure while forming it does not touch
    // the disk. A returned value means failure and carries the errno for the message.
    if (const auto failed = common::replaceFile(path, calculationToJson(calculation)))
        return writeFailure(path, failed->error);
    return Written{};
}

}  // namespace sorvel
