#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <optional>

#include "common/prompts/user_prompts.h"
#include "sorvel2/casedialog/CaseUnit.h"
#include "sorvel2/mainwindow/tmform1.h"
#include "sorvel2/session/sorvel2_session.h"
#include "tests/mainwindow/scripted_wizard.h"

class QWidget;

namespace sorvel2::testing {

// What the screenshot programs are given: OUT_DIR CATALOGUE DATABASE, as absolute paths.
struct ScreenshotArguments {
    QDir out;
    QString catalogue;
    QString database;
};
// Nothing, with `usage` on stderr, unless there are just those three.
std::optional<ScreenshotArguments> screenshotArguments(int argc, char* argv[], const char* usage);

// Qt's own texts (the standard dialogs' buttons) in Russian, as a Russian desktop shows them.
void installRussianQtTexts();

// Makes `work` the working directory as ./run prepares it: the catalogue copied in and a
// settings file that names `database` as the default. False, with the reason on stderr, when
// it cannot.
bool prepareWorkingFolder(const QTemporaryDir& work, const QString& catalogue,
                          const QString& database);

// Saves what `widget` shows as a PNG and prints its name; false when it cannot be written.
bool saveScreenshot(QWidget* widget, const QString& file);

// The main window with its dialogs over `prompts`, as the program entry puts them together.
struct ProgramWindows {
    explicit ProgramWindows(prompts::UserPrompts& prompts);
    // Shows the main window and waits for its start-up step; false when it did not run.
    bool start();

    Sorvel2Session session;
    ScriptedWizard wizard;
    TMForm1 window;
    TCaseDlg1 caseDialog;
};

}  // namespace sorvel2::testing
