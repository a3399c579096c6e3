/*
 * Builds the Russian sentences that tell a user why input or output was refused or failed, and the
 * version text. The functions join their arguments to fixed wording and return the result; they
 * keep no state, so the order of calls does not matter. Paths, format names and lists go in
 * exactly as given, so callers pass them ready to read. System error numbers become words through
 * writeReason.
 */
#include "common/cli_messages.h"

#include "common/atomic_file.h"

namespace common::cli_text {

std::string outputExists(const std::string& path) {
    return "Файл «" + path + "» уже существует; чтобы заменить его, укажите -f (--force).";
}

std::string outputIsFolder(const std::string& path) { return "«" + path + "» — папка, а не файл."; }

std::string notAFolder(const std::string& path) { return "«" + path + "» — не папка."; }

std::string unknownExtension(const std::string& path, std::string_view command,
                             const std::string& formats) {
    return "Файл «" + path + "»: формат не определяется по расширению; команда " +
           std::string(command) + " записывает " + formats + " (или укажите --format).";
}

std::string mismatchedExtension(const std::string& path, std::string_view extensionFormat,
                                std::string_view givenFormat) {
    return "Файл «" + path + "»: расширение означает формат " + std::string(extensionFormat) +
           ", а --format — " + std::string(givenFormat) + ".";
}

std::string formatNotWritten(const std::string& path, std::string_view command,
                             const std::string& formats) {
    return "Файл «" + path + "»: команда " + std::string(command) +
           " не записывает файлы с таким расширением; она записывает " + formats + ".";
}

std::string optionsOnlyFor(std::string_view options, std::string_view format,
                           std::string_view givenFormat) {
    // The noun and the verb must agree in number, so " и " between the options switches both:
    // "--width и --encoding" gives "Параметры … относятся", "--excel" alone gives "Параметр …
    // относится". Callers therefore have to join two names with that word.
    const bool several = options.find(" и ") != std::string_view::npos;
    return std::string(several ? "Параметры " : "Параметр ") + std::string(options) +
           (several ? " относятся" : " относится") + " только к " + std::string(format) +
           ", а не к документу " + std::string(givenFormat) + ".";
}

std::string documentToTerminal(std::string_view format) {
    return "Документ " + std::string(format) +
           " не выводится в терминал: укажите файл -o ФАЙЛ или перенаправьте стандартный вывод.";
}

std::string standardOutputFailed(int error) {
    // An unknown error (0) drops the colon and the reason together; ENOSPC ends the sentence with
    // ": нет места на диске."
    return "Не удалось вывести результат в стандартный вывод" +
           (error != 0 ? ": " + writeReason(error) : std::string()) + ".";
}

std::string standardInputFailed(int error) {
    return "Не удалось прочитать стандартный ввод" +
           (error != 0 ? ": " + writeReason(error) : std::string()) + ".";
}

std::string standardInputTooLarge(std::size_t limit) {
    return "Стандартный ввод длиннее " + std::to_string(limit) +
           " байт: это не файл, который читает команда.";
}

std::string standardInputTwice() { return "Стандартный ввод («-») можно указать только один раз."; }

std::string fileNotWritten(const std::string& path, const std::string& reason) {
    // The full stop is added here, so `reason` has to come without one.
    return "Файл «" + path + "» не записан: " + reason + ".";
}

// Failures of standard input are worded by the same table as writes, so EACCES reads "нет доступа"
// for both.
std::string writeReason(int error) { return writeFailureReason(error); }

std::string versionText(std::string_view program, std::string_view version) {
    // Ends with a newline of its own, unlike the one-sentence messages.
    return std::string(program) + " " + std::string(version) +
           "\n"
           "Copyright (C) 2026 Sorvel developers\n"
           "Лицензия GPLv3+: GNU GPL версии 3 или более поздней "
           "<https://www.gnu.org/licenses/gpl.html>.\n"
           "Это свободная программа: её можно изменять и распространять.\n"
           "Гарантии нет в той мере, в какой это допускает закон.\n"
           "Сайт проекта: https://sorvel.org/\n";
}

}  // namespace common::cli_text
