// Nothing typed is lost: ending the program or opening another file after an edit asks whether
// to save it first.
#include <QAction>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include "sorvel/core/calculation_file.h"
#include "tests/sorvel/core/result_message.h"
#include "tests/sorvel/windows/ui_session.h"

using namespace sorvel;
using namespace sorvel::test;

namespace {

// The tests compare the whole list of questions with this text, so a second or reworded question
// fails them just as a missing one does.
const QString SaveQuestion = QStringLiteral("Сохранить изменения в расчёте?");

enum class Leave { ExitMenu, ExitButton, CloseBox };

// Each way out starts from Form1. The button way first goes through "расчёт" and "продолжить",
// because its button lies on Form2 and click() fails on a button that is not on screen. Such a
// failure ends click() alone; the steps after it still run.
void leaveProgram(Session& s, Leave how) {
    switch (how) {
        case Leave::ExitMenu:
            menuAction(s.form1, "exit")->trigger();
            break;
        case Leave::ExitButton:
            click(button(s.form1, "Command2"));
            click(button(s.form1, "Command3"));
            click(button(s.form2, "Command3"));
            break;
        case Leave::CloseBox:
            s.form1.close();
            break;
    }
}

// Reads the file back from disk, so a check sees what was written and not what the session holds.
// ASSERT macros cannot be used in a function that returns a value, so an unreadable file stops the
// whole test program through qFatal. The row counts from 0 and must lie within the saved
// substances.
double savedMassOf(const QString& path, int row) {
    const auto saved = readCalculationFile(path.toStdString());
    if (!saved.ok()) qFatal("%s", messageOf(saved).c_str());
    return saved.value().substances[static_cast<std::size_t>(row)].mass;
}

}  // namespace

TEST(UnsavedInputs, NothingChangedEndsWithoutAQuestion) {
    Session s;
    QSignalSpy ended(&s.windows, &SorvelWindows::programEnded);
    click(button(s.form1, "Command1"));
    click(button(s.form1, "Command2"));  // a calculation changes nothing typed
    // The box starts at "3", so "4" and then "3" restores it: an edit is a difference in value,
    // not a box that was touched.
    retype(box(s.form1, "Text5"), "4");
    retype(box(s.form1, "Text5"), "3");  // and back
    menuAction(s.form1, "exit")->trigger();
    ASSERT_TRUE(s.prompts.questions.isEmpty());
    ASSERT_EQ(ended.count(), 1);
}

// Three ways out times three answers, each with a fresh folder and a fresh program. A failed
// ASSERT leaves the whole test, not just its combination, and the trace tells which one it was.
TEST(UnsavedInputs, AnEditAsksAndEachAnswerDoesWhatItSays) {
    for (const auto& [how, name] :
         {std::pair{Leave::ExitMenu, "«Выход»"}, std::pair{Leave::ExitButton, "«выход»"},
          std::pair{Leave::CloseBox, "close box"}}) {
        for (const prompts::Answer answer :
             {prompts::Answer::No, prompts::Answer::Cancel, prompts::Answer::Yes}) {
            SCOPED_TRACE(std::string(name) + ", answer " + std::to_string(int(answer)));
            QTemporaryDir folder;
            const QString path = folder.filePath("edited.json");
            Session s;
            // The spy counts only what is emitted after it is built, so it has to stand before the
            // exit.
            QSignalSpy ended(&s.windows, &SorvelWindows::programEnded);
            click(button(s.form1, "Command1"));
            retype(box(s.form1, "Text6"), "12");
            // Only "Yes" gets a file name. After the other answers a name dialog would be a prompt
            // without a script, which fails the test.
            s.prompts.yesNoCancelAnswers << answer;
            if (answer == prompts::Answer::Yes) s.prompts.saveAnswers << path;

            leaveProgram(s, how);

            ASSERT_EQ(s.prompts.questions, QStringList{SaveQuestion});
            ASSERT_EQ(ended.count(), answer == prompts::Answer::Cancel ? 0 : 1);
            // Cancel on the button way leaves the user at Form2, on the other two at Form1, so
            // either window counts as the program still being there.
            ASSERT_EQ(s.form1.isVisible() || s.form2.isVisible(),
                      answer == prompts::Answer::Cancel);
            ASSERT_EQ(QFile::exists(path), answer == prompts::Answer::Yes);
            if (answer == prompts::Answer::Yes) {
                // Text6 holds the mass of row 2, counted from 0.
                ASSERT_EQ(savedMassOf(path, 2), 12.0);
            }
        }
    }
}

// "Да" writes the file in use without asking its name; a save that fails keeps the
// program going, as does a name dialog that is cancelled.
TEST(UnsavedInputs, YesWritesTheFileInUse) {
    QTemporaryDir folder;
    const QString path = folder.filePath("in use.json");
    Session s;
    QSignalSpy ended(&s.windows, &SorvelWindows::programEnded);
    // This first save gives the session its file. The one scripted name is meant for it, and none
    // is left for the save on exit.
    s.prompts.saveAnswers << path;
    menuAction(s.form1, "saveCalculation")->trigger();
    click(button(s.form1, "Command1"));
    retype(box(s.form1, "Text7"), "70");

    s.prompts.yesNoCancelAnswers << prompts::Answer::Yes;
    menuAction(s.form1, "exit")->trigger();
    // The single entry is the dialog of the first save; a second one would mean that the exit
    // asked for the name again.
    ASSERT_EQ(s.prompts.dialogs, QStringList{QStringLiteral("Сохранить расчёт")});
    ASSERT_EQ(savedMassOf(path, 3), 70.0);
    ASSERT_EQ(ended.count(), 1);
}

TEST(UnsavedInputs, YesWithTheNameDialogCancelledKeepsTheProgram) {
    Session s;
    QSignalSpy ended(&s.windows, &SorvelWindows::programEnded);
    click(button(s.form1, "Command1"));
    retype(box(s.form1, "Text7"), "70");
    s.prompts.yesNoCancelAnswers << prompts::Answer::Yes;
    // The empty path plays the part of a cancelled name dialog.
    s.prompts.saveAnswers << QString();
    menuAction(s.form1, "exit")->trigger();
    ASSERT_EQ(ended.count(), 0);
    ASSERT_TRUE(s.form1.isVisible());
}

// No file name is scripted here: the box that cannot be read has to stop the save before a name is
// asked for. Text7 is "Вещество 3" to the user and row 3 in the saved file.
TEST(UnsavedInputs, YesWithABoxThatIsNotANumberNamesItAndKeepsTheProgram) {
    Session s;
    QSignalSpy ended(&s.windows, &SorvelWindows::programEnded);
    click(button(s.form1, "Command1"));
    retype(box(s.form1, "Text7"), "x");
    s.prompts.yesNoCancelAnswers << prompts::Answer::Yes;
    menuAction(s.form1, "exit")->trigger();
    ASSERT_EQ(s.prompts.messageTexts().size(), 1);
    ASSERT_TRUE(s.prompts.messageTexts().front().startsWith(QStringLiteral("Вещество 3, масса")));
    ASSERT_EQ(ended.count(), 0);
}

// After an open or a save the file is what counts, not the start's values.
TEST(UnsavedInputs, OpeningAsksFirstAndTheOpenedFileIsTheNewMeasure) {
    QTemporaryDir folder;
    const QString path = folder.filePath("other.json");
    // One mass differs from the defaults: row 1, shown in Text5, is 9 instead of 3, so the box
    // tells which calculation is loaded.
    auto other = defaultCalculation();
    other.substances[1].mass = 9;
    ASSERT_TRUE(writeCalculationFile(path.toStdString(), other).ok());
    Session s;
    click(button(s.form1, "Command1"));
    retype(box(s.form1, "Text5"), "5");

    s.prompts.yesNoCancelAnswers << prompts::Answer::Cancel;
    menuAction(s.form1, "openCalculation")->trigger();
    ASSERT_TRUE(s.prompts.dialogs.isEmpty()) << "Отмена asks no file name";
    ASSERT_EQ(box(s.form1, "Text5")->text(), QStringLiteral("5"));

    s.prompts.yesNoCancelAnswers << prompts::Answer::No;
    s.prompts.openAnswers << path;
    menuAction(s.form1, "openCalculation")->trigger();
    ASSERT_EQ(box(s.form1, "Text5")->text(), QStringLiteral("9"));
    ASSERT_EQ(s.prompts.questions.size(), 2);

    QSignalSpy ended(&s.windows, &SorvelWindows::programEnded);
    menuAction(s.form1, "exit")->trigger();
    // The defaults have "3" in Text5 and the file has "9". Still measured against the start's
    // values, this exit would ask a third question.
    ASSERT_EQ(s.prompts.questions.size(), 2);  // the opened values are unchanged
    ASSERT_EQ(ended.count(), 1);
}

// The report's details and the wind's meaning are saved in the file too.
TEST(UnsavedInputs, ReportDetailsAndTheWindsMeaningCountAsEdits) {
    Session s;
    conventionBox(s.form2)->setCurrentIndex(1);
    s.prompts.yesNoCancelAnswers << prompts::Answer::Cancel;
    menuAction(s.form1, "exit")->trigger();
    ASSERT_EQ(s.prompts.questions, QStringList{SaveQuestion});
    // Back to the first meaning, so that the next question can come only from the report's
    // details. The cancelled exit left the session running, and the log is emptied to compare one
    // question again.
    conventionBox(s.form2)->setCurrentIndex(0);
    s.prompts.questions.clear();
    // A copy: the session learns of the new organization only through setReportDetails.
    auto details = s.session.inputs().details;
    details.organization = "Завод";
    s.session.setReportDetails(details);
    s.prompts.yesNoCancelAnswers << prompts::Answer::Cancel;
    menuAction(s.form1, "exit")->trigger();
    ASSERT_EQ(s.prompts.questions, QStringList{SaveQuestion});
}
