#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace sorvel {

class Form1;
class Form2;

// The title screen: shown at start in front of Form1, hidden by Timer1 and never shown again.
class Form3 : public QWidget {
    Q_OBJECT
  public:
    static constexpr int TitleMilliseconds = 6000;

    // The interval is shortened only by tests.
    Form3(Form1& form1, Form2& form2, int timerInterval = TitleMilliseconds,
          QWidget* parent = nullptr);

    // Start-up: both working windows are loaded hidden, then Form1 is shown.
    void Form_Load();
    void Timer1_Timer();
    // The program ends: the title has nothing more to hide.
    void stopTimer();

  private:
    QLabel *Label1, *Label2, *Label3, *Label4;
    QTimer* Timer1;

    Form1& form1_;
    Form2& form2_;
};

}  // namespace sorvel
