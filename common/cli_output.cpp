/*
 * Decides where a command's result goes and in which format, then delivers it. addOutputOptions
 * binds the options to the caller's variables, chooseOutput turns the parsed values into an
 * OutputChoice, and writeOutput or writeOutputThrough follows that choice to standard output, a
 * device or an ordinary file. A contradictory command line throws UsageFailure; a failed or
 * refused read or write throws CommandFailure. Standard input, also named "-", and the making of
 * usable file names are handled here too.
 */
#include "common/cli_output.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>

#include "common/cli_messages.h"
#include "common/cli_support.h"
#include "common/command_line_errors.h"
#include "common/platform.h"

namespace common {

namespace {

// Changes only A to Z, so the bytes of UTF-8 letters outside ASCII pass through untouched.
std::string lowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return text;
}

// ".txt, .pdf или .odt"
std::string extensionList(const OutputFormats& formats) {
    std::string text;
    for (std::size_t i = 0; i < formats.formats.size(); ++i) {
        // The last item gets " или ", earlier ones a comma: with three formats, i = 1 adds ", "
        // and i = 2 adds " или "; with two formats there is no comma.
        if (i > 0) text += i + 1 == formats.formats.size() ? " или " : ", ";
        text += extensionOf(formats.formats[i]);
    }
    return text;
}

bool writes(const OutputFormats& formats, FileFormat format) {
    return std::find(formats.formats.begin(), formats.formats.end(), format) !=
           formats.formats.end();
}

FileFormat formatForFile(const OutputFormats& formats, const std::string& path,
                         const std::optional<FileFormat>& given) {
    // The extension and --format have to agree when both are known. A contradiction is reported
    // before an unsupported extension, and an unrecognised extension is an error only when
    // --format is absent.
    const std::optional<FileFormat> named = formatOfExtension(path);
    if (!named) {
        if (given) return *given;  // a name without a known extension, the format said outright
        throw UsageFailure{
            cli_text::unknownExtension(path, formats.command, extensionList(formats))};
    }
    if (given && *given != *named) {
        throw UsageFailure{
            cli_text::mismatchedExtension(path, formatWord(*named), formatWord(*given))};
    }
    if (!writes(formats, *named)) {
        throw UsageFailure{
            cli_text::formatNotWritten(path, formats.command, extensionList(formats))};
    }
    return *named;
}

std::string readWhole(const std::string& path) {
    std::ifstream in(pathFromUtf8(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Only makes up a name; the file is created later by createNewFileThrough, which refuses a name
// already in use.
std::string temporaryOutputPath() {
    std::random_device random;
    const auto folder = std::filesystem::temp_directory_path();
    return utf8FromPath(
        folder / ("sorvel-output-" + std::to_string(random()) + "-" + std::to_string(random())));
}

// A character device, a named pipe or a socket, also through a link: nothing to replace.
bool isDevice(const std::string& path) {
    // "-" stands for standard output here, so a file that happens to have that name must not be
    // looked up.
    if (path == "-") return false;
    std::error_code error;
    // status() follows links, so a link to a pipe counts as a pipe. A path that does not exist
    // matches none of the three kinds and is treated as an ordinary file.
    const auto status = std::filesystem::status(pathFromUtf8(path), error);
    return std::filesystem::is_character_file(status) || std::filesystem::is_fifo(status) ||
           std::filesystem::is_socket(status);
}

void writeDevice(const std::string& path, std::string_view bytes) {
    // Opened and written directly: the temporary file and rename used for ordinary files would put
    // a regular file where the device was.
    std::FILE* file = openFile(path, "wb");
    if (file == nullptr) {
        throw CommandFailure{cli_text::fileNotWritten(path, cli_text::writeReason(errno))};
    }
    // Cleared so that a number left by an earlier call is not reported as the reason for this
    // failure.
    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const int error = errno;
    // fclose comes first in the condition so that the stream is closed even after a short write.
    // It also flushes the buffer, so a full disk or closed pipe may show only here; the number
    // saved from fwrite takes precedence over the one from fclose.
    if (std::fclose(file) != 0 || !written) {
        throw CommandFailure{
            cli_text::fileNotWritten(path, cli_text::writeReason(error ? error : errno))};
    }
}

void require(const Status& status) {
    if (!status) throw CommandFailure{status.error().message};
}

}  // namespace

void addOutputOptions(CLI::App& command, const OutputFormats& formats, std::string& path,
                      bool& force, std::string& format, const std::string& outputHelp) {
    // The parser stores into `path`, `force` and `format` by reference, so they must outlive
    // parsing. `formats.formats` must not be empty, and its first entry is the default announced
    // in the help and used by chooseOutput.
    command.add_option("-o,--output", path, outputHelp)->type_name("ФАЙЛ");
    command.add_flag("-f,--force", force, "Заменить существующий файл");
    std::vector<std::string> words;
    for (const FileFormat f : formats.formats) words.emplace_back(formatWord(f));
    std::string wordList;
    for (const std::string& word : words) wordList += (wordList.empty() ? "" : ", ") + word;
    command
        .add_option("--format", format,
                    "Формат вывода: " + wordList +
                        " (по умолчанию — по расширению файла, в стандартный вывод — " +
                        words.front() + ")")
        ->type_name("ФОРМАТ")
        ->check(oneOf(words));
}

OutputChoice chooseOutput(const OutputFormats& formats, std::string path,
                          const std::string& formatOption, bool force) {
    const std::optional<FileFormat> given =
        formatOption.empty() ? std::nullopt : formatOfWord(formatOption);
    // A script's /dev/stdout is its standard output: there is no file to replace.
    if (path.empty() || path == "/dev/stdout") path = "-";
    OutputChoice output{path, given.value_or(formats.formats.front()), force};
    if (isDevice(path)) {
        output.device = true;
        // A device needs no -f, since nothing is replaced. Its name matters only if it has a known
        // extension; otherwise the format stays the one from --format or the command's first.
        if (formatOfExtension(path)) output.format = formatForFile(formats, path, given);
        return output;
    }
    if (output.toStandardOutput()) {
        // Only a terminal is refused; the same document may go to a pipe or a redirected file.
        if (!formatIsText(output.format) && standardOutputIsTerminal()) {
            throw UsageFailure{cli_text::documentToTerminal(formatName(output.format))};
        }
        return output;
    }
    output.format = formatForFile(formats, path, given);
    // An early check only: the file may still appear before the write, so createNewFile tests
    // again and links its result in place only if the name is free.
    checkOutputFree(path, force);
    return output;
}

void checkOutputFree(const std::string& path, bool force) {
    std::error_code error;
    // Links are not followed, so even a link whose target is missing counts as existing and needs
    // -f. The folder test ignores `force`, because -f cannot turn a folder into a file.
    const auto status = std::filesystem::symlink_status(pathFromUtf8(path), error);
    if (std::filesystem::is_directory(status)) {
        throw CommandFailure{cli_text::outputIsFolder(path)};
    }
    if (!force && std::filesystem::exists(status)) {
        throw CommandFailure{cli_text::outputExists(path)};
    }
}

void writeOutput(const OutputChoice& output, std::string_view bytes) {
    if (output.toStandardOutput()) {
        writeStandardOutput(bytes);
        return;
    }
    if (output.device) {
        writeDevice(output.path, bytes);
        return;
    }
    require(output.force ? replaceFileContents(output.path, bytes)
                         : createNewFile(output.path, bytes));
}

void writeOutputThrough(const OutputChoice& output, const PathWriter& write) {
    if (!output.toStandardOutput() && !output.device) {
        require(output.force ? replaceFileThrough(output.path, write)
                             : createNewFileThrough(output.path, write));
        return;
    }
    // The writer needs a file name, which standard output and devices cannot offer as a fresh
    // file, so it fills a temporary one whose bytes are then passed on.
    const std::string temporary = temporaryOutputPath();
    const Status made = createNewFileThrough(temporary, write);
    // Read into memory before the removal, so that a throw from `require` or from the delivery
    // below cannot skip the cleanup.
    const std::string bytes = made ? readWhole(temporary) : std::string();
    std::error_code ignored;
    std::filesystem::remove(pathFromUtf8(temporary), ignored);
    require(made);
    if (output.device) {
        writeDevice(output.path, bytes);
    } else {
        writeStandardOutput(bytes);
    }
}

void writeStandardOutput(std::string_view bytes) {
    errno = 0;
    std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Buffered bytes may fail only when flushed, so the result is judged after the flush. If errno
    // is still 0, the message gives no reason.
    if (!std::cout.flush()) throw CommandFailure{cli_text::standardOutputFailed(errno)};
}

std::optional<std::string> standardInputIfAsked(const std::string& path, std::size_t limit) {
    if (path != "-") return std::nullopt;
    std::string bytes;
    char block[1 << 16];
    // Stops once the limit is passed, at most one block beyond it: with a limit of 100000, two
    // full blocks make 131072 bytes and reading ends. Input of exactly `limit` bytes is accepted.
    // Empty input returns an empty string, while nullopt means the path was not "-".
    while (bytes.size() <= limit) {
        const std::size_t n = std::fread(block, 1, sizeof block, stdin);
        bytes.append(block, n);
        if (n < sizeof block) break;
    }
    // A short read means either the end or an error; only ferror tells them apart.
    if (std::ferror(stdin)) throw CommandFailure{cli_text::standardInputFailed(errno)};
    if (bytes.size() > limit) {
        throw CommandFailure{cli_text::standardInputTooLarge(limit)};
    }
    return bytes;
}

void checkStandardInputOnce(const std::vector<std::string>& paths) {
    // The stream can be consumed only once, so a second "-" would find nothing left.
    if (std::count(paths.begin(), paths.end(), std::string("-")) > 1) {
        throw UsageFailure{cli_text::standardInputTwice()};
    }
}

std::string safeFileName(std::string_view text) {
    std::string name;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Control characters and those Windows forbids in names become "_" one for one: "a/b?"
        // gives "a_b_". Bytes from 0x80 up are kept, so UTF-8 text survives.
        const bool forbidden = byte < 0x20 || byte == 0x7F ||
                               std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos;
        name += forbidden ? '_' : c;
    }
    while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
    // Trailing dots and spaces are gone by now, so "..." ends up empty and becomes "_".
    if (name.empty()) return "_";
    // Windows reserves device names whatever the case or extension, so only the part before the
    // first dot is compared: "Con.txt" gives "con" and the result is "_Con.txt".
    const std::string stem = lowerAscii(name.substr(0, name.find('.')));
    static const char* const Devices[] = {"con", "prn", "aux", "nul"};
    bool device = std::find(std::begin(Devices), std::end(Devices), stem) != std::end(Devices);
    // Exactly four characters ending in 1 to 9: "com1" is reserved, "com0" and "com10" are not.
    if (stem.size() == 4 && (stem.starts_with("com") || stem.starts_with("lpt")) &&
        stem[3] >= '1' && stem[3] <= '9') {
        device = true;
    }
    return device ? "_" + name : name;
}

}  // namespace common
