#pragma once

#include <array>

#include "sorvel/core/Module1.h"
#include "sorvel/windows/sorvel_form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sorvel {

class SorvelSession;
class ZoneView;

// The sanitary protection zone window: the zone from the category, the wind rose and the
// drawing of the corrected zone, as the session holds them.
class Form2 : public SorvelForm {
    Q_OBJECT
  public:
    Form2(SorvelSession& session, prompts::UserPrompts& prompts, QWidget* parent = nullptr);

    void Form_Load();
    void Command1_Click();  // "расчёт"
    void Command4_Click();  // "c учётом ветра"
    void Command2_Click();  // "назад"
    void Command3_Click();  // "выход"

    // Ctrl+V with a wind rose on the clipboard: eight numbers in the meteorological order
    // С, СВ, В, ЮВ, Ю, ЮЗ, З, СЗ go into their boxes; anything else is refused whole with a
    // message. True when the clipboard held more than one value (so a box does not paste it).
    bool pasteStationRose();

  signals:
    // "назад": the category window is to be shown.
    void categoryRequested();
    // A double click on the drawing itself, not on the window's upper part with the boxes.
    void drawingDoubleClicked();
    // The drawing shows another zone or outline.
    void drawingChanged();

  protected:
    // Keeps the drawing over the whole client area when the window is resized.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildDrawingLabels();
    void setOutlineVisible(bool visible);
    void showFrequencyTotal();
    // The boxes filled from an opened file; the zone, the outline and the distances wait for
    // "расчёт" and "c учётом ветра".
    void showReplacedInputs();
    // Greys the zone size, the drawing and the distances while they belong to other values,
    // and says so.
    void showFreshness();
    void setConvention(WindConvention convention);
    void nameControls();

    // The total of the frequencies as typed, beside Label15: "сейчас 119 %".
    QLabel* frequencyTotalLabel;
    // "повторяемость — направление, куда дует ветер" or "…откуда дует ветер (данные
    // метеостанции)", between the zone size and the frequencies.
    QComboBox* conventionBox;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9,
        *Label10, *Label11, *Label12, *Label13, *Label14, *Label15, *Label16, *Label17, *Label18,
        *Label19, *Label20, *Label21, *Label22, *Label23, *Label24, *Label25, *Label26;
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9;
    QPushButton *Command1, *Command2, *Command3, *Command4;
    // Shape1, Shape2 and Line1 .. Line22.
    ZoneView* Drawing;

    SorvelSession& session_;
    std::array<QLineEdit*, Directions + 1> frequencyBoxes_{};
    std::array<QLabel*, Directions + 1> resultLabels_{};
};

}  // namespace sorvel
