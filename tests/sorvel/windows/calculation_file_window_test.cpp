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

#include "sorvel/core/calculation_file.h"
#include "sorvel/windows/controls.h"
#include "sorvel/windows/zone_report_details_dialog.h"
#include "sorvel_version.h"
#include "tests/common/desktop/menu_testing.h"
#include "tests/qtest_main/qtest_classes.h"
#include "tests/sorvel/core/result_message.h"
#include "tests/sorvel/windows/ui_session.h"
#include "tests/support/named_pipe.h"

using namespace sorvel;
using namespace sorvel::test;
using desktop::testing::shownCaption;

namespace {

QString writeFile(const QTemporaryDir& folder, const QString& name,
                  const SorvelCalculation& calculation) {
    const QString path = folder.filePath(name);
    const auto written = writeCalculationFile(QFile::encodeName(path).toStdString(), calculation);
    if (!written.ok()) qFatal("%s", messageOf(written).c_str());
    return path;
}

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
        state << QStringLiteral("%1|%2").arg(textOf(widget)).arg(shown(widget));
    };
    add(s.form1.Text1);
    for (int row = 1; row <= MaxSubstances; ++row)
        add(s.form1.mpcBox(row)), add(s.form1.massBox(row));
    add(s.form1.Label5);
    add(s.form1.Label6);
    add(s.form2.Text1);
    add(s.form2.Label15);
    for (int k = 1; k <= Directions; ++k) add(s.form2.frequencyBox(k)), add(s.form2.resultLabel(k));
    state << QString::number(s.session.kop(), 'g', 17)
          << QString::number(s.session.inputs().Nv, 'g', 17) << QString::number(s.lo(), 'g', 17)
          << QString::number(s.form2.Drawing->drawing().outlineVisible)
          << QString::number(s.form1.isVisible()) << QString::number(s.form2.isVisible());
    return state;
}

// The shortcut as a user presses it, in the window in front.
void pressShortcut(QWidget& window, Qt::Key key) {
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, key, Qt::ControlModifier);
}

SorvelCalculation withCount(int n) {
    auto calculation = defaultCalculation();
    calculation.n = n;
    return calculation;
}

// Drives the real save dialog: chooses `path`, answers the question about replacing it with
// `replace`, and cancels the dialog if it is still open after that. Returns whether it asked.
bool answerSaveDialog(const QString& path, bool replace) {
    bool chosen = false;
    bool asked = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            asked = true;
            box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            if (chosen) {
                dialog->reject();
                return;
            }
            chosen = true;
            // Typed as a whole path: the dialog's own folder does not matter then.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!name) {
                dialog->reject();
                return;
            }
            name->setText(path);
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
    watchdog.start(10'000);
    MessageBoxPrompts prompts;
    const QString answer =
        prompts.saveFile(nullptr, "Сохранить расчёт", "Расчёт sorvel (*.json)", "json", QString());
    if (!watchdog.isActive()) qWarning("the dialog had to be closed by the watchdog");
    return watchdog.isActive() && asked && (replace ? answer == path : answer.isEmpty());
}

}  // namespace

class CalculationFileWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void menusHoldTheirCommands() {
        Session s;
        for (const FormMenu* menu : {&s.form1.menu, &s.form2.menu}) {
            QCOMPARE(menu->bar->actions().size(), 2);
            // The words as the user reads them; the underlined letters are the menus' own.
            QCOMPARE(shownCaption(menu->bar->actions()[0]), QStringLiteral("Файл"));
            QCOMPARE(shownCaption(menu->bar->actions()[1]), QStringLiteral("Справка"));
            QCOMPARE(shownCaption(menu->openCalculation), QStringLiteral("Открыть расчёт..."));
            QCOMPARE(menu->openCalculation->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
            QCOMPARE(shownCaption(menu->saveCalculation), QStringLiteral("Сохранить расчёт..."));
            QCOMPARE(menu->saveCalculation->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
            QCOMPARE(shownCaption(menu->report), QStringLiteral("Отчёт..."));
            QCOMPARE(menu->report->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
            QCOMPARE(shownCaption(menu->exit), QStringLiteral("Выход"));
            QCOMPARE(shownCaption(menu->guide), QStringLiteral("Руководство"));
            QCOMPARE(menu->guide->shortcut(), QKeySequence(Qt::Key_F1));
            QCOMPARE(shownCaption(menu->about), QStringLiteral("О программе"));
        }
        QVERIFY(!s.form1.menu.exportFigure && !s.form1.menu.zoneFigure);
        QCOMPARE(shownCaption(s.form2.menu.exportFigure), QStringLiteral("Экспорт рисунка..."));
        QCOMPARE(shownCaption(s.form2.menu.zoneFigure),
                 QStringLiteral("Санитарно-защитная зона..."));
    }

    // Typed values, "." from the keypad among them, come back in every box of a new session.
    void savedCalculationOpensInANewSession() {
        QTemporaryDir folder;
        const QString path = folder.filePath("расчёт.json");
        QStringList typed;
        {
            Session s;
            retype(s.form1.Text1, "5");
            click(s.form1.Command1);
            retype(s.form1.mpcBox(4), "0.35");
            retype(s.form1.massBox(5), regional("2,5"));
            retype(s.form1.mpcBox(6), regional("1E-05"));
            retype(s.form2.frequencyBox(1), "3.48");
            retype(s.form2.frequencyBox(3), "23");
            click(s.form1.Command2);
            s.prompts.saveAnswers << path;
            pressShortcut(s.form1, Qt::Key_S);
            QCOMPARE(s.prompts.dialogs, QStringList{QStringLiteral("Сохранить расчёт")});
            QVERIFY2(s.prompts.messages().isEmpty(), qPrintable(s.prompts.messages().join('\n')));
            // Numbers come back in the system's own form.
            typed = visibleState(s)
                        .replaceInStrings("0.35|", regional("0,35") + "|")
                        .replaceInStrings("3.48|", regional("3,48") + "|");
        }
        const auto saved = readCalculationFile(QFile::encodeName(path).toStdString());
        QVERIFY2(saved.ok(), messageOf(saved).c_str());
        QCOMPARE(saved.value().n, 5);
        QCOMPARE(saved.value().substances[4].pdk, 0.35);
        QCOMPARE(saved.value().substances[6].pdk, 1e-05);
        QCOMPARE(saved.value().frequencies[1], 3.48);
        QVERIFY2(saved.value().hazard.has_value(), "the shown index is recorded");
        QCOMPARE(saved.value().hazard->n, 5);
        QVERIFY2(!saved.value().zone.has_value(), "no zone was calculated");

        Session s;
        s.prompts.openAnswers << path;
        pressShortcut(s.form1, Qt::Key_O);
        QVERIFY2(s.prompts.messages().isEmpty(), qPrintable(s.prompts.messages().join('\n')));
        for (int row = 1; row <= 5; ++row) QVERIFY(shown(s.form1.mpcBox(row)));
        QVERIFY(!shown(s.form1.mpcBox(6)));
        QCOMPARE(s.form1.mpcBox(4)->text(), regional("0,35"));
        QCOMPARE(s.form2.frequencyBox(1)->text(), regional("3,48"));
        QVERIFY2(!shown(s.form1.Label5) && !shown(s.form1.Label6), "results wait for расчёт");
        click(s.form1.Command2);
        QCOMPARE(visibleState(s), typed);
    }

    void windowsShowTheCoreNumbersForTheSameFile_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("mass");
        QTest::addColumn<double>("north");
        QTest::newRow("defaults") << 3 << 3.0 << 2.48;
        QTest::newRow("six rows") << 6 << 3.0 << 2.48;
        QTest::newRow("category I") << 1 << 1e4 << 2.48;
        QTest::newRow("category II") << 2 << 60.0 << 2.48;
        QTest::newRow("not 100") << 3 << 3.0 << 3.0;
    }

    void windowsShowTheCoreNumbersForTheSameFile() {
        QFETCH(int, n);
        QFETCH(double, mass);
        QFETCH(double, north);
        auto calculation = withCount(n);
        calculation.substances[1].mass = mass;
        calculation.frequencies[1] = north;
        const auto core = calculate(calculation);
        QVERIFY(core.ok());
        QTemporaryDir folder;
        Session s;
        s.prompts.openAnswers << writeFile(folder, "c.json", calculation);
        s.form1.menu.openCalculation->trigger();
        runDefaultSessionButtons(s);

        const auto& results = core.value();
        QCOMPARE(s.form1.Label5->text(), regionalNumber(results.hazard.kop));
        QCOMPARE(s.form1.Label6->text(), QString::fromStdString(results.hazard.category));
        QCOMPARE(s.form2.Text1->text(), regionalNumber(results.hazard.zoneSize));
        QCOMPARE(shown(s.form2.Label15), !results.wind.has_value());
        for (int k = 1; k <= Directions; ++k)
            QCOMPARE(s.form2.resultLabel(k)->text(),
                     results.wind ? regionalNumber(results.wind->distances[k]) : QString());
        QVERIFY(s.prompts.messages().isEmpty());
    }

    void openingFromTheZoneWindowStartsTheResultsAgain() {
        QTemporaryDir folder;
        Session s;
        runDefaultSession(s);
        s.prompts.openAnswers << writeFile(folder, "c.json", withCount(2));
        pressShortcut(s.form2, Qt::Key_O);
        QVERIFY(s.form1.isVisible());
        QVERIFY(!s.form2.isVisible());
        QCOMPARE(s.session.kop(), 0.0);
        QVERIFY(!shown(s.form2.Text1));
        QVERIFY(!s.form2.Drawing->drawing().outlineVisible);
        QCOMPARE(s.form2.Drawing->drawing().zone, SiteShape);
        QCOMPARE(s.form2.resultLabel(1)->text(), QString());
        click(s.form1.Command3);
        QVERIFY2(s.form1.isVisible(), "\"продолжить\" waits for a new \"расчёт\"");
        click(s.form1.Command2);
        QCOMPARE(s.form1.Label5->text(), regional("1668,51497803532"));
    }

    void badFileChangesNothing_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("fault");
        const QByteArray good = QByteArray::fromStdString(calculationToJson(withCount(2)));
        QTest::newRow("not JSON") << QByteArray("<xml/>") << "это не текст JSON";
        QTest::newRow("n of 7") << QByteArray(good).replace("\"n\": 2", "\"n\": 7")
                                << "поле «n»: ожидалось целое число от 1 до 6, а записано 7.";
        QTest::newRow("MPC as text")
            << QByteArray(good).replace("\"pdk\": 0.01", "\"pdk\": \"0,01\"")
            << "поле «substances», вещество 1, «pdk»: ожидалось число";
        QTest::newRow("huge") << good + QByteArray(2 * 1024 * 1024, ' ') << "файл больше 1024 КБ";
        QTest::newRow("missing") << QByteArray() << "не удалось открыть файл для чтения.";
        // Refused at once: opened as it is, a pipe with no writer would freeze the window.
        QTest::newRow("named pipe") << QByteArray("<pipe>") << "это именованный канал, а не файл.";
    }

    void badFileChangesNothing() {
        QFETCH(QByteArray, content);
        QFETCH(QString, fault);
        QTemporaryDir folder;
        QString path = content.isEmpty() ? folder.filePath("нет.json")
                                         : writeText(folder, "bad.json", content);
        if (content == "<pipe>") {
            path = folder.filePath("pipe.json");
            if (!sorvel2::testing::makeNamedPipe(path.toStdString()))
                QSKIP("no named pipes in this file system");
        }
        Session s;
        runDefaultSession(s);
        click(s.form2.Command2);
        retype(s.form1.massBox(1), "4");
        const QStringList before = visibleState(s);

        s.prompts.choices << Answer::No;  // the edited mass need not be saved
        s.prompts.openAnswers << path;
        s.form1.menu.openCalculation->trigger();
        QCOMPARE(s.prompts.questions,
                 QStringList{QStringLiteral("Сохранить изменения в расчёте?")});
        QCOMPARE(s.prompts.messages().size(), 1);
        const QString expected = QStringLiteral("Файл «%1»: %2").arg(path, fault);
        QVERIFY2(s.prompts.messages().front().startsWith(expected),
                 qPrintable(s.prompts.messages().front()));
        QCOMPARE(visibleState(s), before);
    }

    void saveNamesABoxThatIsNotANumberBeforeAskingForAFile() {
        QTemporaryDir folder;
        Session s;
        retype(s.form1.massBox(6), "много");  // a hidden row: it is saved too
        s.prompts.saveAnswers << folder.filePath("c.json");
        s.form1.menu.saveCalculation->trigger();
        QCOMPARE(s.prompts.messages().size(), 1);
        QVERIFY2(s.prompts.messages().front().startsWith(
                     QStringLiteral("Вещество 6, масса выброса: «много» — не число.")),
                 qPrintable(s.prompts.messages().front()));
        QVERIFY(s.prompts.dialogs.isEmpty());
        QVERIFY(QDir(folder.path()).isEmpty());

        retype(s.form1.Text1, "7");
        click(s.form1.Command1);
        retype(s.form1.massBox(6), "1");
        s.prompts.messages().clear();
        s.form1.menu.saveCalculation->trigger();
        QVERIFY2(s.prompts.messages().value(0).startsWith(
                     QStringLiteral("Количество загрязняющих веществ n: в расчёте может быть")),
                 qPrintable(s.prompts.messages().value(0)));
    }

    void cancelledOrFailedSaveLeavesFilesAlone() {
        QTemporaryDir folder;
        Session s;
        s.prompts.saveAnswers << QString();  // the dialog cancelled
        s.form1.menu.saveCalculation->trigger();
        QCOMPARE(s.prompts.dialogs.size(), 1);
        QVERIFY(s.prompts.messages().isEmpty());
        QVERIFY(QDir(folder.path()).isEmpty());

        const QString nowhere = folder.filePath("нет/c.json");
        s.prompts.saveAnswers << nowhere;
        s.form2.menu.saveCalculation->trigger();
        QCOMPARE(s.prompts.messages().size(), 1);
        QCOMPARE(s.prompts.messages().front(),
                 QStringLiteral("Не удалось записать файл «%1»: папка не существует. Прежний "
                                "файл, если он был, не изменён.")
                     .arg(nowhere));
        QVERIFY(QDir(folder.path()).isEmpty());
    }

    void savedResultsRecordTheCorrectedZone() {
        QTemporaryDir folder;
        Session s;
        runDefaultSession(s);
        s.prompts.saveAnswers << folder.filePath("c.json");
        s.form2.menu.saveCalculation->trigger();
        const auto saved =
            readCalculationFile(QFile::encodeName(folder.filePath("c.json")).toStdString());
        QVERIFY2(saved.ok(), messageOf(saved).c_str());
        QVERIFY(saved.value().hazard && saved.value().zone);
        QCOMPARE(saved.value().hazard->result.category, std::string("III"));
        QVERIFY(isCalculationTime(saved.value().hazard->calculatedAt));
        QVERIFY(saved.value().zone->windDrawn);
        QCOMPARE(saved.value().zone->zoneBase(), 100.0);
        QCOMPARE(saved.value().zone->distances[1], 39.68);
        QVERIFY(isCalculationTime(saved.value().zone->calculatedAt));
    }

    // "Сведения для отчёта..." by keys and clicks: the details and a name per row on screen,
    // kept for the next calculation, saved with the calculation file and remembered by the
    // settings for the next start.
    void reportDetailsAreEnteredKeptAndSaved() {
        QTemporaryDir folder;
        const QString path = folder.filePath("c.json");
        QSettings settings(folder.filePath("sorvel.ini"), QSettings::IniFormat);
        {
            Session s;
            s.windows.commands.rememberDetailsIn(settings);
            calculateCategory(s, "2");
            s.prompts.fillDialog = [](QDialog& dialog) {
                auto& details = dynamic_cast<ReportDetailsDialog&>(dialog);
                QTest::keyClicks(details.organizationEdit, "Zavod LLC");
                details.authorEdit->insert(QStringLiteral("Иванов И. И."));
                QAbstractItemModel* model = details.substances->model();
                QCOMPARE(model->rowCount(), 2);
                QCOMPARE(model->index(0, 1).data().toString(), regional("0,01"));
                QVERIFY2(!(model->flags(model->index(0, 1)) & Qt::ItemIsEditable),
                         "the MPC is shown, not edited");
                details.substances->setCurrentIndex(model->index(1, 0));
                QTest::keyClick(details.substances, Qt::Key_F2);
                auto* editor = details.substances->viewport()->findChild<QLineEdit*>();
                QVERIFY(editor);
                QTest::keyClicks(editor, "Lead oxide");
                QTest::keyClick(editor, Qt::Key_Return);
                // The view takes the edit on its next turn of the event loop.
                QTRY_COMPARE(model->index(1, 0).data().toString(), QStringLiteral("Lead oxide"));
                QTest::mouseClick(details.buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            };
            s.form1.menu.reportDetails->trigger();
            QCOMPARE(s.prompts.dialogs, QStringList{QStringLiteral("Сведения для отчёта")});
            QCOMPARE(s.session.inputs().details.organization, std::string("Zavod LLC"));
            QCOMPARE(s.session.inputs().details.author.name, std::string("Иванов И. И."));
            QCOMPARE(s.session.inputs().names[2], std::string("Lead oxide"));
            QCOMPARE(s.session.inputs().names[1], std::string());

            click(s.form1.Command2);
            QCOMPARE(s.session.inputs().details.organization, std::string("Zavod LLC"));
            s.prompts.saveAnswers << path;
            s.form1.menu.saveCalculation->trigger();
        }
        const auto saved = readCalculationFile(QFile::encodeName(path).toStdString());
        QVERIFY2(saved.ok(), messageOf(saved).c_str());
        QCOMPARE(saved.value().details.organization, std::string("Zavod LLC"));
        QCOMPARE(saved.value().substances[2].name, std::string("Lead oxide"));

        Session next;
        next.windows.commands.rememberDetailsIn(settings);
        QCOMPARE(next.session.inputs().details.author.name, std::string("Иванов И. И."));
        next.prompts.openAnswers << path;
        next.form1.menu.openCalculation->trigger();
        QCOMPARE(next.session.inputs().names[2], std::string("Lead oxide"));

        // Cancelled, the dialog changes nothing.
        next.prompts.fillDialog = [](QDialog& dialog) {
            auto& details = dynamic_cast<ReportDetailsDialog&>(dialog);
            QCOMPARE(details.organizationEdit->text(), QStringLiteral("Zavod LLC"));
            details.organizationEdit->clear();
            QTest::mouseClick(details.buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        };
        next.form2.menu.reportDetails->trigger();
        QCOMPARE(next.session.inputs().details.organization, std::string("Zavod LLC"));
    }

    // The details an earlier version kept under report/ are offered until new ones are entered.
    void detailsKeptByAnEarlierVersionAreOffered() {
        QTemporaryDir folder;
        QSettings settings(folder.filePath("sorvel.ini"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("report/organization"), QStringLiteral("Завод"));
        settings.setValue(QStringLiteral("report/author"), QStringLiteral("Иванов"));
        Session s;
        s.windows.commands.rememberDetailsIn(settings);
        QCOMPARE(s.session.inputs().details.organization, std::string("Завод"));
        QCOMPARE(s.session.inputs().details.author.name, std::string("Иванов"));
    }

    void saveDialogAsksBeforeReplacingAFile() {
        QTemporaryDir folder;
        const QString existing = writeText(folder, "old.json", "old");
        QVERIFY2(answerSaveDialog(existing, false), "asked, and \"No\" chose no file");
        QVERIFY2(answerSaveDialog(existing, true), "asked, and \"Yes\" chose the file");
    }

    void aboutTellsNameVersionAndPurpose() {
        Session s;
        s.form2.menu.about->trigger();
        QCOMPARE(s.prompts.informations().size(), 1);
        const QString text = s.prompts.informations().front();
        QVERIFY2(text.startsWith(QStringLiteral("О программе\nsorvel, версия " SORVEL_VERSION)),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("санитарно-защитной зоны")));
    }

    void exitEndsTheProgramFromEitherWindow() {
        for (bool fromZone : {false, true}) {
            Session s;
            QSignalSpy ended(&s.windows, &SorvelWindows::programEnded);
            (fromZone ? s.form2.menu.exit : s.form1.menu.exit)->trigger();
            QCOMPARE(ended.size(), 1);
            QVERIFY(!s.form1.isVisible() && !s.form2.isVisible() && !s.form3.isVisible());
        }
    }
};

QTEST_CLASS(CalculationFileWindowTest);
#include "calculation_file_window_test.moc"
