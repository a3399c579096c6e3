// The wizard's grids as spreadsheets: copy, paste, clear, undo and redo on pages 2 and 3, the
// rules pasted cells must pass, what the headers mean, and the question before typed data are
// thrown away.
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "sorvel2/wizard/CrBD.h"
#include "sorvel2/wizard_model/cell_rules.h"

namespace sorvel2 {

namespace {

struct MediumWords {
    const char* where;    // "в подземных водах"
    const char* unit;     // the usual unit of its concentrations and ПДК
    const char* smaller;  // a thousandth of it
    const char* larger;   // a thousand of it
};

constexpr std::array<MediumWords, MediaCount> mediumWords{{
    {"в подземных водах", "мг/л", "мкг/л", "г/л"},
    {"в почве", "мг/кг", "мкг/кг", "г/кг"},
    {"в атмосферном воздухе", "мг/м³", "мкг/м³", "г/м³"},
}};

// A unit as the message box shows it: a word joiner after its slash keeps «мг/м³» on one line.
QString unitText(const char* unit) {
    return QString::fromUtf8(unit).replace(u'/', QStringLiteral("/\u2060"));
}

// Another unit for a concentration or ПДК the file cannot keep: the two are compared, so both
// change.
QString unitAdvice(int medium, const QString& element, FileRefusal why) {
    const MediumWords& words = mediumWords[medium - 1];
    const QString unit = unitText(words.unit);
    const bool smaller = why == FileRefusal::TooPrecise;
    const QString other = unitText(smaller ? words.smaller : words.larger);
    const QString ratio = smaller ? QStringLiteral("1 %1 = 1000 %2").arg(unit, other)
                                  : QStringLiteral("1 %1 = 1000 %2").arg(other, unit);
    return QStringLiteral(
               "Введите концентрации и ПДК элемента %1 %2 в %3 единицах, например в %4 вместо "
               "%5 (%6): концентрация сравнивается с ПДК, и единицы у них должны быть одни.")
        .arg(element, QString::fromUtf8(words.where),
             smaller ? QStringLiteral("более мелких") : QStringLiteral("более крупных"), other,
             unit, ratio);
}

QString mediumTitle(int medium) {
    return QString::fromUtf8(mediumName(static_cast<Medium>(medium)));
}

const QString& closeQuestion() {
    static const QString text = QStringLiteral("Закрыть мастер? Введённые данные будут потеряны.");
    return text;
}

}  // namespace

void TDlg1::buildEditing() {
    const auto prompts = [this]() -> prompts::UserPrompts& { return *prompts_; };
    environmentEditing_ = new PageEditing(prompts, this);
    locationEditing_ = new PageEditing(prompts, this);
    for (int m = 1; m <= MediaCount; ++m) {
        editEnvironmentGrid(m, true);
        editEnvironmentGrid(m, false);
    }
    editLocationGrid();
    // Undo and redo also when the keyboard is on a list or a button of the page.
    auto* undo = new QAction(this);
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    auto* redo = new QAction(this);
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(undo, &QAction::triggered, this, [this] {
        if (PageEditing* page = pageEditing()) page->undo();
    });
    connect(redo, &QAction::triggered, this, [this] {
        if (PageEditing* page = pageEditing()) page->redo();
    });
    addActions({undo, redo});
    // A click on a button leaves the keyboard in the cell being typed: the button's handler
    // ends the typing itself, so that a refused value keeps the page open, and "Нет" to the
    // question of "Отмена" returns the user to their cell.
    for (QPushButton* button :
         {BackBtn2, BackBtn3, NextBtn1, NextBtn2, FinishBtn1, CancelBtn, AddVar})
        button->setFocusPolicy(Qt::TabFocus);
}

void TDlg1::editEnvironmentGrid(int medium, bool concentrations) {
    StringGrid* grid = concentrations ? concentrationGrid(medium) : additionalGrid(medium);
    grid->setRangeSelect(true);
    PageEditing::Grid editing;
    editing.view = grid;
    editing.rowsGrow = concentrations;
    editing.ruleAt = [concentrations](int, int row) {
        return !concentrations && row == 1 ? CellRule::HazardClass : CellRule::Real;
    };
    editing.describe = [this, medium, concentrations](int col, int row) {
        const QString element = elementOfColumn(col);
        if (concentrations) {
            return QStringLiteral(
                       "%1, концентрация элемента %2 в варианте %3, строка %3, столбец %4")
                .arg(mediumTitle(medium), element)
                .arg(row)
                .arg(col);
        }
        const QString what = row == 1 ? QStringLiteral("класс опасности") : QStringLiteral("ПДК");
        return QStringLiteral("%1, %2 элемента %3, строка %4, столбец %5")
            .arg(mediumTitle(medium), what, element)
            .arg(row)
            .arg(col);
    };
    editing.advice = [this, medium](int col, int, FileRefusal why) {
        return unitAdvice(medium, SGrid2->text(1, col), why);
    };
    editing.reveal = [this, medium] {
        if (CBSreda1->currentIndex() == medium - 1) return;
        CBSreda1->setCurrentIndex(medium - 1);
        ShowSGrid(medium);
    };
    if (concentrations) editing.rowsChanged = [this, grid] { variantRowsChanged(grid); };
    environmentEditing_->addGrid(std::move(editing));
    grid->headerMeaning = [this, medium, concentrations](int col, int row) {
        return environmentHeaderMeaning(medium, concentrations, col, row);
    };
}

void TDlg1::editLocationGrid() {
    SGridT->setRangeSelect(true);
    PageEditing::Grid editing;
    editing.view = SGridT;
    editing.ruleAt = [](int, int row) {
        if (row == DatabaseGrids::NameRow) return CellRule::Name;
        return row >= 4 ? CellRule::Integer : CellRule::Real;
    };
    editing.describe = [this](int, int row) {
        return QStringLiteral("Место расположения %1, строка %2 «%3»")
            .arg(LV->text())
            .arg(row)
            .arg(SGridT->text(0, row).simplified());
    };
    locationEditing_->addGrid(std::move(editing));
    SGridT->headerMeaning = [this](int col, int row) { return locationHeaderMeaning(col, row); };
}

QString TDlg1::elementOfColumn(int col) const {
    const QString symbol = SGrid2->text(1, col);
    const QString name = SGrid2->text(2, col);
    return name.isEmpty() ? symbol : QStringLiteral("%1 (%2)").arg(symbol, name);
}

QString TDlg1::environmentHeaderMeaning(int medium, bool concentrations, int col, int row) const {
    const MediumWords& words = mediumWords[medium - 1];
    const QString where = QString::fromUtf8(words.where);
    const QString unit = QString::fromUtf8(words.unit);
    if (row == 0 && col >= 1) {
        const QString element =
            QStringLiteral("%1 — %2").arg(SGrid2->text(1, col), SGrid2->text(2, col));
        if (!concentrations) return element;
        return QStringLiteral("%1: концентрация %2 по вариантам, %3 (в тех же единицах, что и ПДК)")
            .arg(element, where, unit);
    }
    if (col != 0 || row == 0) return {};
    if (concentrations) {
        return QStringLiteral(
                   "Вариант %1: концентрации загрязняющих веществ %2; строку можно "
                   "перетащить за её номер")
            .arg(row)
            .arg(where);
    }
    if (row == 1) {
        return QStringLiteral(
                   "Класс опасности элемента %1: 1 — чрезвычайно опасные, "
                   "2 — высокоопасные, 3 — умеренно опасные, 4 — малоопасные вещества")
            .arg(where);
    }
    return QStringLiteral(
               "Предельно допустимая концентрация (ПДК) элемента %1, %2; "
               "концентрации задаются в тех же единицах")
        .arg(where, unit);
}

QString TDlg1::locationHeaderMeaning(int col, int row) const {
    if (row == 0) {
        return col == 0 ? QStringLiteral("Параметры места расположения отходов")
                        : QStringLiteral(
                              "Значения параметров места расположения, выбранного в "
                              "списке «Вариант»");
    }
    static const std::array<const char*, DatabaseGrids::LocationRows> meanings{
        "Масса образования отходов, т/год",
        "Масса использования отходов, т/год",
        "Масса накопленных отходов, т",
        "Год окончания накопления отходов (Т к.)",
        "Год начала накопления отходов (Т н.); накопленная масса делится на Т к. − Т н.",
        "Название места расположения отходов, не более 24 символов",
    };
    return col == 0 && row <= DatabaseGrids::LocationRows ? QString::fromUtf8(meanings[row - 1])
                                                          : QString();
}

void TDlg1::variantRowsChanged(StringGrid* changed) {
    // Rows a step has taken back leave the other components too, where they are empty.
    const int rows = changed->rowCount();
    int longest = rows;
    for (int m = 1; m <= MediaCount; ++m) {
        StringGrid* grid = concentrationGrid(m);
        if (grid->rowCount() > rows && grid->cells().rowsEmptyFrom(rows)) grid->setRowCount(rows);
        longest = std::max(longest, grid->rowCount());
    }
    // New rows are numbered as Enter numbers them: a row's number is its place.
    StringGridModel& cells = changed->cells();
    for (int r = 1; r < rows; ++r) {
        if (cells.isEmpty(0, r)) cells.setNumber(0, r, r);
    }
    Ar2.NVar = longest - 1;
    LColVar->setText(QString::number(Ar2.NVar));
}

PageEditing* TDlg1::pageEditing() {
    if (P2->isVisible()) return environmentEditing_;
    if (P3->isVisible()) return locationEditing_;
    return nullptr;
}

const QUndoStack& TDlg1::environmentHistory() const { return environmentEditing_->history(); }

const QUndoStack& TDlg1::locationHistory() const { return locationEditing_->history(); }

bool TDlg1::hasUnsavedInput() const {
    return inputChanged_ || environmentEditing_->changed() || locationEditing_->changed();
}

bool TDlg1::mayClose() {
    return !hasUnsavedInput() || prompts_->yesNo(closeQuestion(), prompts::Answer::No);
}

void TDlg1::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel)) {
        CancelBtnClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TDlg1::closeEvent(QCloseEvent* event) {
    if (isVisible() && !mayClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// A hazard class the calculation cannot use (one from an old file, or typed and not left)
// keeps the page open, with the cell shown.
bool TDlg1::hazardClassesValid() {
    for (int m = 1; m <= MediaCount; ++m) {
        StringGrid* grid = additionalGrid(m);
        for (int e = 1; e <= Ar2.NCh; ++e) {
            const QString text = grid->text(e, 1);
            const CellCheck check = checkHazardClass(text);
            if (check.accepted) continue;
            CBSreda1->setCurrentIndex(m - 1);
            ShowSGrid(m);
            grid->setCurrentCell(e, 1);
            grid->focusCurrentCell();
            prompts_->message(
                QStringLiteral("%1, класс опасности элемента %2: «%3» — %4.\n"
                               "Исправьте его, чтобы перейти дальше.")
                    .arg(mediumTitle(m), elementOfColumn(e), quotedValue(text), check.reason),
                prompts::MessageKind::Warning);
            return false;
        }
    }
    return true;
}

void TDlg1::locationReplaced() {
    // Typed values of the location no longer shown are gone with it; its history goes too.
    if (!locationEditing_->history().isClean()) inputChanged_ = true;
    locationEditing_->forget();
    SGridT->restartEdit();
}

}  // namespace sorvel2
