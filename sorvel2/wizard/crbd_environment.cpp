// Page 2 of the wizard: per component of the environment, the concentrations of the elements
// over the variants, and their hazard classes and ПДК.
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "sorvel2/wizard/CrBD.h"
#include "sorvel2/wizard/wizard_widgets.h"
#include "sorvel2/wizard_model/key_filters.h"

namespace sorvel2 {

namespace {

// Grid columns count from 1 beside the fixed column 0, model columns from 0, hence the shift by
// one. For column 0 the index is invalid and nothing scrolls.
void showColumn(StringGrid* grid, int col) {
    const QModelIndex at = grid->model()->index(0, col - 1);
    if (at.isValid()) grid->scrollTo(at);
}

}  // namespace

// Builds one pair of grids per medium, concentrations above and additional data below. The three
// pairs lie on the same spot, so at most one may be visible at a time; ShowSGrid switches them.
void TDlg1::buildEnvironmentPage() {
    boldLabel(P2, QStringLiteral("Компонент окружающей среды:"), 8, 8);
    CBSreda1 = new QComboBox(P2);
    CBSreda1->setGeometry(8, 24, 329, 21);
    CBSreda1->addItems({QStringLiteral("Подземные воды"), QStringLiteral("Почва"),
                        QStringLiteral("Атмосферный воздух")});

    boldLabel(P2, QStringLiteral("Концентрации загрязняющих веществ:"), 8, 48);
    // The loop runs over the addresses of the members, so each new grid is stored in its own
    // field.
    for (StringGrid** grid : {&SGCij1, &SGCij2, &SGCij3}) {
        *grid = new StringGrid(P2);
        StringGrid* g = *grid;
        g->setGeometry(8, 64, 329, 105);
        g->setRowHeight(16);
        g->setDefaultColWidth(55);
        g->setColCount(2);
        g->setRowCount(2);
        g->setColWidth(0, 20);
        g->setColWidth(1, 55);
        g->setEditable(true);
        g->setRowMoving(true);
    }
    boldLabel(P2, QStringLiteral("Дополнительные данные:"), 8, 176);
    for (StringGrid** grid : {&SGdop1, &SGdop2, &SGdop3}) {
        *grid = new StringGrid(P2);
        StringGrid* g = *grid;
        g->setGeometry(8, 192, 329, 73);
        g->setRowHeight(17);
        g->setDefaultColWidth(100);
        g->setColCount(2);
        // Row 0 is the heading, row 1 the hazard class and row 2 the ПДК; the key handling below
        // relies on this order.
        g->setRowCount(3);
        g->setColWidth(0, 100);
        g->setColWidth(1, 100);
        g->setEditable(true);
        g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    QFrame* counter = bevelBox(P2, 8, 272, 329, 33);
    LCos = boldLabel(counter, QStringLiteral("Количество вариантов:"), 8, 9);
    LColVar = boldLabel(counter, QStringLiteral("0"), LCos->x() + LCos->width() + 6, 9);
    // Later counts only replace the text, so the label gets room for more digits than the initial
    // 0.
    LColVar->resize(80, LCos->height());

    // The handlers capture the grid pointers and m by value, because these locals end with each
    // pass of the loop.
    for (int m = 1; m <= MediaCount; ++m) {
        StringGrid* cij = concentrationGrid(m);
        StringGrid* dop = additionalGrid(m);
        cij->onKeyPress = [this, cij](QChar key) { return ChFloat(key, cij, false); };
        cij->onKeyDown = [this, m](int key, Qt::KeyboardModifiers) {
            SGridKeyDown(isEnter(key), 1, m);
        };
        dop->onKeyPress = [this, dop](QChar key) {
            const QChar passed = ChFloat(key, dop, true);
            // Only the hazard class row is limited to the class digits; a ПДК takes any digit.
            return passed.isNull() || dop->row() != 1 ? passed : classDigitFilter(passed);
        };
        dop->onKeyDown = [this, m](int key, Qt::KeyboardModifiers) {
            SGridKeyDown(isEnter(key), 2, m);
        };
        // The class and ПДК of the element being typed stay in view below its concentration.
        cij->onCurrentChanged = [dop](int col, int) { showColumn(dop, col); };
        cij->setVisible(m == 1);
        dop->setVisible(m == 1);
    }
    connect(CBSreda1, &QComboBox::activated, this, &TDlg1::CBSreda1Change);
}

// Any number other than 1 or 2 yields the third grid, so callers must check the range themselves.
StringGrid* TDlg1::concentrationGrid(int medium) const {
    return medium == 1 ? SGCij1 : medium == 2 ? SGCij2 : SGCij3;
}

StringGrid* TDlg1::additionalGrid(int medium) const {
    return medium == 1 ? SGdop1 : medium == 2 ? SGdop2 : SGdop3;
}

// Column 1 of the first medium's grids sets the width for every element column, which keeps the
// three media alike.
void TDlg1::widenElementColumns(int elements) {
    for (int m = 1; m <= MediaCount; ++m) {
        for (int e = 1; e <= elements; ++e) {
            concentrationGrid(m)->setColWidth(e, SGCij1->colWidth(1));
            additionalGrid(m)->setColWidth(e, SGdop1->colWidth(1));
        }
    }
}

void TDlg1::fitEnvironmentHeads() {
    for (int m = 1; m <= MediaCount; ++m) {
        concentrationGrid(m)->fitHeaderFont(SmallestHeaderPixels);
        additionalGrid(m)->fitHeaderFont(SmallestHeaderPixels);
    }
}

// The list counts from 0 and the media from 1: index 1, "Почва", shows medium 2.
void TDlg1::CBSreda1Change() { ShowSGrid(CBSreda1->currentIndex() + 1); }

// Shows the pair of one medium and brings its row count up to the longest of the three. With 4, 2
// and 2 rows, choosing medium 2 gives its grid 4 rows, numbered as variants 1 to 3. A medium out
// of range leaves all the grids hidden.
void TDlg1::ShowSGrid(int medium) {
    const int rows = std::max({SGCij1->rowCount(), SGCij2->rowCount(), SGCij3->rowCount()});
    // The focus has to be read before the grids are hidden, since Qt takes it away from a hidden
    // widget. It usually sits in a cell editor inside the grid, so ancestry is tested rather than
    // equality.
    const QWidget* focus = QApplication::focusWidget();
    bool typingInGrid = false;
    for (int m = 1; m <= MediaCount; ++m) {
        typingInGrid =
            typingInGrid || (focus != nullptr && (concentrationGrid(m)->isAncestorOf(focus) ||
                                                  additionalGrid(m)->isAncestorOf(focus)));
    }
    for (int m = 1; m <= MediaCount; ++m) {
        concentrationGrid(m)->hide();
        additionalGrid(m)->hide();
    }
    if (medium < 1 || medium > MediaCount) return;
    StringGrid* cij = concentrationGrid(medium);
    cij->setRowCount(rows);
    grids_->numberVariants(medium, rows - 1);
    cij->show();
    additionalGrid(medium)->show();
    // Showing a grid does not change its current cell, so the lower grid is scrolled here
    // explicitly.
    showColumn(additionalGrid(medium), cij->col());
    // Typing goes on in the grid now shown, not on whatever took the focus from the hidden one.
    if (typingInGrid) cij->focusCurrentCell();
}

// Cuts the grids back to the heading and one element column, the concentrations also to one
// variant row. The additional grid keeps its three rows, as both data rows are always needed.
void TDlg1::ClearSGrids(StringGrid* concentrations, StringGrid* additional) {
    concentrations->setRowCount(2);
    concentrations->setColCount(2);
    additional->setColCount(2);
    concentrations->cells().clearAll();
    additional->cells().clearAll();
}

// Enter moves on to the next cell; gridKind 1 means the concentrations and 2 the additional data,
// and other values do nothing.
void TDlg1::SGridKeyDown(bool enter, int gridKind, int medium) {
    if (!enter || medium < 1 || medium > MediaCount) return;
    if (gridKind == 1) NextCellCij(concentrationGrid(medium));
    if (gridKind == 2) NextCellDop(additionalGrid(medium));
}

// A cell takes one comma at most: after "0,5" another is refused. With classRow set, row 1 takes
// none at all, while row 2 of the same grid still does.
QChar TDlg1::ChFloat(QChar key, const StringGrid* grid, bool classRow) const {
    const bool commaAllowed =
        !(classRow && grid->row() == 1) && !grid->currentText().contains(QLatin1Char(','));
    return realKeyFilter(key, commaAllowed);
}

QChar TDlg1::ChInt(QChar key) const { return integerKeyFilter(key); }

// Enter walks along the elements of a variant, then to the first element of the next one. With 3
// elements and 4 rows, Enter in column 3 of row 3 adds row 4 and goes to its column 1.
void TDlg1::NextCellCij(StringGrid* grid) {
    const DbArrays& ar2 = Ar2;
    const int col = grid->col();
    const int row = grid->row();
    const QString text = grid->currentText();
    // This comes before the move, while col and row still name the cell just typed: ",5" becomes
    // "0,5".
    if (text.startsWith(QLatin1Char(','))) grid->setText(col, row, QLatin1Char('0') + text);
    if (col != ar2.NCh) {
        grid->setCurrentCell(col + 1, row);
        return;
    }
    // The new row is a step of the page's history; NVar and its number are counted from the
    // rows shown, so that a row left by a dropped variant keeps the numbering unique.
    if (row == grid->rowCount() - 1) environmentEditing_->addRows(grid, 1);
    grid->setCurrentCell(1, row + 1);
}

// The way runs along the classes, then from the last class to the first ПДК, and stops at the last
// ПДК. Unlike the concentrations, no row is ever added here.
void TDlg1::NextCellDop(StringGrid* grid) {
    const int last = Ar2.NCh;
    const int col = grid->col();
    const int row = grid->row();
    if (row == 1 && col == last) {
        grid->setCurrentCell(1, 2);
    } else if ((row == 1 || row == 2) && col < last) {
        grid->setCurrentCell(col + 1, row);
    }
}

void TDlg1::dropEmptyVariantRow(int droppedRow) {
    // The row leaves the grids too, but each keeps one variant row to type into.
    for (int m = 1; m <= MediaCount; ++m) {
        StringGrid* grid = concentrationGrid(m);
        // Only a grid whose last row is the dropped one shrinks: with droppedRow 3, a grid of 4
        // rows goes to 3, and one of 2 rows stays as it is.
        if (grid->rowCount() == droppedRow + 1 && grid->rowCount() > 2) {
            grid->cells().clearRow(droppedRow);
            grid->setRowCount(droppedRow);
        }
    }
}

// Drops the last variant if it is empty, then reads the grids into the arrays. Only the last one
// is tested, and once per call, so an empty variant in the middle stays. A sole empty variant
// brings NVar to 0, which NextBtn1Click raises to 1 again when the page is next entered.
void TDlg1::SaveParam2() {
    DbArrays& ar2 = Ar2;
    if (ar2.NVar > 0 && grids_->variantEmpty(ar2.NCh, ar2.NVar)) {
        --ar2.NVar;
        // NVar is already lowered, so adding 1 gives the row of the dropped variant: from 4
        // variants NVar becomes 3 and row 4 goes.
        dropEmptyVariantRow(ar2.NVar + 1);
        LColVar->setText(QString::number(ar2.NVar));
    }
    grids_->readEnvironment(ar2);
}

}  // namespace sorvel2
