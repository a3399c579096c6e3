/*
 * Runs a modal dialog that asks for one variant and one placement location and hands back their
 * numbers. The choices are stored first and the controls are filled from them only when the window
 * is shown, so each showing starts afresh. Picking another location rewrites the notes, whose full
 * texts are kept in tooltips, and the layout step reads them back from there. Long notes push the
 * rows, the group, the buttons and the dialog's lower edge down. OK stores the result before the
 * modal loop ends, because the caller reads it right after.
 */
#include "sorvel2/casedialog/CaseUnit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <utility>

#include "common/guide/guide_section.h"
#include "common/window_text/window_text.h"

namespace sorvel2 {

using window_text::pixelFont;
using window_text::toQString;

namespace {

// The specified places of the notes, and what the dialog grows from.
constexpr int LocationRowY = 40;
constexpr int ElementsRowY = 56;
constexpr int DatabaseRowY = 80;
constexpr int NoteHeight = 15;
constexpr int LineHeight = 14;
constexpr int ValueIndent = 16;
// The constructor writes these sizes and the row positions above as plain numbers, while
// layoutNotes() computes from the constants. A change to one must be made in the other, or the
// controls jump at the first showing.
constexpr QSize DialogSize(313, 214);
constexpr int GroupHeight = 97;
constexpr int ButtonsY = 180;

}  // namespace

// Each comma stays with the symbol before it, so "Pb,Cd,Zn" is measured as "Pb,", "Cd," and "Zn",
// and a broken line ends in a comma. An empty string gives one empty item and comes back empty.
QString wrapSymbolList(const QString& symbols, const QFontMetrics& metrics, int width) {
    const QStringList items = symbols.split(QLatin1Char(','));
    QStringList lines;
    QString line;
    for (int i = 0; i < items.size(); ++i) {
        const QString item = items[i] + (i + 1 < items.size() ? QStringLiteral(",") : QString());
        // The check for an empty line lets an item wider than the width start a line, instead of
        // putting a blank line before it.
        if (!line.isEmpty() && metrics.horizontalAdvance(line + item) > width) {
            lines << line;
            line.clear();
        }
        line += item;
    }
    // The loop stores a line only when the next item overflows it, so the last one is still
    // pending here.
    lines << line;
    return lines.join(QLatin1Char('\n'));
}

TCaseDlg1::TCaseDlg1(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Dialog"));
    guide::setSection(this, QStringLiteral("sorvel2-case"));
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
        // QRect::right() is the last pixel inside the caption, so adding 5 leaves a gap of 4. A
        // caption ending at pixel 69 gives 74, and a place of 80 then wins.
        x = std::max(x, caption->geometry().right() + 5);
        auto* label = new QLabel(GroupBox1);
        label->setFont(note);
        label->setGeometry(x, caption->y(), std::max(end - x, 8), 15);
        return label;
    };
    Label3 = makeLabel(QStringLiteral("Вариантов:"), 8, 16);
    LNV = makeValue(Label3, 80, 136);
    // LNV ends at 136, or 8 pixels past its start if that is further, so starting at least 24
    // pixels after LNV's start keeps the two apart.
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
    // Push buttons in a dialog are auto-default and take over Enter when focused. With that off
    // here, Enter still presses OK.
    CancelBtn->setAutoDefault(false);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);  // Esc rejects as well
    // Must come last, as it reads the pointers of all the controls created above.
    nameControls();
}

void TCaseDlg1::nameControls() {
    const std::pair<QObject*, const char*> controls[] = {
        {Bevel1, "Bevel1"},         {Label1, "Label1"},
        {Label2, "Label2"},         {CBoxVar, "CBoxVar"},
        {CBoxMestoR, "CBoxMestoR"}, {GroupBox1, "GroupBox1"},
        {Label3, "Label3"},         {LNV, "LNV"},
        {Label4, "Label4"},         {LMR, "LMR"},
        {Label5, "Label5"},         {LSMR, "LSMR"},
        {Label6, "Label6"},         {LSNCh, "LSNCh"},
        {Label7, "Label7"},         {LBDN, "LBDN"},
        {OKBtn, "OKBtn"},           {CancelBtn, "CancelBtn"}};
    for (const auto& [control, name] : controls) control->setObjectName(name);
}

// exec() shows the window, which leads through showEvent() to FormActivate(), where the previous
// result is cleared before the user can act.
std::optional<AssessmentCase> TCaseDlg1::choose(CaseChoices choices) {
    setChoices(std::move(choices));
    if (exec() != QDialog::Accepted) return std::nullopt;
    return chosen_;
}

// Touches no control: a dialog already on screen keeps its old lists until FormActivate() runs.
void TCaseDlg1::setChoices(CaseChoices choices) { choices_ = std::move(choices); }

void TCaseDlg1::showEvent(QShowEvent* event) {
    FormActivate();
    QDialog::showEvent(event);
}

void TCaseDlg1::FormActivate() {
    chosen_.reset();
    for (QLabel* label : {LNV, LMR, LSMR, LSNCh, LBDN}) {
        label->clear();
        label->setToolTip(QString());
    }
    {
        // Clearing the list and adding its first item both change the current index. Unblocked,
        // they would run CBoxMestoRChange() on a half-filled list; the notes are instead written
        // once, after the block.
        const QSignalBlocker blocker(CBoxMestoR);
        CBoxVar->clear();
        CBoxMestoR->clear();
        setWindowTitle(QStringLiteral("Выбор данных"));
        for (int v = 1; v <= choices_.variants; ++v) CBoxVar->addItem(QString::number(v));
        for (const std::string& name : choices_.locationNames) CBoxMestoR->addItem(toQString(name));
        // The list keeps its place and size; its drop-down shows every name whole.
        int widest = 0;
        for (int k = 0; k < CBoxMestoR->count(); ++k) {
            widest = std::max(widest,
                              CBoxMestoR->fontMetrics().horizontalAdvance(CBoxMestoR->itemText(k)));
        }
        CBoxMestoR->view()->setMinimumWidth(widest + 2 * CBoxMestoR->fontMetrics().height());
        // An empty list gets index -1, the value that showLocationNotes() and OKBtnClick() treat
        // as no selection.
        CBoxVar->setCurrentIndex(CBoxVar->count() > 0 ? 0 : -1);
        CBoxMestoR->setCurrentIndex(CBoxMestoR->count() > 0 ? 0 : -1);
    }
    LNV->setText(QString::number(choices_.variants));
    LMR->setText(QString::number(choices_.locations));
    const QString dbName = toQString(choices_.databaseName);
    LBDN->setText(dbName);
    LBDN->setToolTip(dbName);
    showLocationNotes();
    // With no variant or no location there is nothing to calculate.
    OKBtn->setEnabled(CBoxVar->count() > 0 && CBoxMestoR->count() > 0);
    CBoxVar->setFocus();
}

void TCaseDlg1::CBoxMestoRChange() {
    LSNCh->clear();
    showLocationNotes();
}

void TCaseDlg1::showLocationNotes() {
    LSMR->setToolTip(CBoxMestoR->currentText());
    CBoxMestoR->setToolTip(CBoxMestoR->currentText());
    // With nothing selected, -1 becomes the largest std::size_t, so the bounds check below fails
    // and the symbols stay empty. A location without an entry in elementSymbols ends the same way.
    const auto location = static_cast<std::size_t>(CBoxMestoR->currentIndex());
    const QString symbols = location < choices_.elementSymbols.size()
                                ? toQString(choices_.elementSymbols[location])
                                : QString();
    LSNCh->setToolTip(symbols);
    layoutNotes();
}

// Positions are computed from the fixed constants, not from the current ones, so repeated calls
// don't add up and the dialog shrinks again for short texts. The location goes first because its
// shift moves the elements row. If it needs 28 extra pixels and the symbols none, the elements row
// goes to 84, the database row to 108, the buttons to 208 and the dialog's height to 242.
void TCaseDlg1::layoutNotes() {
    const int shift1 = placeValue(Label5, LSMR, 176, LocationRowY, LSMR->toolTip(), false);
    const int shift2 =
        placeValue(Label6, LSNCh, 112, ElementsRowY + shift1, LSNCh->toolTip(), true) + shift1;
    Label7->move(Label7->x(), DatabaseRowY + shift2);
    LBDN->move(LBDN->x(), DatabaseRowY + shift2);
    GroupBox1->resize(GroupBox1->width(), GroupHeight + shift2);
    OKBtn->move(OKBtn->x(), ButtonsY + shift2);
    CancelBtn->move(CancelBtn->x(), ButtonsY + shift2);
    setFixedSize(DialogSize.width(), DialogSize.height() + shift2);
}

// Shows `text` beside its caption when it fits there, else on lines of its own below the
// caption across the group; the result is how many pixels the rows below move down.
int TCaseDlg1::placeValue(QLabel* caption, QLabel* value, int besideX, int y, const QString& text,
                          bool symbolList) {
    const int inner = GroupBox1->width() - 6;
    const int x = std::max(besideX, caption->geometry().right() + 5);
    const QFontMetrics metrics(value->font());
    caption->move(caption->x(), y);
    // An earlier call may have left wrapping on for a longer text.
    value->setWordWrap(false);
    // With the group 297 wide, inner is 291, so a value at 176 has 115 pixels. An empty text
    // measures 0 and stays beside its caption.
    if (metrics.horizontalAdvance(text) <= inner - x) {
        value->setText(text);
        value->setGeometry(x, y, inner - x, NoteHeight);
        return 0;
    }
    const int width = inner - ValueIndent;
    // A list such as "Pb,Cd" has no blanks for word wrap to break at, so it gets explicit line
    // breaks; a location name is left to the label's own wrapping.
    if (symbolList) {
        value->setText(wrapSymbolList(text, metrics, width));
    } else {
        value->setText(text);
        value->setWordWrap(true);
    }
    const int height = std::max(
        LineHeight, value->wordWrap() ? value->heightForWidth(width) : value->sizeHint().height());
    // A location name moved below starts at 40 + 15 = 55, and the returned height puts the
    // elements row at 56 plus that height, just clear of it.
    value->setGeometry(ValueIndent, y + NoteHeight, width, height);
    return height;
}

void TCaseDlg1::OKBtnClick() {
    if (CBoxVar->currentIndex() < 0 || CBoxMestoR->currentIndex() < 0) return;
    // List rows count from 0 and cases from 1: the first row of both lists gives {1, 1}. This has
    // to precede accept(), which ends the exec() that choose() waits in.
    chosen_ = AssessmentCase{CBoxVar->currentIndex() + 1, CBoxMestoR->currentIndex() + 1};
    accept();
}

}  // namespace sorvel2
