#pragma once

#include <array>
#include <optional>
#include <string>

#include "sorvel/core/calculation.h"
#include "sorvel/windows/sorvel_form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace sorvel {

class Form2;

// The hazard category window: the pollutants' MPC and emission masses, the index kop and the
// category of the enterprise.
class Form1 : public SorvelForm {
    Q_OBJECT
  public:
    explicit Form1(UserPrompts& prompts, QWidget* parent = nullptr);
    // The zone window whose lp UpdateCategory writes; set before Form_Load.
    void setZoneWindow(Form2& form2) { form2_ = &form2; }

    void Form_Load();
    void Command1_Click();  // "параметры веществ"
    void Command2_Click();  // "расчёт"
    void Command3_Click();  // "продолжить"
    // Module1's rule applied to both windows: the category text here and lp on Form2.
    void UpdateCategory();

    double kop() const { return kop_; }
    double Nv() const { return Nv_; }

    // Fills the boxes with the calculation's values and shows its rows as "параметры веществ"
    // does; the index and the category wait for "расчёт".
    void applyCalculation(const SorvelCalculation& calculation);
    // The calculation both windows hold now, as plain data; see currentCalculation().
    Result<SorvelCalculation> calculation() const;
    // Names and the report's details have no box on the window: they are entered in "Сведения
    // для отчёта...", come from an opened calculation file and go back into the saved one.
    const std::string& substanceName(int row) const { return substanceNames_.at(row); }
    void setSubstanceName(int row, std::string name) { substanceNames_.at(row) = std::move(name); }
    const ReportDetails& reportDetails() const { return reportDetails_; }
    void setReportDetails(ReportDetails details) { reportDetails_ = std::move(details); }

    // The last "расчёт": when it ran, the values it read and the index it gave; nothing before
    // the first one or after a calculation file is opened.
    const std::optional<HazardRun>& hazardRun() const { return hazardRun_; }

    // Greys the index and the category while they belong to other values, and says so.
    void showFreshness(const Freshness& freshness);

    // Row i = 1..6 of the substance boxes.
    QLineEdit* mpcBox(int row) const;
    QLineEdit* massBox(int row) const;

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9, *Text10,
        *Text11, *Text12, *Text13;
    QPushButton *Command1, *Command2, *Command3;

  private:
    Form2* form2_ = nullptr;
    double Nv_ = 0;
    double kop_ = 0;
    std::array<QLineEdit*, 7> mpcBoxes_{};
    std::array<QLineEdit*, 7> massBoxes_{};
    std::array<std::string, MaxSubstances + 1> substanceNames_{};
    ReportDetails reportDetails_;
    std::optional<HazardRun> hazardRun_;
};

}  // namespace sorvel
