/*
 * Parses the arguments with a short-lived core application and lets Qt print the answer and end
 * the process; help wins over version.
 */
#include "common/help_or_version.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace common {

void answerHelpOrVersion(int argc, char* argv[], void (*describeOptions)(QCommandLineParser&)) {
    const QCoreApplication terminal(argc, argv);
    QCommandLineParser parser;
    describeOptions(parser);
    // Unlike `process`, `parse` does not end the program on an unknown option.
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version"))) parser.showVersion();
}

}  // namespace common
