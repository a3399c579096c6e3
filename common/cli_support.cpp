#include "common/cli_support.h"

#include <iostream>
#include <memory>
#include <new>
#include <sstream>

#include "common/cli_messages.h"
#include "common/cli_output.h"
#include "common/command_line_errors.h"
#include "common/command_line_help.h"
#include "common/platform.h"

namespace common {

namespace {

// "sorvel2-cli report --help": the help of the command the user was giving.
std::string helpToRead(const CLI::App& app, std::string_view program) {
    std::string line(program);
    const auto chosen = app.get_subcommands();
    if (!chosen.empty()) line += " " + chosen.front()->get_name();
    return line + " --help";
}

// The help or version text written out; a failed write (a full disk) is the command's failure.
int answered(const CLI::App& app, const CLI::Error& request, std::string_view program) {
    std::ostringstream text;
    const int code = app.exit(request, text, std::cerr);
    return runCommand(program, [&] {
        writeStandardOutput(text.str());
        return code;
    });
}

}  // namespace

void setUpCommandLine(CLI::App& app, std::string_view program, std::string_view version) {
    useBinaryStandardStreams();
    useUtf8Console();
    app.name(std::string(program));
    // CLI11 reads "/name" as an option on Windows; the tools take options as on Linux, and a
    // path such as "/data/base.dat" stays a path.
    app.allow_windows_style_options(false);
    app.formatter(std::make_shared<HelpFormatter>());
    app.group("Команды");
    app.set_help_flag("-h,--help", "Показать эту справку и выйти");
    std::string versionText = cli_text::versionText(program, version);
    versionText.pop_back();  // CLI11 ends it with its own line break
    app.set_version_flag("-V,--version", versionText,
                         "Показать версию программы, её лицензию и адрес проекта и выйти");
    app.require_subcommand(1);
}

int reportFailure(std::string_view program, const std::string& message) {
    std::cerr << program << ": " << message << '\n';
    return 1;
}

std::optional<int> parseCommandLine(CLI::App& app, int argc, char** argv,
                                    std::string_view program) {
    const std::vector<std::string> arguments = commandLineArguments(argc, argv);
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
    try {
        app.parse(static_cast<int>(pointers.size()), pointers.data());
    } catch (const CLI::CallForHelp& e) {
        return answered(app, e, program);
    } catch (const CLI::CallForAllHelp& e) {
        return answered(app, e, program);
    } catch (const CLI::CallForVersion& e) {
        return answered(app, e, program);
    } catch (const CLI::ParseError& e) {
        std::cerr << program << ": " << commandLineErrorText(e, app)
                  << " Справка: " << helpToRead(app, program) << '\n';
        return 2;
    }
    return std::nullopt;
}

int runCommand(std::string_view program, const std::function<int()>& command) {
    try {
        return command();
    } catch (const CommandFailure& failure) {
        return reportFailure(program, failure.message);
    } catch (const UsageFailure& failure) {
        reportFailure(program, failure.message);
        return 2;
    } catch (const std::bad_alloc&) {
        return reportFailure(program, "Недостаточно памяти.");
    } catch (const std::exception& e) {
        return reportFailure(program, e.what());
    }
}

}  // namespace common
