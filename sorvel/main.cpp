#include <QApplication>

#include "document_commands.h"
#include "sorvel_windows.h"
#include "user_prompts.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    sorvel::MessageBoxPrompts prompts;
    sorvel::SorvelWindows windows(prompts);
    sorvel::DocumentCommands documents(windows, prompts);
    QObject::connect(&windows, &sorvel::SorvelWindows::programEnded, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    windows.start();
    return app.exec();
}
