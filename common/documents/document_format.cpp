/*
 * Checks a file name against the formats a document can be saved in. formatForSaving returns the
 * format when it is offered, and otherwise builds an error that names the file and lists the
 * choices through extensionList.
 */
#include "common/documents/document_format.h"

#include <algorithm>

#include "common/platform.h"

namespace documents {

namespace {

std::string fileNameOf(std::string_view path) {
    return common::utf8FromPath(common::pathFromUtf8(std::string(path)).filename());
}

}  // namespace

std::string extensionList(const std::vector<DocumentFormat>& formats) {
    std::string list;
    for (std::size_t i = 0; i < formats.size(); ++i) {
        // The last separator is " или ": two formats give ".pdf или .xlsx", and one format stands
        // alone.
        if (i > 0) list += i + 1 == formats.size() ? " или " : ", ";
        list += common::extensionOf(formats[i]);
    }
    return list;
}

common::Result<DocumentFormat> formatForSaving(std::string_view path,
                                               const std::vector<DocumentFormat>& offered) {
    const std::string file = "Файл «" + fileNameOf(path) + "»: ";
    const std::optional<DocumentFormat> named = common::formatOfExtension(std::string(path));
    if (named && std::find(offered.begin(), offered.end(), *named) != offered.end()) return *named;
    const std::string choices = extensionList(offered);
    // A format that is known but not offered gets its own message, apart from an unknown
    // extension.
    if (named) {
        return common::Error{file + "этот документ не записывается как " +
                             common::formatName(*named) + "; укажите " + choices + "."};
    }
    const std::string extension =
        common::utf8FromPath(common::pathFromUtf8(std::string(path)).extension());
    // Covers a name without an extension and one ending in a dot, whose extension is just ".". A
    // file called ".pdf" counts as having none.
    if (extension.size() < 2)
        return common::Error{file + "нет расширения; укажите " + choices + "."};
    return common::Error{file + "расширение «" + extension + "» не известно; укажите " + choices +
                         "."};
}

}  // namespace documents
