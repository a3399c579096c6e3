#include "document_format.h"

#include <algorithm>

namespace documents {

namespace {

struct Known {
    DocumentFormat format;
    const char* extension;
    const char* name;
};

constexpr Known KnownFormats[] = {
    {DocumentFormat::Pdf, "pdf", "PDF"},
    {DocumentFormat::Odt, "odt", "ODT"},
    {DocumentFormat::Xlsx, "xlsx", "Excel (.xlsx)"},
    {DocumentFormat::Text, "txt", "текст (.txt)"},
    {DocumentFormat::Csv, "csv", "CSV"},
    {DocumentFormat::Png, "png", "PNG"},
    {DocumentFormat::Svg, "svg", "SVG"},
};

const Known& known(DocumentFormat format) {
    for (const Known& k : KnownFormats)
        if (k.format == format) return k;
    return KnownFormats[0];
}

// The extension after the last dot of the file's name, in lower case ASCII; empty for none.
std::string extensionOfName(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    std::string extension(name.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return extension;
}

std::string fileNameOf(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

std::optional<DocumentFormat> formatForFileName(std::string_view path) {
    const std::string extension = extensionOfName(path);
    for (const Known& k : KnownFormats)
        if (extension == k.extension) return k.format;
    return std::nullopt;
}

std::string extensionOf(DocumentFormat format) { return known(format).extension; }

std::string formatName(DocumentFormat format) { return known(format).name; }

std::string extensionList(const std::vector<DocumentFormat>& formats) {
    std::string list;
    for (std::size_t i = 0; i < formats.size(); ++i) {
        if (i > 0) list += i + 1 == formats.size() ? " или " : ", ";
        list += "." + extensionOf(formats[i]);
    }
    return list;
}

common::Result<DocumentFormat> formatForSaving(std::string_view path,
                                               const std::vector<DocumentFormat>& offered) {
    const std::string file = "Файл «" + fileNameOf(path) + "»: ";
    const std::optional<DocumentFormat> named = formatForFileName(path);
    if (named && std::find(offered.begin(), offered.end(), *named) != offered.end()) return *named;
    const std::string choices = extensionList(offered);
    if (named) {
        return common::Error{file + "этот документ не записывается как " + formatName(*named) +
                             "; укажите " + choices + "."};
    }
    const std::string extension = extensionOfName(path);
    if (extension.empty()) return common::Error{file + "нет расширения; укажите " + choices + "."};
    return common::Error{file + "расширение «." + extension + "» не известно; укажите " + choices +
                         "."};
}

}  // namespace documents
