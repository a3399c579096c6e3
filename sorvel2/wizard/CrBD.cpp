#include "CrBD.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "cell_numbers.h"
#include "cp1251.h"
#include "wizard_widgets.h"

using namespace sorvel2;

TDlg1::TDlg1(SharedState& shared, QWidget* parent) : QDialog(parent), shared_(shared) {
    reportConversionError_ = [this](const QString& message) {
        QMessageBox::critical(this, QApplication::applicationDisplayName(), message);
    };
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    setFixedSize(345, 351);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    buildFrame();
    buildElementPage();
    buildEnvironmentPage();
    buildLocationPage();
    ShowPanel(1);
    ShowButton(0, 1);
}

void TDlg1::buildFrame() {
    for (QFrame** page : {&P1, &P2, &P3}) {
        *page = new QFrame(this);
        (*page)->setGeometry(0, 0, 345, 310);
        (*page)->setFrameStyle(QFrame::Panel | QFrame::Raised);
    }
    Panel1 = new QFrame(this);
    Panel1->setGeometry(0, 310, 345, 41);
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

bool TDlg1::runModal(const QString& caption) {
    setWindowTitle(caption);
    FormActivate();
    if (const QScreen* where = screen()) {
        move(where->availableGeometry().center() - rect().center());
    }
    return exec() == QDialog::Accepted;
}

void TDlg1::setConversionErrorReport(std::function<void(const QString&)> report) {
    reportConversionError_ = std::move(report);
}

void TDlg1::guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const ConversionError& error) {
        reportConversionError_(error.message);
    }
}

void TDlg1::FormActivate() {
    editMode_ = shared_.DbLoaded;
    const Catalogue& catalogue = shared_.ChCatalogue;

    SGrid1->setRowCount(CatalogueSize + 1);
    {
        StringGridModel::Batch batch(SGrid1->cells());
        SGrid1->cells().clearAll();
        const int entries = std::min<int>(CatalogueSize, static_cast<int>(catalogue.size()));
        for (int r = 1; r <= entries; ++r) {
            const ChItem& entry = catalogue[r - 1];
            SGrid1->setText(0, r, QString::number(entry.Num));
            SGrid1->setText(1, r, QString::fromStdString(entry.Sym));
            SGrid1->setText(2, r, QString::fromStdString(entry.Name));
            SGrid1->cells().setNumber(3, r, entry.AtWeight);
        }
    }
    LColItem->setText(QStringLiteral("0"));
    SGrid1->setCurrentCell(std::max(SGrid1->col(), 1), 1);
    SGrid2->setRowCount(2);
    SGrid2->cells().clearAll();
    SGrid2->setCurrentCell(std::max(SGrid2->col(), 1), 1);

    ClearSGrids(SGCij1, SGdop1);
    ClearSGrids(SGCij2, SGdop2);
    ClearSGrids(SGCij3, SGdop3);
    CBSreda1->setCurrentIndex(0);

    const QStringList headers{QStringLiteral(" № "), QStringLiteral("Симв."),
                              QStringLiteral("Название"), QStringLiteral("Атомн. вес.")};
    for (int c = 0; c < 4; ++c) {
        SGrid1->setText(c, 0, headers[c]);
        SGrid2->setText(c, 0, headers[c]);
    }
    SGrid1->fitHeaderFont(SmallestHeaderPixels);
    SGrid2->fitHeaderFont(SmallestHeaderPixels);
    const QStringList parameters{QStringLiteral("Наименование параметра"),
                                 QStringLiteral("М обр. т/год"),
                                 QStringLiteral("М исп. т/год"),
                                 QStringLiteral("М нак.   т"),
                                 QStringLiteral("Т к.    год"),
                                 QStringLiteral("Т н.    год"),
                                 QStringLiteral("Место расположения")};
    for (int r = 0; r < parameters.size(); ++r) SGridT->setText(0, r, parameters[r]);
    SGridT->setText(1, 0, QStringLiteral("Значение"));
    CBoxVar->clear();

    if (editMode_) {
        activateEditMode();
    } else {
        activateCreateMode();
    }
    updateNextBtn1();
    ShowPanel(1);
    ShowButton(0, 1);
    SGrid1->setFocus(Qt::OtherFocusReason);
}

void TDlg1::activateEditMode() {
    const DbArrays& ar = shared_.Ar;
    DbArrays& ar2 = shared_.Ar2;
    const Catalogue& catalogue = shared_.ChCatalogue;
    ar2.NCh = std::clamp(ar.NCh, 0, MaxElements);
    ar2.NVar = std::max(ar.NVar, 0);
    const int nch = ar2.NCh;
    const int nvar = ar2.NVar;
    LColItem->setText(QString::number(nch));

    SGrid2->setRowCount(std::max(nch + 1, 2));
    for (int e = 0; e < nch; ++e) {
        // A number the catalogue lacks shows an empty row but stays the element's number, so the
        // database keeps it instead of taking a number left from an earlier showing.
        ChSel[e] = ar.ChNum[e];
        const ChItem* entry = catalogueEntryFor(catalogue, ar.ChNum[e]);
        if (entry == nullptr) continue;
        const int catalogueRow = static_cast<int>(entry - catalogue.data()) + 1;
        for (int c = 0; c < 4; ++c) {
            SGrid2->cells().setText(c, e + 1, SGrid1->text(c, catalogueRow));
        }
    }

    for (int m = 1; m <= MediaCount; ++m) {
        StringGrid* cij = concentrationGrid(m);
        StringGrid* dop = additionalGrid(m);
        dop->setText(0, 1, QStringLiteral("Класс опасности"));
        dop->setText(0, 2, QStringLiteral("ПДК элемента"));
        cij->setColCount(nch + 1);
        dop->setColCount(nch + 1);
        // Every grid keeps one variant row to type into, even for a database without variants.
        cij->setRowCount(std::max(nvar, 1) + 1);
        StringGridModel::Batch cijBatch(cij->cells());
        StringGridModel::Batch dopBatch(dop->cells());
        const auto& table = ar.Cij[m - 1];
        for (int e = 0; e < nch; ++e) {
            cij->setColWidth(e + 1, SGCij1->colWidth(1));
            dop->setColWidth(e + 1, SGdop1->colWidth(1));
            cij->setText(e + 1, 0, SGrid2->text(1, e + 1));
            dop->setText(e + 1, 0, SGrid2->text(1, e + 1));
        }
        StringGridModel& cells = cij->cells();
        for (int v = 0; v < nvar; ++v) {
            cells.setNumber(0, v + 1, v + 1);
            const std::vector<double>& row = table[v];
            for (int e = 0; e < nch; ++e) {
                if (row[e] != 0.0) cells.setNumber(e + 1, v + 1, row[e]);
            }
        }
        for (int e = 0; e < nch; ++e) {
            if (ar.KlOp[m - 1][e] != 0) dop->cells().setNumber(e + 1, 1, ar.KlOp[m - 1][e]);
            if (ar.PDK[m - 1][e] != 0.0) dop->cells().setNumber(e + 1, 2, ar.PDK[m - 1][e]);
        }
    }

    ar2.NMR = std::clamp(ar.NMR, 0, MaxLocations);
    for (int k = 1; k <= ar2.NMR; ++k) CBoxVar->addItem(QString::number(k));
    ar2.MObr.assign(MaxLocations, 0.0);
    ar2.MIsp.assign(MaxLocations, 0.0);
    ar2.MNak.assign(MaxLocations, 0.0);
    ar2.TK.assign(MaxLocations, 0);
    ar2.TN.assign(MaxLocations, 0);
    ar2.MestoR.assign(MaxLocations, std::string());
    for (int k = 0; k < ar2.NMR; ++k) {
        ar2.MObr[k] = ar.MObr[k];
        ar2.MIsp[k] = ar.MIsp[k];
        ar2.MNak[k] = ar.MNak[k];
        ar2.TK[k] = ar.TK[k];
        ar2.TN[k] = ar.TN[k];
        ar2.MestoR[k] = firstCharacters(ar.MestoR[k], MaxStoredNameLength);
    }
    ar2.ChMR = ar.ChMR;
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
    DbArrays& ar2 = shared_.Ar2;
    ar2.NCh = 0;
    ar2.NVar = 0;
    ChSel.fill(0);
    CBoxVar->addItem(QStringLiteral("1"));
    CBoxVar->setCurrentIndex(0);
    ar2.NMR = 1;
    openLocation_ = true;
    ar2.MObr.clear();
    ar2.MIsp.clear();
    ar2.MNak.clear();
    ar2.TK.clear();
    ar2.TN.clear();
    ar2.MestoR.clear();
    // A new database starts with an empty first location, not with the last showing's values.
    for (int r = 1; r <= 6; ++r) SGridT->setText(1, r, QString());
}

void TDlg1::updateNextBtn1() {
    // The later pages need at least one element.
    NextBtn1->setEnabled(shared_.Ar2.NCh > 0);
}

void TDlg1::ShowPanel(int page) {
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
}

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
    ShowButton(1, 1);
    ShowPanel(1);
    SGrid1->setFocus(Qt::OtherFocusReason);
}

void TDlg1::NextBtn2Click() {
    guarded([this] {
        SaveParam2();
        ShowPanel(3);
        ShowButton(3, 3);
        arriveAtLocations();
    });
}

void TDlg1::BackBtn3Click() {
    ShowButton(2, 2);
    ShowPanel(2);
    concentrationGrid(CBSreda1->currentIndex() + 1)->focusCurrentCell();
}

void TDlg1::CancelBtnClick() { reject(); }
