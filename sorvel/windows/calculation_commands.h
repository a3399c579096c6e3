#pragma once

#include <QObject>

#include "common/dialog_folders.h"

class QSettings;
class QWidget;

namespace prompts {
class UserPrompts;
}

namespace sorvel {

class Form1;
class DialogPlaces;
class Form2;
class SorvelSession;

// The commands of the menu bar that concern both windows: the calculation file and the
// program's description.
class CalculationCommands : public QObject {
    Q_OBJECT
  public:
    CalculationCommands(SorvelSession& session, Form1& form1, Form2& form2,
                        prompts::UserPrompts& prompts, DialogPlaces& places);

    // "Открыть расчёт...": a file that cannot be read changes nothing; a good one fills both
    // windows, leads to Form1, where the results start again, and is the file in use for the
    // dialogs' folders, as a saved one is.
    void openCalculation();
    // "Сохранить расчёт...": the values of both windows and the results they show; true when
    // the file is written.
    bool saveCalculation();
    // Before the inputs are left (the program ends, another file is opened): when they differ
    // from the file last opened or saved, or from the start's when none was, asks
    // "Сохранить изменения в расчёте?". "Да" writes the file in use, or asks for a name when
    // there is none yet. True when the caller may go on: nothing changed, "Нет", or saved.
    bool settleUnsavedInputs();
    // "Сведения для отчёта...": the report's title block and the names of the substances on
    // screen; kept for every later calculation and saved with the calculation file.
    void editReportDetails(QWidget* parent);
    // "О программе".
    void about();

    // Keeps the organisation, object, address and author in `settings` from one start of the
    // program to the next; takes the kept ones now.
    void rememberDetailsIn(QSettings& settings);

  private:
    QString folderFor(common::FileKind kind) const;
    bool writeCalculation(const QString& path);

    SorvelSession& session_;
    Form1& form1_;
    Form2& form2_;
    prompts::UserPrompts& prompts_;
    DialogPlaces& places_;
    QSettings* settings_ = nullptr;
};

}  // namespace sorvel
