// Page 1 of the wizard: the elements of the database, chosen from the catalogue.
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "sorvel2/wizard/CrBD.h"
#include "sorvel2/wizard/wizard_widgets.h"
#include "sorvel2/wizard_model/cell_numbers.h"

namespace sorvel2 {

namespace {

// The column widths of either grid add up to 219 of its 241 pixels (25 + 31 + 99 + 64 or 25 + 31 +
// 100 + 63), which leaves 22 for the frame and the vertical scroll bar. Wider columns would be out
// of reach of a scroll bar, as the horizontal one is off.
void setUpElementGrid(StringGrid* grid, const std::array<int, 4>& widths) {
    grid->setColCount(4);
    grid->setRowHeight(16);
    for (int c = 0; c < 4; ++c) grid->setColWidth(c, widths[c]);
    grid->setRowSelect(true);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// The catalogue row a user means by what they typed: the element with that symbol, else the
// first whose symbol or, failing that, whose name starts with it; 0 for none.
int catalogueRowFor(const StringGrid* catalogue, const QString& typed) {
    const QString wanted = typed.trimmed();
    if (wanted.isEmpty()) return 0;
    const auto firstRow = [&](auto matches) {
        // Row 0 holds the captions, which is why the search starts at 1 and 0 can mean that
        // nothing was found.
        for (int r = 1; r < catalogue->rowCount(); ++r) {
            if (matches(r)) return r;
        }
        return 0;
    };
    const auto symbol = [&](int r) { return catalogue->text(1, r); };
    // The exact symbol goes first so that typing "c" reaches C even if Ca stands above it in the
    // catalogue.
    int row = firstRow([&](int r) { return symbol(r).compare(wanted, Qt::CaseInsensitive) == 0; });
    if (row == 0)
        row = firstRow([&](int r) { return symbol(r).startsWith(wanted, Qt::CaseInsensitive); });
    if (row == 0) {
        row = firstRow(
            [&](int r) { return catalogue->text(2, r).startsWith(wanted, Qt::CaseInsensitive); });
    }
    return row;
}

}  // namespace

void TDlg1::buildElementPage() {
    boldLabel(P1, QStringLiteral("Химические элементы"), 8, 8);
    SGrid1 = new StringGrid(P1);
    SGrid1->setGeometry(8, 24, 241, 105);
    setUpElementGrid(SGrid1, {25, 31, 99, 64});
    SGrid1->setRowCount(CatalogueSize + 1);
    SGrid1->findRow = [this](const QString& typed) { return catalogueRowFor(SGrid1, typed); };

    boldLabel(P1, QStringLiteral("Выбранные элементы"), 8, 140);
    SGrid2 = new StringGrid(P1);
    SGrid2->setGeometry(8, 156, 241, 105);
    setUpElementGrid(SGrid2, {25, 31, 100, 63});
    SGrid2->setRowCount(2);

    AddBtn1 = new QPushButton(QStringLiteral("Добавить"), P1);
    AddBtn1->setGeometry(262, 24, 75, 25);
    DelBtn1 = new QPushButton(QStringLiteral("Удалить"), P1);
    DelBtn1->setGeometry(262, 60, 75, 25);

    QFrame* counter = bevelBox(P1, 8, 264, 241, 41);
    QLabel* caption = boldLabel(counter, QStringLiteral("Выбранных хим. элементов:"), 8, 13);
    LColItem = boldLabel(counter, QStringLiteral("0"), caption->x() + caption->width() + 6, 13);
    LColItem->resize(40, caption->height());

    connect(AddBtn1, &QPushButton::clicked, this, &TDlg1::AddBtn1Click);
    connect(DelBtn1, &QPushButton::clicked, this, &TDlg1::DelBtn1Click);
}

void TDlg1::AddBtn1Click() {
    guarded([this] {
        DbArrays& ar2 = Ar2;
        const int row = SGrid1->row();
        const std::int32_t number = readInteger(SGrid1->text(0, row));
        for (int j = 0; j < ar2.NCh; ++j) {
            if (ChSel[j] == number) return;  // already selected
        }
        if (ar2.NCh >= MaxElements) return;
        ++ar2.NCh;
        ChSel[ar2.NCh - 1] = number;
        // A new element starts empty, whatever an element removed earlier or another database
        // left in its column.
        grids_->clearElement(ar2.NCh);
        DatabaseGrids::clearElementPresence(ar2.ChMR, ar2.NCh - 1);
        if (SGrid2->rowCount() <= ar2.NCh) SGrid2->setRowCount(SGrid2->rowCount() + 1);
        for (int c = 0; c < 4; ++c) {
            SGrid2->cells().setCell(c, ar2.NCh, SGrid1->cells().cell(c, row));
        }
        SGrid2->setCurrentCell(std::max(SGrid2->col(), 1), ar2.NCh);
        LColItem->setText(QString::number(ar2.NCh));
        inputChanged_ = true;
        updateNextBtn1();
    });
}

void TDlg1::DelBtn1Click() {
    DbArrays& ar2 = Ar2;
    const int n = ar2.NCh;
    const int r = SGrid2->row();
    const int col = std::max(SGrid2->col(), 1);
    if (n == 0) return;
    if (n == 1) {
        SGrid2->cells().clearRow(1);
    } else if (r == n) {
        SGrid2->cells().clearRow(n);
        SGrid2->setCurrentCell(col, n - 1);
    } else if (r < n) {
        // The elements below move up one row, and their slots with them.
        SGrid2->cells().moveRow(r, n);
        SGrid2->cells().clearRow(n);
        std::copy(ChSel.begin() + r, ChSel.begin() + n, ChSel.begin() + (r - 1));
        SGrid2->setCurrentCell(col, r);
    } else {
        return;  // an empty row is current
    }
    forgetElementData(n == 1 ? 1 : r);
    ar2.NCh = n - 1;
    LColItem->setText(QString::number(ar2.NCh));
    inputChanged_ = true;
    updateNextBtn1();
}

void TDlg1::forgetElementData(int element) {
    grids_->removeElement(element);
    DatabaseGrids::removeElementPresence(Ar2.ChMR, element - 1);
    // The steps of page 2 name cells by their columns, which now hold other elements.
    environmentEditing_->forget();
}

void TDlg1::SaveParam1() {
    DbArrays& ar2 = Ar2;
    ar2.ChNum.assign(ChSel.begin(), ChSel.begin() + ar2.NCh);
}

void TDlg1::NextBtn1Click() {
    DbArrays& ar2 = Ar2;
    if (ar2.NCh == 0) return;  // the later pages need an element
    SaveParam1();
    ShowButton(2, 2);
    ShowPanel(2);
    ShowSGrid(1);
    CBSreda1->setCurrentIndex(0);
    grids_->showElementColumns(ar2.NCh);
    widenElementColumns(ar2.NCh);
    LColVar->setText(QString::number(ar2.NVar));
    if (ar2.NVar == 0) ar2.NVar = 1;
    for (int m = 1; m <= MediaCount; ++m) grids_->numberVariants(m, ar2.NVar);
    fitEnvironmentHeads();
    SGCij1->focusCurrentCell();
}

}  // namespace sorvel2
