/*
 * Checks what the command-line tools share: turning a command's failures into one stderr line and
 * an exit code, parsing a command line with Russian help and errors, and making file names and
 * formats from text. CapturedStreams redirects std::cout and std::cerr for as long as it lives and
 * gives the real buffers back when its scope ends. Tool builds a small CLI11 program; Tool::parse
 * feeds it words and returns the stop code with both printed texts. Tables of cases then run
 * through these helpers.
 */
#include "common/cli_support.h"

#include "common/cli_output.h"

#include "common/command_line_errors.h"
#include "common/command_line_help.h"

#include <gtest/gtest.h>

#include <iostream>
#include <new>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace common {
namespace {

// What a call wrote to stdout and stderr, taken from the streams while it runs.
class CapturedStreams {
  public:
    // Swaps the buffers and keeps the old ones. This relies on out_ and err_ being declared before
    // the two pointers, so that their buffers exist when the pointers are initialised.
    CapturedStreams()
        : oldOut_(std::cout.rdbuf(out_.rdbuf())), oldErr_(std::cerr.rdbuf(err_.rdbuf())) {}
    // The old buffers must be back before out_ and err_ are destroyed, or the global streams would
    // point at dead ones; a destructor's body does run ahead of its members' destruction.
    ~CapturedStreams() {
        std::cout.rdbuf(oldOut_);
        std::cerr.rdbuf(oldErr_);
    }
    // A copy destroyed early would end the capture of the original.
    CapturedStreams(const CapturedStreams&) = delete;
    CapturedStreams& operator=(const CapturedStreams&) = delete;

    std::string out() const { return out_.str(); }
    std::string err() const { return err_.str(); }

  private:
    std::ostringstream out_;
    std::ostringstream err_;
    std::streambuf* oldOut_;
    std::streambuf* oldErr_;
};

struct CommandCase {
    const char* what;
    std::function<int()> command;
    int exitCode;
    std::string err;
};

TEST(CliSupport, EveryFailureOfTheCommandIsOneLineOnStderrAndExitCodeOne) {
    // The last field is the complete stderr text. Exit codes returned by the command pass through
    // unchanged, as 0 and 3 do; a thrown exception becomes 1 and a line that begins with the
    // program's name.
    const CommandCase cases[] = {
        {"success", [] { return 0; }, 0, ""},
        {"its own exit code", [] { return 3; }, 3, ""},
        {"a failure it reports",
         []() -> int { throw CommandFailure{"Файл «a.json»: это не текст JSON."}; }, 1,
         "tool: Файл «a.json»: это не текст JSON.\n"},
        {"memory exhausted", []() -> int { throw std::bad_alloc(); }, 1,
         "tool: Недостаточно памяти.\n"},
        {"another exception", []() -> int { throw std::runtime_error("сбой"); }, 1, "tool: сбой\n"},
    };
    for (const auto& c : cases) {
        CapturedStreams streams;
        EXPECT_EQ(runCommand("tool", c.command), c.exitCode) << c.what;
        EXPECT_EQ(streams.err(), c.err) << c.what;
        EXPECT_EQ(streams.out(), "") << c.what;
    }
}

// A tool set up as both command-line tools are: one command with an argument, a required option,
// a checked number, a choice and a flag.
struct Tool {
    CLI::App app{"Инструмент для проверки."};
    std::string file;
    std::string output;
    int width = 0;
    std::string mode;
    bool force = false;

    Tool() {
        setUpCommandLine(app, "tool", "1.0");
        CLI::App* calc = app.add_subcommand("calc", "Рассчитать.");
        calc->add_option("ФАЙЛ", file, "Файл расчёта")->required();
        calc->add_option("-o,--output", output, "Файл документа")->type_name("ФАЙЛ")->required();
        calc->add_option("--width", width, "Ширина строки")->check(integerFromTo(1, 100));
        calc->add_option("--mode", mode, "Режим")->check(oneOf({"fast", "exact"}));
        calc->add_flag("--force", force, "Заменить файл");
        app.add_subcommand("list", "Перечислить.");
    }

    // parseCommandLine on `arguments`, with what it printed.
    struct Parsed {
        // Empty means the command should run; a value is the exit code to stop with: 0 after help
        // or version, 2 after a mistake.
        std::optional<int> stop;
        std::string out;
        std::string err;
    };
    Parsed parse(std::vector<std::string> arguments) {
        // The program's own name comes first, as in main. It is inserted before the pointers are
        // collected, since inserting moves the strings and would leave such pointers dangling.
        arguments.insert(arguments.begin(), "tool");
        std::vector<char*> argv;
        for (auto& word : arguments) argv.push_back(word.data());
        CapturedStreams streams;
        const auto stop = parseCommandLine(app, static_cast<int>(argv.size()), argv.data(), "tool");
        return {stop, streams.out(), streams.err()};
    }
};

TEST(CliSupport, ACommandLineThatIsRightRunsTheCommand) {
    Tool tool;
    const auto parsed = tool.parse({"calc", "a.json", "-o", "b.pdf", "--width", "80"});
    EXPECT_EQ(parsed.stop, std::nullopt) << parsed.err;
    EXPECT_EQ(parsed.err, "");
    EXPECT_EQ(tool.file, "a.json");
    EXPECT_EQ(tool.output, "b.pdf");
    EXPECT_EQ(tool.width, 80);
}

TEST(CliSupport, HelpAndVersionStopWithSuccess) {
    const struct {
        std::vector<std::string> arguments;
        const char* out;  // a part of what is printed
    } cases[] = {
        {{"--help"}, "Использование: tool [ПАРАМЕТРЫ] КОМАНДА"},
        {{"calc", "--help"}, "Использование: tool calc [ПАРАМЕТРЫ] ФАЙЛ"},
        {{"--version"}, "tool 1.0"},
    };
    for (const auto& c : cases) {
        // A new Tool for each case, so values and state of an earlier parse cannot affect it.
        const auto parsed = Tool().parse(c.arguments);
        EXPECT_EQ(parsed.stop, 0) << c.out;
        EXPECT_NE(parsed.out.find(c.out), std::string::npos) << parsed.out;
        EXPECT_EQ(parsed.err, "") << c.out;
    }
}

// Each mistake is one line in Russian that names the option, argument or command at fault and
// the help to read, with the exit status of a command line not understood.
TEST(CliSupport, CommandLineMistakesAreNamedInRussian) {
    const std::vector<std::string> calc{"calc", "a.json", "-o", "b.pdf"};
    // Returns a correct calc command with words added at the end, so the added words are what is
    // wrong with it; calc itself is left as it was.
    auto more = [&calc](std::vector<std::string> words) {
        std::vector<std::string> all = calc;
        all.insert(all.end(), words.begin(), words.end());
        return all;
    };
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        // A part of the line, not the whole: some rows leave out the closing hint about --help.
        std::string err;
    } cases[] = {
        {"no command", {}, "Не указана команда: calc или list. Справка: tool --help"},
        {"unknown command",
         {"calc2"},
         "Неизвестная команда «calc2»: есть команды calc и list. Справка: tool --help"},
        {"unknown option before the command",
         {"--frob", "calc", "a.json", "-o", "b.pdf"},
         "Неизвестный параметр «--frob». Справка: tool calc --help"},
        {"unknown option", more({"--frob"}),
         "Неизвестный параметр «--frob». Справка: tool calc --help"},
        {"mistyped required option",
         {"calc", "a.json", "--outptu", "b.pdf"},
         "Неизвестный параметр «--outptu»; не указан обязательный параметр --output."},
        {"missing argument", {"calc", "-o", "b.pdf"}, "Не указан аргумент ФАЙЛ."},
        {"missing option", {"calc", "a.json"}, "Не указан обязательный параметр --output."},
        {"missing value", more({"--width"}), "Не указано значение параметра --width."},
        {"missing value of a short option",
         {"calc", "a.json", "-o"},
         "Не указано значение параметра --output."},
        {"not a number", more({"--width", "x"}),
         "Параметр --width: ожидается целое число от 1 до 100, а не «x»."},
        {"a fraction", more({"--width", "1.5"}),
         "Параметр --width: ожидается целое число от 1 до 100, а не «1.5»."},
        {"out of range", more({"--width", "0"}),
         "Параметр --width: ожидается целое число от 1 до 100, а не «0»."},
        {"not one of the choices", more({"--mode", "slow"}),
         "Параметр --mode: ожидается fast или exact, а не «slow»."},
        {"option given twice", more({"--width", "5", "--width", "6"}),
         "Параметр --width указан больше одного раза."},
        {"extra argument", more({"c.json"}), "Лишний аргумент «c.json». Справка: tool calc --help"},
        {"extra arguments", more({"c.json", "d.json"}), "Лишние аргументы: «c.json», «d.json»."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto parsed = Tool().parse(c.arguments);
        EXPECT_EQ(parsed.stop, 2);
        EXPECT_EQ(parsed.out, "");
        EXPECT_EQ(parsed.err.rfind("tool: ", 0), 0u) << parsed.err;
        EXPECT_NE(parsed.err.find(c.err), std::string::npos) << parsed.err;
        // The first newline is the last character, so there is exactly one line. For empty text
        // both sides would be npos and agree; the check for "tool: " above rules that out.
        EXPECT_EQ(parsed.err.find('\n'), parsed.err.size() - 1) << parsed.err;
    }
}

// The words CLI11 writes in a help of its own.
const char* const EnglishHelpWords[] = {"Usage",       "Options",    "OPTIONS",     "REQUIRED",
                                        "Positionals", "SUBCOMMAND", "Subcommands", "TEXT",
                                        "INT",         "FLOAT",      "Print this",  "Display"};

TEST(CliSupport, HelpIsInRussianWithItsColumnsInLine) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--help"}, std::vector<std::string>{"calc", "--help"}}) {
        const std::string help = Tool().parse(arguments).out;
        SCOPED_TRACE(help);
        for (const char* word : EnglishHelpWords)
            EXPECT_EQ(help.find(word), std::string::npos) << word;
        EXPECT_NE(help.find("Параметры:"), std::string::npos);
    }
    // Descriptions start after 30 characters: ФАЙЛ takes 2 + 4 and gets 24 spaces, --width ЧИСЛО
    // takes 2 + 13 and gets 15.
    const std::string help = Tool().parse({"calc", "--help"}).out;
    // A Cyrillic name takes two bytes a letter; its description still starts in the column of
    // the others.
    EXPECT_NE(help.find("\n  ФАЙЛ                        Файл расчёта\n"), std::string::npos)
        << help;
    EXPECT_NE(help.find("\n  --width ЧИСЛО               Ширина строки\n"), std::string::npos)
        << help;
    // Two spaces and "-o,--output ФАЙЛ (обязательный)" make 33 characters, past the column at 30,
    // so the description moves to a line of its own, indented by 30.
    EXPECT_NE(
        help.find(
            "\n  -o,--output ФАЙЛ (обязательный)\n                              Файл документа\n"),
        std::string::npos)
        << help;
}

TEST(CliSupport, WrappedTextCountsCharactersNotBytes) {
    // "один два" is 4 + 1 + 3 = 8 characters and just fits, though it takes 15 bytes in UTF-8.
    EXPECT_EQ(wrappedText("один два три", 8), (std::vector<std::string>{"один два", "три"}));
    EXPECT_EQ(wrappedText("  ", 8), std::vector<std::string>{});
    // A word of 12 characters is longer than the width of 5; it is kept whole on its own line, not
    // cut.
    EXPECT_EQ(wrappedText("длинноеслово да", 5), (std::vector<std::string>{"длинноеслово", "да"}));
}

}  // namespace
}  // namespace common

namespace common {
namespace {

// Names made from a database's texts must be names on every file system, and never a path.
TEST(CliOutput, SafeFileNamesForEveryFileSystem) {
    // Three rules show in the rows. Forbidden and control characters turn into underscores: the
    // slash in "../.." gives ".._..", and dropping the dots at the end leaves ".._". A text with
    // nothing left, such as ".." or "", becomes "_". Names that Windows keeps for devices get an
    // underscore in front, in either case and with an extension too, while com10 and console are
    // not such names and stay.
    const struct {
        const char* text;
        const char* name;
    } cases[] = {
        {"Шламонакопитель", "Шламонакопитель"},
        {"Карьер \"Южный\", уч. 2", "Карьер _Южный_, уч. 2"},
        {"a/b\\c:d*e?f<g>h|i", "a_b_c_d_e_f_g_h_i"},
        {"../..", ".._"},
        {"..", "_"},
        {"Отвал. ", "Отвал"},
        {"", "_"},
        {"tab\there", "tab_here"},
        {"CON", "_CON"},
        {"nul.txt", "_nul.txt"},
        {"com1", "_com1"},
        {"LPT9.pdf", "_LPT9.pdf"},
        {"com10", "com10"},
        {"console", "console"},
    };
    for (const auto& c : cases) EXPECT_EQ(safeFileName(c.text), c.name) << c.text;
}

TEST(CliOutput, FormatOfTheExtensionInAnyCase) {
    // Case is ignored, and the extension has to belong to the file's own name: in dir.pdf/report
    // it is the folder's, so there is no format.
    EXPECT_EQ(formatOfExtension("a.PDF"), FileFormat::Pdf);
    EXPECT_EQ(formatOfExtension("отчёт.Xlsx"), FileFormat::Xlsx);
    EXPECT_EQ(formatOfExtension("a.text"), FileFormat::Text);
    EXPECT_EQ(formatOfExtension("dir.pdf/report"), std::nullopt);
    EXPECT_EQ(formatOfExtension("a.xls"), std::nullopt);
    EXPECT_EQ(formatOfExtension(".pdf"), std::nullopt) << "a hidden file's name, not an extension";
}

}  // namespace
}  // namespace common
