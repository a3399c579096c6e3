#include <QApplication>
#include <QCommandLineParser>

#include "sorvel_version.h"
#include "document_commands.h"
#include "sorvel_windows.h"
#include "user_prompts.h"

namespace {

// The program takes no arguments of its own: --help and --version, and Qt's options.
void describeOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral(
        "sorvel: категория опасности предприятия и санитарно-защитная зона по розе ветров."));
    parser.addHelpOption();
    parser.addVersionOption();
}

// --help and --version answer before the application connects to a display, so that they work
// on a terminal without one; the core application made for them is gone when the windows start.
void answerHelpOrVersion(int argc, char* argv[]) {
    const QCoreApplication terminal(argc, argv);
    QCommandLineParser parser;
    describeOptions(parser);
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version"))) parser.showVersion();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication::setApplicationName(QStringLiteral("sorvel"));
    QApplication::setApplicationVersion(QStringLiteral(SORVEL_VERSION));
    answerHelpOrVersion(argc, argv);
    QApplication app(argc, argv);
    QCommandLineParser parser;
    describeOptions(parser);
    parser.process(app);

    sorvel::MessageBoxPrompts prompts;
    sorvel::SorvelWindows windows(prompts);
    sorvel::DocumentCommands documents(windows, prompts);
    QObject::connect(&windows, &sorvel::SorvelWindows::programEnded, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    windows.start();
    return app.exec();
}
