// Nothing typed is lost: ending the program or opening another file after an edit asks whether
// to save it first.
#include <QAction>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "sorvel/core/calculation_file.h"
#include "tests/qtest_main/qtest_classes.h"
#include "tests/sorvel/core/result_message.h"
#include "tests/sorvel/windows/ui_session.h"

using namespace sorvel;
using namespace sorvel::test;

namespace {

const QString SaveQuestion = QStringLiteral("Сохранить изменения в расчёте?");

enum class Leave { ExitMenu, ExitButton, CloseBox };

void leaveProgram(Session& s, Leave how) {
    switch (how) {
        case Leave::ExitMenu:
            s.form1.menu.exit->trigger();
            break;
        case Leave::ExitButton:
            click(s.form1.Command2);
            click(s.form1.Command3);
            click(s.form2.Command3);
            break;
        case Leave::CloseBox:
            s.form1.close();
            break;
    }
}

double savedMassOf(const QString& path, int row) {
    const auto saved = readCalculationFile(path.toStdString());
    if (!saved.ok()) qFatal("%s", messageOf(saved).c_str());
    return saved.value().substances[static_cast<std::size_t>(row)].mass;
}

}  // namespace

class UnsavedInputsTest : public QObject {
    Q_OBJECT

  private slots:
    void nothingChangedEndsWithoutAQuestion() {
        Session s;
        QSignalSpy ended(&s.windows, &SorvelWindows::programEnded);
        click(s.form1.Command1);
        click(s.form1.Command2);  // a calculation changes nothing typed
        retype(s.form1.Text5, "4");
        retype(s.form1.Text5, "3");  // and back
        s.form1.menu.exit->trigger();
        QVERIFY(s.prompts.questions.isEmpty());
        QCOMPARE(ended.count(), 1);
    }

    void anEditAsksAndEachAnswerDoesWhatItSays_data() {
        QTest::addColumn<int>("how");
        QTest::addColumn<int>("answer");
        for (const auto& [how, name] :
             {std::pair{Leave::ExitMenu, "«Выход»"}, std::pair{Leave::ExitButton, "«выход»"},
              std::pair{Leave::CloseBox, "close box"}}) {
            QTest::addRow("%s, Нет", name) << int(how) << int(Answer::No);
            QTest::addRow("%s, Отмена", name) << int(how) << int(Answer::Cancel);
            QTest::addRow("%s, Да", name) << int(how) << int(Answer::Yes);
        }
    }

    void anEditAsksAndEachAnswerDoesWhatItSays() {
        QFETCH(int, how);
        QFETCH(int, answer);
        QTemporaryDir folder;
        const QString path = folder.filePath("edited.json");
        Session s;
        QSignalSpy ended(&s.windows, &SorvelWindows::programEnded);
        click(s.form1.Command1);
        retype(s.form1.Text6, "12");
        s.prompts.choices << Answer(answer);
        if (Answer(answer) == Answer::Yes) s.prompts.saveAnswers << path;

        leaveProgram(s, Leave(how));

        QCOMPARE(s.prompts.questions, QStringList{SaveQuestion});
        QCOMPARE(ended.count(), Answer(answer) == Answer::Cancel ? 0 : 1);
        QCOMPARE(s.form1.isVisible() || s.form2.isVisible(), Answer(answer) == Answer::Cancel);
        QCOMPARE(QFile::exists(path), Answer(answer) == Answer::Yes);
        if (Answer(answer) == Answer::Yes) QCOMPARE(savedMassOf(path, 2), 12.0);
    }

    // "Да" writes the file in use without asking its name; a save that fails keeps the
    // program going, as does a name dialog that is cancelled.
    void yesWritesTheFileInUse() {
        QTemporaryDir folder;
        const QString path = folder.filePath("in use.json");
        Session s;
        QSignalSpy ended(&s.windows, &SorvelWindows::programEnded);
        s.prompts.saveAnswers << path;
        s.form1.menu.saveCalculation->trigger();
        click(s.form1.Command1);
        retype(s.form1.Text7, "70");

        s.prompts.choices << Answer::Yes;
        s.form1.menu.exit->trigger();
        QCOMPARE(s.prompts.dialogs, QStringList{QStringLiteral("Сохранить расчёт")});
        QCOMPARE(savedMassOf(path, 3), 70.0);
        QCOMPARE(ended.count(), 1);
    }

    void yesWithTheNameDialogCancelledKeepsTheProgram() {
        Session s;
        QSignalSpy ended(&s.windows, &SorvelWindows::programEnded);
        click(s.form1.Command1);
        retype(s.form1.Text7, "70");
        s.prompts.choices << Answer::Yes;
        s.prompts.saveAnswers << QString();
        s.form1.menu.exit->trigger();
        QCOMPARE(ended.count(), 0);
        QVERIFY(s.form1.isVisible());
    }

    void yesWithABoxThatIsNotANumberNamesItAndKeepsTheProgram() {
        Session s;
        QSignalSpy ended(&s.windows, &SorvelWindows::programEnded);
        click(s.form1.Command1);
        retype(s.form1.Text7, "x");
        s.prompts.choices << Answer::Yes;
        s.form1.menu.exit->trigger();
        QCOMPARE(s.prompts.messages().size(), 1);
        QVERIFY(s.prompts.messages().front().startsWith(QStringLiteral("Вещество 3, масса")));
        QCOMPARE(ended.count(), 0);
    }

    // After an open or a save the file is what counts, not the start's values.
    void openingAsksFirstAndTheOpenedFileIsTheNewMeasure() {
        QTemporaryDir folder;
        const QString path = folder.filePath("other.json");
        auto other = defaultCalculation();
        other.substances[1].mass = 9;
        QVERIFY(writeCalculationFile(path.toStdString(), other).ok());
        Session s;
        click(s.form1.Command1);
        retype(s.form1.Text5, "5");

        s.prompts.choices << Answer::Cancel;
        s.form1.menu.openCalculation->trigger();
        QVERIFY2(s.prompts.dialogs.isEmpty(), "Отмена asks no file name");
        QCOMPARE(s.form1.Text5->text(), QStringLiteral("5"));

        s.prompts.choices << Answer::No;
        s.prompts.openAnswers << path;
        s.form1.menu.openCalculation->trigger();
        QCOMPARE(s.form1.Text5->text(), QStringLiteral("9"));
        QCOMPARE(s.prompts.questions.size(), 2);

        QSignalSpy ended(&s.windows, &SorvelWindows::programEnded);
        s.form1.menu.exit->trigger();
        QCOMPARE(s.prompts.questions.size(), 2);  // the opened values are unchanged
        QCOMPARE(ended.count(), 1);
    }

    // The report's details and the wind's meaning are saved in the file too.
    void reportDetailsAndTheWindsMeaningCountAsEdits() {
        Session s;
        s.form2.conventionBox->setCurrentIndex(1);
        s.prompts.choices << Answer::Cancel;
        s.form1.menu.exit->trigger();
        QCOMPARE(s.prompts.questions, QStringList{SaveQuestion});
        s.form2.conventionBox->setCurrentIndex(0);
        s.prompts.questions.clear();
        auto details = s.session.inputs().details;
        details.organization = "Завод";
        s.session.setReportDetails(details);
        s.prompts.choices << Answer::Cancel;
        s.form1.menu.exit->trigger();
        QCOMPARE(s.prompts.questions, QStringList{SaveQuestion});
    }
};

QTEST_CLASS(UnsavedInputsTest);
#include "unsaved_inputs_test.moc"
