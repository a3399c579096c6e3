/*
 * Builds the three-page wizard dialog once, then refills the same controls for each showing.
 * runModal hands the catalogue and an optional database to prepare, lets FormActivate reset and
 * fill the pages, and returns Ar2 if the dialog was accepted. Ar holds the database given, while
 * Ar2 and ChSel hold the working state, so the element count in Ar2 has to be set before the steps
 * that size columns or enable buttons by it. The page handlers end any typing in progress first,
 * then switch the page and its buttons together.
 */
#include "sorvel2/wizard/CrBD.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <span>
#include <utility>

#include "common/guide/guide_section.h"
#include "sorvel2/wizard_model/cell_numbers.h"

namespace sorvel2 {

namespace {

// F1 opens the guide at the page shown, on a button of the frame as well as in a grid.
QString guideSectionOf(int page) {
    switch (page) {
        case 1:
            return QStringLiteral("wizard-elements");
        case 2:
            return QStringLiteral("wizard-environment");
        case 3:
            return QStringLiteral("wizard-locations");
        // A page number outside 1 to 3 opens the wizard's general section.
        default:
            return QStringLiteral("sorvel2-wizard");
    }
}

}  // namespace

// The order matters: the control pointers have no value until the build functions run, and the
// grid models, editing, names and first page all reach through them.
TDlg1::TDlg1(QWidget* parent) : QDialog(parent) {
    QFont small = font();
    // The size is in pixels because the dialog and its controls have fixed pixel geometry; a point
    // size would grow with the screen's DPI and outgrow them.
    small.setPixelSize(11);
    setFont(small);
    setFixedSize(345, 351);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    buildFrame();
    buildElementPage();
    buildEnvironmentPage();
    buildLocationPage();
    // DatabaseGrids works on the cells of these very grids, so what it shows appears in the
    // controls without a further copy.
    grids_ = std::make_unique<DatabaseGrids>(
        DatabaseGrids::Models{SGrid1->cells(),
                              SGrid2->cells(),
                              {&SGCij1->cells(), &SGCij2->cells(), &SGCij3->cells()},
                              {&SGdop1->cells(), &SGdop2->cells(), &SGdop3->cells()},
                              SGridT->cells()});
    buildEditing();
    nameControls();
    ShowPanel(1);
    ShowButton(0, 1);
}

// Runs after the build functions, since the table copies the pointers as they are at this moment.
// A control added to the form needs an entry here to be found by name.
void TDlg1::nameControls() {
    const std::pair<QObject*, const char*> controls[] = {{P1, "P1"},
                                                         {P2, "P2"},
                                                         {P3, "P3"},
                                                         {Panel1, "Panel1"},
                                                         {BackBtn2, "BackBtn2"},
                                                         {BackBtn3, "BackBtn3"},
                                                         {NextBtn1, "NextBtn1"},
                                                         {NextBtn2, "NextBtn2"},
                                                         {FinishBtn1, "FinishBtn1"},
                                                         {CancelBtn, "CancelBtn"},
                                                         {SGrid1, "SGrid1"},
                                                         {SGrid2, "SGrid2"},
                                                         {AddBtn1, "AddBtn1"},
                                                         {DelBtn1, "DelBtn1"},
                                                         {LColItem, "LColItem"},
                                                         {CBSreda1, "CBSreda1"},
                                                         {SGCij1, "SGCij1"},
                                                         {SGCij2, "SGCij2"},
                                                         {SGCij3, "SGCij3"},
                                                         {SGdop1, "SGdop1"},
                                                         {SGdop2, "SGdop2"},
                                                         {SGdop3, "SGdop3"},
                                                         {LCos, "LCos"},
                                                         {LColVar, "LColVar"},
                                                         {SGridT, "SGridT"},
                                                         {CBoxVar, "CBoxVar"},
                                                         {AddVar, "AddVar"},
                                                         {CLB1, "CLB1"},
                                                         {LCV, "LCV"},
                                                         {LV, "LV"},
                                                         {LSp, "LSp"}};
    for (const auto& [control, name] : controls) control->setObjectName(name);
}

void TDlg1::buildFrame() {
    // The three pages lie on the same rectangle and ShowPanel picks the visible one. Their 310
    // pixels and the 41 of the button bar make up the dialog's height of 351.
    for (QFrame** page : {&P1, &P2, &P3}) {
        *page = new QFrame(this);
        (*page)->setGeometry(0, 0, 345, 310);
        (*page)->setFrameStyle(QFrame::Panel | QFrame::Raised);
    }
    Panel1 = new QFrame(this);
    Panel1->setGeometry(0, 310, 345, 41);
    // Buttons are 75 wide with gaps of 5: 103 to 178, 183 to 258, 263 to 338. Those given the same
    // left edge overlap, so ShowButton must show no more than one of them at a time.
    const auto barButton = [this](const QString& caption, int left) {
        auto* button = new QPushButton(caption, Panel1);
        button->setGeometry(left, 8, 75, 25);
        QFont bold = button->font();
        bold.setBold(true);
        button->setFont(bold);
        return button;
    };
    BackBtn2 = barButton(QStringLiteral("Назад"), 103);
    BackBtn3 = barButton(QStringLiteral("Назад"), 103);
    NextBtn1 = barButton(QStringLiteral("Дальше"), 183);
    NextBtn2 = barButton(QStringLiteral("Дальше"), 183);
    FinishBtn1 = barButton(QStringLiteral("Готово"), 183);
    CancelBtn = barButton(QStringLiteral("Отмена"), 263);
    connect(BackBtn2, &QPushButton::clicked, this, &TDlg1::BackBtn2Click);
    connect(BackBtn3, &QPushButton::clicked, this, &TDlg1::BackBtn3Click);
    connect(NextBtn1, &QPushButton::clicked, this, &TDlg1::NextBtn1Click);
    connect(NextBtn2, &QPushButton::clicked, this, &TDlg1::NextBtn2Click);
    connect(FinishBtn1, &QPushButton::clicked, this, &TDlg1::FinishBtn1Click);
    connect(CancelBtn, &QPushButton::clicked, this, &TDlg1::CancelBtnClick);
}

std::optional<DbArrays> TDlg1::runModal(const QString& caption, const Catalogue& catalogue,
                                        const DbArrays* database) {
    prepare(catalogue, database);
    setWindowTitle(caption);
    FormActivate();
    if (const QScreen* where = screen()) {
        // Subtracting the dialog's own centre turns the screen's centre into a top-left corner: on
        // an available area of 1920 × 1040 at the origin, (959, 519) minus (172, 175) gives (787,
        // 344).
        move(where->availableGeometry().center() - rect().center());
    }
    if (exec() != QDialog::Accepted) return std::nullopt;
    return Ar2;
}

void TDlg1::prepare(const Catalogue& catalogue, const DbArrays* database) {
    ChCatalogue = catalogue;
    // The database is copied, so the caller's need not outlive this call. Null empties Ar, which
    // FormActivate takes as the sign to create a new one.
    Ar = database ? std::optional<DbArrays>(*database) : std::nullopt;
}

// The page editors were given a function that reads prompts_, not the prompts themselves, so a
// replacement made after construction can reach them too.
void TDlg1::setPrompts(prompts::UserPrompts& prompts) { prompts_ = &prompts; }

// A ConversionError skips the rest of the handler, but what the handler did before it is not
// rolled back. Other exceptions pass through.
void TDlg1::guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const ConversionError& error) {
        prompts_->message(error.message, prompts::MessageKind::Error);
    }
}

// Clearing comes before filling because the dialog object is reused and its controls still hold
// the last showing's contents.
void TDlg1::FormActivate() {
    editMode_ = Ar.has_value();
    inputChanged_ = false;
    clearElementPage();
    ClearSGrids(SGCij1, SGdop1);
    ClearSGrids(SGCij2, SGdop2);
    ClearSGrids(SGCij3, SGdop3);
    CBSreda1->setCurrentIndex(0);
    showCaptions();
    // Emptied before either mode runs, as both append their location numbers to the list.
    CBoxVar->clear();

    if (editMode_) {
        activateEditMode();
    } else {
        activateCreateMode();
    }
    // Waits for the mode above to set Ar2.NCh, which decides whether the button is enabled.
    updateNextBtn1();
    ShowPanel(1);
    ShowButton(0, 1);
    // A new showing starts a new history; what was typed in the last one is not this one's.
    for (StringGrid* grid : {SGCij1, SGCij2, SGCij3, SGdop1, SGdop2, SGdop3, SGridT})
        grid->restartEdit();
    environmentEditing_->forget();
    locationEditing_->forget();
    SGrid1->setFocus(Qt::OtherFocusReason);
}

void TDlg1::clearElementPage() {
    // One row more than the catalogue has elements, for the header in row 0.
    SGrid1->setRowCount(CatalogueSize + 1);
    grids_->showCatalogue(ChCatalogue);
    LColItem->setText(QStringLiteral("0"));
    // Keeps the column of the last showing but moves off column 0, and starts at the first row
    // below the header.
    SGrid1->setCurrentCell(std::max(SGrid1->col(), 1), 1);
    // A header and one blank row remain even with no element selected; showCaptions writes the
    // header texts afterwards.
    SGrid2->setRowCount(2);
    SGrid2->cells().clearAll();
    SGrid2->setCurrentCell(std::max(SGrid2->col(), 1), 1);
}

void TDlg1::showCaptions() {
    const QStringList headers{QStringLiteral(" № "), QStringLiteral("Симв."),
                              QStringLiteral("Название"), QStringLiteral("Атомн. вес.")};
    for (int c = 0; c < 4; ++c) {
        SGrid1->setText(c, 0, headers[c]);
        SGrid2->setText(c, 0, headers[c]);
    }
    // Fitted after the texts are set, since the font depends on them.
    SGrid1->fitHeaderFont(SmallestHeaderPixels);
    SGrid2->fitHeaderFont(SmallestHeaderPixels);
    const QStringList parameters{QStringLiteral("Наименование параметра"),
                                 QStringLiteral("М обр. т/год"),
                                 QStringLiteral("М исп. т/год"),
                                 QStringLiteral("М нак.   т"),
                                 QStringLiteral("Т к.    год"),
                                 QStringLiteral("Т н.    год"),
                                 QStringLiteral("Место расположения")};
    // The list index is the grid row: entry 0 heads the name column and entries 1 to 6 label the
    // location's values.
    for (int r = 0; r < parameters.size(); ++r) SGridT->setText(0, r, parameters[r]);
    SGridT->setText(1, 0, QStringLiteral("Значение"));
}

void TDlg1::activateEditMode() {
    // Elements go first: takeEnvironment sizes its columns by the Ar2.NCh that takeElements sets.
    takeElements();
    takeEnvironment();
    takeLocations();
}

void TDlg1::takeElements() {
    const DbArrays& ar = *Ar;
    DbArrays& ar2 = Ar2;
    // Both counts come from DatabaseGrids rather than straight from the fields of `ar`; NCh then
    // bounds the copy into ChSel and the span shown.
    ar2.NCh = DatabaseGrids::elementCount(ar);
    ar2.NVar = DatabaseGrids::variantCount(ar);
    LColItem->setText(QString::number(ar2.NCh));
    // A number the catalogue lacks shows an empty row but stays the element's number, so the
    // database keeps it instead of taking a number left from an earlier showing.
    std::copy_n(ar.ChNum.begin(), ar2.NCh, ChSel.begin());
    grids_->showSelected(std::span(ChSel.data(), ar2.NCh), ChCatalogue);
}

void TDlg1::takeEnvironment() {
    // Every grid keeps one variant row to type into, even for a database without variants.
    grids_->showElementColumns(Ar2.NCh);
    grids_->showEnvironment(*Ar);
    widenElementColumns(Ar2.NCh);
}

void TDlg1::takeLocations() {
    const DbArrays& ar = *Ar;
    DbArrays& ar2 = Ar2;
    // A count out of range is brought into it before it drives the loop and the copy: a negative
    // one becomes 0 and is then treated as a database without locations.
    ar2.NMR = std::clamp(ar.NMR, 0, MaxLocations);
    for (int k = 1; k <= ar2.NMR; ++k) CBoxVar->addItem(QString::number(k));
    clearLocationSlots(ar2);
    copyLocations(ar, ar2, ar2.NMR);
    ar2.ChMR = ar.ChMR;
    // Locations taken from the database count as stored, so none is open unless the branch below
    // adds one.
    openLocation_ = false;
    if (ar2.NMR == 0) {
        // A database without locations still gets one to fill in, as a new one does.
        ar2.NMR = 1;
        CBoxVar->addItem(QStringLiteral("1"));
        openLocation_ = true;
    }
    CBoxVar->setCurrentIndex(0);
}

void TDlg1::activateCreateMode() {
    DbArrays& ar2 = Ar2;
    ar2.NCh = 0;
    ar2.NVar = 0;
    // Without this, numbers selected in the last showing would remain in the list.
    ChSel.fill(0);
    CBoxVar->addItem(QStringLiteral("1"));
    CBoxVar->setCurrentIndex(0);
    // NMR counts the open location as well, so 1 together with openLocation_ means that nothing is
    // stored yet.
    ar2.NMR = 1;
    openLocation_ = true;
    ar2.MObr.clear();
    ar2.MIsp.clear();
    ar2.MNak.clear();
    ar2.TK.clear();
    ar2.TN.clear();
    ar2.MestoR.clear();
    // A new database starts with an empty first location, not with the last showing's values.
    grids_->clearLocation();
}

void TDlg1::updateNextBtn1() {
    // The later pages need at least one element.
    NextBtn1->setEnabled(Ar2.NCh > 0);
}

void TDlg1::ShowPanel(int page) {
    // Hiding all pages first keeps two from showing at once. pageEditing relies on this, as it
    // picks the undo history by which page is visible.
    P1->hide();
    P2->hide();
    P3->hide();
    if (page == 1) P1->show();
    if (page == 2) P2->show();
    if (page == 3) P3->show();
    // The default button of a page is the one on it; Qt keeps one per dialog.
    AddBtn1->setDefault(false);
    AddVar->setDefault(false);
    if (page == 1) AddBtn1->setDefault(true);
    if (page == 3) AddVar->setDefault(true);
    guide::setSection(this, guideSectionOf(page));
}

// Numbers without a matching button show none: (0, 1) and (1, 1) both leave page 1 with just
// NextBtn1, while (3, 3) gives BackBtn3 and FinishBtn1. CancelBtn is not in the list and stays as
// it is.
void TDlg1::ShowButton(int back, int forward) {
    for (QPushButton* button : {BackBtn2, BackBtn3, NextBtn1, NextBtn2, FinishBtn1}) {
        button->hide();
    }
    if (back == 2) BackBtn2->show();
    if (back == 3) BackBtn3->show();
    if (forward == 1) NextBtn1->show();
    if (forward == 2) NextBtn2->show();
    if (forward == 3) FinishBtn1->show();
}

void TDlg1::BackBtn2Click() {
    // A refused value keeps the page open. Going back does not run SaveParam2; that is left to
    // NextBtn2Click.
    if (!environmentEditing_->finishEdits()) return;
    ShowButton(1, 1);
    ShowPanel(1);
    SGrid1->setFocus(Qt::OtherFocusReason);
}

void TDlg1::NextBtn2Click() {
    // Typing is ended first so that the hazard class check reads the finished cell texts, not
    // those from before the edit.
    if (!environmentEditing_->finishEdits() || !hazardClassesValid()) return;
    guarded([this] {
        // Saving precedes the page change: if a cell cannot be converted, the exception skips the
        // lines below and page 2 stays up with the message.
        SaveParam2();
        ShowPanel(3);
        ShowButton(3, 3);
        arriveAtLocations();
    });
}

void TDlg1::BackBtn3Click() {
    locationEditing_->finishEdits();
    ShowButton(2, 2);
    ShowPanel(2);
    // The list counts media from 0 and concentrationGrid from 1, so index 2 means medium 3.
    concentrationGrid(CBSreda1->currentIndex() + 1)->focusCurrentCell();
}

void TDlg1::CancelBtnClick() {
    // Escape arrives here too. After reject, exec does not return Accepted and runModal gives its
    // caller nothing, whatever Ar2 holds.
    if (mayClose()) reject();
}

}  // namespace sorvel2
