// Page 2 of the wizard: per component of the environment, the concentrations of the elements
// over the variants, and their hazard classes and ПДК.
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "CrBD.h"
#include "cell_numbers.h"
#include "key_filters.h"
#include "wizard_widgets.h"

using namespace sorvel2;

namespace {

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

void showColumn(StringGrid* grid, int col) {
    const QModelIndex at = grid->model()->index(0, col - 1);
    if (at.isValid()) grid->scrollTo(at);
}

}  // namespace

void TDlg1::buildEnvironmentPage() {
    boldLabel(P2, QStringLiteral("Компонент окружающей среды:"), 8, 8);
    CBSreda1 = new QComboBox(P2);
    CBSreda1->setGeometry(8, 24, 329, 21);
    CBSreda1->addItems({QStringLiteral("Подземные воды"), QStringLiteral("Почва"),
                        QStringLiteral("Атмосферный воздух")});

    boldLabel(P2, QStringLiteral("Концентрации загрязняющих веществ:"), 8, 48);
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
        g->setRangeSelect(g != SGCij1);
    }
    boldLabel(P2, QStringLiteral("Дополнительные данные:"), 8, 176);
    for (StringGrid** grid : {&SGdop1, &SGdop2, &SGdop3}) {
        *grid = new StringGrid(P2);
        StringGrid* g = *grid;
        g->setGeometry(8, 192, 329, 73);
        g->setRowHeight(17);
        g->setDefaultColWidth(100);
        g->setColCount(2);
        g->setRowCount(3);
        g->setColWidth(0, 100);
        g->setColWidth(1, 100);
        g->setEditable(true);
        g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    QFrame* counter = bevelBox(P2, 8, 272, 329, 33);
    LCos = boldLabel(counter, QStringLiteral("Количество вариантов:"), 8, 9);
    LColVar = boldLabel(counter, QStringLiteral("0"), LCos->x() + LCos->width() + 6, 9);
    LColVar->resize(80, LCos->height());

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

StringGrid* TDlg1::concentrationGrid(int medium) const {
    return medium == 1 ? SGCij1 : medium == 2 ? SGCij2 : SGCij3;
}

StringGrid* TDlg1::additionalGrid(int medium) const {
    return medium == 1 ? SGdop1 : medium == 2 ? SGdop2 : SGdop3;
}

void TDlg1::CBSreda1Change() { ShowSGrid(CBSreda1->currentIndex() + 1); }

void TDlg1::ShowSGrid(int medium) {
    const int rows = std::max({SGCij1->rowCount(), SGCij2->rowCount(), SGCij3->rowCount()});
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
    {
        StringGridModel::Batch batch(cij->cells());
        for (int i = 1; i < rows; ++i) cij->cells().setNumber(0, i, i);
    }
    cij->show();
    additionalGrid(medium)->show();
    showColumn(additionalGrid(medium), cij->col());
    // Typing goes on in the grid now shown, not on whatever took the focus from the hidden one.
    if (typingInGrid) cij->focusCurrentCell();
}

void TDlg1::ClearSGrids(StringGrid* concentrations, StringGrid* additional) {
    concentrations->setRowCount(2);
    concentrations->setColCount(2);
    additional->setColCount(2);
    concentrations->cells().clearAll();
    additional->cells().clearAll();
}

void TDlg1::SGridKeyDown(bool enter, int gridKind, int medium) {
    if (!enter || medium < 1 || medium > MediaCount) return;
    if (gridKind == 1) NextCellCij(concentrationGrid(medium));
    if (gridKind == 2) NextCellDop(additionalGrid(medium));
}

QChar TDlg1::ChFloat(QChar key, const StringGrid* grid, bool classRow) const {
    const bool commaAllowed =
        !(classRow && grid->row() == 1) && !grid->currentText().contains(QLatin1Char(','));
    return realKeyFilter(key, commaAllowed);
}

QChar TDlg1::ChInt(QChar key) const { return integerKeyFilter(key); }

void TDlg1::NextCellCij(StringGrid* grid) {
    DbArrays& ar2 = shared_.Ar2;
    const int col = grid->col();
    const int row = grid->row();
    const QString text = grid->currentText();
    if (text.startsWith(QLatin1Char(','))) grid->setText(col, row, QLatin1Char('0') + text);
    if (col != ar2.NCh) {
        grid->setCurrentCell(col + 1, row);
        return;
    }
    if (row == grid->rowCount() - 1) {
        grid->setRowCount(grid->rowCount() + 1);
        // Counted from the rows shown, so that a row left by a dropped variant keeps the
        // numbering unique.
        ar2.NVar = grid->rowCount() - 1;
        LColVar->setText(QString::number(ar2.NVar));
        grid->cells().setNumber(0, ar2.NVar, ar2.NVar);
    }
    grid->setCurrentCell(1, row + 1);
}

void TDlg1::NextCellDop(StringGrid* grid) {
    const int last = shared_.Ar2.NCh;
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
        if (grid->rowCount() == droppedRow + 1 && grid->rowCount() > 2) {
            grid->cells().clearRow(droppedRow);
            grid->setRowCount(droppedRow);
        }
    }
}

void TDlg1::SaveParam2() {
    DbArrays& ar2 = shared_.Ar2;
    const int nch = ar2.NCh;
    if (ar2.NVar > 0) {
        bool lastRowEmpty = true;
        for (int m = 1; m <= MediaCount && lastRowEmpty; ++m) {
            for (int e = 1; e <= nch && lastRowEmpty; ++e) {
                lastRowEmpty = concentrationGrid(m)->cells().isEmpty(e, ar2.NVar);
            }
        }
        if (lastRowEmpty) {
            --ar2.NVar;
            dropEmptyVariantRow(ar2.NVar + 1);
            LColVar->setText(QString::number(ar2.NVar));
        }
    }
    const int nvar = ar2.NVar;
    for (int m = 0; m < MediaCount; ++m) {
        ar2.Cij[m].assign(nvar, std::vector<double>(nch, 0.0));
        ar2.KlOp[m].assign(nch, 0);
        ar2.PDK[m].assign(nch, 0.0);
    }
    // The hazard classes and ПДК are read with the first variant, and also when no variant is
    // left, so that what was typed for them is never dropped.
    const int passes = std::max(nvar, 1);
    for (int v = 1; v <= passes; ++v) {
        for (int e = 1; e <= nch; ++e) {
            for (int m = 1; m <= MediaCount && v <= nvar; ++m) {
                const StringGridModel& cells = concentrationGrid(m)->cells();
                if (!cells.isEmpty(e, v)) ar2.Cij[m - 1][v - 1][e - 1] = readReal(cells.cell(e, v));
            }
            if (v != 1) continue;
            for (int m = 1; m <= MediaCount; ++m) {
                const StringGridModel& cells = additionalGrid(m)->cells();
                if (!cells.isEmpty(e, 1)) ar2.KlOp[m - 1][e - 1] = readInteger(cells.cell(e, 1));
                if (!cells.isEmpty(e, 2)) ar2.PDK[m - 1][e - 1] = readReal(cells.cell(e, 2));
            }
        }
    }
}
