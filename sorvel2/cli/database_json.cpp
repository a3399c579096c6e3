#include "database_json.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "common/regular_file.h"
#include "database_file.h"

namespace sorvel2 {

namespace {

using Json = nlohmann::ordered_json;

// A fault in the JSON; thrown inside the reader and turned into an Error at its boundary.
struct JsonFault {
    std::string message;
};

[[noreturn]] void refuse(const std::string& path, const std::string& what) {
    throw JsonFault{"JSON, поле " + path + ": " + what + "."};
}

std::string member(const std::string& path, const char* key) {
    return path.empty() ? std::string(key) : path + "." + key;
}
std::string item(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

const Json& field(const Json& object, const std::string& path, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) refuse(member(path, key), "отсутствует");
    return *found;
}

void requireObject(const Json& value, const std::string& path,
                   std::initializer_list<const char*> known) {
    if (!value.is_object()) refuse(path.empty() ? "(весь документ)" : path, "ожидается объект");
    for (const auto& [key, unused] : value.items()) {
        bool isKnown = false;
        for (const char* k : known) isKnown = isKnown || key == k;
        if (!isKnown) refuse(member(path, key.c_str()), "неизвестное поле");
    }
}

const Json& array(const Json& value, const std::string& path) {
    if (!value.is_array()) refuse(path, "ожидается массив");
    return value;
}

const Json& arrayOf(const Json& value, const std::string& path, std::size_t size) {
    array(value, path);
    if (value.size() != size) {
        refuse(path, "ожидается " + std::to_string(size) + " значений, а их " +
                         std::to_string(value.size()));
    }
    return value;
}

std::int32_t integer(const Json& value, const std::string& path) {
    if (!value.is_number_integer()) refuse(path, "ожидается целое число");
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            refuse(path, "целое число " + std::to_string(u) + " больше 2147483647");
        }
        return static_cast<std::int32_t>(u);
    }
    const auto i = value.get<std::int64_t>();
    if (i < std::numeric_limits<std::int32_t>::min() ||
        i > std::numeric_limits<std::int32_t>::max()) {
        refuse(path, "целое число " + std::to_string(i) + " не помещается в 32 бита");
    }
    return static_cast<std::int32_t>(i);
}

double real(const Json& value, const std::string& path) {
    if (!value.is_number()) refuse(path, "ожидается число");
    const auto x = value.get<double>();
    if (!std::isfinite(x)) refuse(path, "число вне пределов двойной точности");
    return x;
}

std::string text(const Json& value, const std::string& path) {
    if (!value.is_string()) refuse(path, "ожидается строка");
    return value.get<std::string>();
}

// Whether location k's flags can be written as a list of catalogue numbers.
bool presenceAsList(const DbArrays& ar, int k, const std::map<std::int32_t, int>& numberUses) {
    for (int j = 0; j < ar.NCh; ++j) {
        const std::int32_t flag = ar.ChMR[k][j];
        if (flag != 0 && flag != 1) return false;
        if (flag == 1 && numberUses.at(ar.ChNum[j]) > 1) return false;
    }
    return true;
}

// The counts, checked before anything is sized from them.
DbArrays readCounts(const Json& doc) {
    DbArrays ar;
    ar.NCh = integer(field(doc, "", "NCh"), "NCh");
    ar.NVar = integer(field(doc, "", "NVar"), "NVar");
    ar.NMR = integer(field(doc, "", "NMR"), "NMR");
    if (ar.NCh < 0 || ar.NCh > MaxElements) refuse("NCh", "допустимо от 0 до 109");
    if (ar.NMR < 0 || ar.NMR > MaxLocations) refuse("NMR", "допустимо от 0 до 100");
    if (ar.NVar < 0) refuse("NVar", "число вариантов не может быть отрицательным");
    // With elements the lists themselves bound NVar; without, the database file's own limit
    // does, so nothing is accepted here that the file would refuse.
    if (ar.NCh == 0 && ar.NVar > MaxVariantsWithoutElements) {
        refuse("NVar", tooManyVariantsWithoutElements(ar.NVar));
    }
    return ar;
}

void readElement(const Json& e, const std::string& path, DbArrays& ar, std::size_t j) {
    requireObject(e, path, {"ChNum", "Sym", "KlOp", "PDK", "Cij"});
    ar.ChNum[j] = integer(field(e, path, "ChNum"), member(path, "ChNum"));
    if (const auto sym = e.find("Sym"); sym != e.end() && !sym->is_string() && !sym->is_null()) {
        refuse(member(path, "Sym"), "ожидается строка");
    }
    const std::string klOpPath = member(path, "KlOp");
    const std::string pdkPath = member(path, "PDK");
    const Json& klOp = arrayOf(field(e, path, "KlOp"), klOpPath, MediaCount);
    const Json& pdk = arrayOf(field(e, path, "PDK"), pdkPath, MediaCount);
    for (int m = 0; m < MediaCount; ++m) {
        ar.KlOp[m][j] = integer(klOp[m], item(klOpPath, m));
        ar.PDK[m][j] = real(pdk[m], item(pdkPath, m));
    }
    const std::string cijPath = member(path, "Cij");
    const Json& cij = arrayOf(field(e, path, "Cij"), cijPath, ar.NVar);
    for (std::size_t v = 0; v < cij.size(); ++v) {
        const std::string rowPath = item(cijPath, v);
        const Json& row = arrayOf(cij[v], rowPath, MediaCount);
        for (int m = 0; m < MediaCount; ++m) ar.Cij[m][v][j] = real(row[m], item(rowPath, m));
    }
}

void readElements(const Json& elements, DbArrays& ar) {
    for (std::size_t j = 0; j < elements.size(); ++j) {
        readElement(elements[j], item("elements", j), ar, j);
    }
}

// The positions in the database of the elements that carry each catalogue number.
using ElementsByNumber = std::map<std::int32_t, std::vector<int>>;

// A location's presence as a list of catalogue numbers, each naming exactly one element.
void readPresenceList(const Json& list, const std::string& listPath,
                      const ElementsByNumber& elementsByNumber, PresenceTable::value_type& flags) {
    for (std::size_t n = 0; n < list.size(); ++n) {
        const std::string numberPath = item(listPath, n);
        const std::int32_t number = integer(list[n], numberPath);
        const auto found = elementsByNumber.find(number);
        if (found == elementsByNumber.end()) {
            refuse(numberPath, "элемента № " + std::to_string(number) + " нет в базе данных");
        }
        if (found->second.size() > 1) {
            refuse(numberPath, "№ " + std::to_string(number) +
                                   " носят несколько элементов; укажите флаги в поле ChMR");
        }
        std::int32_t& flag = flags[static_cast<std::size_t>(found->second.front())];
        if (flag == 1) refuse(numberPath, "элемент № " + std::to_string(number) + " указан дважды");
        flag = 1;
    }
}

void readPresence(const Json& l, const std::string& path, const ElementsByNumber& elementsByNumber,
                  DbArrays& ar, std::size_t k) {
    const bool hasList = l.contains("elements");
    const bool hasFlags = l.contains("ChMR");
    if (hasList == hasFlags) refuse(path, "нужно одно из полей elements или ChMR");
    if (hasList) {
        const std::string listPath = member(path, "elements");
        readPresenceList(array(l["elements"], listPath), listPath, elementsByNumber, ar.ChMR[k]);
        return;
    }
    const std::string flagsPath = member(path, "ChMR");
    const Json& flags = arrayOf(l["ChMR"], flagsPath, ar.NCh);
    for (std::size_t j = 0; j < flags.size(); ++j) {
        ar.ChMR[k][j] = integer(flags[j], item(flagsPath, j));
    }
}

void readLocations(const Json& locations, DbArrays& ar) {
    ElementsByNumber elementsByNumber;
    for (int j = 0; j < ar.NCh; ++j) elementsByNumber[ar.ChNum[j]].push_back(j);
    for (std::size_t k = 0; k < locations.size(); ++k) {
        const std::string path = item("locations", k);
        const Json& l = locations[k];
        requireObject(l, path, {"MestoR", "MObr", "MIsp", "MNak", "TK", "TN", "elements", "ChMR"});
        ar.MestoR[k] = text(field(l, path, "MestoR"), member(path, "MestoR"));
        ar.MObr[k] = real(field(l, path, "MObr"), member(path, "MObr"));
        ar.MIsp[k] = real(field(l, path, "MIsp"), member(path, "MIsp"));
        ar.MNak[k] = real(field(l, path, "MNak"), member(path, "MNak"));
        ar.TK[k] = integer(field(l, path, "TK"), member(path, "TK"));
        ar.TN[k] = integer(field(l, path, "TN"), member(path, "TN"));
        readPresence(l, path, elementsByNumber, ar, k);
    }
}

DbArrays readDatabaseJson(const Json& doc) {
    requireObject(doc, "", {"NCh", "NVar", "NMR", "elements", "locations"});
    DbArrays ar = readCounts(doc);
    const Json& elements = arrayOf(field(doc, "", "elements"), "elements", ar.NCh);
    const Json& locations = arrayOf(field(doc, "", "locations"), "locations", ar.NMR);
    // NVar sizes the tables: hold it against the first element's list of variants before
    // anything is allocated, so a count the document does not back allocates nothing.
    if (ar.NCh > 0) {
        const std::string path = item("elements", 0);
        if (!elements[0].is_object()) refuse(path, "ожидается объект");
        arrayOf(field(elements[0], path, "Cij"), member(path, "Cij"), ar.NVar);
    }
    SetLengthAr(ar);
    readElements(elements, ar);
    readLocations(locations, ar);
    return ar;
}

Json elementJson(const DbArrays& ar, const Catalogue& catalogue, int j) {
    Json e = Json::object();
    e["ChNum"] = ar.ChNum[j];
    const ChItem* entry = catalogueEntryFor(catalogue, ar.ChNum[j]);
    e["Sym"] = entry != nullptr ? Json(entry->Sym) : Json(nullptr);
    e["KlOp"] = Json::array({ar.KlOp[0][j], ar.KlOp[1][j], ar.KlOp[2][j]});
    e["PDK"] = Json::array({ar.PDK[0][j], ar.PDK[1][j], ar.PDK[2][j]});
    Json cij = Json::array();
    for (int v = 0; v < ar.NVar; ++v) {
        cij.push_back(Json::array({ar.Cij[0][v][j], ar.Cij[1][v][j], ar.Cij[2][v][j]}));
    }
    e["Cij"] = std::move(cij);
    return e;
}

Json locationJson(const DbArrays& ar, int k, const std::map<std::int32_t, int>& numberUses) {
    Json l = Json::object();
    l["MestoR"] = ar.MestoR[k];
    l["MObr"] = ar.MObr[k];
    l["MIsp"] = ar.MIsp[k];
    l["MNak"] = ar.MNak[k];
    l["TK"] = ar.TK[k];
    l["TN"] = ar.TN[k];
    if (presenceAsList(ar, k, numberUses)) {
        Json present = Json::array();
        for (int j = 0; j < ar.NCh; ++j) {
            if (ar.ChMR[k][j] == 1) present.push_back(ar.ChNum[j]);
        }
        l["elements"] = std::move(present);
    } else {
        Json flags = Json::array();
        for (int j = 0; j < ar.NCh; ++j) flags.push_back(ar.ChMR[k][j]);
        l["ChMR"] = std::move(flags);
    }
    return l;
}

// The parser's own reasons are English sentences; they are told here in the program's words,
// with the text that stood at the fault.

// Printable, valid UTF-8 of what the parser read, which need not be either.
std::string shownText(const std::string& bytes) {
    // Dumped with what is not UTF-8 replaced, then read back so that quotes stay unescaped.
    std::string text = Json::parse(Json(bytes).dump(-1, ' ', false, Json::error_handler_t::replace))
                           .get<std::string>();
    constexpr std::size_t Longest = 40;  // characters
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (starts && ++characters > Longest) return text.substr(0, i) + "…";
    }
    return text;
}

// What stands between the first and the last apostrophe of `message`.
std::string quotedPart(const std::string& message) {
    const std::size_t first = message.find('\'');
    const std::size_t last = message.rfind('\'');
    if (first == std::string::npos || last <= first) return std::string();
    return shownText(message.substr(first + 1, last - first - 1));
}

// "строка 3, столбец 14" of the 1-based byte `byte`, counting characters, not bytes.
std::string placeOf(std::string_view json, std::size_t byte) {
    const std::size_t end = std::min(byte, json.size());
    std::size_t line = 1;
    std::size_t column = 0;
    for (std::size_t i = 0; i < end; ++i) {
        if (json[i] == '\n') {
            ++line;
            column = 0;
        } else if ((static_cast<unsigned char>(json[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return "строка " + std::to_string(line) + ", столбец " +
           std::to_string(std::max<std::size_t>(column, 1));
}

// The token the parser did not expect, as its message names it ("'}'", "string literal").
std::string tokenName(const std::string& name) {
    if (name.size() >= 3 && name.front() == '\'' && name.back() == '\'') {
        return "знак «" + name.substr(1, name.size() - 2) + "»";
    }
    static const std::map<std::string, std::string> names = {
        {"string literal", "строка"},   {"number literal", "число"},
        {"true literal", "слово true"}, {"false literal", "слово false"},
        {"null literal", "слово null"},
    };
    const auto found = names.find(name);
    return found != names.end() ? found->second : "такой элемент";
}

std::string syntaxFault(const Json::parse_error& e) {
    const std::string what = e.what();
    constexpr std::string_view LastRead = "; last read: '";
    constexpr std::string_view Expected = "'; expected ";
    if (const std::size_t at = what.find(LastRead); at != std::string::npos) {
        const std::size_t from = at + LastRead.size();
        const std::size_t expected = what.rfind(Expected);
        const std::size_t to =
            expected != std::string::npos && expected >= from ? expected : what.size() - 1;
        return "недопустимая запись «" + shownText(what.substr(from, to - from)) + "»";
    }
    constexpr std::string_view Unexpected = "unexpected ";
    if (const std::size_t at = what.find(Unexpected); at != std::string::npos) {
        const std::size_t from = at + Unexpected.size();
        const std::string name = what.substr(from, what.find("; expected", from) - from);
        if (name == "end of input") return "текст обрывается";
        return "здесь не ожидается " + tokenName(name);
    }
    return "ошибка синтаксиса";
}

}  // namespace

// One element or location per line: small enough to read, and diffs show what changed.
std::string databaseToJson(const DbArrays& ar, const Catalogue& catalogue) {
    std::map<std::int32_t, int> numberUses;
    for (int j = 0; j < ar.NCh; ++j) ++numberUses[ar.ChNum[j]];
    // Names come from the Windows-1251 decoder, so they are valid UTF-8; replace guards the rest.
    const auto line = [](const Json& value) {
        return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    };

    std::string out = "{\n  \"NCh\": " + std::to_string(ar.NCh) +
                      ",\n  \"NVar\": " + std::to_string(ar.NVar) +
                      ",\n  \"NMR\": " + std::to_string(ar.NMR) + ",\n  \"elements\": [";
    for (int j = 0; j < ar.NCh; ++j) {
        out += (j == 0 ? "\n    " : ",\n    ") + line(elementJson(ar, catalogue, j));
    }
    out += ar.NCh > 0 ? "\n  ],\n  \"locations\": [" : "],\n  \"locations\": [";
    for (int k = 0; k < ar.NMR; ++k) {
        out += (k == 0 ? "\n    " : ",\n    ") + line(locationJson(ar, k, numberUses));
    }
    out += ar.NMR > 0 ? "\n  ]\n}" : "]\n}";
    return out;
}

Result<DbArrays> databaseFromJson(std::string_view json) {
    Json doc;
    try {
        doc = Json::parse(json.begin(), json.end());
    } catch (const Json::parse_error& e) {
        return Error{"Недопустимый JSON (" + placeOf(json, e.byte) + "): " + syntaxFault(e) + "."};
    } catch (const Json::out_of_range& e) {
        // The only one the parser throws: a number beyond double's range.
        return Error{"Недопустимый JSON: число " + quotedPart(e.what()) +
                     " вне допустимого диапазона."};
    } catch (const Json::exception&) {
        return Error{"Недопустимый JSON."};
    }
    try {
        return readDatabaseJson(doc);
    } catch (const JsonFault& fault) {
        return Error{fault.message};
    }
}

std::uint64_t largestDatabaseJsonBytes() {
    // The longest number text ("-1.2345678901234567e-300"), its comma and line end, and the
    // indentation of its depth; the brackets of each triple on lines of their own.
    constexpr std::uint64_t Value = 24 + 2 + 10;
    constexpr std::uint64_t Triple = 3 * Value + 22;
    constexpr std::uint64_t Variants = MaxVariantsWithoutElements;  // what the count's field holds
    constexpr std::uint64_t Element = 8 * Value + 80 + Variants * Triple;
    // A name of 25 characters, each written as \uXXXX, and the six fields about it.
    constexpr std::uint64_t Location = 6 * Value + 25 * 6 + 80 + MaxElements * Value;
    return 1024 + MaxElements * Element + MaxLocations * Location;
}

Result<DbArrays> readDatabaseJsonFile(const std::string& path) {
    const Result<std::string> bytes =
        common::readRegularFile(path, largestDatabaseJsonBytes(), "JSON самой большой базы данных");
    if (!bytes) return bytes.error();
    return databaseFromJson(*bytes);
}

}  // namespace sorvel2
