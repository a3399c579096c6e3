/*
 * Lets the user pick a variant and a location of the loaded database, and shows notes about that
 * database meanwhile. The constructor builds the widgets once; each show event then refills them
 * from the shared state through FormActivate. Changing the location refreshes the notes with its
 * name and chemical elements, which presentElementSymbols collects from the database flags and the
 * catalogue. OK stores both choices in the shared state, counted from 1, and closes the dialog as
 * accepted, while cancelling leaves the stored choices as they were.
 */
#include "CaseUnit.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace sorvel2 {

namespace {

QFont pixelFont(const QFont& base, int pixels, bool bold) {
    QFont font = base;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Joins with commas the symbols of the elements flagged 1 at `location`, which counts from 0 here,
// unlike SMR. A location out of range gives an empty string, and an element whose number matches
// no Num adds nothing. The match is by Num, not by position as in catalogueEntryAt.
std::string presentElementSymbols(const DbArrays& ar, const Catalogue& catalogue, int location) {
    std::string symbols;
    if (location < 0 || location >= MaxLocations) return symbols;
    // The smallest of the three bounds keeps i inside ChNum and below MaxElements; a negative NCh
    // runs no iteration.
    const int elements = std::min<int>({ar.NCh, static_cast<int>(ar.ChNum.size()), MaxElements});
    for (int i = 0; i < elements; ++i) {
        if (ar.ChMR[location][i] != 1) continue;
        // Every catalogue entry carrying the number counts, as the catalogue is not checked
        // for duplicates.
        for (const ChItem& item : catalogue) {
            if (item.Num == ar.ChNum[i]) symbols += item.Sym + ",";
        }
    }
    // Each symbol was added with a comma after it, so "Pb,Zn," becomes "Pb,Zn"; an empty string
    // has nothing to pop.
    if (!symbols.empty()) symbols.pop_back();
    return symbols;
}

TCaseDlg1::TCaseDlg1(SharedState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setWindowTitle(QStringLiteral("Dialog"));
    setFixedSize(313, 214);
    setFont(pixelFont(font(), 11, false));

    const QFont heading = pixelFont(font(), 13, true);
    const QFont note = pixelFont(font(), 11, true);

    Bevel1 = new QFrame(this);
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(8, 8, 297, 57);

    Label1 = new QLabel(QStringLiteral("Вариант"), this);
    Label1->setFont(heading);
    Label1->setGeometry(16, 16, 64, 16);
    Label2 = new QLabel(QStringLiteral("Место расположения"), this);
    Label2->setFont(heading);
    Label2->setGeometry(112, 16, 185, 16);

    CBoxVar = new QComboBox(this);
    CBoxVar->setGeometry(16, 32, 81, 21);
    CBoxMestoR = new QComboBox(this);
    CBoxMestoR->setGeometry(112, 32, 185, 21);
    connect(CBoxMestoR, &QComboBox::currentIndexChanged, this, [this] { CBoxMestoRChange(); });

    GroupBox1 = new QGroupBox(QStringLiteral("Примечания"), this);
    GroupBox1->setFont(heading);
    GroupBox1->setGeometry(8, 72, 297, 97);

    // Each value starts at its place or just after its caption, whichever is further right,
    // as the caption's font may be wider than the one the places were chosen for. The values
    // run to the group's right edge; a longer text is cut there and shown whole in the tooltip.
    const int inner = GroupBox1->width() - 6;
    const QFontMetrics metrics(note);
    auto makeLabel = [&](const QString& text, int x, int y) {
        auto* label = new QLabel(text, GroupBox1);
        label->setFont(note);
        label->setGeometry(x, y, metrics.horizontalAdvance(text) + 2, 15);
        return label;
    };
    auto makeValue = [&](QLabel* caption, int x, int end) {
        // With a caption at 8 that is 80 wide, right() is 87, so a value planned for 80 starts at
        // 92.
        x = std::max(x, caption->geometry().right() + 5);
        auto* label = new QLabel(GroupBox1);
        label->setFont(note);
        label->setGeometry(x, caption->y(), std::max(end - x, 8), 15);
        return label;
    };
    Label3 = makeLabel(QStringLiteral("Вариантов:"), 8, 16);
    LNV = makeValue(Label3, 80, 136);
    Label4 = makeLabel(QStringLiteral("Мест расположения:"), std::max(136, LNV->x() + 24), 16);
    LMR = makeValue(Label4, 264, inner);
    Label5 = makeLabel(QStringLiteral("Для места расположения"), 8, 40);
    LSMR = makeValue(Label5, 176, inner);
    Label6 = makeLabel(QStringLiteral("Хим. элементы:"), 8, 56);
    LSNCh = makeValue(Label6, 112, inner);
    Label7 = makeLabel(QStringLiteral("База данных:"), 8, 80);
    LBDN = makeValue(Label7, 96, inner);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setGeometry(79, 180, 75, 25);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });

    CancelBtn = new QPushButton(QStringLiteral("Отмена"), this);
    CancelBtn->setGeometry(159, 180, 75, 25);
    // Without autoDefault, Enter goes to the default OK button even while Cancel has the focus.
    CancelBtn->setAutoDefault(false);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);  // Esc rejects as well
}

void TCaseDlg1::showEvent(QShowEvent* event) {
    // Runs at each show event, so a reopened dialog starts from the current database and the first
    // items, not from the previous choice.
    FormActivate();
    QDialog::showEvent(event);
}

void TCaseDlg1::FormActivate() {
    const DbArrays& ar = state_.Ar;
    for (QLabel* label : {LNV, LMR, LSMR, LSNCh, LBDN}) {
        label->clear();
        label->setToolTip(QString());
    }
    {
        // Clearing and filling the list can emit currentIndexChanged and would run
        // CBoxMestoRChange on a half-filled list; the notes are written by the explicit
        // showLocationNotes call after this block instead.
        const QSignalBlocker blocker(CBoxMestoR);
        CBoxVar->clear();
        CBoxMestoR->clear();
        setWindowTitle(QStringLiteral("Выбор данных"));
        for (int v = 1; v <= ar.NVar; ++v) CBoxVar->addItem(QString::number(v));
        const int locations = std::min<int>(ar.NMR, static_cast<int>(ar.MestoR.size()));
        for (int k = 0; k < locations; ++k) CBoxMestoR->addItem(fromUtf8(ar.MestoR[k]));
        CBoxVar->setCurrentIndex(CBoxVar->count() > 0 ? 0 : -1);
        CBoxMestoR->setCurrentIndex(CBoxMestoR->count() > 0 ? 0 : -1);
    }
    LNV->setText(QString::number(ar.NVar));
    LMR->setText(QString::number(ar.NMR));
    showLocationNotes();
    const QString dbName = QFileInfo(fromUtf8(state_.DbFileName)).fileName();
    LBDN->setText(dbName);
    LBDN->setToolTip(dbName);
    // With no variant or no location there is nothing to calculate.
    OKBtn->setEnabled(CBoxVar->count() > 0 && CBoxMestoR->count() > 0);
    CBoxVar->setFocus();
}

void TCaseDlg1::CBoxMestoRChange() {
    LSNCh->clear();
    showLocationNotes();
}

void TCaseDlg1::showLocationNotes() {
    LSMR->setText(CBoxMestoR->currentText());
    LSMR->setToolTip(CBoxMestoR->currentText());
    // With no location selected the index is -1, and the symbols are shown as empty text.
    const int location = CBoxMestoR->currentIndex();
    const QString symbols =
        location < 0 ? QString()
                     : fromUtf8(presentElementSymbols(state_.Ar, state_.ChCatalogue, location));
    LSNCh->setText(symbols);
    LSNCh->setToolTip(symbols);
}

void TCaseDlg1::OKBtnClick() {
    if (CBoxVar->currentIndex() < 0 || CBoxMestoR->currentIndex() < 0) return;
    // Combo box indexes start at 0 and the assessment counts from 1: the first item, index 0, is
    // stored as 1.
    state_.SVar = CBoxVar->currentIndex() + 1;
    state_.SMR = CBoxMestoR->currentIndex() + 1;
    accept();
}

}  // namespace sorvel2
