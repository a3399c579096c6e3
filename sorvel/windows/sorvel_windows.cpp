/*
 * Ties the program's windows together and carries them from start to end. Form1 and Form2 bring
 * each other up through signals, and a wish to end from either arrives at requestEnd, which goes
 * on to endProgram only once the unsaved inputs are settled. keepWindowPlaces is called before
 * start, so the windows show up where they were left; the settings it takes must live until
 * endProgram, which writes to them again.
 */
#include "sorvel/windows/sorvel_windows.h"

#include <QTimer>

#include "common/desktop/desktop_program.h"
#include "common/desktop/menu_keys.h"

namespace sorvel {

SorvelWindows::SorvelWindows(prompts::UserPrompts& prompts, int titleInterval)
    : form1(session, prompts),
      form2(session, prompts),
      form3(form1, form2, titleInterval),
      commands(session, form1, form2, prompts, dialogPlaces) {
    connect(&form1, &Form1::zoneRequested, &form2, &QWidget::show);
    connect(&form2, &Form2::categoryRequested, &form1, &QWidget::show);
    connect(&form1, &Form1::programEndRequested, this, &SorvelWindows::requestEnd);
    connect(&form2, &Form2::programEndRequested, this, &SorvelWindows::requestEnd);
}

void SorvelWindows::requestEnd() {
    if (commands.settleUnsavedInputs()) endProgram();
}

namespace {

const QString Form1PlaceKey = QStringLiteral("Form1/Geometry");
const QString Form2PlaceKey = QStringLiteral("Form2/Geometry");

}  // namespace

void SorvelWindows::start() {
    // After every command is on the menus, whoever added it.
    for (SorvelForm* form : {static_cast<SorvelForm*>(&form1), static_cast<SorvelForm*>(&form2)})
        desktop::makeMenusKeyboardReachable(*form, *form->menu.bar);
    form3.Form_Load();
    // Must follow the load: what the load puts into the session then counts as the unchanged
    // state.
    session.markUnchanged();
    form3.show();
    form3.activateWindow();
}

void SorvelWindows::keepWindowPlaces(QSettings& settings) {
    places_ = &settings;
    desktop::restoreWindowGeometry(form1, settings, Form1PlaceKey);
    desktop::restoreWindowGeometry(form2, settings, Form2PlaceKey);
    dialogPlaces.folders().restore(desktop::readDialogFolders(settings));
}

void SorvelWindows::endProgram() {
    // Null when keepWindowPlaces was not called; the program then ends without keeping any places.
    if (places_) {
        desktop::saveWindowGeometry(form1, *places_, Form1PlaceKey);
        desktop::saveWindowGeometry(form2, *places_, Form2PlaceKey);
        desktop::writeDialogFolders(*places_, dialogPlaces.folders().remembered());
        places_->sync();
    }
    form3.stopTimer();
    form1.hide();
    form2.hide();
    form3.hide();
    emit programEnded();
}

}  // namespace sorvel
