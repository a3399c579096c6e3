#pragma once

#include <string>
#include <string_view>

// The wordings both command-line tools use for what they have in common, so that the same cause
// is said the same way by either. Each is one sentence (or two) to follow "program: ".
namespace common::cli_text {

// An output that exists and is kept: "Файл «r.pdf» уже существует; чтобы заменить его, укажите
// -f (--force)."
std::string outputExists(const std::string& path);
// A folder given where a file is to be written, or the other way round.
std::string outputIsFolder(const std::string& path);
std::string notAFolder(const std::string& path);

// An extension that names no format the command writes; `formats` lists them (".txt, .pdf").
std::string unknownExtension(const std::string& path, std::string_view command,
                             const std::string& formats);
// An extension that names another format than --format says.
std::string mismatchedExtension(const std::string& path, std::string_view extensionFormat,
                                std::string_view givenFormat);
// A format the command does not write, named by the extension of `path`.
std::string formatNotWritten(const std::string& path, std::string_view command,
                             const std::string& formats);
// Options that mean something for one format only, given with another: "Параметр --excel
// относится только к CSV, а не к документу Excel (.xlsx)." `options` may name two ("--width и
// --encoding").
std::string optionsOnlyFor(std::string_view options, std::string_view format,
                           std::string_view givenFormat);
// A document (PDF, XLSX…) asked for on standard output while that is a terminal.
std::string documentToTerminal(std::string_view format);

// Standard output or input failed; `error` is the system's error number (0 when unknown).
std::string standardOutputFailed(int error);
std::string standardInputFailed(int error);
// Standard input longer than any file the command reads.
std::string standardInputTooLarge(std::size_t limit);
// More than one input given as "-".
std::string standardInputTwice();

// Why a file was not written, with the system's reason: "Файл «s.csv» не записан: нет места на
// диске."
std::string fileNotWritten(const std::string& path, const std::string& reason);
// The system's reason for `error`, in the words of the messages above.
std::string writeReason(int error);

// The tools' --version: version, copyright, licence and the project's address.
std::string versionText(std::string_view program, std::string_view version);

}  // namespace common::cli_text
