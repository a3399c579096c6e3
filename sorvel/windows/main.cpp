#include <QApplication>
#include <QSettings>

#include "common/desktop/desktop_program.h"
#include "common/desktop/help_or_version.h"
#include "common/guide/guide.h"
#include "common/interrupted_writes.h"
#include "common/prompts/qt_user_prompts.h"
#include "common/prompts/user_prompts.h"
#include "sorvel/windows/document_menu_commands.h"
#include "sorvel/windows/sorvel_windows.h"
#include "sorvel_version.h"

namespace {

// The program takes no arguments of its own: --help and --version, and Qt's options.
common::ProgramCommandLine commandLine() {
    return {QStringLiteral("sorvel"),
            QStringLiteral(SORVEL_VERSION),
            QStringLiteral("sorvel: категория опасности предприятия и санитарно-защитная зона по "
                           "розе ветров."),
            {}};
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication::setApplicationName(QStringLiteral("sorvel"));
    QApplication::setApplicationVersion(QStringLiteral(SORVEL_VERSION));
    common::answerHelpOrVersion(argc, argv, commandLine());
    QApplication app(argc, argv);
    // A write left unfinished (the session ends, the program is killed) leaves no temporary
    // file behind: removed on the quit path, and on an interruption before the program ends.
    common::removeTemporaryFilesOnInterruption();
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &common::removeNotedTemporaryFiles);
    (void)common::programArguments(app, commandLine());
    desktop::setUpWindowProgram(app, QStringLiteral("org.sorvel.sorvel"));

    // In the user's configuration folder, never beside an installed program.
    QSettings settings(desktop::userSettingsFolder() + QStringLiteral("/sorvel.ini"),
                       QSettings::IniFormat);
    prompts::QtUserPrompts prompts(prompts::sorvelBoxes());
    sorvel::SorvelWindows windows(prompts);
    prompts.setParent(&windows.form1);
    windows.dialogPlaces.setDocumentsFolder(desktop::documentsFolder().toStdString());
    windows.commands.rememberDetailsIn(settings);
    sorvel::DocumentCommands documents(windows, prompts);
    guide::Guide guide(QStringLiteral("sorvel-start"));
    guide.attach(windows.form1.menu.guide, &windows.form1);
    guide.attach(windows.form2.menu.guide, &windows.form2);
    guide.attach(documents.figureWindow.guideAction, &documents.figureWindow);
    QObject::connect(&windows, &sorvel::SorvelWindows::programEnded, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    windows.keepWindowPlaces(settings);
    windows.start();
    return app.exec();
}
