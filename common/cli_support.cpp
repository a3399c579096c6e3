/*
 * Turns what a command-line tool throws into one line on stderr and an exit code:
 * `parseCommandLine` handles the arguments first, then `runCommand` the work itself.
 */
#include "common/cli_support.h"

#include <iostream>
#include <new>

namespace common {

int reportFailure(std::string_view program, const std::string& message) {
    std::cerr << program << ": " << message << '\n';
    return 1;
}

std::optional<int> parseCommandLine(CLI::App& app, int argc, char** argv,
                                    std::string_view program) {
    try {
        // CLI11 also reports help and version by throwing, with types derived from ParseError, so
        // these must be caught before it or they would end with code 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << program << ": " << e.what() << " (--help lists the options)\n";
        return 2;
    }
    return std::nullopt;
}

int runCommand(std::string_view program, const std::function<int()>& command) {
    try {
        return command();
    } catch (const CommandFailure& failure) {
        // CommandFailure is no std::exception and needs its own handler; bad_alloc is one, so it
        // comes before the general case.
        return reportFailure(program, failure.message);
    } catch (const std::bad_alloc&) {
        return reportFailure(program, "Недостаточно памяти.");
    } catch (const std::exception& e) {
        return reportFailure(program, e.what());
    }
}

}  // namespace common
