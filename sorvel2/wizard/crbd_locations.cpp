// Page 3 of the wizard: the waste placement locations, stored one at a time.
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "sorvel2/wizard/CrBD.h"
#include "sorvel2/wizard/wizard_widgets.h"
#include "sorvel2/wizard_model/key_filters.h"

namespace sorvel2 {

namespace {

// The last row of the location grid. The key handlers compare the current row with it, and the
// length limit for names is set on it.
constexpr int NameRow = DatabaseGrids::NameRow;

}  // namespace

void TDlg1::buildLocationPage() {
    boldLabel(P3, QStringLiteral("Места расположения отходов"), 8, 8);
    SGridT = new StringGrid(P3);
    SGridT->setGeometry(8, 32, 329, 153);
    SGridT->setRowHeight(20);
    SGridT->setColCount(2);
    SGridT->setRowCount(7);
    SGridT->setColWidth(0, 155);
    SGridT->setColWidth(1, 169);
    SGridT->setEditable(true);
    SGridT->setPlainFixedCells(true);
    SGridT->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SGridT->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The database file writes back names of at most 24 characters.
    SGridT->setRowMaxLength(NameRow, MaxWritableNameLength);
    SGridT->onKeyPress = [this](QChar key) { return SGridTKeyPress(key); };
    SGridT->onKeyDown = [this](int key, Qt::KeyboardModifiers modifiers) {
        SGridTKeyDown(key, modifiers);
    };
    SGridT->onEnter = [this] {
        SGridTEnter();
        return true;
    };

    auto* variant = new QGroupBox(QStringLiteral("Вариант"), P3);
    variant->setGeometry(8, 184, 153, 73);
    CBoxVar = new QComboBox(variant);
    CBoxVar->setGeometry(8, 16, 137, 21);
    AddVar = new QPushButton(QStringLiteral("Сохранить вариант"), variant);
    AddVar->setGeometry(8, 40, 137, 25);

    auto* elements = new QGroupBox(QStringLiteral("Химические элементы"), P3);
    elements->setGeometry(168, 184, 169, 73);
    CLB1 = new QListWidget(elements);
    CLB1->setGeometry(8, 16, 153, 49);

    QFrame* counters = bevelBox(P3, 8, 264, 329, 42);
    QLabel* count = boldLabel(counters, QStringLiteral("Количество вариантов:"), 8, 5);
    LCV = boldLabel(counters, QStringLiteral("0"), count->x() + count->width() + 6, 5);
    LCV->resize(40, count->height());
    QLabel* shown = boldLabel(counters, QStringLiteral("Вариант:"), 210, 5);
    LV = boldLabel(counters, QStringLiteral("1"), shown->x() + shown->width() + 6, 5);
    LV->resize(40, shown->height());
    QLabel* symbols = boldLabel(counters, QStringLiteral("Элементы:"), 8, 22);
    LSp = boldLabel(counters, QString(), symbols->x() + symbols->width() + 6, 22);
    LSp->resize(counters->width() - LSp->x() - 4, symbols->height());

    connect(AddVar, &QPushButton::clicked, this, &TDlg1::AddVarClick);
    connect(CBoxVar, &QComboBox::activated, this, &TDlg1::CBoxVarChange);
}

// Returns the character to insert, or a null one to drop it. The mass rows take real numbers, the
// year rows digits, and the name row anything.
QChar TDlg1::SGridTKeyPress(QChar key) const {
    const int row = SGridT->row();
    if (row >= 1 && row <= 3) return ChFloat(key, SGridT, false);
    if (row == 4 || row == 5) return ChInt(key);
    return key;
}

// Enter steps down through rows 1 to 5 and stops at the name. The grid calls this for Enter only
// when no enabled default button has taken the key.
void TDlg1::SGridTKeyDown(int key, Qt::KeyboardModifiers) {
    if (isEnter(key) && SGridT->row() < NameRow) {
        SGridT->setCurrentCell(1, SGridT->row() + 1);
    }
}

void TDlg1::SGridTEnter() {
    // The typing in the cell ends first, so that what is typed next goes into a cell of its own.
    if (!locationEditing_->finishEdits()) return;
    if (locationComplete()) {
        AddVarClick();
        return;
    }
    const int row = SGridT->row();
    if (row < NameRow) {
        SGridT->setCurrentCell(1, row + 1);
        return;
    }
    // From the name, the way leads to a value still missing; with none, the name stays marked.
    const int missing = grids_->firstEmptyLocationRow();
    if (missing > 0) {
        SGridT->setCurrentCell(1, missing);
    } else if (QLineEdit* editor = SGridT->editor()) {
        editor->selectAll();
    }
}

bool TDlg1::locationStored(int slot) const {
    return slot >= 0 && slot < Ar2.NMR - (openLocation_ ? 1 : 0);
}

// A location may be stored once no row is empty and at least one element is ticked.
bool TDlg1::locationComplete() const {
    if (!grids_->locationFilled()) return false;
    for (int i = 0; i < CLB1->count(); ++i) {
        if (CLB1->item(i)->checkState() == Qt::Checked) return true;
    }
    return false;
}

void TDlg1::showLocation(int slot, bool zerosShown) {
    const DbArrays& ar2 = Ar2;
    grids_->showLocation(ar2, slot, zerosShown);
    QStringList present;
    for (int e = 0; e < CLB1->count(); ++e) {
        const bool ticked = ar2.ChMR[slot][e] == 1;
        CLB1->item(e)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
        if (ticked) present << SGrid2->text(1, e + 1);
    }
    // A long list is cut with "…" at the box's edge and shows whole in the tooltip.
    const QString symbols = present.join(QLatin1Char(','));
    LSp->setText(LSp->fontMetrics().elidedText(symbols, Qt::ElideRight, LSp->width()));
    LSp->setToolTip(symbols);
}

void TDlg1::arriveAtLocations() {
    DbArrays& ar2 = Ar2;
    if (!editMode_) FinishBtn1->setEnabled(false);
    CLB1->clear();
    LCV->setText(QString::number(ar2.NMR));
    LV->setText(QStringLiteral("1"));
    LSp->clear();
    LSp->setToolTip(QString());
    for (int e = 1; e <= ar2.NCh; ++e) {
        auto* item =
            new QListWidgetItem(SGrid2->text(1, e) + QLatin1Char(' ') + SGrid2->text(2, e), CLB1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    if (ar2.MObr.size() < static_cast<std::size_t>(MaxLocations)) {
        ar2.MObr.resize(MaxLocations, 0.0);
        ar2.MIsp.resize(MaxLocations, 0.0);
        ar2.MNak.resize(MaxLocations, 0.0);
        ar2.TK.resize(MaxLocations, 0);
        ar2.TN.resize(MaxLocations, 0);
        ar2.MestoR.resize(MaxLocations);
    }
    // Location 1 is the one shown, listed and stored into, whichever was chosen before; an open
    // location 1 keeps what was typed for it.
    CBoxVar->setCurrentIndex(0);
    if (editMode_ || locationStored(0)) {
        showLocation(0, true);
        locationReplaced();
    }
    SGridT->focusCurrentCell();
}

void TDlg1::storeLocation(int slot) {
    DbArrays& ar2 = Ar2;
    grids_->readLocation(ar2, slot);
    for (int e = 0; e < ar2.NCh && e < CLB1->count(); ++e) {
        ar2.ChMR[slot][e] = CLB1->item(e)->checkState() == Qt::Checked ? 1 : 0;
    }
}

void TDlg1::openNewLocation() {
    DbArrays& ar2 = Ar2;
    ++ar2.NMR;
    openLocation_ = true;
    LCV->setText(QString::number(ar2.NMR));
    CBoxVar->addItem(QString::number(ar2.NMR));
    CBoxVar->setCurrentIndex(ar2.NMR - 1);
    LV->setText(CBoxVar->currentText());
    LSp->clear();
    LSp->setToolTip(QString());
    grids_->clearLocation();
    SGridT->setCurrentCell(1, 1);
    locationReplaced();
    for (int i = 0; i < CLB1->count(); ++i) CLB1->item(i)->setCheckState(Qt::Unchecked);
}

void TDlg1::AddVarClick() {
    locationEditing_->finishEdits();
    guarded([this] {
        DbArrays& ar2 = Ar2;
        if (!locationComplete() || CBoxVar->currentIndex() < 0) {
            SGridT->focusCurrentCell();
            return;
        }
        if (!editMode_) FinishBtn1->setEnabled(true);
        const int slot = CBoxVar->currentIndex();
        storeLocation(slot);
        inputChanged_ = true;
        if (slot == ar2.NMR - 1) {
            openLocation_ = false;
            // The location arrays hold 100 slots; the list stops at the 100th location.
            if (ar2.NMR < MaxLocations) openNewLocation();
        }
        SGridT->focusCurrentCell();
    });
}

void TDlg1::CBoxVarChange() {
    const int slot = CBoxVar->currentIndex();
    if (slot < 0) return;
    locationEditing_->finishEdits();
    showLocation(slot, false);
    locationReplaced();
    LV->setText(CBoxVar->currentText());
    SGridT->focusCurrentCell();
}

void TDlg1::FinishBtn1Click() {
    locationEditing_->finishEdits();
    guarded([this] {
        DbArrays& ar2 = Ar2;
        if (openLocation_) {
            // The open location is kept only when it is displayed complete, and then with what
            // is displayed; otherwise it holds nothing the user entered and leaves the count.
            // A stored location displayed incomplete stays as it was stored.
            const int openSlot = ar2.NMR - 1;
            if (CBoxVar->currentIndex() == openSlot && locationComplete()) {
                storeLocation(openSlot);
            } else {
                --ar2.NMR;
            }
            openLocation_ = false;
        }
        accept();
    });
}

}  // namespace sorvel2
