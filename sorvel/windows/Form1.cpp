/*
 * Builds the window that takes a count of pollutants with an MPC and a mass for each, and shows
 * the hazard index and category worked out from them. Edits go to the shared session through
 * textChanged, and the buttons make it take the count, calculate, or tell whether the zone may
 * follow. Results are read back from the session, whose signals refill the boxes or grey old
 * results. The constructor does not call Form_Load, which sets the category text and hides the
 * index for the start.
 */
#include "sorvel/windows/Form1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/guide/guide_section.h"
#include "common/prompts/user_prompts.h"
#include "sorvel/core/Module1.h"
#include "sorvel/core/box_reading.h"
#include "sorvel/session/sorvel_session.h"
#include "sorvel/windows/controls.h"

namespace sorvel {

namespace {

struct SubstanceRow {
    int top;
    const char* mpcDefault;
    const char* massDefault;
};

// Entry 0 is a filler so that rows 1 to 6 index the table directly. mpcBoxes_ and massBoxes_
// follow the same rule, so MaxSubstances must not exceed 6.
constexpr std::array<SubstanceRow, 7> Rows = {{{0, "", ""},
                                               {1440, "0,01", "3"},
                                               {1800, "0,8", "8"},
                                               {2160, "0,9", "7"},
                                               {2520, "0,7", "6"},
                                               {2880, "0,8", "1"},
                                               {3240, "0,7", "0,5"}}};

}  // namespace

Form1::Form1(SorvelSession& session, prompts::UserPrompts& prompts, QWidget* parent)
    : SorvelForm(prompts, QStringLiteral("Form1"), 6660, 4635, parent), session_(session) {
    guide::setSection(this, QStringLiteral("sorvel-category"));
    const TwipScale scale(*this);

    Label3 = makeLabel(client_, scale, spaced(6, "Введите количество загрязняющих веществ  n"),
                       {120, 360, 4335, 375});
    Text1 = makeTextBox(client_, scale, "3", {4560, 360, 1215, 375});
    Label1 = makeLabel(client_, scale, spaced(4, "ПДК i-го вещества"), {0, 960, 1815, 375});
    Label2 = makeLabel(client_, scale, "Масса выброса i-го        вещества (т/год)",
                       {2040, 960, 1695, 375});

    const auto mpc = [&](int row) {
        return makeTextBox(client_, scale, regionalDefault(Rows[row].mpcDefault),
                           {600, Rows[row].top, 615, 285});
    };
    const auto mass = [&](int row) {
        return makeTextBox(client_, scale, regionalDefault(Rows[row].massDefault),
                           {2520, Rows[row].top, 495, 285});
    };
    // The numbers in the names do not follow the rows: row 4 has its MPC in Text9 and its mass in
    // Text8. Use mpcBoxes_ and massBoxes_ to reach the boxes of a row.
    Text3 = mpc(1), Text5 = mass(1);
    Text2 = mpc(2), Text6 = mass(2);
    Text4 = mpc(3), Text7 = mass(3);
    Text9 = mpc(4), Text8 = mass(4);
    Text11 = mpc(5), Text10 = mass(5);
    Text12 = mpc(6), Text13 = mass(6);
    mpcBoxes_ = {nullptr, Text3, Text2, Text4, Text9, Text11, Text12};
    massBoxes_ = {nullptr, Text5, Text6, Text7, Text8, Text10, Text13};
    for (int row = 1; row <= MaxSubstances; ++row) {
        mpcBoxes_[row]->hide();
        massBoxes_[row]->hide();
    }

    Command1 = makeButton(client_, scale, "параметры веществ", {4560, 1320, 1455, 495});
    Command2 = makeButton(client_, scale, "расчёт", {4560, 2040, 1455, 495});
    Command3 = makeButton(client_, scale, "продолжить", {4560, 2880, 1455, 495});
    Label5 = makeNumberLabel(client_, scale, {4200, 3600, 1695, 255});
    Label4 = makeLabel(client_, scale, "Категория опасности предприятия ", {1200, 4080, 2775, 255});
    Label6 = makeLabel(client_, scale, QString(), {4080, 4080, 975, 375});
    Label6->setFont(interfaceFont(12, true));
    Label6->hide();

    addMenu(FigureCommands::Without);
    // Has to follow the last control made: it reads the control pointers, which have no initial
    // value.
    nameControls();

    // Connected only now, so building the controls above sends nothing to the session.
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    // The result of boxNumber is handed over whole, readable or not, so a half-typed number raises
    // no message in this handler.
    connect(Text1, &QLineEdit::textChanged, this,
            [this] { session_.setCountBox(boxNumber(*Text1, CountBoxName)); });
    for (int row = 1; row <= MaxSubstances; ++row) {
        // `row` is captured by value, since the loop variable is gone when the signal fires.
        connect(mpcBoxes_[row], &QLineEdit::textChanged, this,
                [this, row] { session_.setMpc(row, boxNumber(*mpcBoxes_[row], mpcBoxName(row))); });
        connect(massBoxes_[row], &QLineEdit::textChanged, this, [this, row] {
            session_.setMass(row, boxNumber(*massBoxes_[row], massBoxName(row)));
        });
    }
    connect(&session_, &SorvelSession::inputsReplaced, this, &Form1::showReplacedInputs);
    connect(&session_, &SorvelSession::inputsChanged, this, &Form1::showFreshness);
    connect(&session_, &SorvelSession::resultsChanged, this, &Form1::showFreshness);
}

// `row` has to be 1 to 6: beyond that at() throws std::out_of_range, and entry 0 is a null
// pointer.
QString Form1::mpcText(int row) const { return mpcBoxes_.at(row)->text(); }

QString Form1::massText(int row) const { return massBoxes_.at(row)->text(); }

// Each control is found by its given name, as the tests find it.
void Form1::nameControls() {
    const std::pair<QObject*, const char*> controls[] = {
        {Label1, "Label1"},     {Label2, "Label2"},     {Label3, "Label3"}, {Label4, "Label4"},
        {Label5, "Label5"},     {Label6, "Label6"},     {Text1, "Text1"},   {Text2, "Text2"},
        {Text3, "Text3"},       {Text4, "Text4"},       {Text5, "Text5"},   {Text6, "Text6"},
        {Text7, "Text7"},       {Text8, "Text8"},       {Text9, "Text9"},   {Text10, "Text10"},
        {Text11, "Text11"},     {Text12, "Text12"},     {Text13, "Text13"}, {Command1, "Command1"},
        {Command2, "Command2"}, {Command3, "Command3"},
    };
    for (const auto& [control, name] : controls) control->setObjectName(QLatin1String(name));
}

void Form1::Form_Load() {
    UpdateCategory();
    Label5->hide();
}

void Form1::UpdateCategory() {
    const auto category = session_.category();
    Label6->setText(QString::fromUtf8(category.name.data(), category.name.size()));
}

// The shown results belonged to other values: the window starts over, as after start-up.
void Form1::showReplacedInputs() {
    const SessionInputs& inputs = session_.inputs();
    Text1->setText(QString::number(static_cast<int>(inputs.Nv)));
    for (int row = 1; row <= MaxSubstances; ++row) {
        // The value is dereferenced unchecked, so every row up to MaxSubstances must hold one,
        // shown or not. A changed text fires textChanged and goes back into the session, so it has
        // to read back as the same number.
        mpcBoxes_[row]->setText(exactRegionalNumber(*inputs.pdk[row].value));
        massBoxes_[row]->setText(exactRegionalNumber(*inputs.mass[row].value));
    }
    UpdateCategory();
    Label6->hide();
    Label5->hide();
    showNumber(*Label5, QString());
    showRows(shownRows(inputs.Nv));
}

// Runs after edits as well as after calculations, so the same call greys the results and restores
// them. One state serves both labels.
void Form1::showFreshness() {
    const Freshness freshness = session_.categoryFreshness();
    showAsStale(*Label5, freshness.stale());
    showAsStale(*Label6, freshness.stale());
    showStaleNotice(freshness);
}

// With `rows` 3, rows 1 to 3 are shown and 4 to 6 hidden; 0 hides them all. A hidden box keeps its
// text.
void Form1::showRows(int rows) {
    for (int row = 1; row <= MaxSubstances; ++row) {
        mpcBoxes_[row]->setVisible(row <= rows);
        massBoxes_[row]->setVisible(row <= rows);
    }
}

void Form1::Command1_Click() {
    const auto rows = session_.takeSubstanceCount();
    // A refused count leaves the rows and the index on screen as they were.
    if (!rows.ok()) {
        prompts_.message(QString::fromStdString(rows.error().message),
                         prompts::MessageKind::Warning);
        return;
    }
    showNumber(*Label5, QString());
    showRows(rows.value());
}

void Form1::Command2_Click() {
    // Has to run first, as the category and kop shown below are read back from the session. On
    // failure the earlier results stay.
    const auto run = session_.calculateCategory(calculationTimeNow());
    if (!run.ok()) {
        prompts_.message(QString::fromStdString(run.error().message),
                         prompts::MessageKind::Warning);
        return;
    }
    UpdateCategory();
    Label6->show();
    showNumber(*Label5, regionalNumber(session_.kop()));
    Label5->show();
}

void Form1::Command3_Click() {
    // Before any "расчёт" there is nothing to go on with; after one that gave 0, say why.
    if (session_.hazard() && !session_.leadsToZone())
        prompts_.message(QString::fromUtf8(ZeroIndexRefusal.data(),
                                           static_cast<qsizetype>(ZeroIndexRefusal.size())),
                         prompts::MessageKind::Warning);
    // Stops in both cases: silently when nothing was calculated, after the message when the index
    // was refused.
    if (!session_.leadsToZone()) return;
    hide();
    emit zoneRequested();
}

}  // namespace sorvel
