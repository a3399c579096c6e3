#pragma once

#include <QDialog>
#include <QFontMetrics>
#include <optional>

#include "sorvel2/session/assessment_case.h"
#include "sorvel2/session/case_choices.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace sorvel2 {

// `symbols` ("Pb,Cd,…") broken into lines after commas so that each line is at most `width`
// pixels wide in `metrics` (a single symbol wider than that keeps a line of its own).
QString wrapSymbolList(const QString& symbols, const QFontMetrics& metrics, int width);

// "Выбор данных": the variant and the placement location of the next calculation, chosen among
// what the database offers. It starts at the first of each at every showing.
class TCaseDlg1 : public QDialog {
    Q_OBJECT

  public:
    explicit TCaseDlg1(QWidget* parent = nullptr);

    // Shows the dialog modally on `choices`; the case chosen (both from 1) when it was closed
    // with OK, else nothing.
    std::optional<AssessmentCase> choose(CaseChoices choices);
    // What the next showing offers, and what OK chose at the last one.
    void setChoices(CaseChoices choices);
    const std::optional<AssessmentCase>& chosen() const { return chosen_; }

    // Rebuilds the lists and the notes from the choices; runs at every showing.
    void FormActivate();
    void CBoxMestoRChange();
    void OKBtnClick();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // Controls, named as the form names them; nameControls() gives each its name as its
    // object name too, by which tests find them.
    QFrame* Bevel1;
    QLabel* Label1;
    QLabel* Label2;
    QComboBox* CBoxVar;
    QComboBox* CBoxMestoR;
    QGroupBox* GroupBox1;
    QLabel* Label3;
    QLabel* LNV;
    QLabel* Label4;
    QLabel* LMR;
    QLabel* Label5;
    QLabel* LSMR;
    QLabel* Label6;
    QLabel* LSNCh;
    QLabel* Label7;
    QLabel* LBDN;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    void nameControls();

    void showLocationNotes();
    // Places the notes so that each shows whole: a value that does not fit beside its caption
    // goes on lines of its own below it, and the group and the dialog grow to hold them.
    void layoutNotes();
    int placeValue(QLabel* caption, QLabel* value, int besideX, int y, const QString& text,
                   bool symbolList);

    CaseChoices choices_;
    std::optional<AssessmentCase> chosen_;
};

}  // namespace sorvel2
