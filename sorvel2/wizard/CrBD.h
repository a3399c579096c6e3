#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "common/prompts/qt_user_prompts.h"
#include "sorvel2/wizard/page_editing.h"
#include "sorvel2/wizard/string_grid.h"
#include "sorvel2/wizard_model/database_grids.h"
#include "sorvel2/wizard_model/database_wizard.h"

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace sorvel2 {

// The database wizard: three pages that build a new database or change a copy of the one it is
// given, in its own working copy Ar2 and element list ChSel; it opens no file.
class TDlg1 : public QDialog, public sorvel2::DatabaseWizard {
    Q_OBJECT
  public:
    explicit TDlg1(QWidget* parent = nullptr);

    // Sets the caption, prepares the showing on `database` (none: a new one) and shows the
    // wizard modally; the working copy when it was closed with "Готово", else nothing.
    std::optional<sorvel2::DbArrays> runModal(const QString& caption,
                                              const sorvel2::Catalogue& catalogue,
                                              const sorvel2::DbArrays* database) override;
    // What the next showing starts from: the catalogue to choose from and the database to edit,
    // or none for a new one. FormActivate then fills the pages from them.
    void prepare(const sorvel2::Catalogue& catalogue, const sorvel2::DbArrays* database);
    // The working copy as the pages have filled it so far.
    const sorvel2::DbArrays& workingCopy() const { return Ar2; }

    // Where the wizard's messages and its question before closing go; message boxes unless
    // replaced. The prompts must outlive the wizard.
    void setPrompts(prompts::UserPrompts& prompts);

    // Whether anything was changed since the wizard was shown: an element added or removed, a
    // cell typed, pasted or cleared (and not taken back), a variant row added, a location
    // stored. Closing without "Готово" then asks first.
    bool hasUnsavedInput() const;
    // The editing history of pages 2 and 3.
    const QUndoStack& environmentHistory() const;
    const QUndoStack& locationHistory() const;

    // The catalogue numbers of the selected elements, in the order of SGrid2.
    std::array<std::int32_t, sorvel2::MaxElements> ChSel{};

    // The frame.
    void FormActivate();
    void ShowPanel(int page);
    void ShowButton(int back, int forward);
    void NextBtn1Click();
    void BackBtn2Click();
    void NextBtn2Click();
    void BackBtn3Click();
    void FinishBtn1Click();
    void CancelBtnClick();

    // Page 1: the elements.
    void AddBtn1Click();
    void DelBtn1Click();
    void SaveParam1();

    // Page 2: concentrations, hazard classes and ПДК per component.
    void CBSreda1Change();
    void ShowSGrid(int medium);
    void ClearSGrids(sorvel2::StringGrid* concentrations, sorvel2::StringGrid* additional);
    void SGridKeyDown(bool enter, int gridKind, int medium);
    QChar ChFloat(QChar key, const sorvel2::StringGrid* grid, bool classRow) const;
    QChar ChInt(QChar key) const;
    void NextCellCij(sorvel2::StringGrid* grid);
    void NextCellDop(sorvel2::StringGrid* grid);
    void SaveParam2();

    // Page 3: the placement locations.
    void AddVarClick();
    void CBoxVarChange();
    QChar SGridTKeyPress(QChar key) const;
    void SGridTKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // Enter without Shift or Ctrl in SGridT: ends the cell's typing, then stores a complete
    // location or moves to the next row of an incomplete one.
    void SGridTEnter();

  protected:
    // Escape and the close box ask before typed data are thrown away, as "Отмена" does.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // Controls, named as the form names them; nameControls() gives each its name as its
    // object name too, by which tests find them.
    QFrame* P1;
    QFrame* P2;
    QFrame* P3;
    QFrame* Panel1;
    QPushButton* BackBtn2;
    QPushButton* BackBtn3;
    QPushButton* NextBtn1;
    QPushButton* NextBtn2;
    QPushButton* FinishBtn1;
    QPushButton* CancelBtn;

    sorvel2::StringGrid* SGrid1;
    sorvel2::StringGrid* SGrid2;
    QPushButton* AddBtn1;
    QPushButton* DelBtn1;
    QLabel* LColItem;

    QComboBox* CBSreda1;
    sorvel2::StringGrid* SGCij1;
    sorvel2::StringGrid* SGCij2;
    sorvel2::StringGrid* SGCij3;
    sorvel2::StringGrid* SGdop1;
    sorvel2::StringGrid* SGdop2;
    sorvel2::StringGrid* SGdop3;
    QLabel* LCos;
    QLabel* LColVar;

    sorvel2::StringGrid* SGridT;
    QComboBox* CBoxVar;
    QPushButton* AddVar;
    QListWidget* CLB1;
    QLabel* LCV;
    QLabel* LV;
    QLabel* LSp;
    void nameControls();

    // Header texts get a smaller font to fit their cells, but no smaller than this.
    static constexpr int SmallestHeaderPixels = 9;

    void buildFrame();
    void buildElementPage();
    void buildEnvironmentPage();
    void buildLocationPage();

    void clearElementPage();
    // The removed element's concentrations, classes, ПДК and presence flags go with it.
    void forgetElementData(int element);
    void showCaptions();
    void activateEditMode();
    void takeElements();
    void takeEnvironment();
    void takeLocations();
    void activateCreateMode();
    void widenElementColumns(int elements);
    void fitEnvironmentHeads();
    void updateNextBtn1();
    void arriveAtLocations();
    void showLocation(int slot, bool zerosShown);
    bool locationComplete() const;
    bool locationStored(int slot) const;
    void storeLocation(int slot);
    void openNewLocation();
    void dropEmptyVariantRow(int droppedRow);

    // Editing: copy, paste, clear, undo and redo in the grids of pages 2 and 3.
    void buildEditing();
    void editEnvironmentGrid(int medium, bool concentrations);
    void editLocationGrid();
    void variantRowsChanged(sorvel2::StringGrid* changed);
    sorvel2::PageEditing* pageEditing();  // of the page shown, or none
    bool mayClose();
    bool hazardClassesValid();
    void locationReplaced();
    QString elementOfColumn(int col) const;
    QString environmentHeaderMeaning(int medium, bool concentrations, int col, int row) const;
    QString locationHeaderMeaning(int col, int row) const;

    // Runs a handler; a cell that cannot be read stops it with the conversion message.
    void guarded(const std::function<void()>& handler);

    sorvel2::StringGrid* concentrationGrid(int medium) const;  // medium 1..3
    sorvel2::StringGrid* additionalGrid(int medium) const;

    sorvel2::Catalogue ChCatalogue;       // the elements the first page offers
    std::optional<sorvel2::DbArrays> Ar;  // the database being edited; none when creating
    sorvel2::DbArrays Ar2;                // the working copy the pages fill
    std::unique_ptr<sorvel2::DatabaseGrids> grids_;  // the cells of the grids below
    prompts::QtUserPrompts boxes_{prompts::sorvel2WizardBoxes(), this};
    prompts::UserPrompts* prompts_ = &boxes_;
    sorvel2::PageEditing* environmentEditing_ = nullptr;  // page 2
    sorvel2::PageEditing* locationEditing_ = nullptr;     // page 3
    // Changes that are no step of a page's history: elements added or removed, locations stored.
    bool inputChanged_ = false;
    bool editMode_ = false;
    // Whether the last location (NMR) is the open one, not stored yet.
    bool openLocation_ = false;
};

}  // namespace sorvel2
