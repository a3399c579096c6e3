#include "sorvel2/cli/database_json.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "common/regular_file.h"
#include "sorvel2/data/database_file.h"

namespace sorvel2 {

namespace {

using Json = nlohmann::ordered_json;

// A fault in the JSON; thrown inside the reader and turned into an Error at its boundary.
struct JsonFault {
    // The finished text for the user, path included; it becomes the Error's message unchanged.
    std::string message;
};

// Never returns, so the checks below can go on to use a value right after the test that would have
// refused it.
[[noreturn]] void refuse(const std::string& path, const std::string& what) {
    throw JsonFault{"JSON, поле " + path + ": " + what + "."};
}

// Extends a path by a key: "elements[0]" and "PDK" give "elements[0].PDK". The document itself has
// an empty path, so its fields appear without a leading dot.
std::string member(const std::string& path, const char* key) {
    return path.empty() ? std::string(key) : path + "." + key;
}
// Indexes in messages count from 0, as in the arrays: the second location is "locations[1]".
std::string item(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

// Returns a reference into the document, which must outlive its use. A missing key is refused
// here, so callers need no test of their own.
const Json& field(const Json& object, const std::string& path, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) refuse(member(path, key), "отсутствует");
    return *found;
}

// Refuses keys outside `known`, so a misspelled optional field is reported instead of being
// ignored. It does not ask whether the known ones are present; field() does that when they are
// read.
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

// The length must match exactly, since callers loop up to the expected count or index tables sized
// by it. The counts passed in were checked as non-negative first, so their conversion to size_t
// keeps the value.
const Json& arrayOf(const Json& value, const std::string& path, std::size_t size) {
    array(value, path);
    if (value.size() != size) {
        refuse(path, "ожидается " + std::to_string(size) + " значений, а их " +
                         std::to_string(value.size()));
    }
    return value;
}

std::int32_t integer(const Json& value, const std::string& path) {
    // A number written with a fraction or exponent, such as 3.0, is stored as floating point and
    // refused here, even if its value is whole.
    if (!value.is_number_integer()) refuse(path, "ожидается целое число");
    // The parser keeps non-negative integers as unsigned. They are compared in that type because
    // one above the signed 64-bit range would not survive a conversion to int64_t; 2147483648 is
    // the first value refused.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            refuse(path, "целое число " + std::to_string(u) + " больше 2147483647");
        }
        return static_cast<std::int32_t>(u);
    }
    // Negative numbers from the parser arrive here: -2147483648 still passes, -2147483649 does
    // not.
    const auto i = value.get<std::int64_t>();
    if (i < std::numeric_limits<std::int32_t>::min() ||
        i > std::numeric_limits<std::int32_t>::max()) {
        refuse(path, "целое число " + std::to_string(i) + " не помещается в 32 бита");
    }
    return static_cast<std::int32_t>(i);
}

// Accepts integers as well, so 5 reads as 5.0.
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

// While the text is parsed, each run of well-formed rows of an element's "Cij" goes straight into
// the database's tables and stands in the tree as one binary value (which JSON text never
// yields) whose subtype counts the rows; any other row stays in the tree as it was written.
bool isStreamedRun(const Json& row) { return row.is_binary(); }

std::size_t rowCount(const Json& cij) {
    std::size_t rows = 0;
    for (const Json& row : cij) rows += isStreamedRun(row) ? row.get_binary().subtype() : 1;
    return rows;
}

// The rows of an element, as arrayOf checks an array, counting each streamed run by its rows.
const Json& rowsOf(const Json& value, const std::string& path, std::size_t size) {
    array(value, path);
    if (const std::size_t rows = rowCount(value); rows != size) {
        refuse(path,
               "ожидается " + std::to_string(size) + " значений, а их " + std::to_string(rows));
    }
    return value;
}

// Whether location k's flags can be written as a list of catalogue numbers.
bool presenceAsList(const DbArrays& ar, int k, const std::map<std::int32_t, int>& numberUses) {
    // A list can say only present or absent, so one flag other than 0 and 1 forces the raw form.
    // So does a present element whose number another element shares, because the number would not
    // tell which is meant. An absent element with a shared number does no harm, as it is not
    // listed.
    for (int j = 0; j < ar.NCh; ++j) {
        const std::int32_t flag = ar.ChMR[k][j];
        if (flag != 0 && flag != 1) return false;
        // at() finds an entry because the map was counted over these same ChNum values.
        if (flag == 1 && numberUses.at(ar.ChNum[j]) > 1) return false;
    }
    return true;
}

// The counts, checked before anything is sized from them.
DbArrays readCounts(const Json& doc) {
    DbArrays ar;
    // These are read straight from the top level, hence the empty path. The limits come after all
    // three are read, so a missing or non-integer count is reported before one out of range.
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
    const Json& cij = rowsOf(field(e, path, "Cij"), cijPath, ar.NVar);
    std::size_t v = 0;
    for (const Json& row : cij) {
        if (isStreamedRun(row)) {
            v += row.get_binary().subtype();  // in the tables already
            continue;
        }
        const std::string rowPath = item(cijPath, v);
        arrayOf(row, rowPath, MediaCount);
        for (int m = 0; m < MediaCount; ++m) {
            const double c = real(row[m], item(rowPath, m));
            // A row the parser could not stream is a faulty one, whose table row may not exist.
            if (v < ar.Cij[m].size()) ar.Cij[m][v][j] = c;
        }
        ++v;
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
    // Turns each number into the position of its element and sets that flag. Elements not listed
    // keep the flag they had, so the row must be all zeros on entry.
    for (std::size_t n = 0; n < list.size(); ++n) {
        const std::string numberPath = item(listPath, n);
        const std::int32_t number = integer(list[n], numberPath);
        const auto found = elementsByNumber.find(number);
        if (found == elementsByNumber.end()) {
            refuse(numberPath, "элемента № " + std::to_string(number) + " нет в базе данных");
        }
        // A shared number is refused even though it exists, since picking one of its elements
        // would be a guess; the ChMR form addresses elements by position instead.
        if (found->second.size() > 1) {
            refuse(numberPath, "№ " + std::to_string(number) +
                                   " носят несколько элементов; укажите флаги в поле ChMR");
        }
        std::int32_t& flag = flags[static_cast<std::size_t>(found->second.front())];
        // A flag already set can only come from an earlier entry of this list, given the zeroed
        // row.
        if (flag == 1) refuse(numberPath, "элемент № " + std::to_string(number) + " указан дважды");
        flag = 1;
    }
}

void readPresence(const Json& l, const std::string& path, const ElementsByNumber& elementsByNumber,
                  DbArrays& ar, std::size_t k) {
    const bool hasList = l.contains("elements");
    const bool hasFlags = l.contains("ChMR");
    // Equal means both or neither: two forms could contradict each other, and none would leave the
    // presence unknown.
    if (hasList == hasFlags) refuse(path, "нужно одно из полей elements или ChMR");
    if (hasList) {
        const std::string listPath = member(path, "elements");
        readPresenceList(array(l["elements"], listPath), listPath, elementsByNumber, ar.ChMR[k]);
        return;
    }
    const std::string flagsPath = member(path, "ChMR");
    const Json& flags = arrayOf(l["ChMR"], flagsPath, ar.NCh);
    for (std::size_t j = 0; j < flags.size(); ++j) {
        // Any 32-bit integer is kept, not just 0 and 1, so unusual flags survive being written and
        // read back.
        ar.ChMR[k][j] = integer(flags[j], item(flagsPath, j));
    }
}

void readLocations(const Json& locations, DbArrays& ar) {
    ElementsByNumber elementsByNumber;
    // Needs ChNum filled, so the elements must have been read. Positions are collected in a vector
    // to let readPresenceList notice a number that several elements share.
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

class DocumentBuilder;

// Thrown when a document proves sound but its concentrations could not be streamed (its counts
// came after the elements, or changed): it is then read again into a whole tree.
struct NeedsWholeTree {};

// Every array of `ar` sized by its counts, as SetLengthAr does; when the concentrations were
// streamed, the rows the builder put there are kept as they are.
void sizeTables(DbArrays& ar, bool streamed) {
    if (!streamed) {
        SetLengthAr(ar);
        return;
    }
    const auto elements = static_cast<std::size_t>(ar.NCh);
    ar.ChNum.assign(elements, 0);
    for (int m = 0; m < MediaCount; ++m) {
        ar.KlOp[m].assign(elements, 0);
        ar.PDK[m].assign(elements, 0.0);
    }
    clearLocationSlots(ar);
}

void completeConcentrations(DbArrays& ar) {
    for (auto& rows : ar.Cij) {
        rows.resize(static_cast<std::size_t>(ar.NVar),
                    std::vector<double>(static_cast<std::size_t>(ar.NCh), 0.0));
    }
}

bool holdsConcentrations(const DocumentBuilder& builder, const DbArrays& counts);

// `ar` holds what `streamed` (if any) put in it while the text was parsed.
void readDatabaseJson(const Json& doc, DbArrays& ar, const DocumentBuilder* streamed) {
    requireObject(doc, "", {"NCh", "NVar", "NMR", "elements", "locations"});
    const DbArrays counts = readCounts(doc);
    ar.NCh = counts.NCh;
    ar.NVar = counts.NVar;
    ar.NMR = counts.NMR;
    const Json& elements = arrayOf(field(doc, "", "elements"), "elements", ar.NCh);
    const Json& locations = arrayOf(field(doc, "", "locations"), "locations", ar.NMR);
    // NVar sizes the tables: hold it against the first element's list of variants before
    // anything is allocated, so a count the document does not back allocates nothing.
    if (ar.NCh > 0) {
        const std::string path = item("elements", 0);
        if (!elements[0].is_object()) refuse(path, "ожидается объект");
        rowsOf(field(elements[0], path, "Cij"), member(path, "Cij"), ar.NVar);
    }
    sizeTables(ar, streamed != nullptr);
    readElements(elements, ar);
    readLocations(locations, ar);
    if (streamed != nullptr && !holdsConcentrations(*streamed, ar)) throw NeedsWholeTree{};
    completeConcentrations(ar);
}

// Builds the document's tree as nlohmann's own tree builder does (a repeated key keeps its first
// place and its last value), except that the well-formed rows of the elements' "Cij" go straight
// into the database's tables: the tree keeps only what is small, so reading a database takes
// little more memory than the database itself.
class DocumentBuilder {
  public:
    // `inputBytes`: the size of the text, which bounds the tables a document can back.
    DocumentBuilder(Json& root, DbArrays& ar, std::uint64_t inputBytes, bool streamRows)
        : root_(root), ar_(ar), inputBytes_(inputBytes), streamRows_(streamRows) {}

    bool null() { return leaf(Json(nullptr)); }
    bool boolean(bool value) { return leaf(Json(value)); }
    bool number_integer(std::int64_t value) { return number(Json(value)); }
    bool number_unsigned(std::uint64_t value) { return number(Json(value)); }
    bool number_float(double value, const std::string&) { return number(Json(value)); }
    bool string(std::string& value) { return leaf(Json(std::move(value))); }
    bool binary(Json::binary_t& value) { return leaf(Json(std::move(value))); }

    bool start_object(std::size_t) {
        endRowCapture();
        push(Json(Json::value_t::object), roleOfObject());
        return true;
    }
    bool key(std::string& name) {
        Frame& frame = frames_.back();
        frame.key = frame.role == Role::Document || frame.role == Role::Element ? name : "";
        element_ = &(*frame.value)[name];
        return true;
    }
    bool end_object() {
        frames_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        if (!frames_.empty() && frames_.back().role == Role::Rows && streamRows_ && !capturing_) {
            capturing_ = true;  // a row, held aside until it proves to be three numbers
            captured_ = 0;
            return true;
        }
        endRowCapture();
        const Role role = roleOfArray();
        push(Json(Json::value_t::array), role);
        if (role == Role::Elements) startElements();
        return true;
    }
    bool end_array() {
        if (capturing_) {
            capturing_ = false;
            if (captured_ == MediaCount) {
                storeRow();
                return true;
            }
            frames_.back().value->push_back(rowSoFar());
            ++frames_.back().rows;
            return true;
        }
        frames_.pop_back();
        return true;
    }

    // As the tree builder: the parser's fault is thrown as it is.
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& fault) {
        throw fault;
    }

    // Whether the tables hold every concentration of a database of these counts.
    bool holds(const DbArrays& counts) const {
        return counts.NCh == 0 ||
               (filling_ && fillElements_ == counts.NCh && fillVariants_ == counts.NVar);
    }

  private:
    enum class Role { Other, Document, Elements, Element, Rows };
    struct Frame {
        Json* value;
        Role role;
        std::string key;        // the key being read, in the document and in an element
        std::size_t index = 0;  // an element's place in "elements"
        std::size_t rows = 0;   // rows read so far of a "Cij"
    };

    Role roleOfObject() const {
        if (frames_.empty()) return Role::Document;
        return frames_.back().role == Role::Elements ? Role::Element : Role::Other;
    }
    Role roleOfArray() const {
        if (frames_.empty()) return Role::Other;
        const Frame& parent = frames_.back();
        if (parent.role == Role::Document && parent.key == "elements") return Role::Elements;
        if (parent.role == Role::Element && parent.key == "Cij") return Role::Rows;
        return Role::Other;
    }

    // The value's place: the root, the next item of an array, or the key just read.
    Json* place(Json&& value) {
        if (frames_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Frame& parent = frames_.back();
        if (parent.value->is_array()) {
            if (parent.role == Role::Rows) ++parent.rows;
            parent.value->push_back(std::move(value));
            return &parent.value->back();
        }
        *element_ = std::move(value);
        return element_;
    }
    void push(Json&& value, Role role) {
        const std::size_t index =
            role == Role::Element ? frames_.back().value->size() : std::size_t{0};
        frames_.push_back({place(std::move(value)), role, {}, index, 0});
    }
    bool leaf(Json&& value) {
        endRowCapture();
        place(std::move(value));
        return true;
    }
    bool number(Json&& value) {
        if (capturing_ && captured_ < MediaCount) {
            row_[captured_++] = std::move(value);
            return true;
        }
        return leaf(std::move(value));
    }

    // A row that is not three numbers goes into the tree as read so far, and the rest of it
    // after it, for the checks to name its fault.
    Json rowSoFar() const {
        Json row = Json::array();
        for (std::size_t m = 0; m < captured_; ++m) row.push_back(row_[m]);
        return row;
    }
    void endRowCapture() {
        if (!capturing_) return;
        capturing_ = false;
        Frame& rows = frames_.back();
        ++rows.rows;
        rows.value->push_back(rowSoFar());
        frames_.push_back({&rows.value->back(), Role::Other, {}, 0, 0});
    }

    // Each "elements" of the document starts the tables afresh, sized by the counts read so
    // far when they are sound and the text is long enough to back them; otherwise nothing is
    // streamed and a sound document is read again whole.
    void startElements() {
        filling_ = false;
        for (auto& rows : ar_.Cij) rows.clear();
        const auto count = [&](const char* name) -> std::int64_t {
            const auto found = root_.find(name);
            if (found == root_.end() || !found->is_number_unsigned()) return -1;
            return static_cast<std::int64_t>(
                std::min<std::uint64_t>(found->get<std::uint64_t>(), 1ull << 40));
        };
        const std::int64_t elements = count("NCh");
        const std::int64_t variants = count("NVar");
        if (elements < 1 || elements > MaxElements || variants < 0 ||
            variants > std::numeric_limits<std::int32_t>::max()) {
            return;
        }
        // A row takes at least 7 characters ("[0,0,0]"), and each element has every row.
        if (static_cast<std::uint64_t>(elements * variants) * 7 > inputBytes_) return;
        filling_ = true;
        fillElements_ = static_cast<std::int32_t>(elements);
        fillVariants_ = static_cast<std::int32_t>(variants);
    }

    void storeRow() {
        Frame& rows = frames_.back();
        const std::size_t v = rows.rows++;
        const std::size_t j = frames_[frames_.size() - 2].index;
        if (filling_ && j < static_cast<std::size_t>(fillElements_) &&
            v < static_cast<std::size_t>(fillVariants_)) {
            for (int m = 0; m < MediaCount; ++m) {
                auto& table = ar_.Cij[m];
                // Rows are added as the document reaches them, never more than it backs.
                while (table.size() <= v) {
                    table.emplace_back(static_cast<std::size_t>(fillElements_), 0.0);
                }
                table[v][j] = row_[m].get<double>();
            }
        }
        Json& list = *rows.value;
        if (!list.empty() && isStreamedRun(list.back())) {
            auto& run = list.back().get_binary();
            run.set_subtype(run.subtype() + 1);
        } else {
            list.push_back(Json::binary({}, 1));
        }
    }

    Json& root_;
    DbArrays& ar_;
    const std::uint64_t inputBytes_;
    const bool streamRows_;
    std::vector<Frame> frames_;
    Json* element_ = nullptr;  // where the value of the key just read goes

    bool capturing_ = false;
    std::array<Json, MediaCount> row_;
    std::size_t captured_ = 0;

    bool filling_ = false;
    std::int32_t fillElements_ = 0;
    std::int32_t fillVariants_ = 0;
};

bool holdsConcentrations(const DocumentBuilder& builder, const DbArrays& counts) {
    return builder.holds(counts);
}

Json elementJson(const DbArrays& ar, const Catalogue& catalogue, int j) {
    Json e = Json::object();
    e["ChNum"] = ar.ChNum[j];
    const ChItem* entry = catalogueEntryFor(catalogue, ar.ChNum[j]);
    // A number the catalogue lacks gives null, which readElement accepts, so the written file can
    // still be read.
    e["Sym"] = entry != nullptr ? Json(entry->Sym) : Json(nullptr);
    e["KlOp"] = Json::array({ar.KlOp[0][j], ar.KlOp[1][j], ar.KlOp[2][j]});
    e["PDK"] = Json::array({ar.PDK[0][j], ar.PDK[1][j], ar.PDK[2][j]});
    Json cij = Json::array();
    for (int v = 0; v < ar.NVar; ++v) {
        // Gathers the three media of one variant into a row, the reverse of the index swap in
        // readElement.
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
    // The two forms exclude each other, as readPresence demands exactly one of them.
    if (presenceAsList(ar, k, numberUses)) {
        Json present = Json::array();
        for (int j = 0; j < ar.NCh; ++j) {
            // Absent elements are simply left out; an empty list is valid and means that none is
            // present.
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

// The JSON text, whole in memory or read from a file in parts, with the line and column of
// what was last read for the parser's faults.
class JsonInput {
  public:
    explicit JsonInput(std::string_view text)
        : next_(text.data()), end_(text.data() + text.size()), size_(text.size()) {}
    // At most `limit` bytes of `file` (named `path`); past them the reading stops and
    // finish() refuses the file, as it refuses it when a read fails.
    JsonInput(common::RegularFile& file, const std::string& path, std::uint64_t limit,
              std::string_view kind)
        : file_(&file), path_(&path), limit_(limit), kind_(kind), size_(file.size()) {
        buffer_.resize(64 * 1024);
        next_ = end_ = buffer_.data();
    }

    std::uint64_t size() const { return size_; }

    bool atEnd() { return next_ == end_ && !refill(); }
    char current() const { return *next_; }
    void advance() {
        const auto c = static_cast<unsigned char>(*next_++);
        before_ = after_;
        ++after_.bytes;
        if (c == '\n') {
            ++after_.line;
            after_.column = 0;
        } else if ((c & 0xC0) != 0x80) {
            ++after_.column;
        }
    }

    // "строка 3, столбец 14" of the 1-based byte `byte`, counting characters, not bytes. The
    // parser names the byte it last read or the one before it.
    std::string placeOf(std::uint64_t byte) const {
        const Place& at = byte < after_.bytes ? before_ : after_;
        return "строка " + std::to_string(at.line) + ", столбец " +
               std::to_string(std::max<std::uint64_t>(at.column, 1));
    }

    // The rest of the file is read, as a reader of the whole file would: a failed read or a
    // file beyond the limit is the fault then, whatever the parser found.
    std::optional<Error> finish() {
        while (!fault_ && refill()) next_ = end_;
        return fault_;
    }

  private:
    struct Place {
        std::uint64_t bytes = 0;
        std::uint64_t line = 1;
        std::uint64_t column = 0;
    };

    bool refill() {
        if (file_ == nullptr || fault_ || ended_) return false;
        const std::uint64_t room = std::min<std::uint64_t>(buffer_.size(), limit_ + 1 - read_);
        const long n = file_->read(buffer_.data(), static_cast<std::size_t>(room));
        if (n < 0) {
            fault_ = common::readFailure(*path_, file_->readError());
            return false;
        }
        if (n == 0) {
            ended_ = true;
            return false;
        }
        read_ += static_cast<std::uint64_t>(n);
        if (read_ > limit_) {
            fault_ = common::tooLargeFile(*path_, read_, limit_, kind_);
            return false;
        }
        next_ = buffer_.data();
        end_ = next_ + n;
        return true;
    }

    common::RegularFile* file_ = nullptr;
    const std::string* path_ = nullptr;
    std::uint64_t limit_ = 0;
    std::string_view kind_;
    std::vector<char> buffer_;
    const char* next_ = nullptr;
    const char* end_ = nullptr;
    std::uint64_t size_ = 0;
    std::uint64_t read_ = 0;
    bool ended_ = false;
    std::optional<Error> fault_;
    Place before_;
    Place after_;
};

// The parser's view of a JsonInput: an input iterator, equal to the end one at the end.
class JsonInputIterator {
  public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = char;

    JsonInputIterator() = default;
    explicit JsonInputIterator(JsonInput& input) : input_(&input) {}

    char operator*() const { return input_->current(); }
    JsonInputIterator& operator++() {
        input_->advance();
        return *this;
    }
    bool operator==(const JsonInputIterator& other) const { return atEnd() == other.atEnd(); }
    bool operator!=(const JsonInputIterator& other) const { return !(*this == other); }

  private:
    bool atEnd() const { return input_ == nullptr || input_->atEnd(); }
    JsonInput* input_ = nullptr;
};

// The database the text of `input` describes; `streamRows` as for DocumentBuilder.
Result<DbArrays> readJsonDatabase(JsonInput& input, bool streamRows) {
    Json doc;
    DbArrays ar;
    DocumentBuilder builder(doc, ar, input.size(), streamRows);
    std::optional<Error> syntax;
    try {
        Json::sax_parse(JsonInputIterator(input), JsonInputIterator(), &builder);
    } catch (const Json::parse_error& e) {
        syntax =
            Error{"Недопустимый JSON (" + input.placeOf(e.byte) + "): " + syntaxFault(e) + "."};
    } catch (const Json::out_of_range& e) {
        // The only one the parser throws: a number beyond double's range.
        syntax = Error{"Недопустимый JSON: число " + quotedPart(e.what()) +
                       " вне допустимого диапазона."};
    } catch (const Json::exception&) {
        syntax = Error{"Недопустимый JSON."};
    }
    if (std::optional<Error> unread = input.finish()) return *unread;
    if (syntax) return *syntax;
    try {
        readDatabaseJson(doc, ar, streamRows ? &builder : nullptr);
        return ar;
    } catch (const JsonFault& fault) {
        return Error{fault.message};
    }
}

// Read with the concentrations streamed, and once more as a whole tree in the rare document
// that cannot be read so (`again` gives a fresh input).
template <class Again>
Result<DbArrays> readDatabaseOnce(JsonInput& input, Again again) {
    try {
        return readJsonDatabase(input, true);
    } catch (const NeedsWholeTree&) {
        return again();
    }
}

}  // namespace

// One element or location per line: small enough to read, and diffs show what changed.
std::string databaseToJson(const DbArrays& ar, const Catalogue& catalogue) {
    // How many elements carry each number: ChNum values 7, 9, 7 give 7 → 2 and 9 → 1, so a
    // location where either 7 is present is written with flags.
    std::map<std::int32_t, int> numberUses;
    for (int j = 0; j < ar.NCh; ++j) ++numberUses[ar.ChNum[j]];
    // Names come from the Windows-1251 decoder, so they are valid UTF-8; replace guards the rest.
    const auto line = [](const Json& value) {
        // The indent of -1 puts the whole value on one line; the replace handler substitutes
        // invalid UTF-8 where the default would throw.
        return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    };

    // The outer frame is put together by hand, because dump() either indents every level or none,
    // and here just the top levels are to be broken into lines.
    std::string out = "{\n  \"NCh\": " + std::to_string(ar.NCh) +
                      ",\n  \"NVar\": " + std::to_string(ar.NVar) +
                      ",\n  \"NMR\": " + std::to_string(ar.NMR) + ",\n  \"elements\": [";
    for (int j = 0; j < ar.NCh; ++j) {
        out += (j == 0 ? "\n    " : ",\n    ") + line(elementJson(ar, catalogue, j));
    }
    // With no elements the bracket closes right behind the opening one, giving [] on one line;
    // otherwise it goes on a line of its own.
    out += ar.NCh > 0 ? "\n  ],\n  \"locations\": [" : "],\n  \"locations\": [";
    for (int k = 0; k < ar.NMR; ++k) {
        out += (k == 0 ? "\n    " : ",\n    ") + line(locationJson(ar, k, numberUses));
    }
    out += ar.NMR > 0 ? "\n  ]\n}" : "]\n}";
    return out;
}

Result<DbArrays> databaseFromJson(std::string_view json) {
    JsonInput input(json);
    return readDatabaseOnce(input, [&] {
        JsonInput whole(json);
        return readJsonDatabase(whole, false);
    });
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

namespace {

constexpr std::string_view JsonKind = "JSON самой большой базы данных";

Result<DbArrays> readDatabaseJsonFileOnce(const std::string& path, bool streamRows) {
    common::RegularFile::Opening opening = common::RegularFile::open(path);
    if (!opening.file) return common::refusalError(path, opening.refusal);
    common::RegularFile& file = *opening.file;
    const std::uint64_t limit = largestDatabaseJsonBytes();
    if (file.size() > limit) return common::tooLargeFile(path, file.size(), limit, JsonKind);
    JsonInput input(file, path, limit, JsonKind);
    if (!streamRows) return readJsonDatabase(input, false);
    return readDatabaseOnce(input, [&] { return readDatabaseJsonFileOnce(path, false); });
}

}  // namespace

// Read as it is parsed, a part at a time: the text is never held whole.
Result<DbArrays> readDatabaseJsonFile(const std::string& path) {
    return readDatabaseJsonFileOnce(path, true);
}

}  // namespace sorvel2
