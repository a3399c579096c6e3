#pragma once

#include <optional>
#include <string>
#include <string_view>

// One way to name a file's format, for the windows' save dialogs and the command-line tools
// alike: the extension says what a file is, and nothing is written as something its name does
// not say.
namespace common {

enum class FileFormat { Text, Csv, Json, Pdf, Odt, Xlsx, Png, Svg, Database };

// "txt", "csv", … as --format takes them; ".txt", ".csv", … as a file name ends.
std::string_view formatWord(FileFormat format);
std::string extensionOf(FileFormat format);
// "PDF", "Excel (.xlsx)": as the messages name a format.
std::string formatName(FileFormat format);
// Text, CSV and JSON may go to a terminal; the others are documents of bytes.
bool formatIsText(FileFormat format);

// The format a file name's extension names, in any letter case; nothing for another name.
// ".text" is text as well as ".txt".
std::optional<FileFormat> formatOfExtension(const std::string& path);
// The format a word of --format names ("pdf"); nothing for another word.
std::optional<FileFormat> formatOfWord(const std::string& word);

}  // namespace common
