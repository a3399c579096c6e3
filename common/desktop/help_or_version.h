#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QCoreApplication;

// The window programs' command line, in Russian only: -h/--help, -V/--version (with -v, which
// Qt gave them before) and their own arguments. Qt's own options (-platform, -style …) are
// taken by the application before the arguments are read.
namespace common {

struct ProgramArgument {
    QString name;         // as the help shows it: "БАЗА.dat"
    QString description;  // one sentence or two
};

struct ProgramCommandLine {
    QString program;                                 // "Sorvel2"
    QString version;                                 // "1.0"
    QString description;                             // one line under the usage line
    std::vector<ProgramArgument> optionalArguments;  // each may be left out, at most one each
};

// The help text: usage, description, the options and the arguments, in two columns.
QString programHelpText(const ProgramCommandLine& commandLine);

// Answers --help or --version and ends the program (exit 0, or 1 when standard output cannot
// be written), or returns when neither was given. It runs before the application connects to
// a display, so that both work on a terminal without one; the core application made for them
// is gone when the windows start.
void answerHelpOrVersion(int argc, char* argv[], const ProgramCommandLine& commandLine);

// The program's own arguments once the application has taken Qt's; a command line with an
// unknown option or too many arguments is refused in Russian on one line of stderr, exit 2.
QStringList programArguments(const QCoreApplication& app, const ProgramCommandLine& commandLine);

}  // namespace common
