/*
 * Reads a window program's command line in two passes that share one set of options. The first,
 * answerHelpOrVersion, runs on a short-lived core application and either prints its answer and
 * exits or returns. The second, programArguments, runs on the program's own application and either
 * returns the positional arguments or ends the program with exit code 2. Both fill their parser
 * through describe, so an option added there is known to both passes. The help text is built apart
 * from the parser, so a new option also needs its own line in programHelpText.
 */
#include "common/desktop/help_or_version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "common/cli_messages.h"
#include "common/platform.h"

namespace common {

namespace {

const QString HelpDescription = QStringLiteral("Показать эту справку и выйти");
const QString VersionDescription =
    QStringLiteral("Показать версию программы, её лицензию и адрес проекта и выйти");

// With these values a description has 80 - 22 = 58 characters a line.
constexpr int NameColumn = 22;
constexpr int LineWidth = 80;

// "  name   description", the description wrapped at spaces in its own column.
QString listEntry(const QString& name, const QString& description) {
    QString out = QStringLiteral("  ") + name;
    int used = static_cast<int>(out.size());
    // A name that reaches the description column keeps its line to itself, and the description
    // starts below with the full indent. "  -V, --version" takes 15 characters, so 7 spaces follow
    // it on the same line.
    if (used >= NameColumn) {
        out += u'\n';
        used = 0;
    }
    QString line;
    for (const QString& word : description.split(u' ', Qt::SkipEmptyParts)) {
        // The 1 is the space before the word: 50 characters plus a word of 7 just fit into 58, a
        // word of 8 wraps. An empty line is never flushed, so a word longer than the column stands
        // whole on a line of its own.
        if (!line.isEmpty() && line.size() + 1 + word.size() > LineWidth - NameColumn) {
            out += QString(NameColumn - used, u' ') + line + u'\n';
            used = 0;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    return out + QString(NameColumn - used, u' ') + line + u'\n';
}

void describe(QCommandLineParser& parser, const ProgramCommandLine& commandLine) {
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));
    parser.addOption(QCommandLineOption(
        QStringList{QStringLiteral("V"), QStringLiteral("v"), QStringLiteral("version")}));
    for (const ProgramArgument& argument : commandLine.optionalArguments) {
        parser.addPositionalArgument(argument.name, argument.description);
    }
}

// Ends the process itself, so callers need no return after it.
[[noreturn]] void answer(const ProgramCommandLine& commandLine, const QString& text) {
    common::useBinaryStandardStreams();
    common::useUtf8Console();
    const QByteArray bytes = text.toUtf8();
    // Cleared so that the message cannot report an error left over from an earlier call.
    errno = 0;
    // A write may only fill the stream's buffer, so a full disk can show first at the flush; both
    // results decide the exit code.
    if (std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout) !=
            static_cast<std::size_t>(bytes.size()) ||
        std::fflush(stdout) != 0) {
        const std::string line =
            commandLine.program.toStdString() + ": " + cli_text::standardOutputFailed(errno) + "\n";
        std::fputs(line.c_str(), stderr);
        std::exit(1);
    }
    std::exit(0);
}

[[noreturn]] void refuse(const ProgramCommandLine& commandLine, const QString& why) {
    common::useUtf8Console();
    const QString line = commandLine.program + QStringLiteral(": ") + why +
                         QStringLiteral(" Справка: ") + commandLine.program +
                         QStringLiteral(" --help\n");
    std::fputs(line.toUtf8().constData(), stderr);
    std::exit(2);
}

}  // namespace

// For a program "Sorvel2" with the argument "БАЗА.dat" the first line is "Использование: Sorvel2
// [ПАРАМЕТРЫ] [БАЗА.dat]".
QString programHelpText(const ProgramCommandLine& commandLine) {
    QString usage =
        QStringLiteral("Использование: ") + commandLine.program + QStringLiteral(" [ПАРАМЕТРЫ]");
    for (const ProgramArgument& argument : commandLine.optionalArguments) {
        usage += QStringLiteral(" [") + argument.name + u']';
    }
    QString text = usage + u'\n' + commandLine.description + QStringLiteral("\n\nПараметры:\n");
    text += listEntry(QStringLiteral("-h, --help"), HelpDescription);
    text += listEntry(QStringLiteral("-V, --version"), VersionDescription);
    if (!commandLine.optionalArguments.empty()) text += QStringLiteral("\nАргументы:\n");
    for (const ProgramArgument& argument : commandLine.optionalArguments) {
        text += listEntry(argument.name, argument.description);
    }
    return text;
}

void answerHelpOrVersion(int argc, char* argv[], const ProgramCommandLine& commandLine) {
    // Qt allows one application object at a time, and arguments() needs one; this local is
    // destroyed on return, which makes room for the program's own.
    const QCoreApplication terminal(argc, argv);
    QCommandLineParser parser;
    describe(parser, commandLine);
    // Qt's own options are not known here; they are read when the windows start.
    (void)parser.parse(QCoreApplication::arguments());
    // Help is tested first, so it wins when both options are given.
    if (parser.isSet(QStringLiteral("help"))) answer(commandLine, programHelpText(commandLine));
    if (parser.isSet(QStringLiteral("version"))) {
        answer(commandLine,
               QString::fromStdString(cli_text::versionText(commandLine.program.toStdString(),
                                                            commandLine.version.toStdString())));
    }
}

QStringList programArguments(const QCoreApplication& app, const ProgramCommandLine& commandLine) {
    QCommandLineParser parser;
    describe(parser, commandLine);
    if (!parser.parse(app.arguments())) {
        const QStringList unknown = parser.unknownOptionNames();
        refuse(commandLine, unknown.isEmpty()
                                ? QStringLiteral("Командная строка не разобрана.")
                                : QStringLiteral("Неизвестный параметр «") +
                                      (unknown.front().size() == 1 ? QStringLiteral("-")
                                                                   : QStringLiteral("--")) +
                                      unknown.front() + QStringLiteral("»."));
    }
    const QStringList arguments = parser.positionalArguments();
    const auto allowed = static_cast<qsizetype>(commandLine.optionalArguments.size());
    // The index `allowed` is that of the first surplus argument: with one allowed and two given,
    // at(1) is the second.
    if (arguments.size() > allowed) {
        refuse(commandLine,
               QStringLiteral("Лишний аргумент «") + arguments.at(allowed) + QStringLiteral("»."));
    }
    return arguments;
}

}  // namespace common
