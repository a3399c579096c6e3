/*
 * Answers questions about a format from one constant table, where each row ties an enumerator to
 * its word, display name and text flag. Lookups by format go through factsOf; lookups by word scan
 * the same rows, and a file name is first reduced to such a word.
 */
#include "common/file_format.h"

#include <algorithm>
#include <array>

#include "common/platform.h"

namespace common {

namespace {

struct FormatFacts {
    FileFormat format;
    std::string_view word;
    std::string_view name;
    bool text;
};

constexpr std::array<FormatFacts, 9> Formats{{
    {FileFormat::Text, "txt", "текст", true},
    {FileFormat::Csv, "csv", "CSV", true},
    {FileFormat::Json, "json", "JSON", true},
    {FileFormat::Pdf, "pdf", "PDF", false},
    {FileFormat::Odt, "odt", "ODT", false},
    {FileFormat::Xlsx, "xlsx", "Excel (.xlsx)", false},
    {FileFormat::Png, "png", "PNG", false},
    {FileFormat::Svg, "svg", "SVG", false},
    {FileFormat::Database, "dat", "базы данных (.dat)", false},
}};

// The result of the search is dereferenced unchecked, so each enumerator must keep its row in
// Formats.
const FormatFacts& factsOf(FileFormat format) {
    return *std::find_if(Formats.begin(), Formats.end(),
                         [format](const FormatFacts& f) { return f.format == format; });
}

// Changes ASCII letters only, whatever the locale; the bytes of other UTF-8 characters pass
// through intact.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return text;
}

}  // namespace

// Compares exactly: "pdf" is found, "PDF" is not.
std::optional<FileFormat> formatOfWord(const std::string& word) {
    for (const FormatFacts& f : Formats) {
        if (f.word == word) return f.format;
    }
    return std::nullopt;
}

std::string_view formatWord(FileFormat format) { return factsOf(format).word; }

std::string extensionOf(FileFormat format) { return "." + std::string(formatWord(format)); }

std::string formatName(FileFormat format) { return std::string(factsOf(format).name); }

bool formatIsText(FileFormat format) { return factsOf(format).text; }

std::optional<FileFormat> formatOfExtension(const std::string& path) {
    const std::string extension = lowerCase(utf8FromPath(pathFromUtf8(path).extension()));
    // "report" yields an empty extension and "report." just the dot; substr(1) below would throw
    // on the empty one.
    if (extension.size() < 2) return std::nullopt;
    if (extension == ".text") return FileFormat::Text;
    // "Report.PDF" has become ".pdf" by now, so "pdf" is looked up.
    return formatOfWord(extension.substr(1));
}

}  // namespace common
