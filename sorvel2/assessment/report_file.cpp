/*
 * Turns report lines into the bytes of a file and creates that file, returning an encoding error
 * before anything is written.
 */
#include "sorvel2/assessment/report_file.h"

#include <optional>

#include "common/atomic_file.h"
#include "sorvel2/data/cp1251.h"

namespace sorvel2 {

using common::createNewFile;
using common::Error;
using common::Result;
using common::Status;

Result<std::string> formatReportFile(const std::vector<std::string>& lines,
                                     ReportEncoding encoding) {
    std::string bytes;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (encoding == ReportEncoding::Utf8) {
            // The line is copied byte for byte; its encoding is not examined on this path.
            bytes += lines[n];
        } else {
            std::optional<std::string> encoded = encodeCp1251(lines[n]);
            if (!encoded) {
                return Error{"Строка " + std::to_string(n + 1) + " отчета содержит символ «" +
                             firstUnencodableCharacter(lines[n]) +
                             "», которого нет в кодировке Windows-1251."};
            }
            bytes += *encoded;
        }
        bytes += "\r\n";
    }
    return bytes;
}

Status writeReportFile(const std::string& path, const std::vector<std::string>& lines,
                       ReportEncoding encoding) {
    Result<std::string> bytes = formatReportFile(lines, encoding);
    if (!bytes) return bytes.error();
    return createNewFile(path, *bytes);
}

}  // namespace sorvel2
