#include "common/cli_support.h"

#include <iostream>
#include <memory>
#include <new>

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

}  // namespace

void setUpCommandLine(CLI::App& app, std::string_view program, std::string_view version) {
    useUtf8Console();
    app.name(std::string(program));
    // CLI11 reads "/name" as an option on Windows; the tools take options as on Linux, and a
    // path such as "/data/base.dat" stays a path.
    app.allow_windows_style_options(false);
    app.formatter(std::make_shared<HelpFormatter>());
    app.group("Команды");
    app.set_help_flag("-h,--help", "Показать эту справку и выйти");
    app.set_version_flag("--version", std::string(program) + " " + std::string(version),
                         "Показать версию программы и выйти");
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
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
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
    } catch (const std::bad_alloc&) {
        return reportFailure(program, "Недостаточно памяти.");
    } catch (const std::exception& e) {
        return reportFailure(program, e.what());
    }
}

}  // namespace common
