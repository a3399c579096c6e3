/*
 * Owns the program's windows, links the first two to each other, and routes an end request from
 * either into endProgram.
 */
#include "sorvel_windows.h"

#include <QTimer>

namespace sorvel {

// form3 and commands receive form1 and form2, so they must stay declared after them.
SorvelWindows::SorvelWindows(UserPrompts& prompts, int titleInterval)
    : form1(prompts),
      form2(prompts),
      form3(form1, form2, titleInterval),
      commands(form1, form2, prompts) {
    form1.setZoneWindow(form2);
    form2.setCategoryWindow(form1);
    connect(&form1, &Form1::programEndRequested, this, &SorvelWindows::endProgram);
    connect(&form2, &Form2::programEndRequested, this, &SorvelWindows::endProgram);
}

void SorvelWindows::start() {
    form3.Form_Load();
    form3.show();
    form3.activateWindow();
}

void SorvelWindows::endProgram() {
    form3.Timer1->stop();
    form1.hide();
    form2.hide();
    form3.hide();
    emit programEnded();
}

}  // namespace sorvel
