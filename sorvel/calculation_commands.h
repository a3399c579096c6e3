#pragma once

#include <QObject>

class QWidget;

namespace sorvel {

class Form1;
class Form2;
class UserPrompts;

// The commands of the menu bar that concern both windows: the calculation file and the
// program's description.
class CalculationCommands : public QObject {
    Q_OBJECT
  public:
    CalculationCommands(Form1& form1, Form2& form2, UserPrompts& prompts);

    // "Открыть расчёт...": a file that cannot be read changes nothing; a good one fills both
    // windows and leads to Form1, where the results start again.
    void openCalculation(QWidget* parent);
    // "Сохранить расчёт...": the values of both windows and the results they show.
    void saveCalculation(QWidget* parent);
    // "О программе".
    void about(QWidget* parent);

  private:
    Form1& form1_;
    Form2& form2_;
    UserPrompts& prompts_;
};

}  // namespace sorvel
