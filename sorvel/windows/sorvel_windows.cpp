#include "sorvel/windows/sorvel_windows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include "sorvel/windows/calculation_snapshot.h"

#include "common/desktop/desktop_program.h"
#include "common/desktop/menu_keys.h"

namespace sorvel {

SorvelWindows::SorvelWindows(UserPrompts& prompts, int titleInterval)
    : form1(prompts),
      form2(prompts),
      form3(form1, form2, titleInterval),
      commands(form1, form2, prompts, dialogPlaces) {
    form1.setZoneWindow(form2);
    form2.setCategoryWindow(form1);
    connect(&form1, &Form1::programEndRequested, this, [this] { requestEnd(&form1); });
    connect(&form2, &Form2::programEndRequested, this, [this] { requestEnd(&form2); });
    for (SorvelForm* form : {static_cast<SorvelForm*>(&form1), static_cast<SorvelForm*>(&form2)})
        connect(form, &SorvelForm::resultsChanged, this, &SorvelWindows::showFreshness);
    for (int row = 1; row <= MaxSubstances; ++row)
        for (QLineEdit* box : {form1.mpcBox(row), form1.massBox(row)})
            connect(box, &QLineEdit::textChanged, this, &SorvelWindows::showFreshness);
    for (int k = 1; k <= Directions; ++k)
        connect(form2.frequencyBox(k), &QLineEdit::textChanged, this,
                &SorvelWindows::showFreshness);
    connect(form2.conventionBox, &QComboBox::currentIndexChanged, this,
            &SorvelWindows::showFreshness);
}

void SorvelWindows::showFreshness() {
    const CalculationRecord record = currentRecord(form1, form2);
    form1.showFreshness(categoryFreshness(form1.hazardRun(), record.boxes));
    form2.showFreshness(zoneFreshness(form2.zoneRun(), form2.shownWind(), record.boxes));
}

void SorvelWindows::requestEnd(QWidget* window) {
    if (commands.settleUnsavedInputs(window)) endProgram();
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
    commands.rememberInputs();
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
    if (places_) {
        desktop::saveWindowGeometry(form1, *places_, Form1PlaceKey);
        desktop::saveWindowGeometry(form2, *places_, Form2PlaceKey);
        desktop::writeDialogFolders(*places_, dialogPlaces.folders().remembered());
        places_->sync();
    }
    form3.Timer1->stop();
    form1.hide();
    form2.hide();
    form3.hide();
    emit programEnded();
}

}  // namespace sorvel
