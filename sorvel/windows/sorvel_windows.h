#pragma once

#include <QObject>
#include <QSettings>

#include "sorvel/core/dialog_places.h"
#include "sorvel/session/sorvel_session.h"
#include "sorvel/windows/Form1.h"
#include "sorvel/windows/Form2.h"
#include "sorvel/windows/Form3.h"
#include "sorvel/windows/calculation_commands.h"

namespace prompts {
class UserPrompts;
}

namespace sorvel {

// The three windows of the program over the calculation they show, created once at start and
// only hidden and shown after.
class SorvelWindows : public QObject {
    Q_OBJECT
  public:
    explicit SorvelWindows(prompts::UserPrompts& prompts,
                           int titleInterval = Form3::TitleMilliseconds);

    // Form3's load runs the start-up order, then the title is shown in front of Form1. Every
    // menu is reachable from the keyboard from then on.
    void start();
    // Puts Form1 and Form2 where `settings` kept them and takes the folders the file dialogs
    // remembered; keeps both there at the end.
    void keepWindowPlaces(QSettings& settings);

    // Before the windows, which show it.
    SorvelSession session;
    Form1 form1;
    Form2 form2;
    Form3 form3;
    // Where every file dialog of the program opens; its documents folder is set by the program.
    DialogPlaces dialogPlaces;
    CalculationCommands commands;

  signals:
    // All three windows are hidden; the program ends.
    void programEnded();

  private:
    // Ends the program unless inputs not saved keep it going.
    void requestEnd();
    void endProgram();

    QSettings* places_ = nullptr;
};

}  // namespace sorvel
