#pragma once

#include <array>
#include <optional>

#include "sorvel/core/Module1.h"
#include "sorvel/core/calculation.h"
#include "sorvel/windows/sorvel_form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sorvel {

class Form1;
class ZoneView;

// The sanitary protection zone window: the zone from the category, the wind rose and the
// drawing of the corrected zone.
class Form2 : public SorvelForm {
    Q_OBJECT
  public:
    explicit Form2(UserPrompts& prompts, QWidget* parent = nullptr);
    // The category window whose kop UpdateCategory reads; set before Form_Load.
    void setCategoryWindow(Form1& form1) { form1_ = &form1; }

    void Form_Load();
    void Command1_Click();  // "расчёт"
    void Command4_Click();  // "c учётом ветра"
    void Command2_Click();  // "назад"
    void Command3_Click();  // "выход"

    // Written only by UpdateCategory.
    void setLp(double metres) { lp_ = metres; }
    double lp() const { return lp_; }
    double lo() const { return lo_; }
    double h() const { return h_; }
    const DirectionValues& pw() const { return pw_; }
    const DirectionValues& lw() const { return lw_; }
    // The last "расчёт" with the category it took, and whether "c учётом ветра" has drawn its
    // outline; nothing before a "расчёт" that followed one on the category window.
    const std::optional<ZoneRun>& zoneRun() const { return zoneRun_; }
    // The calculation whose outline and distances "c учётом ветра" last put on screen; a later
    // "расчёт" hides the outline but leaves the distances standing.
    const std::optional<ZoneRun>& shownWind() const { return shownWind_; }

    // Greys the zone size, the drawing and the distances while they belong to other values,
    // and says so.
    void showFreshness(const Freshness& freshness);

    // Fills the frequency boxes with the calculation's values; the zone, the outline and the
    // distances wait for "расчёт" and "c учётом ветра".
    void applyCalculation(const SorvelCalculation& calculation);
    // The calculation both windows hold now, as plain data; see currentCalculation().
    Result<SorvelCalculation> calculation() const;

    // Ctrl+V with a wind rose on the clipboard: eight numbers in the meteorological order
    // С, СВ, В, ЮВ, Ю, ЮЗ, З, СЗ go into their boxes; anything else is refused whole with a
    // message. True when the clipboard held more than one value (so a box does not paste it).
    bool pasteStationRose();

    // What the frequencies typed mean, as the choice above them says; "расчёт" reads it.
    WindConvention convention() const;
    void setConvention(WindConvention convention);

    // Direction k = 1..8: its frequency box and its result label.
    QLineEdit* frequencyBox(int k) const;
    QLabel* resultLabel(int k) const;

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

  protected:
    // Keeps the drawing over the whole client area when the window is resized.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildDrawingLabels();
    void setOutlineVisible(bool visible);
    void showFrequencyTotal();

    Form1* form1_ = nullptr;
    double lp_ = 0;
    double lo_ = 0;
    double h_ = 0;
    DirectionValues pw_{};
    DirectionValues lw_{};
    std::optional<ZoneRun> zoneRun_;
    std::optional<ZoneRun> shownWind_;
    std::array<QLineEdit*, Directions + 1> frequencyBoxes_{};
    std::array<QLabel*, Directions + 1> resultLabels_{};
};

}  // namespace sorvel
