#pragma once

#include <QDialog>
#include <QFontMetrics>
#include <string>

#include "sorvel2/data/MainForm2.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace sorvel2 {

// Symbols of the elements present at `location` (from 0), in the database's element order,
// joined by commas: "Pb,Cd". Each element is looked up by its catalogue number.
std::string presentElementSymbols(const DbArrays& ar, const Catalogue& catalogue, int location);

// `symbols` ("Pb,Cd,…") broken into lines after commas so that each line is at most `width`
// pixels wide in `metrics` (a single symbol wider than that keeps a line of its own).
QString wrapSymbolList(const QString& symbols, const QFontMetrics& metrics, int width);

// "Выбор данных": the variant and the placement location of the next calculation.
// On OK it stores them, from 1, in SharedState::SVar and SharedState::SMR.
class TCaseDlg1 : public QDialog {
    Q_OBJECT

  public:
    explicit TCaseDlg1(SharedState& state, QWidget* parent = nullptr);

    // Rebuilds the lists and the notes from the current database; runs at every showing.
    void FormActivate();
    void CBoxMestoRChange();
    void OKBtnClick();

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

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void showLocationNotes();
    // Places the notes so that each shows whole: a value that does not fit beside its caption
    // goes on lines of its own below it, and the group and the dialog grow to hold them.
    void layoutNotes();
    int placeValue(QLabel* caption, QLabel* value, int besideX, int y, const QString& text,
                   bool symbolList);

    SharedState& state_;
};

}  // namespace sorvel2
