#include "tests/monkey/sorvel_scenarios.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "common/prompts/user_prompts.h"
#include "sorvel/core/Module1.h"
#include "sorvel/core/box_reading.h"
#include "sorvel/core/calculation_file.h"
#include "sorvel/core/regional_number.h"
#include "sorvel/windows/controls.h"
#include "sorvel/windows/document_menu_commands.h"
#include "sorvel/windows/sorvel_windows.h"
#include "tests/monkey/folder_watch.h"
#include "tests/monkey/sorvel_folder.h"
#include "tests/sorvel/windows/sorvel_controls.h"

namespace monkey {

namespace {

using namespace sorvel;
using namespace sorvel::test;

QString regional(double value) {
    return QString::fromStdString(formatRegional(value, decimalSeparator()));
}

bool sameFigure(const ZoneFigure& a, const ZoneFigure& b) {
    return a.lo == b.lo && a.zoneHalf == b.zoneHalf && a.hasOutline == b.hasOutline &&
           a.vertices == b.vertices && a.distances == b.distances &&
           a.frequencies == b.frequencies && a.outermost == b.outermost;
}

// A calculation's inputs alone, as JSON, to compare what a file holds with what the boxes show.
std::string inputsOf(SorvelCalculation calculation) {
    calculation.hazard.reset();
    calculation.zone.reset();
    return calculationToJson(calculation);
}

// The zone window's last "расчёт": lo, pw and lw; zeros before one.
double zoneBase(const SorvelSession& session) {
    return session.zone() ? session.zone()->zoneBase() : 0;
}
DirectionValues frequenciesRead(const SorvelSession& session) {
    return session.zone() ? session.zone()->frequencies : DirectionValues{};
}
DirectionValues distances(const SorvelSession& session) {
    return session.zone() ? session.zone()->distances : DirectionValues{};
}

QString categoryName(double kop) {
    const auto name = UpdateCategory(kop).name;
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// What the window shows after a calculation, to tell a refused calculation from a done one.
struct Shown {
    QString kopText;
    double kop = 0;
    double lo = 0;
    DirectionValues pw{};
    DirectionValues lw{};
    QStringList results;
    bool operator==(const Shown&) const = default;
};

// The three windows of sorvel, started as the program starts them. `first` is the window the
// walk begins on; the walk may go on to the others as a user does.
class SorvelScenario : public Scenario {
  public:
    enum class First { Title, Category, Zone, Figure };
    explicit SorvelScenario(First first) : first_(first) {}

    QString name() const override {
        switch (first_) {
            case First::Title:
                return QStringLiteral("sorvel_form3");
            case First::Category:
                return QStringLiteral("sorvel_form1");
            case First::Figure:
                return QStringLiteral("sorvel_figure");
            default:
                return QStringLiteral("sorvel_form2");
        }
    }

    void restart(Random& random) override;

    QWidget* home(Random& random) override {
        if (!windows_) return nullptr;
        // The title shows for a few seconds at each start, and Form2 is left as soon as "назад"
        // is clicked; their walks start the program again rather than go on into Form1, which
        // the walk from Form1 covers.
        if (first_ == First::Title) return windows_->form3.isVisible() ? &windows_->form3 : nullptr;
        if (first_ == First::Zone) return windows_->form2.isVisible() ? &windows_->form2 : nullptr;
        QWidget* figure = &documents_->figureWindow;
        if (first_ == First::Figure) {
            if (!figure->isVisible()) return nullptr;
            return windows_->form2.isVisible() && random.chance(0.2) ? &windows_->form2 : figure;
        }
        std::vector<QWidget*> shown;
        for (QWidget* w : std::initializer_list<QWidget*>{&windows_->form3, &windows_->form1,
                                                          &windows_->form2, figure}) {
            if (w->isVisible()) shown.push_back(w);
        }
        return shown.empty() ? nullptr : random.pick(shown);
    }

    QString where(const QWidget* window) const override {
        return QString::fromLatin1(window->metaObject()->className()).remove("sorvel::");
    }

    QString check() override {
        if (!windows_) return {};
        if (problem_.isEmpty()) problem_ = consistency();
        if (problem_.isEmpty()) problem_ = std::exchange(prompts_->printProblem, QString());
        if (problem_.isEmpty()) problem_ = watch_->check();
        if (problem_.isEmpty()) problem_ = figureFollows();
        shown_ = shown();
        messages_ = prompts_->messages;
        return std::exchange(problem_, QString());
    }

    void commandDone() override {
        watch_->forgetDocuments();
        calculations_.clear();
    }

    void tearDown() override {
        closeWindows();
        watch_.reset();
        prompts_.reset();
        folder_.reset();
    }

    void sabotage() override { label(windows_->form1, "Label5")->setText(QStringLiteral("42")); }

  private:
    Shown shown() const;
    QString consistency() const;
    void categoryCalculated();
    void zoneCalculated();
    void windApplied();
    void calculationOpened();
    void savingCalculation(const QString& path);
    QString judgeFile(const QString& name, const QByteArray& after) const;
    QString figureFollows();
    void closeWindows() {
        documents_.reset();
        windows_.reset();
    }
    bool refused() {
        const bool messageShown = prompts_->messages != messages_;
        messages_ = prompts_->messages;
        return messageShown;
    }
    void report(const QString& what) {
        if (problem_.isEmpty()) problem_ = what;
    }

    First first_;
    std::unique_ptr<SorvelFolder> folder_;
    std::unique_ptr<FolderWatch> watch_;
    std::unique_ptr<SorvelPrompts> prompts_;
    std::unique_ptr<SorvelWindows> windows_;
    std::unique_ptr<DocumentCommands> documents_;
    // What each calculation file saved in this command must read back as.
    QMap<QString, std::string> calculations_;
    int staleFigureChecks_ = 0;
    Shown shown_;
    int messages_ = 0;
    QString problem_;
};

void SorvelScenario::restart(Random& random) {
    closeWindows();
    if (!folder_) {
        folder_ = std::make_unique<SorvelFolder>();
        watch_ = std::make_unique<FolderWatch>(
            folder_->path(), [this](const QString& name, const QByteArray&, const QByteArray& after,
                                    bool) { return judgeFile(name, after); });
    }
    prompts_ = std::make_unique<SorvelPrompts>(*folder_, random.nextSeed());
    prompts_->savingCalculation = [this](const QString& path) { savingCalculation(path); };
    prompts_->savingDocument = [this](const QString& path, DocumentKind kind) {
        watch_->expectDocument(path, kind);
    };
    const int title = first_ == First::Title ? 300 + random.below(Form3::TitleMilliseconds) : 1;
    windows_ = std::make_unique<SorvelWindows>(*prompts_, title);
    documents_ = std::make_unique<DocumentCommands>(*windows_, *prompts_);
    Form1& form1 = windows_->form1;
    Form2& form2 = windows_->form2;
    // Connected after the windows' own handlers, so these run once a click has been handled.
    QObject::connect(button(form1, "Command2"), &QPushButton::clicked,
                     [this] { categoryCalculated(); });
    QObject::connect(button(form2, "Command1"), &QPushButton::clicked,
                     [this] { zoneCalculated(); });
    QObject::connect(button(form2, "Command4"), &QPushButton::clicked, [this] { windApplied(); });
    for (QAction* open :
         {menuAction(form1, "openCalculation"), menuAction(form2, "openCalculation")})
        QObject::connect(open, &QAction::triggered, [this] { calculationOpened(); });
    windows_->start();
    if (first_ == First::Zone || first_ == First::Figure) {
        form1.Command1_Click();
        form1.Command2_Click();
        form1.Command3_Click();
    }
    if (first_ == First::Figure) {
        if (random.chance(0.7)) form2.Command1_Click();
        if (random.chance(0.5)) form2.Command4_Click();
        documents_->openFigure();
    }
    messages_ = prompts_->messages;
    shown_ = shown();
}

Shown SorvelScenario::shown() const {
    Shown s;
    s.kopText = label(windows_->form1, "Label5")->text();
    const SorvelSession& session = windows_->session;
    s.kop = session.kop();
    s.lo = zoneBase(session);
    s.pw = frequenciesRead(session);
    s.lw = distances(session);
    for (int k = 1; k <= Directions; ++k) s.results << resultLabel(windows_->form2, k)->text();
    return s;
}

// "расчёт" on Form1 either refused with a message and left everything shown as it was, or shows
// the index that the boxes' texts give.
void SorvelScenario::categoryCalculated() {
    const Form1& form1 = windows_->form1;
    if (refused()) {
        if (!(shown() == shown_)) report("a refused \"расчёт\" changed what Form1 shows");
        return;
    }
    std::vector<Substance> substances;
    const std::string separator = decimalSeparator();
    for (int row = 1; row <= shownRows(windows_->session.inputs().Nv); ++row) {
        const auto pdk = readNumberBox(mpcBox(form1, row)->text().toStdString(), separator, "");
        const auto mv = readNumberBox(massBox(form1, row)->text().toStdString(), separator, "");
        if (!pdk.ok() || !mv.ok()) {
            report(QStringLiteral("Form1 calculated though row %1 is not a number").arg(row));
            return;
        }
        substances.push_back({pdk.value(), mv.value()});
    }
    const auto index = hazardIndex(substances);
    if (!index.ok()) {
        report(QStringLiteral("Form1 calculated what the core refuses: ") +
               QString::fromStdString(index.error().message));
    } else if (label(form1, "Label5")->text() != regional(index.value()) ||
               label(form1, "Label6")->text() != categoryName(index.value())) {
        report(QStringLiteral("Form1 shows %1 / %2; its boxes give %3 / %4")
                   .arg(label(form1, "Label5")->text(), label(form1, "Label6")->text(),
                        regional(index.value()), categoryName(index.value())));
    }
    shown_ = shown();
}

// "расчёт" on Form2: the zone size of the category, and the wind rose read from the boxes.
void SorvelScenario::zoneCalculated() {
    const Form2& form2 = windows_->form2;
    if (refused()) {
        if (!(shown() == shown_)) report("a refused \"расчёт\" changed what Form2 shows");
        return;
    }
    DirectionValues pw{};
    for (int k = 1; k <= Directions; ++k) {
        const auto value =
            readNumberBox(frequencyBox(form2, k)->text().toStdString(), decimalSeparator(), "");
        if (!value.ok()) {
            report(QStringLiteral("Form2 calculated though direction %1 is not a number").arg(k));
            return;
        }
        pw[k] = value.value();
    }
    const SorvelSession& session = windows_->session;
    const double lp = session.category().zoneSize;
    const auto wind = correctByWind(lp, pw, session.inputs().convention);
    if (pw != frequenciesRead(session) || zoneBase(session) != lp || !wind.ok() ||
        wind.value().lw != distances(session))
        report("Form2 keeps a wind rose or zone its boxes do not give");
    else if (box(form2, "Text1")->text() != regional(zoneBase(session)))
        report(QStringLiteral("Form2 shows the zone as %1, not %2")
                   .arg(box(form2, "Text1")->text(), regional(zoneBase(session))));
    shown_ = shown();
}

// "c учётом ветра" fills the results only when the frequencies total 100 %.
void SorvelScenario::windApplied() {
    const Form2& form2 = windows_->form2;
    const DirectionValues lw = distances(windows_->session);
    if (totalsHundred(frequencyTotal(frequenciesRead(windows_->session)))) {
        for (int k = 1; k <= Directions; ++k) {
            if (resultLabel(form2, k)->text() != regional(lw[k]))
                report(QStringLiteral("Form2 shows %1 for direction %2; the wind rose gives %3")
                           .arg(resultLabel(form2, k)->text())
                           .arg(k)
                           .arg(regional(lw[k])));
        }
    } else {
        if (shown().results != shown_.results)
            report("the wind results changed though the frequencies do not total 100 %");
        if (!label(form2, "Label15")->isVisibleTo(&windows_->form2))
            report("the frequencies do not total 100 % and Form2 does not say so");
    }
    shown_ = shown();
}

// "Открыть расчёт...": a file that does not read back changes nothing shown; one that does
// fills the boxes with its inputs, and no result shows until the buttons produce one.
void SorvelScenario::calculationOpened() {
    const QString path = std::exchange(prompts_->opened, QString());
    if (path.isEmpty()) return;
    const auto file = readCalculationFile(path.toStdString());
    if (!file.ok()) {
        if (!refused())
            report(QStringLiteral("\"%1\" does not read, and no message said so").arg(path));
        if (!(shown() == shown_)) report("a file that does not read changed what the windows show");
        return;
    }
    const auto boxes = windows_->session.calculation();
    if (!boxes.ok() || inputsOf(boxes.value()) != inputsOf(file.value()))
        report(QStringLiteral("the boxes do not show the inputs of \"%1\"").arg(path));
    const Shown now = shown();
    const bool resultShown = label(windows_->form1, "Label5")->isVisibleTo(&windows_->form1) ||
                             std::any_of(now.results.cbegin(), now.results.cend(),
                                         [](const QString& r) { return !r.isEmpty(); });
    if (resultShown)
        report(QStringLiteral("\"%1\" opened with results its boxes did not produce").arg(path));
    shown_ = now;
}

// "Сохранить расчёт..." saves what the windows show at the moment the name is asked.
void SorvelScenario::savingCalculation(const QString& path) {
    const auto calculation = windows_->session.calculation();
    if (calculation.ok())
        calculations_.insert(watch_->relativePath(path), calculationToJson(calculation.value()));
}

// Nothing in the folder changes but the files the user named: a saved calculation that reads
// back as what the windows showed, or a whole document (which the watch itself judges).
QString SorvelScenario::judgeFile(const QString& name, const QByteArray& after) const {
    const auto expected = calculations_.constFind(name);
    if (expected == calculations_.cend())
        return QStringLiteral("the file \"%1\" changed though nothing was saved there").arg(name);
    const auto read = calculationFromJson(std::string_view(after.constData(), after.size()));
    if (!read.ok())
        return QStringLiteral("the saved calculation \"%1\" does not read back: %2")
            .arg(name, QString::fromStdString(read.error().message));
    if (calculationToJson(read.value()) != *expected)
        return QStringLiteral("the saved calculation \"%1\" is not what the windows showed")
            .arg(name);
    return {};
}

// The open figure window shows Form2's zone; it follows Form2 through a queued signal, so a
// figure may lag by the step that changed it, and the one after, whose tick was already due.
QString SorvelScenario::figureFollows() {
    const ZoneFigureWindow& window = documents_->figureWindow;
    const FigureState current = figureState(documents_->currentRecord());
    if (!window.isVisible() ||
        (window.state().state == current.state && sameFigure(window.figure(), current.figure))) {
        staleFigureChecks_ = 0;
        return {};
    }
    if (++staleFigureChecks_ < 3) return {};
    return QStringLiteral("the figure window does not show Form2's zone (lo %1 there, %2 on Form2)")
        .arg(regional(window.figure().lo), regional(current.figure.lo));
}

// What must hold at any time: every result shown is the one the window holds. Form2's zone box
// is left out: the user may type into it, and nothing reads it back.
QString SorvelScenario::consistency() const {
    const Form1& form1 = windows_->form1;
    const double kop = windows_->session.kop();
    if (!label(form1, "Label5")->text().isEmpty() &&
        label(form1, "Label5")->text() != regional(kop))
        return QStringLiteral("Form1 shows kop %1 but the session holds %2")
            .arg(label(form1, "Label5")->text(), regional(kop));
    if (label(form1, "Label6")->isVisibleTo(&windows_->form1) &&
        label(form1, "Label6")->text() != categoryName(kop))
        return QStringLiteral("Form1 shows category %1 for kop %2")
            .arg(label(form1, "Label6")->text(), regional(kop));
    return {};
}

}  // namespace

std::unique_ptr<Scenario> sorvelTitleScenario() {
    return std::make_unique<SorvelScenario>(SorvelScenario::First::Title);
}
std::unique_ptr<Scenario> sorvelCategoryScenario() {
    return std::make_unique<SorvelScenario>(SorvelScenario::First::Category);
}
std::unique_ptr<Scenario> sorvelZoneScenario() {
    return std::make_unique<SorvelScenario>(SorvelScenario::First::Zone);
}
std::unique_ptr<Scenario> sorvelFigureScenario() {
    return std::make_unique<SorvelScenario>(SorvelScenario::First::Figure);
}

}  // namespace monkey
