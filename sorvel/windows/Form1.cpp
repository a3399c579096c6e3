#include "sorvel/windows/Form1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/guide/guide_section.h"
#include "sorvel/core/Module1.h"
#include "sorvel/core/box_reading.h"
#include "sorvel/prompts/sorvel_prompts.h"
#include "sorvel/windows/Form2.h"
#include "sorvel/windows/calculation_snapshot.h"
#include "sorvel/windows/controls.h"

namespace sorvel {

namespace {

struct SubstanceRow {
    int top;
    const char* mpcDefault;
    const char* massDefault;
};

constexpr std::array<SubstanceRow, 7> Rows = {{{0, "", ""},
                                               {1440, "0,01", "3"},
                                               {1800, "0,8", "8"},
                                               {2160, "0,9", "7"},
                                               {2520, "0,7", "6"},
                                               {2880, "0,8", "1"},
                                               {3240, "0,7", "0,5"}}};

}  // namespace

Form1::Form1(UserPrompts& prompts, QWidget* parent)
    : SorvelForm(prompts, QStringLiteral("Form1"), 6660, 4635, parent) {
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

    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
}

QLineEdit* Form1::mpcBox(int row) const { return mpcBoxes_.at(row); }

QLineEdit* Form1::massBox(int row) const { return massBoxes_.at(row); }

Result<SorvelCalculation> Form1::calculation() const {
    if (!form2_) return Error{"Окно зоны не создано."};
    return currentCalculation(*this, *form2_);
}

void Form1::Form_Load() {
    UpdateCategory();
    Label5->hide();
}

void Form1::UpdateCategory() {
    const auto category = sorvel::UpdateCategory(kop_);
    Label6->setText(QString::fromUtf8(category.name.data(), category.name.size()));
    if (form2_) form2_->setLp(category.zoneSize);
}

void Form1::applyCalculation(const SorvelCalculation& calculation) {
    Text1->setText(QString::number(calculation.n));
    for (int row = 1; row <= MaxSubstances; ++row) {
        const auto& substance = calculation.substances.at(static_cast<std::size_t>(row));
        mpcBoxes_[row]->setText(exactRegionalNumber(substance.pdk));
        massBoxes_[row]->setText(exactRegionalNumber(substance.mass));
        substanceNames_.at(static_cast<std::size_t>(row)) = substance.name;
    }
    // A file without details keeps the ones entered, as for the next calculation.
    if (!calculation.details.empty()) reportDetails_ = calculation.details;
    // The shown results belonged to other values: the window starts over, as after start-up.
    kop_ = 0;
    hazardRun_.reset();
    UpdateCategory();
    Label6->hide();
    Label5->hide();
    Command1_Click();
    emit resultsChanged();
}

void Form1::showFreshness(const Freshness& freshness) {
    showAsStale(*Label5, freshness.stale());
    showAsStale(*Label6, freshness.stale());
    showStaleNotice(freshness);
}

void Form1::Command1_Click() {
    const auto count = readBox(*Text1, CountBoxName, prompts_);
    if (!count) return;
    Nv_ = *count;
    for (int row = 1; row <= MaxSubstances; ++row) {
        mpcBoxes_[row]->hide();
        massBoxes_[row]->hide();
    }
    showNumber(*Label5, QString());
    for (int row = 1; row <= shownRows(Nv_); ++row) {
        mpcBoxes_[row]->show();
        massBoxes_[row]->show();
    }
    emit resultsChanged();
}

void Form1::Command2_Click() {
    const auto rows = rowsToSum(Nv_);
    if (!rows.ok()) {
        prompts_.message(this, QString::fromStdString(rows.error().message));
        return;
    }
    // Only the rows that enter the sum are read: a hidden row beyond n cannot be corrected
    // by the user, so it must not stop the calculation.
    SubstanceRows substances{};
    for (int row = 1; row <= rows.value(); ++row) {
        const auto pdk = readBox(*mpcBoxes_[row], mpcBoxName(row), prompts_);
        if (!pdk) return;
        const auto mv = readBox(*massBoxes_[row], massBoxName(row), prompts_);
        if (!mv) return;
        substances[static_cast<std::size_t>(row)] = {*pdk, *mv};
    }
    const auto run = runCategory(rows.value(), substances, calculationTimeNow());
    if (!run.ok()) {
        prompts_.message(this, QString::fromStdString(run.error().message));
        return;
    }

    hazardRun_ = run.value();
    kop_ = run.value().result.kop;
    UpdateCategory();
    Label6->show();
    showNumber(*Label5, regionalNumber(kop_));
    Label5->show();
    emit resultsChanged();
}

void Form1::Command3_Click() {
    // Before any "расчёт" there is nothing to go on with; after one that gave 0, say why.
    if (hazardRun_ && !leadsToZone(kop_))
        prompts_.message(this, QString::fromUtf8(ZeroIndexRefusal.data(),
                                                 static_cast<qsizetype>(ZeroIndexRefusal.size())));
    if (!leadsToZone(kop_)) return;
    hide();
    if (form2_) form2_->show();
}

}  // namespace sorvel
