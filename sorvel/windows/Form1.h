#pragma once

#include <array>

#include "sorvel/windows/sorvel_form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace sorvel {

class SorvelSession;

// The hazard category window: the pollutants' MPC and emission masses, the index kop and the
// category of the enterprise, as the session holds them. What is typed goes into the session at
// once; the buttons are its commands.
class Form1 : public SorvelForm {
    Q_OBJECT
  public:
    Form1(SorvelSession& session, prompts::UserPrompts& prompts, QWidget* parent = nullptr);

    void Form_Load();
    void Command1_Click();  // "параметры веществ"
    void Command2_Click();  // "расчёт"
    void Command3_Click();  // "продолжить"
    // Module1's rule on the session's kop: the category text.
    void UpdateCategory();

    // The texts of row i = 1..6 as typed, for the dialog that names the substances.
    QString mpcText(int row) const;
    QString massText(int row) const;

  signals:
    // "продолжить" with a positive index: the zone window is to be shown.
    void zoneRequested();

  private:
    // The boxes filled from an opened file; the index and the category wait for "расчёт".
    void showReplacedInputs();
    // Greys the index and the category while they belong to other values, and says so.
    void showFreshness();
    void showRows(int rows);
    void nameControls();

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9, *Text10,
        *Text11, *Text12, *Text13;
    QPushButton *Command1, *Command2, *Command3;

    SorvelSession& session_;
    std::array<QLineEdit*, 7> mpcBoxes_{};
    std::array<QLineEdit*, 7> massBoxes_{};
};

}  // namespace sorvel
