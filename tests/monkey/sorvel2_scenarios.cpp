/*
 * Drives the main window, the summary, the case dialog and the database wizard through random use
 * and names the first thing that goes wrong. A scenario's restart() puts its window in a fresh
 * state, home() and where() say where the walk stands, and check() returns an empty string or a
 * description of the fault. Slots, prompt hooks and signal handlers only note facts as they
 * happen; check() compares those notes with what the program holds now. In the main window's
 * scenario commandDone() ends the permissions a command earned, so it belongs after that command's
 * check(). Each sabotage() upsets the state that the scenario's own check() compares, so that the
 * check can itself be tested.
 */
#include "tests/monkey/sorvel2_scenarios.h"
#include "tests/support/form_controls.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <limits>
#include <map>
#include <utility>

#include "sorvel2/assessment/assessment.h"
#include "sorvel2/assessment/report_text.h"
#include "sorvel2/casedialog/CaseUnit.h"
#include "sorvel2/data/database_file.h"
#include "sorvel2/mainwindow/tmform1.h"
#include "sorvel2/summary/summary_model.h"
#include "sorvel2/summary/summary_window.h"
#include "sorvel2/wizard/CrBD.h"
#include "tests/mainwindow/test_data.h"
#include "tests/monkey/folder_watch.h"
#include "tests/monkey/working_folder.h"

using sorvel2::testing::control;

namespace monkey {

namespace {

using sorvel2::AssessmentCase;
using sorvel2::DbArrays;
using sorvel2::sameMeaningfulContent;
using sorvel2::Status;
using sorvel2::TDlg1;

// The databases a dialog is shown on: the examples, one with a ПДК of 0, and nothing at all.
DbArrays someDatabase(Random& random) {
    // The default branch is the empty database, with as much chance as each example, so a dialog
    // often has to cope with no variants and no locations.
    switch (random.below(4)) {
        case 0:
            return sorvel2::testing::workedExample();
        case 1:
            return sorvel2::testing::otherDatabase();
        case 2:
            return sorvel2::testing::zeroPdkDatabase();
        default:
            return DbArrays{};
    }
}

// The mode is read from the caption, so it depends on the titles WizardScenario::restart sets:
// "Редактирование Базы Данных" gives edit, anything else create. Page 3 is the answer when neither
// P1 nor P2 is visible, which is also so while the whole wizard is hidden.
QString wizardPlace(const TDlg1& wizard) {
    const bool editing = wizard.windowTitle().startsWith(QStringLiteral("Редакт"));
    const int page = control<QFrame>(wizard, "P1").isVisible()   ? 1
                     : control<QFrame>(wizard, "P2").isVisible() ? 2
                                                                 : 3;
    return QStringLiteral("TDlg1 %1, page %2").arg(editing ? "edit" : "create").arg(page);
}

// Other windows are named by their class without the namespace: sorvel2::SummaryWindow becomes
// "SummaryWindow". The window must not be null.
QString placeOf(const QWidget* window) {
    if (auto* wizard = qobject_cast<const TDlg1*>(window)) return wizardPlace(*wizard);
    return QString::fromLatin1(window->metaObject()->className()).remove("sorvel2::");
}

// Answers the wizard's messages and its question by chance, and sees that the wizard never
// closes without "Готово" while it holds changes, unless its question was answered "Да".
class WizardWatch : public DecliningPrompts {
  public:
    // The watch becomes the wizard's prompts and also listens to its finished signal, so it sees
    // both the answer given and the closing that follows. It holds the wizard by reference and
    // does not own it.
    WizardWatch(TDlg1& wizard, std::uint64_t seed) : wizard_(wizard), random_(seed) {
        wizard.setPrompts(*this);
        QObject::connect(&wizard, &QDialog::finished, &context_,
                         [this](int result) { closed(result); });
    }

    // The question's text and its default answer play no part. The answer is kept for closed() to
    // judge by, and a later "Нет" replaces an earlier "Да".
    bool yesNo(const QString&, prompts::Answer) override {
        ++questions_;
        closeAllowed_ = random_.chance(0.5);
        return closeAllowed_;
    }

    // Hands the problem over and empties it, so one fault is reported once.
    QString takeProblem() { return std::exchange(problem_, QString()); }

  private:
    // Closing is a fault only when all hold at once: not accepted, changes still held, and the
    // last answer not "Да". The first problem is kept until it is taken.
    void closed(int result) {
        if (result != QDialog::Accepted && wizard_.hasUnsavedInput() && !closeAllowed_ &&
            problem_.isEmpty()) {
            problem_ = QStringLiteral(
                           "the wizard closed without \"Готово\" while it held changes, and "
                           "\"Да\" was not the answer to its question (questions asked: %1)")
                           .arg(questions_);
        }
        // A "Да" is good for one closing. Left set, it would excuse the next closing, even one
        // that asked nothing.
        closeAllowed_ = false;
    }

    TDlg1& wizard_;
    Random random_;
    QObject context_;  // the connection ends with the watch
    // Counted over the whole life of the watch, not for each closing; it serves the message alone.
    int questions_ = 0;
    bool closeAllowed_ = false;
    QString problem_;
};

// One cell as spreadsheets and people put it on the clipboard: numbers with either separator
// and group marks, classes, empty cells, and texts no number cell takes.
QString clipboardCell(Random& random) {
    // Six of the ten draws have a form of their own; the other four fall to the default, a plain
    // decimal such as "345,67".
    switch (random.below(10)) {
        case 0:
            return {};
        case 1:
            return QString::number(1 + random.below(4));
        case 2:
            // The last three digits of the whole part are padded with zeros so that the space is a
            // true group mark: 12, 45 and 7 give "12 045,7", not "12 45,7".
            return QStringLiteral("%1 %2,%3")
                .arg(1 + random.below(99))
                .arg(random.below(1000), 3, 10, QLatin1Char('0'))
                .arg(random.below(100));
        case 3:
            return QStringLiteral("%1.%2").arg(random.below(100)).arg(random.below(1000));
        case 4:
            // The same grouping with a no-break space, which spreadsheets often put between
            // thousands: 1 and 5 give "1 005".
            return QStringLiteral("%1\u00A0%2")
                .arg(1 + random.below(9))
                .arg(random.below(1000), 3, 10, QLatin1Char('0'));
        case 5:
            // Among these, "1,2,3" has one separator too many, "1E400" is beyond the range of a
            // double, and the quoted text doubles its inner quotes as spreadsheets do. "12" and
            // "5E-5" are ordinary numbers mixed in with them.
            return random.pick(std::vector<QString>{
                QStringLiteral("-1"), QStringLiteral("abc"), QStringLiteral("1,2,3"),
                QStringLiteral("1E400"), QStringLiteral("Полигон №2"), QStringLiteral("😀"),
                QStringLiteral("\"a\"\"b\""), QStringLiteral("12"), QStringLiteral("5E-5")});
        default:
            return QStringLiteral("%1,%2").arg(random.below(1000)).arg(random.below(100));
    }
}

// A block of cells, tab- or semicolon-separated, with CR LF or LF, with or without a last line
// end; now and then a long one, as a column copied whole.
QString clipboardBlock(Random& random) {
    // One block in twenty has 50 to 349 rows, the rest 1 to 4. Long ones are kept rare because
    // every cell is drawn singly.
    const int rows = random.chance(0.05) ? 50 + random.below(300) : 1 + random.below(4);
    const int cols = 1 + random.below(random.chance(0.1) ? 12 : 4);
    const QString separator = random.chance(0.8) ? QStringLiteral("\t") : QStringLiteral(";");
    const QString lineEnd = random.chance(0.5) ? QStringLiteral("\n") : QStringLiteral("\r\n");
    QStringList lines;
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        // One row in ten is cut to between 1 and cols cells, so the lines of a block may differ in
        // length and a paste cannot count on a full rectangle.
        const int width = random.chance(0.1) ? 1 + random.below(cols) : cols;  // ragged
        for (int c = 0; c < width; ++c) cells << clipboardCell(random);
        lines << cells.join(separator);
    }
    // join() puts line ends only between rows. The last one is added in seven blocks of ten, so
    // both "a\nb" and "a\nb\n" turn up.
    return lines.join(lineEnd) + (random.chance(0.7) ? lineEnd : QString());
}

// Keys of a spreadsheet: paste, copy, cut, clear, undo, redo and marking cells.
std::optional<OwnStep> spreadsheetStep(QWidget* window, Random& random) {
    // Keys go to the focused widget, such as a cell's open editor, but only when it belongs to the
    // same top-level window; otherwise to the window itself. The target is fixed when the step is
    // made, so it must still exist when the step runs.
    QWidget* focus = QApplication::focusWidget();
    QWidget* target = focus && focus->window() == window->window() ? focus : window;
    // Returns an action that copies the target, key and modifiers, because it runs after this
    // function has returned.
    const auto key = [target](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        return [target, key, modifiers] { QTest::keyClick(target, key, modifiers); };
    };
    // The number of cases sets the weights: of twelve draws four paste, two undo, and the
    // remaining one that no case names, 11, closes the window.
    switch (random.below(12)) {
        case 0:
        case 1:
        case 2:
        case 3: {
            const QString text = clipboardBlock(random);
            // The step's name shows at most 60 characters, with tabs and line ends written as
            // escapes so that it stays on one line. The action below still pastes the whole text.
            QString shown = text.left(60);
            shown.replace(QLatin1Char('\t'), QStringLiteral("\\t"))
                .replace(QLatin1Char('\r'), QStringLiteral("\\r"))
                .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
            return OwnStep{
                QStringLiteral("paste \"%1\" (%2 characters)").arg(shown).arg(text.size()),
                [target, text] {
                    // The clipboard is filled only when the step runs, right before the key, so
                    // the paste takes this text and not one that an earlier copy or cut left
                    // there.
                    QGuiApplication::clipboard()->setText(text);
                    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
                }};
        }
        case 4:
        case 5:
            return OwnStep{QStringLiteral("key Ctrl+Z"), key(Qt::Key_Z, Qt::ControlModifier)};
        case 6:
            return random.chance(0.5)
                       ? OwnStep{QStringLiteral("key Ctrl+Y"), key(Qt::Key_Y, Qt::ControlModifier)}
                       : OwnStep{QStringLiteral("key Ctrl+Shift+Z"),
                                 key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier)};
        case 7: {
            const Qt::Key arrow = random.pick(
                std::vector<Qt::Key>{Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down});
            return OwnStep{QStringLiteral("key Shift+arrow"), key(arrow, Qt::ShiftModifier)};
        }
        case 8:
            return OwnStep{QStringLiteral("key Delete"), key(Qt::Key_Delete, Qt::NoModifier)};
        case 9:
            return OwnStep{QStringLiteral("key Ctrl+A"), key(Qt::Key_A, Qt::ControlModifier)};
        case 10:
            return random.chance(0.5)
                       ? OwnStep{QStringLiteral("key Ctrl+C"), key(Qt::Key_C, Qt::ControlModifier)}
                       : OwnStep{QStringLiteral("key Ctrl+X"), key(Qt::Key_X, Qt::ControlModifier)};
        default:
            // The close box: the window closes, or asks first.
            return OwnStep{QStringLiteral("close box"), [window] { window->window()->close(); }};
    }
}

// What "Готово" leaves in Ar2 is what the main window writes next: it must make a file that
// reads back as the same database.
QString writableProblem(const DbArrays& ar2) {
    // The check goes through the file format and back: format, parse, compare. A failure to write
    // gives the core's own message; a copy that fails to parse and one that parses to something
    // else share a message. An empty result means the database came through whole.
    const auto bytes = sorvel2::formatDatabase(ar2);
    if (!bytes.ok()) {
        return QStringLiteral("\"Готово\" left a database that cannot be written: ") +
               QString::fromStdString(bytes.error().message);
    }
    const auto back = sorvel2::parseDatabase(*bytes);
    if (!back.ok() || !sameMeaningfulContent(*back, ar2))
        return QStringLiteral("\"Готово\" left a database that does not read back as written");
    return {};
}

// Ar may change only through a completed load, "Готово" or Yes; each of these says what Ar must
// then hold.
class ArGuard {
  public:
    // Sets the starting point without judging it, for a database whose arrival is expected, such
    // as the one loaded at start-up.
    void accept(const DbArrays& ar) { seen_ = ar; }
    // Permits a change to this file's content and nothing more. The path may be noted although the
    // load then fails; Ar must in that case stay as it was.
    void authoriseLoad(const QString& path) { loads_ << path; }
    void authoriseCopy(const char* why) { copies_ << QString::fromUtf8(why); }
    // Drops the permissions but keeps seen_, so the next command is judged against the database as
    // it now stands.
    void clear() {
        loads_.clear();
        copies_.clear();
    }

    // `ar` is the session's database, `ar2` the wizard's working copy.
    QString check(const DbArrays& ar, const DbArrays& ar2) {
        // An unchanged Ar needs no permission. A changed one must equal a file that was allowed to
        // load or, if a copy was allowed, the wizard's working copy; permission without the
        // matching content is not enough.
        if (sameMeaningfulContent(ar, seen_)) return {};
        const bool allowed =
            matchesLoad(ar) || (!copies_.isEmpty() && sameMeaningfulContent(ar, ar2));
        // Updated before the verdict, so that a forbidden change is reported once and not again at
        // every later check.
        seen_ = ar;
        if (allowed) return {};
        return QStringLiteral(
                   "Ar changed without a completed load, \"Готово\" or Yes (loads "
                   "asked: %1; copies allowed by: %2)")
            .arg(loads_.join(", "), copies_.join(", "));
    }

  private:
    // Reads each permitted file again at the time of the check, so the comparison is with what the
    // file holds now. A file that cannot be read matches nothing.
    bool matchesLoad(const DbArrays& ar) const {
        for (const QString& path : loads_) {
            const auto read = sorvel2::readDatabase(path.toStdString());
            if (read.ok() && sameMeaningfulContent(*read, ar)) return true;
        }
        return false;
    }

    DbArrays seen_;
    QStringList loads_;
    QStringList copies_;
};

// The report a case gets from the core, or nothing when the core refuses it.
std::optional<std::vector<std::string>> coreReport(const sorvel2::Sorvel2Session& session,
                                                   int variant, int location) {
    // The core can refuse at two stages, the calculation and the building of the report; both end
    // as nullopt, which openCase() takes to mean that the old report stays.
    const DbArrays& ar = session.Ar();
    const auto results = sorvel2::Calculate(ar, variant, location, session.ChCatalogue());
    if (!results) return std::nullopt;
    const auto report =
        sorvel2::buildReport(ar, session.ChCatalogue(), variant, location, *results);
    if (!report) return std::nullopt;
    return report->lines;
}

// What the summary shows must be what its filter lets through, and its count must say so.
QString summaryProblem(const sorvel2::SummaryWindow& summary) {
    const sorvel2::SummaryModel& model = *&control<sorvel2::SummaryModel>(summary, "model");
    // The rows of the model are those left after filtering, while table() holds them all: with 3
    // of 12 rows shown, the label must read "Показано случаев: 3 из 12".
    for (int row = 0; row < model.rowCount(); ++row) {
        if (!model.filter().accepts(model.rowAt(row)))
            return QStringLiteral("the summary shows row %1, which its filter leaves out").arg(row);
    }
    const QString count = QStringLiteral("Показано случаев: %1 из %2")
                              .arg(model.rowCount())
                              .arg(model.table().rows.size());
    if (control<QLabel>(summary, "countLabel").text() != count)
        return QStringLiteral("the summary says \"%1\", not \"%2\"")
            .arg(control<QLabel>(summary, "countLabel").text(), count);
    return {};
}

// The main window and the windows it opens. The walk starts on the main window, or on the
// summary of its database, which it then does not leave.
class MainWindowScenario : public Scenario {
  public:
    enum class Start { MainWindow, Summary };
    explicit MainWindowScenario(Start start) : start_(start) {}

    QString name() const override {
        return start_ == Start::Summary ? QStringLiteral("summary") : QStringLiteral("mainwindow");
    }

    // The old program goes before the new one is made, so two never share the working folder. The
    // folder and its watch last from one restart to the next, and only tearDown() removes them.
    void restart(Random& random) override {
        program_.reset();
        if (!folder_) {
            folder_ = std::make_unique<WorkingFolder>();
            watch_ = std::make_unique<FolderWatch>(folder_->path());
        }
        program_ = std::make_unique<Program>(*folder_, random.nextSeed());
        auto& p = *program_;
        // These hooks only record what the prompt's answer permits. Whether Ar or a file then
        // changed as permitted is judged in check().
        p.prompts.opened = [this](const QString& path) { guard_.authoriseLoad(path); };
        p.prompts.answeredYes = [this] { guard_.authoriseCopy("Yes"); };
        p.prompts.savingDocument = [this](const QString& path, DocumentKind kind) {
            watch_->expectDocument(path, kind, csvRows());
        };
        // A recent database loads with no file dialog: the item names the file.
        QObject::connect(&control<QMenu>(p.window, "N2"), &QMenu::triggered, [this](QAction* item) {
            // An item without a path is some other command of the same menu and permits nothing.
            const QString path = item->data().toString();
            if (!path.isEmpty()) guard_.authoriseLoad(path);
        });
        // The menu, the wizard and these connections all belong to program_, which this scenario
        // owns, so the captured this outlives them.
        QObject::connect(&p.wizard, &QDialog::finished, [this](int result) {
            if (result == QDialog::Accepted) guard_.authoriseCopy("Готово");
        });
        p.window.show();
        // The start-up step as the first activation runs it: its load is the first one.
        p.window.FormActivate();
        // Accepted after FormActivate(), so the database loaded at start-up is the baseline. Taken
        // earlier, the first check() would compare Ar with what stood before that load.
        guard_.accept(p.session.Ar());
        if (start_ == Start::Summary) p.window.N15Click();
    }

    QWidget* home(Random& random) override {
        if (!program_) return nullptr;
        // The summary is found among the main window's children and is null until first opened. A
        // summary walk stays on it and gets null once it is hidden; a main window walk moves to a
        // visible summary three times in ten.
        QWidget* summary = program_->window.findChild<sorvel2::SummaryWindow*>();
        const bool summaryShown = summary && summary->isVisible();
        if (start_ == Start::Summary) return summaryShown ? summary : nullptr;
        if (summaryShown && random.chance(0.3)) return summary;
        return program_->window.isVisible() ? &program_->window : nullptr;
    }

    QString where(const QWidget* window) const override { return placeOf(window); }

    QString check() override {
        if (!program_) return {};
        // Comes first, so that a summary opened by the last step gets its case handler before the
        // walk goes on.
        followSummary();
        // The checks run in order until one finds something, and the later ones are then skipped.
        // Those skipped keep their state, so what they would have found can still come up at the
        // next check().
        QString problem = std::exchange(problem_, QString());
        if (problem.isEmpty()) problem = program_->wizardWatch.takeProblem();
        if (problem.isEmpty())
            problem = guard_.check(program_->session.Ar(), program_->wizard.workingCopy());
        if (problem.isEmpty()) problem = watch_->check();
        if (problem.isEmpty()) problem = program_->prompts.takePrintProblem();
        const sorvel2::SummaryWindow* summary =
            program_->window.findChild<sorvel2::SummaryWindow*>();
        if (problem.isEmpty() && summary && summary->isVisible())
            problem = summaryProblem(*summary);
        return problem;
    }

    void commandDone() override {
        // Permissions last for one command. If they stayed, a file opened long ago would excuse a
        // later change of Ar that nobody asked for.
        guard_.clear();
        watch_->forgetDocuments();
    }

    // Another database, as a window that replaced it unasked would leave.
    void sabotage() override {
        // Puts in whichever example differs from the present one, since replacing a database with
        // its equal would be no change to ArGuard. No permission is recorded, so the next check()
        // must object.
        sorvel2::Sorvel2Session& session = program_->session;
        const Status replaced = session.replaceWith(
            sameMeaningfulContent(session.Ar(), sorvel2::testing::otherDatabase())
                ? sorvel2::testing::workedExample()
                : sorvel2::testing::otherDatabase());
        if (!replaced) report(QString::fromStdString(replaced.error().message));
    }

    // The program goes first, while the folder it works in still exists, then the watch on that
    // folder, then the folder.
    void tearDown() override {
        program_.reset();
        watch_.reset();
        folder_.reset();
    }

  private:
    // The order of the members matters. The session and prompts are built before the window that
    // refers to them, and the dialogs after the window that is their parent. Destruction runs
    // backwards, so the dialogs leave their parent before it goes; otherwise Qt would try to
    // delete members as its children.
    struct Program {
        Program(const WorkingFolder& folder, std::uint64_t seed) : prompts(folder, seed) {
            window.setDialogs(wizard, caseDialog);
        }
        sorvel2::Sorvel2Session session;
        MonkeyPrompts prompts;
        sorvel2::TMForm1 window{session, prompts};
        TDlg1 wizard{&window};
        // The seed is fixed, so the wizard's questions get the same series of answers in every new
        // program, whatever seed the prompts have.
        WizardWatch wizardWatch{wizard, 7};
        sorvel2::TCaseDlg1 caseDialog{&window};
        // Remembers which summary already has the handler. It is kept here so that it is forgotten
        // together with the windows it refers to.
        sorvel2::SummaryWindow* followed = nullptr;
    };

    // The number of rows the summary shows now, after its filter, for the watch to expect in a
    // saved document. Nullopt when no summary has been made yet.
    std::optional<qsizetype> csvRows() const {
        const sorvel2::SummaryWindow* summary =
            program_->window.findChild<sorvel2::SummaryWindow*>();
        if (!summary) return std::nullopt;
        return control<sorvel2::SummaryModel>(*summary, "model").rowCount();
    }

    // The summary window is made by its first opening; from then on the cases it opens are
    // checked against the core.
    void followSummary() {
        sorvel2::TMForm1& window = program_->window;
        auto* summary = window.findChild<sorvel2::SummaryWindow*>();
        // Called at every check(), so it must do nothing before there is a summary and set the
        // handler once for each new one.
        if (!summary || summary == program_->followed) return;
        program_->followed = summary;
        summary->setCaseHandler([this](int variant, int location) { openCase(variant, location); });
    }

    // Enter or a double-click on a row: the main window shows that case's report, or keeps the
    // one it showed when the core refuses the case.
    void openCase(int variant, int location) {
        sorvel2::TMForm1& window = program_->window;
        const sorvel2::SummaryWindow& summary = *window.findChild<sorvel2::SummaryWindow*>();
        // The handler's numbers are compared with the current row through the model, which catches
        // a summary that opens a case by its place in the unfiltered table.
        const QModelIndex current = control<QTableView>(summary, "table").currentIndex();
        if (!current.isValid() ||
            control<sorvel2::SummaryModel>(summary, "model").rowAt(current.row()).variant !=
                variant ||
            control<sorvel2::SummaryModel>(summary, "model").rowAt(current.row()).location !=
                location) {
            report(QStringLiteral("the summary opened variant %1, location %2, not its current row")
                       .arg(variant)
                       .arg(location));
        }
        // Taken before showCase(), because a refused case must leave this very report in place:
        // value_or(before) below then expects no change.
        const std::vector<std::string> before = window.reportLines();
        window.showCase(variant, location);
        const auto expected = coreReport(program_->session, variant, location);
        if (window.reportLines() != expected.value_or(before)) {
            report(QStringLiteral("after opening variant %1, location %2 the main window's report "
                                  "is not the core's")
                       .arg(variant)
                       .arg(location));
        }
        // The second half of the test is about display: toPlainText() parts its lines with a
        // single newline, so joining the lines the same way must give the same text.
        QStringList shown;
        for (const std::string& line : window.displayedReportLines())
            shown << QString::fromStdString(line);
        if (control<QPlainTextEdit>(window, "MView").toPlainText() != shown.join(QLatin1Char('\n')))
            report(QStringLiteral("the memo does not show the report's lines"));
    }

    // Keeps the first problem until check() takes it; later ones may be mere results of it.
    void report(const QString& what) {
        if (problem_.isEmpty()) problem_ = what;
    }

    Start start_;
    std::unique_ptr<WorkingFolder> folder_;
    std::unique_ptr<FolderWatch> watch_;
    std::unique_ptr<Program> program_;
    ArGuard guard_;
    QString problem_;
};

// The dialog is modal, so restart() stays inside exec() until it closes, and whatever uses the
// dialog has to run from that nested event loop. That is why home() has no window to offer.
class CaseDialogScenario : public Scenario {
  public:
    QString name() const override { return QStringLiteral("casedialog"); }

    void restart(Random& random) override {
        if (!dialog_) {
            dialog_ = std::make_unique<sorvel2::TCaseDlg1>();
            // What the lists show when OK closes the dialog is the case it must give back.
            QObject::connect(dialog_.get(), &QDialog::accepted, [this] {
                // List indexes count from 0 and cases from 1, so the first entry of each list is
                // case 1. An empty list has index -1, which gives 0, and check() refuses that as
                // out of range.
                shownAtOk_ =
                    AssessmentCase{control<QComboBox>(*dialog_, "CBoxVar").currentIndex() + 1,
                                   control<QComboBox>(*dialog_, "CBoxMestoR").currentIndex() + 1};
            });
        }
        // Kept after the dialog is filled, because check() needs its NVar and NMR as the limits of
        // a valid choice.
        database_ = someDatabase(random);
        dialog_->setChoices(sorvel2::caseChoicesOf(database_, sorvel2::testing::testCatalogue(),
                                                   random.chance(0.5) ? "/tmp/db.dat" : ""));
        // Cleared before the dialog runs, so that after a Cancel no case is expected. Otherwise
        // the case from an earlier OK would still be demanded.
        shownAtOk_.reset();
        dialog_->exec();
    }

    QWidget* home(Random&) override { return nullptr; }

    QString where(const QWidget* window) const override { return placeOf(window); }

    QString check() override {
        const std::optional<AssessmentCase> chosen = dialog_ ? dialog_->chosen() : std::nullopt;
        const auto text = [](const std::optional<AssessmentCase>& c) {
            return c ? QStringLiteral("variant %1, location %2").arg(c->SVar).arg(c->SMR)
                     : QStringLiteral("no case");
        };
        // Covers both ways out: after OK the two must name the same case, and after Cancel both
        // must be empty.
        if (chosen != shownAtOk_) {
            return QStringLiteral("the dialog gave back %1, its lists showed %2 at OK")
                .arg(text(chosen), text(shownAtOk_));
        }
        // Agreement with the lists is not enough, as the lists themselves may be too long: with 3
        // variants, a choice of variant 4 is a fault.
        if (chosen && (chosen->SVar < 1 || chosen->SVar > database_.NVar || chosen->SMR < 1 ||
                       chosen->SMR > database_.NMR)) {
            return QStringLiteral("OK chose %1 of a database with %2 variants and %3 locations")
                .arg(text(chosen))
                .arg(database_.NVar)
                .arg(database_.NMR);
        }
        return {};
    }

    // A case other than the one shown, as a dialog that mixed up its lists would give back.
    void sabotage() override { shownAtOk_ = AssessmentCase{-1, -1}; }

    void tearDown() override { dialog_.reset(); }

  private:
    std::unique_ptr<sorvel2::TCaseDlg1> dialog_;
    DbArrays database_;
    std::optional<AssessmentCase> shownAtOk_;
};

// What the wizard holds of each selected element, by catalogue number: its cells in the six grids
// of page 2 (hidden ones too) and its presence flag at every location slot.
using ElementData = std::map<std::int32_t, std::vector<QString>>;

// The result is keyed by catalogue number and not by position, because removing an element moves
// those after it. Two results taken before and after a removal can then be compared element by
// element.
ElementData elementData(TDlg1& wizard) {
    const DbArrays& ar2 = wizard.workingCopy();
    int variants = 0;
    for (const sorvel2::StringGrid* grid : {&control<sorvel2::StringGrid>(wizard, "SGCij1"),
                                            &control<sorvel2::StringGrid>(wizard, "SGCij2"),
                                            &control<sorvel2::StringGrid>(wizard, "SGCij3")})
        variants = std::max(variants, grid->rowCount() - 1);
    ElementData data;
    // Grid columns count from 1, with headings at 0, while the arrays count from 0: the third
    // element has column 3 in the grids, ChSel[2] and ChMR[k][2].
    for (int e = 1; e <= ar2.NCh; ++e) {
        std::vector<QString>& texts = data[wizard.ChSel[e - 1]];
        const auto take = [&texts, e](const sorvel2::StringGrid* grid, int rows) {
            for (const auto& cell : grid->cells().readBlock(e, 1, 1, rows))
                texts.push_back(sorvel2::StringGridModel::textOf(cell));
        };
        for (const sorvel2::StringGrid* grid : {&control<sorvel2::StringGrid>(wizard, "SGCij1"),
                                                &control<sorvel2::StringGrid>(wizard, "SGCij2"),
                                                &control<sorvel2::StringGrid>(wizard, "SGCij3")})
            take(grid, variants);
        for (const sorvel2::StringGrid* grid : {&control<sorvel2::StringGrid>(wizard, "SGdop1"),
                                                &control<sorvel2::StringGrid>(wizard, "SGdop2"),
                                                &control<sorvel2::StringGrid>(wizard, "SGdop3")})
            take(grid, 2);
        // Takes all MaxLocations slots, not just those in use, so a flag left with the wrong
        // element in an unused slot is noticed too.
        for (int k = 0; k < sorvel2::MaxLocations; ++k)
            texts.push_back(QString::number(ar2.ChMR[k][e - 1]));
    }
    return data;
}

// "Удалить" on page 1 after data were entered: the element removed takes its data with it, and
// every other element keeps its own. Empty when that holds, else what went wrong.
QString removeAnElement(TDlg1& wizard, Random& random) {
    // Goes back to page 1 with the buttons a user has, one click from page 2 and two from page 3.
    if (control<QFrame>(wizard, "P2").isVisible())
        QTest::mouseClick(&control<QPushButton>(wizard, "BackBtn2"), Qt::LeftButton);
    if (control<QFrame>(wizard, "P3").isVisible()) {
        QTest::mouseClick(&control<QPushButton>(wizard, "BackBtn3"), Qt::LeftButton);
        QTest::mouseClick(&control<QPushButton>(wizard, "BackBtn2"), Qt::LeftButton);
    }
    // A cell refused on the way back keeps the page open: nothing to check then.
    if (!control<QFrame>(wizard, "P1").isVisible() || wizard.workingCopy().NCh < 2) return {};
    // Taken once page 1 is reached, so that only the removal lies between the two readings.
    ElementData before = elementData(wizard);
    const int row = 1 + random.below(wizard.workingCopy().NCh);
    // Read before the click, because the list closes up afterwards and this place may then hold
    // the next element.
    const std::int32_t removed = wizard.ChSel[row - 1];
    control<sorvel2::StringGrid>(wizard, "SGrid2").setCurrentCell(1, row);
    QTest::mouseClick(&control<QPushButton>(wizard, "DelBtn1"), Qt::LeftButton);
    before.erase(removed);
    const ElementData after = elementData(wizard);
    if (after.count(removed) != 0)
        return QStringLiteral("element %1 is still listed after \"Удалить\"").arg(removed);
    // With the removed element struck from before, every entry left must be found again with equal
    // texts. An element that vanished and one whose data changed get different messages.
    for (const auto& [number, texts] : before) {
        const auto kept = after.find(number);
        if (kept == after.end())
            return QStringLiteral("element %1 left the list with element %2")
                .arg(number)
                .arg(removed);
        if (kept->second != texts) {
            return QStringLiteral("element %1 lost its data when element %2 was removed")
                .arg(number)
                .arg(removed);
        }
    }
    return {};
}

// Runs the wizard as a modal dialog from restart() and judges it in three ways: the database
// "Готово" leaves must survive writing and reading, WizardWatch must have seen no unasked closing,
// and the database given for editing must stay untouched.
class WizardScenario : public Scenario {
  public:
    QString name() const override { return QStringLiteral("wizard"); }

    void restart(Random& random) override {
        // One wizard serves every restart, so anything left over from one run is there to disturb
        // the next, as in a program that keeps its dialog.
        if (!wizard_) {
            wizard_ = std::make_unique<TDlg1>();
            watch_ = std::make_unique<WizardWatch>(*wizard_, random.nextSeed());
        }
        const bool edit = random.chance(0.5);
        // A creation leaves database_ as it was. It is still compared with before_, so a creation
        // that touched it would show as well.
        if (edit) database_ = someDatabase(random);
        before_ = database_;
        const QString caption = edit ? QStringLiteral("Редактирование Базы Данных")
                                     : QStringLiteral("Соэдание Базы Данных");
        // Edits always open on the first page. Of the creations four in ten do too, and the rest
        // go through runPastFirstPage(). The result is empty unless the wizard was accepted, and
        // then there is nothing to write.
        const std::optional<DbArrays> done =
            edit || random.chance(0.4)
                ? wizard_->runModal(caption, catalogue_, edit ? &database_ : nullptr)
                : runPastFirstPage(caption, random);
        if (done) problem_ = writableProblem(*done);
    }

    // Chance seldom fills a new database's first page, so half the creations start on a later
    // page with a few elements chosen, as a user leaves it after clicking "Добавить" and "Далее".
    std::optional<DbArrays> runPastFirstPage(const QString& caption, Random& random) {
        // Does by hand what comes before the modal run, in this order: load the catalogue with no
        // database, set the caption, activate, choose elements, turn pages. The slots are called
        // directly because the window is not shown until exec().
        wizard_->prepare(catalogue_, nullptr);
        wizard_->setWindowTitle(caption);
        wizard_->FormActivate();
        // Draws one to four catalogue rows, skipping the heading at row 0. The same row may come
        // up twice.
        for (int n = 1 + random.below(4); n > 0; --n) {
            control<sorvel2::StringGrid>(*wizard_, "SGrid1")
                .setCurrentCell(0, 1 + random.below(sorvel2::CatalogueSize));
            wizard_->AddBtn1Click();
        }
        wizard_->NextBtn1Click();
        if (random.chance(0.5)) wizard_->NextBtn2Click();
        if (wizard_->exec() != QDialog::Accepted) return std::nullopt;
        return wizard_->workingCopy();
    }

    QWidget* home(Random&) override { return nullptr; }

    QString where(const QWidget* window) const override { return placeOf(window); }

    // The wizard's grids are spreadsheets too: pastes from the clipboard, undo and redo.
    double ownStepShare() const override { return 0.2; }
    std::optional<OwnStep> ownStep(QWidget* window, Random& random) override {
        // A window that is not the wizard, such as a message over it, gets no step from here.
        if (!qobject_cast<TDlg1*>(window->window())) return std::nullopt;
        if (wizard_->workingCopy().NCh >= 2 && random.chance(0.1)) {
            // Unlike the key steps, this one draws its random numbers when it runs and holds the
            // generator by reference, so the generator must outlive the step. It does nothing
            // while a problem waits to be reported, so as not to overwrite it.
            return OwnStep{QStringLiteral("remove an element on page 1"), [this, &random] {
                               if (problem_.isEmpty()) problem_ = removeAnElement(*wizard_, random);
                           }};
        }
        return spreadsheetStep(window, random);
    }

    QString check() override {
        // A problem noted by restart() or by a removal goes first and is cleared as it is handed
        // over.
        if (!problem_.isEmpty()) return std::exchange(problem_, QString());
        if (watch_) {
            if (QString problem = watch_->takeProblem(); !problem.isEmpty()) return problem;
        }
        // Full equality, stricter than sameMeaningfulContent: the wizard works on a copy of its
        // own, so no difference at all is allowed here.
        if (!(database_ == before_))
            return QStringLiteral("the wizard changed the database it edits");
        return {};
    }

    // The wizard goes first, so the prompts it was given exist for as long as it does.
    void tearDown() override {
        wizard_.reset();
        watch_.reset();
    }

    // One more number in MNak makes database_ differ from before_, which is just what check()
    // compares.
    void sabotage() override { database_.MNak.push_back(1); }

  private:
    const sorvel2::Catalogue catalogue_ = sorvel2::testing::testCatalogue();
    DbArrays database_;  // what an edit opens on
    std::unique_ptr<TDlg1> wizard_;
    std::unique_ptr<WizardWatch> watch_;
    DbArrays before_;
    QString problem_;
};

}  // namespace

// The main window and the summary share one class; the start value decides which window the walk
// keeps to and which name it reports.
std::unique_ptr<Scenario> mainWindowScenario() {
    return std::make_unique<MainWindowScenario>(MainWindowScenario::Start::MainWindow);
}
std::unique_ptr<Scenario> summaryScenario() {
    return std::make_unique<MainWindowScenario>(MainWindowScenario::Start::Summary);
}
std::unique_ptr<Scenario> caseDialogScenario() { return std::make_unique<CaseDialogScenario>(); }
std::unique_ptr<Scenario> wizardScenario() { return std::make_unique<WizardScenario>(); }

}  // namespace monkey
