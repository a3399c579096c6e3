/*
 * Drives the menu commands of two linked windows, such as opening and saving a calculation,
 * entering report details and exiting, and checks what the user would see and what lands on disk.
 * A test queues the answers to coming dialogs in the session's prompts, triggers a command, then
 * reads back the dialogs, questions and messages recorded there. The queueing has to come first,
 * because the command asks while it runs. Calculations reach disk through the core writer or as
 * raw text, which lets the windows be compared with what the core reads and computes. A snapshot
 * of both windows serves to prove that two states are equal. The real save dialog is exercised
 * separately, by a timer that clicks through it.
 */
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/stat.h>

#include <gtest/gtest.h>
#include "sorvel/core/calculation_file.h"
#include "sorvel/windows/controls.h"
#include "sorvel/windows/zone_report_details_dialog.h"
#include "sorvel_version.h"
#include "tests/common/desktop/menu_testing.h"
#include "tests/sorvel/core/result_message.h"
#include "tests/sorvel/windows/ui_session.h"
#include "tests/support/named_pipe.h"

using namespace sorvel;
using namespace sorvel::test;
using desktop::testing::shownCaption;

namespace {

// Failure ends the run through qFatal, because gtest's ASSERT macros return without a value and so
// cannot be used in a function that returns a path. The file lives as long as the caller's
// temporary folder does.
QString writeFile(const QTemporaryDir& folder, const QString& name,
                  const SorvelCalculation& calculation) {
    const QString path = folder.filePath(name);
    const auto written = writeCalculationFile(path.toStdString(), calculation);
    if (!written.ok()) qFatal("%s", messageOf(written).c_str());
    return path;
}

// Stores the bytes unchanged, so a test can produce content the core writer would not. A short
// write counts as a failure. The file is closed when the local QFile goes out of scope, before the
// caller gets the path.
QString writeText(const QTemporaryDir& folder, const QString& name, const QByteArray& text) {
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) qFatal("cannot write");
    return path;
}

// Everything either window shows that a command could change.
QStringList visibleState(Session& s) {
    QStringList state;
    const auto add = [&](const QWidget* widget) {
        // One entry per widget, for example "5|1" for a shown box holding 5. Hidden widgets keep
        // their text in the snapshot too, so a change behind a hidden row is still noticed.
        state << QStringLiteral("%1|%2").arg(textOf(widget)).arg(shown(widget));
    };
    add(box(s.form1, "Text1"));
    // The comma joins both calls into one loop body. Rows run to MaxSubstances and not to the
    // current n, so hidden rows are covered.
    for (int row = 1; row <= MaxSubstances; ++row)
        add(mpcBox(s.form1, row)), add(massBox(s.form1, row));
    add(label(s.form1, "Label5"));
    add(label(s.form1, "Label6"));
    add(box(s.form2, "Text1"));
    add(label(s.form2, "Label15"));
    for (int k = 1; k <= Directions; ++k)
        add(frequencyBox(s.form2, k)), add(resultLabel(s.form2, k));
    // 17 significant digits are enough to tell any two different doubles apart, so equal strings
    // here mean equal numbers and not merely equal roundings.
    state << QString::number(s.session.kop(), 'g', 17)
          << QString::number(s.session.inputs().Nv, 'g', 17) << QString::number(s.lo(), 'g', 17)
          << QString::number(zoneView(s.form2)->drawing().outlineVisible)
          << QString::number(s.form1.isVisible()) << QString::number(s.form2.isVisible());
    return state;
}

// The shortcut as a user presses it, in the window in front.
void pressShortcut(QWidget& window, Qt::Key key) {
    // Qt delivers a window's shortcuts only while that window is active, so the key press has to
    // wait for activation. The helper returns void because ASSERT_TRUE requires it.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, key, Qt::ControlModifier);
}

// Changes n alone; the substances and frequencies stay at their defaults, including those of rows
// beyond n.
SorvelCalculation withCount(int n) {
    auto calculation = defaultCalculation();
    calculation.n = n;
    return calculation;
}

// Drives the real save dialog: chooses `path`, answers the question about replacing it with
// `replace`, and cancels the dialog if it is still open after that. Returns whether it asked.
bool answerSaveDialog(const QString& path, bool replace) {
    // Both flags are shared with the timer handler, which runs while saveFile below is still
    // blocked in the dialog's event loop. The usual course is: one tick types the path, a later
    // one answers the question, and after "No" another finds the file dialog open again and
    // cancels it.
    bool chosen = false;
    bool asked = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The question lies on top of the file dialog and is the active modal widget while open,
        // so it gets answered before the file dialog is looked at again.
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            asked = true;
            box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            if (chosen) {
                // The path was already entered and the file dialog is in front again, as it is
                // after "No". Cancelling makes saveFile return, which a refused replacement needs
                // in order to end.
                dialog->reject();
                return;
            }
            chosen = true;
            // Typed as a whole path: the dialog's own folder does not matter then.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // The object name belongs to Qt's own widget dialog. Without that field the dialog is
            // cancelled, asked stays false and the function reports failure.
            if (!name) {
                dialog->reject();
                return;
            }
            name->setText(path);
            // Queued so that this handler returns first: accept opens the question in a nested
            // event loop, and the timer must be free to tick there to answer it. Calling by name
            // also reaches the slot although QFileDialog declares it protected.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        }
    });
    poll.start(20);
    // A dialog that never closes fails the test instead of hanging it.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    // The timer is single-shot, so isActive() turns false once it has fired. That is how the code
    // below tells a dialog closed by force from one that ended by itself.
    watchdog.start(10'000);
    // The real prompts are used here, not the session's scripted ones, so saveFile blocks until
    // the handlers above close the dialog.
    prompts::QtUserPrompts prompts(prompts::sorvelBoxes());
    const QString answer =
        prompts.saveFile({"Сохранить расчёт", "Расчёт sorvel (*.json)", "json", {}, {}, true});
    if (!watchdog.isActive()) qWarning("the dialog had to be closed by the watchdog");
    // Success needs three things: the watchdog did not fire, the question appeared, and the answer
    // fits. "Yes" must give back exactly the path typed, "No" followed by the cancel must give an
    // empty string.
    return watchdog.isActive() && asked && (replace ? answer == path : answer.isEmpty());
}

}  // namespace

TEST(CalculationFileWindow, MenusHoldTheirCommands) {
    Session s;
    // The casts give both elements one type, without which the braced list could not be deduced
    // for the loop.
    for (const SorvelForm* form :
         {static_cast<SorvelForm*>(&s.form1), static_cast<SorvelForm*>(&s.form2)}) {
        const QMenuBar* bar = menuBar(*form);
        ASSERT_EQ(bar->actions().size(), 2);
        // The words as the user reads them; the underlined letters are the menus' own.
        ASSERT_EQ(shownCaption(bar->actions()[0]), QStringLiteral("Файл"));
        ASSERT_EQ(shownCaption(bar->actions()[1]), QStringLiteral("Справка"));
        // Commands are looked up by name in the form of the current pass, so each window must have
        // its own full set.
        const auto command = [&](const char* name) { return menuAction(*form, name); };
        ASSERT_EQ(shownCaption(command("openCalculation")), QStringLiteral("Открыть расчёт..."));
        ASSERT_EQ(command("openCalculation")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
        ASSERT_EQ(shownCaption(command("saveCalculation")), QStringLiteral("Сохранить расчёт..."));
        ASSERT_EQ(command("saveCalculation")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        ASSERT_EQ(shownCaption(command("report")), QStringLiteral("Отчёт..."));
        ASSERT_EQ(command("report")->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
        ASSERT_EQ(shownCaption(command("exit")), QStringLiteral("Выход"));
        ASSERT_EQ(shownCaption(command("guide")), QStringLiteral("Руководство"));
        ASSERT_EQ(command("guide")->shortcut(), QKeySequence(Qt::Key_F1));
        ASSERT_EQ(shownCaption(command("about")), QStringLiteral("О программе"));
    }
    // The figure commands belong to the zone window alone; the first window must not have them.
    ASSERT_TRUE(!hasMenuAction(s.form1, "exportFigure") && !hasMenuAction(s.form1, "zoneFigure"));
    ASSERT_EQ(shownCaption(menuAction(s.form2, "exportFigure")),
              QStringLiteral("Экспорт рисунка..."));
    ASSERT_EQ(shownCaption(menuAction(s.form2, "zoneFigure")),
              QStringLiteral("Санитарно-защитная зона..."));
}

// Typed values, "." from the keypad among them, come back in every box of a new session.
TEST(CalculationFileWindow, SavedCalculationOpensInANewSession) {
    // Declared outside the inner block so that the file outlives the first session and can be
    // opened by the second.
    QTemporaryDir folder;
    const QString path = folder.filePath("расчёт.json");
    QStringList typed;
    {
        Session s;
        // With n set to 5 and applied by the button, row 6 becomes hidden. It is filled in below
        // all the same, and its 1E-05 must still reach the file.
        retype(box(s.form1, "Text1"), "5");
        click(button(s.form1, "Command1"));
        retype(mpcBox(s.form1, 4), "0.35");
        retype(massBox(s.form1, 5), regional("2,5"));
        retype(mpcBox(s.form1, 6), regional("1E-05"));
        retype(frequencyBox(s.form2, 1), "3.48");
        retype(frequencyBox(s.form2, 3), "23");
        // Calculated before saving, so that the file gets a hazard result. The zone is never
        // calculated in this session, and the file must have none.
        click(button(s.form1, "Command2"));
        s.prompts.saveAnswers << path;
        pressShortcut(s.form1, Qt::Key_S);
        ASSERT_EQ(s.prompts.dialogs, QStringList{QStringLiteral("Сохранить расчёт")});
        ASSERT_TRUE(s.prompts.messageTexts().isEmpty())
            << (s.prompts.messageTexts().join('\n')).toStdString();
        // Numbers come back in the system's own form.
        typed = visibleState(s)
                    .replaceInStrings("0.35|", regional("0,35") + "|")
                    .replaceInStrings("3.48|", regional("3,48") + "|");
    }
    const auto saved = readCalculationFile(path.toStdString());
    ASSERT_TRUE(saved.ok()) << messageOf(saved).c_str();
    ASSERT_EQ(saved.value().n, 5);
    // Substances and frequencies are indexed from 1, the same as the rows on screen: box 4 is
    // substances[4].
    ASSERT_EQ(saved.value().substances[4].pdk, 0.35);
    ASSERT_EQ(saved.value().substances[6].pdk, 1e-05);
    ASSERT_EQ(saved.value().frequencies[1], 3.48);
    ASSERT_TRUE(saved.value().hazard.has_value()) << "the shown index is recorded";
    ASSERT_EQ(saved.value().hazard->n, 5);
    ASSERT_TRUE(!saved.value().zone.has_value()) << "no zone was calculated";

    Session s;
    s.prompts.openAnswers << path;
    pressShortcut(s.form1, Qt::Key_O);
    ASSERT_TRUE(s.prompts.messageTexts().isEmpty())
        << (s.prompts.messageTexts().join('\n')).toStdString();
    for (int row = 1; row <= 5; ++row) ASSERT_TRUE(shown(mpcBox(s.form1, row)));
    ASSERT_TRUE(!shown(mpcBox(s.form1, 6)));
    ASSERT_EQ(mpcBox(s.form1, 4)->text(), regional("0,35"));
    ASSERT_EQ(frequencyBox(s.form2, 1)->text(), regional("3,48"));
    // Opening a file restores inputs only. The recorded hazard result is not shown until the
    // calculation is run again.
    ASSERT_TRUE(!shown(label(s.form1, "Label5")) && !shown(label(s.form1, "Label6")))
        << "results wait for расчёт";
    click(button(s.form1, "Command2"));
    // Compares both windows as a whole, hidden row 6 and the unrounded session numbers included.
    ASSERT_EQ(visibleState(s), typed);
}

TEST(CalculationFileWindow, WindowsShowTheCoreNumbersForTheSameFile) {
    // The rows vary n, the mass of substance 1 and the frequency of direction 1. The last one
    // raises that frequency from 2.48 to 3.0, by 0.52, leaving the other directions as they are.
    const struct Case {
        const char* row;
        int n;
        double mass;
        double north;
    } cases[] = {
        {"defaults", 3, 3.0, 2.48},     {"six rows", 6, 3.0, 2.48}, {"category I", 1, 1e4, 2.48},
        {"category II", 2, 60.0, 2.48}, {"not 100", 3, 3.0, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const int& n = c.n;
        const double& mass = c.mass;
        const double& north = c.north;
        auto calculation = withCount(n);
        calculation.substances[1].mass = mass;
        calculation.frequencies[1] = north;
        // The expected values come from the core for the same data and not from literals, so the
        // test checks that the windows agree with the core, whatever its numbers are.
        const auto core = calculate(calculation);
        ASSERT_TRUE(core.ok());
        QTemporaryDir folder;
        Session s;
        // The temporary folder stands before the session and is therefore destroyed after it.
        s.prompts.openAnswers << writeFile(folder, "c.json", calculation);
        menuAction(s.form1, "openCalculation")->trigger();
        runDefaultSessionButtons(s);

        const auto& results = core.value();
        ASSERT_EQ(label(s.form1, "Label5")->text(), regionalNumber(results.hazard.kop));
        ASSERT_EQ(label(s.form1, "Label6")->text(),
                  QString::fromStdString(results.hazard.category));
        ASSERT_EQ(box(s.form2, "Text1")->text(), regionalNumber(results.hazard.zoneSize));
        // Label15 must show exactly when the core gives no wind result, and in that case the
        // direction labels below must be empty instead of holding old or zero distances.
        ASSERT_EQ(shown(label(s.form2, "Label15")), !results.wind.has_value());
        for (int k = 1; k <= Directions; ++k)
            ASSERT_EQ(resultLabel(s.form2, k)->text(),
                      results.wind ? regionalNumber(results.wind->distances[k]) : QString());
        ASSERT_TRUE(s.prompts.messageTexts().isEmpty());
    }
}

TEST(CalculationFileWindow, OpeningFromTheZoneWindowStartsTheResultsAgain) {
    QTemporaryDir folder;
    Session s;
    // A finished session comes first, so that there are results on screen and in memory for the
    // opening to clear.
    runDefaultSession(s);
    s.prompts.openAnswers << writeFile(folder, "c.json", withCount(2));
    pressShortcut(s.form2, Qt::Key_O);
    // Opening from the zone window leads back to the first window, where the new calculation has
    // to be started.
    ASSERT_TRUE(s.form1.isVisible());
    ASSERT_TRUE(!s.form2.isVisible());
    ASSERT_EQ(s.session.kop(), 0.0);
    ASSERT_TRUE(!shown(box(s.form2, "Text1")));
    ASSERT_TRUE(!zoneView(s.form2)->drawing().outlineVisible);
    // The drawing falls back to the plain site shape, with the outline hidden.
    ASSERT_EQ(zoneView(s.form2)->drawing().zone, SiteShape);
    ASSERT_EQ(resultLabel(s.form2, 1)->text(), QString());
    click(button(s.form1, "Command3"));
    ASSERT_TRUE(s.form1.isVisible()) << "\"продолжить\" waits for a new \"расчёт\"";
    click(button(s.form1, "Command2"));
    // The value belongs to the opened file with n of 2, which shows that the calculation used the
    // loaded inputs and not the earlier ones.
    ASSERT_EQ(label(s.form1, "Label5")->text(), regional("1668,51497803532"));
}

TEST(CalculationFileWindow, BadFileChangesNothing) {
    // Valid text from the core writer, from which the broken variants are made. The replacements
    // rely on its exact spacing, as in "n": 2; if the writer's format changed they would match
    // nothing and leave a valid file.
    const QByteArray good = QByteArray::fromStdString(calculationToJson(withCount(2)));
    // Each row gives the start of the expected message. Empty content marks a missing file and
    // "<pipe>" a named pipe; neither marker is meant to be read. The huge row is valid JSON
    // followed by 2097152 spaces, twice the limit of 1024 KB, so size alone is the reason to
    // refuse it.
    const struct Case {
        const char* row;
        QByteArray content;
        QString fault;
    } cases[] = {
        {"not JSON", QByteArray("<xml/>"), "это не текст JSON"},
        {"n of 7", QByteArray(good).replace("\"n\": 2", "\"n\": 7"),
         "поле «n»: ожидалось целое число от 1 до 6, а записано 7."},
        {"MPC as text", QByteArray(good).replace("\"pdk\": 0.01", "\"pdk\": \"0,01\""),
         "поле «substances», вещество 1, «pdk»: ожидалось число"},
        {"huge", good + QByteArray(2 * 1024 * 1024, ' '), "файл больше 1024 КБ"},
        {"missing", QByteArray(), "не удалось открыть файл для чтения."},
        // Refused at once: opened as it is, a pipe with no writer would freeze the window.
        {"named pipe", QByteArray("<pipe>"), "это именованный канал, а не файл."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        QTemporaryDir folder;
        QString path = c.content.isEmpty() ? folder.filePath("нет.json")
                                           : writeText(folder, "bad.json", c.content);
        // The marker was first written as an ordinary bad.json; the path is now pointed at a pipe
        // instead. Where none can be made, the row ends without checks.
        if (c.content == "<pipe>") {
            path = folder.filePath("pipe.json");
            // No named pipes in this file system.
            if (!sorvel2::testing::makeNamedPipe(path.toStdString())) continue;
        }
        Session s;
        runDefaultSession(s);
        click(button(s.form2, "Command2"));
        // An unsaved edit makes the open command ask about saving. The snapshot is taken after it,
        // so the typed 4 must also survive the failed opening.
        retype(massBox(s.form1, 1), "4");
        const QStringList before = visibleState(s);

        s.prompts.yesNoCancelAnswers << prompts::Answer::No;  // the edited mass need not be saved
        s.prompts.openAnswers << path;
        menuAction(s.form1, "openCalculation")->trigger();
        ASSERT_EQ(s.prompts.questions,
                  QStringList{QStringLiteral("Сохранить изменения в расчёте?")});
        ASSERT_EQ(s.prompts.messageTexts().size(), 1);
        // The two-argument arg fills both places in one pass, so a percent sign in the path is not
        // taken for a place marker. Only the beginning is compared, which leaves the rest of the
        // message free.
        const QString expected = QStringLiteral("Файл «%1»: %2").arg(path, c.fault);
        ASSERT_TRUE(s.prompts.messageTexts().front().startsWith(expected))
            << (s.prompts.messageTexts().front()).toStdString();
        ASSERT_EQ(visibleState(s), before);
    }
}

TEST(CalculationFileWindow, SaveNamesABoxThatIsNotANumberBeforeAskingForAFile) {
    QTemporaryDir folder;
    Session s;
    retype(massBox(s.form1, 6), "много");  // a hidden row: it is saved too
    // This answer is ready but must stay unused: the inputs are checked before the dialog opens,
    // as the empty dialog list below shows.
    s.prompts.saveAnswers << folder.filePath("c.json");
    menuAction(s.form1, "saveCalculation")->trigger();
    ASSERT_EQ(s.prompts.messageTexts().size(), 1);
    ASSERT_TRUE(s.prompts.messageTexts().front().startsWith(
        QStringLiteral("Вещество 6, масса выброса: «много» — не число.")))
        << (s.prompts.messageTexts().front()).toStdString();
    ASSERT_TRUE(s.prompts.dialogs.isEmpty());
    ASSERT_TRUE(QDir(folder.path()).isEmpty());

    // One more than the six substances allowed. The mass in row 6 is then repaired, so that the
    // count is the only fault left to report.
    retype(box(s.form1, "Text1"), "7");
    click(button(s.form1, "Command1"));
    retype(massBox(s.form1, 6), "1");
    // Drops the messages so far, so that the next one read comes from the second save. Below,
    // value(0) gives an empty string if there is none, which fails the check instead of reading
    // past the end.
    s.prompts.takeMessages();
    menuAction(s.form1, "saveCalculation")->trigger();
    ASSERT_TRUE(s.prompts.messageTexts().value(0).startsWith(
        QStringLiteral("Количество загрязняющих веществ n: в расчёте может быть")))
        << (s.prompts.messageTexts().value(0)).toStdString();
}

TEST(CalculationFileWindow, CancelledOrFailedSaveLeavesFilesAlone) {
    QTemporaryDir folder;
    Session s;
    s.prompts.saveAnswers << QString();  // the dialog cancelled
    menuAction(s.form1, "saveCalculation")->trigger();
    ASSERT_EQ(s.prompts.dialogs.size(), 1);
    ASSERT_TRUE(s.prompts.messageTexts().isEmpty());
    ASSERT_TRUE(QDir(folder.path()).isEmpty());

    // The subfolder does not exist. Saving must report that and not create it, so the temporary
    // folder still has to be empty at the end.
    const QString nowhere = folder.filePath("нет/c.json");
    s.prompts.saveAnswers << nowhere;
    menuAction(s.form2, "saveCalculation")->trigger();
    ASSERT_EQ(s.prompts.messageTexts().size(), 1);
    ASSERT_EQ(s.prompts.messageTexts().front(),
              QStringLiteral("Не удалось записать файл «%1»: папка не существует. Прежний "
                             "файл, если он был, не изменён.")
                  .arg(nowhere));
    ASSERT_TRUE(QDir(folder.path()).isEmpty());
}

TEST(CalculationFileWindow, SavedResultsRecordTheCorrectedZone) {
    QTemporaryDir folder;
    Session s;
    runDefaultSession(s);
    s.prompts.saveAnswers << folder.filePath("c.json");
    menuAction(s.form2, "saveCalculation")->trigger();
    const auto saved = readCalculationFile(folder.filePath("c.json").toStdString());
    ASSERT_TRUE(saved.ok()) << messageOf(saved).c_str();
    ASSERT_TRUE(saved.value().hazard && saved.value().zone);
    ASSERT_EQ(saved.value().hazard->result.category, std::string("III"));
    // The times differ from run to run, so only their form is checked.
    ASSERT_TRUE(isCalculationTime(saved.value().hazard->calculatedAt));
    ASSERT_TRUE(saved.value().zone->windDrawn);
    ASSERT_EQ(saved.value().zone->zoneBase(), 100.0);
    // Direction 1 is recorded as 39.68 against a base of 100, so the file holds the distances
    // corrected for wind and not just the base size.
    ASSERT_EQ(saved.value().zone->distances[1], 39.68);
    ASSERT_TRUE(isCalculationTime(saved.value().zone->calculatedAt));
}

// "Сведения для отчёта..." by keys and clicks: the details and a name per row on screen,
// kept for the next calculation, saved with the calculation file and remembered by the
// settings for the next start.
TEST(CalculationFileWindow, ReportDetailsAreEnteredKeptAndSaved) {
    QTemporaryDir folder;
    const QString path = folder.filePath("c.json");
    // One settings object serves both sessions in turn, which stands for closing the program and
    // starting it again.
    QSettings settings(folder.filePath("sorvel.ini"), QSettings::IniFormat);
    {
        Session s;
        s.windows.commands.rememberDetailsIn(settings);
        // The count of 2 entered here is why the details table is expected to have two rows.
        calculateCategory(s, "2");
        // The session calls this with the open dialog. An ASSERT inside leaves only the lambda, so
        // the checks after the command are what show that the details arrived.
        s.prompts.fillDialog = [](QDialog& dialog) {
            // The cast to a reference throws if some other dialog was opened, so the wrong one
            // cannot pass unnoticed.
            auto& details = dynamic_cast<ReportDetailsDialog&>(dialog);
            QTest::keyClicks(details.organizationEdit, "Zavod LLC");
            details.authorEdit->insert(QStringLiteral("Иванов И. И."));
            QAbstractItemModel* model = details.substances->model();
            ASSERT_EQ(model->rowCount(), 2);
            ASSERT_EQ(model->index(0, 1).data().toString(), regional("0,01"));
            ASSERT_TRUE(!(model->flags(model->index(0, 1)) & Qt::ItemIsEditable))
                << "the MPC is shown, not edited";
            details.substances->setCurrentIndex(model->index(1, 0));
            // F2 opens the cell editor, which an item view creates as a child of its viewport;
            // that is where it is looked up next.
            QTest::keyClick(details.substances, Qt::Key_F2);
            auto* editor = details.substances->viewport()->findChild<QLineEdit*>();
            ASSERT_TRUE(editor);
            QTest::keyClicks(editor, "Lead oxide");
            QTest::keyClick(editor, Qt::Key_Return);
            // The view takes the edit on its next turn of the event loop.
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return model->index(1, 0).data().toString() == QStringLiteral("Lead oxide");
            }));
            QTest::mouseClick(details.buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        };
        menuAction(s.form1, "reportDetails")->trigger();
        ASSERT_EQ(s.prompts.dialogs, QStringList{QStringLiteral("Сведения для отчёта")});
        ASSERT_EQ(s.session.inputs().details.organization, std::string("Zavod LLC"));
        ASSERT_EQ(s.session.inputs().details.author.name, std::string("Иванов И. И."));
        // Model rows count from 0 and names from 1, so the second table row is names[2]. The first
        // row was left blank, and names[1] must stay empty.
        ASSERT_EQ(s.session.inputs().names[2], std::string("Lead oxide"));
        ASSERT_EQ(s.session.inputs().names[1], std::string());

        // A calculation takes the inputs from the window again; the details have no boxes there
        // and must not be lost by it.
        click(button(s.form1, "Command2"));
        ASSERT_EQ(s.session.inputs().details.organization, std::string("Zavod LLC"));
        s.prompts.saveAnswers << path;
        menuAction(s.form1, "saveCalculation")->trigger();
    }
    const auto saved = readCalculationFile(path.toStdString());
    ASSERT_TRUE(saved.ok()) << messageOf(saved).c_str();
    ASSERT_EQ(saved.value().details.organization, std::string("Zavod LLC"));
    ASSERT_EQ(saved.value().substances[2].name, std::string("Lead oxide"));

    Session next;
    next.windows.commands.rememberDetailsIn(settings);
    // Checked before a file is opened, so the author can only have come from the settings. The
    // substance name is checked after opening, since it comes from the file.
    ASSERT_EQ(next.session.inputs().details.author.name, std::string("Иванов И. И."));
    next.prompts.openAnswers << path;
    menuAction(next.form1, "openCalculation")->trigger();
    ASSERT_EQ(next.session.inputs().names[2], std::string("Lead oxide"));

    // Cancelled, the dialog changes nothing.
    next.prompts.fillDialog = [](QDialog& dialog) {
        auto& details = dynamic_cast<ReportDetailsDialog&>(dialog);
        ASSERT_EQ(details.organizationEdit->text(), QStringLiteral("Zavod LLC"));
        // The field is emptied before cancelling, so that an edit wrongly kept would show up as an
        // empty organization.
        details.organizationEdit->clear();
        QTest::mouseClick(details.buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    };
    menuAction(next.form2, "reportDetails")->trigger();
    ASSERT_EQ(next.session.inputs().details.organization, std::string("Zavod LLC"));
}

// The details an earlier version kept under report/ are offered until new ones are entered.
TEST(CalculationFileWindow, DetailsKeptByAnEarlierVersionAreOffered) {
    QTemporaryDir folder;
    QSettings settings(folder.filePath("sorvel.ini"), QSettings::IniFormat);
    // The old keys must be in place before the session is attached to the settings, because the
    // details are expected right after that call.
    settings.setValue(QStringLiteral("report/organization"), QStringLiteral("Завод"));
    settings.setValue(QStringLiteral("report/author"), QStringLiteral("Иванов"));
    Session s;
    s.windows.commands.rememberDetailsIn(settings);
    ASSERT_EQ(s.session.inputs().details.organization, std::string("Завод"));
    ASSERT_EQ(s.session.inputs().details.author.name, std::string("Иванов"));
}

TEST(CalculationFileWindow, SaveDialogAsksBeforeReplacingAFile) {
    QTemporaryDir folder;
    // The file has to exist beforehand, since the dialog asks only about a name already taken.
    // answerSaveDialog returns false when no question appeared.
    const QString existing = writeText(folder, "old.json", "old");
    ASSERT_TRUE(answerSaveDialog(existing, false)) << "asked, and \"No\" chose no file";
    ASSERT_TRUE(answerSaveDialog(existing, true)) << "asked, and \"Yes\" chose the file";
}

TEST(CalculationFileWindow, AboutTellsNameVersionAndPurpose) {
    Session s;
    menuAction(s.form2, "about")->trigger();
    ASSERT_EQ(s.prompts.messages.size(), 1);
    ASSERT_EQ(s.prompts.messages[0].kind, prompts::MessageKind::About);
    const QString text = s.prompts.messageTexts().front();
    // The version macro is a string literal joined to the text at compile time, so the expected
    // message follows the version being built.
    ASSERT_TRUE(text.startsWith(QStringLiteral("sorvel, версия " SORVEL_VERSION)))
        << (text).toStdString();
    ASSERT_TRUE(text.contains(QStringLiteral("санитарно-защитной зоны")));
}

TEST(CalculationFileWindow, ExitEndsTheProgramFromEitherWindow) {
    for (bool fromZone : {false, true}) {
        Session s;
        // The spy has to be attached before the command runs, or the signal would be missed.
        // Exactly one signal is expected, whichever window the command came from.
        QSignalSpy ended(&s.windows, &SorvelWindows::programEnded);
        (fromZone ? menuAction(s.form2, "exit") : menuAction(s.form1, "exit"))->trigger();
        ASSERT_EQ(ended.size(), 1);
        ASSERT_TRUE(!s.form1.isVisible() && !s.form2.isVisible() && !s.form3.isVisible());
    }
}
