// Results the windows keep showing after their boxes changed are greyed and say so, until the
// next "расчёт"; the zone window shows the frequencies' total as they are typed.
#include <QTest>

#include "tests/qtest_main/qtest_classes.h"
#include "tests/sorvel/windows/ui_session.h"

using namespace sorvel;
using namespace sorvel::test;

namespace {

const QString Notice = QStringLiteral("Результаты получены для прежних данных — нажмите «расчёт»");

bool greyed(const QWidget* result) {
    return result->palette().color(QPalette::WindowText) == SorvelForm::StaleColour;
}

// The index and category of Form1, with the line under the window.
void checkCategoryStale(Session& s, bool stale) {
    QCOMPARE(greyed(s.form1.Label5), stale);
    QCOMPARE(greyed(s.form1.Label6), stale);
    QCOMPARE(s.form1.staleNotice->text(), stale ? Notice : QString());
}

// The zone size, the distances and the drawing of Form2, with the line under the window.
void checkZoneStale(Session& s, bool stale) {
    QCOMPARE(s.form2.Text1->palette().color(QPalette::Text) == SorvelForm::StaleColour, stale);
    for (int k = 1; k <= Directions; ++k) QCOMPARE(greyed(s.form2.resultLabel(k)), stale);
    QCOMPARE(s.form2.Drawing->stale(), stale);
    QCOMPARE(s.form2.staleNotice->text(), stale ? Notice : QString());
}

// The zone is current, the distances on screen are an earlier calculation's.
void checkOnlyDistancesStale(Session& s, const QString& notice) {
    QVERIFY(s.form2.Text1->palette().color(QPalette::Text) != SorvelForm::StaleColour);
    QVERIFY(!s.form2.Drawing->stale());
    for (int k = 1; k <= Directions; ++k) QVERIFY(greyed(s.form2.resultLabel(k)));
    QCOMPARE(s.form2.staleNotice->text(), notice);
}

QStringList distancesShown(const Form2& form) {
    QStringList texts;
    for (int k = 1; k <= Directions; ++k) texts << form.resultLabel(k)->text();
    return texts;
}

}  // namespace

class StaleResultsTest : public QObject {
    Q_OBJECT

  private slots:
    void categoryShownIsCurrentUntilABoxItReadChanges() {
        Session s;
        checkCategoryStale(s, false);
        calculateCategory(s, "3");
        checkCategoryStale(s, false);
        retype(s.form1.massBox(5), "100");  // row 5 is hidden and not summed
        checkCategoryStale(s, false);
    }

    // Each box the index depends on, typed as the user types it, and "расчёт" after it.
    void anEditedInputMarksTheCategoryStaleAndCalculationClearsIt_data() {
        QTest::addColumn<bool>("mass");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("named");
        QTest::newRow("a mass") << true << 2 << "30"
                                << "Вещество 2, масса выброса";
        QTest::newRow("an MPC") << false << 3 << regional("0,5") << "Вещество 3, ПДК";
        QTest::newRow("a mass not a number") << true << 1 << "x"
                                             << "Вещество 1, масса выброса";
    }

    void anEditedInputMarksTheCategoryStaleAndCalculationClearsIt() {
        QFETCH(bool, mass);
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QString, named);
        Session s;
        calculateCategory(s, "3");
        const QString kop = s.form1.Label5->text();
        QLineEdit* box = mass ? s.form1.massBox(row) : s.form1.mpcBox(row);
        retype(box, text);

        QVERIFY2(s.form1.Label5->text() == kop, "the old index stays on screen");
        QCOMPARE(s.form1.Label6->text(), QStringLiteral("III"));
        checkCategoryStale(s, true);
        QVERIFY2(s.form1.staleNotice->toolTip().contains(named),
                 qPrintable(s.form1.staleNotice->toolTip()));

        if (text == "x") {
            click(s.form1.Command2);  // refused: still the old results
            QCOMPARE(s.prompts.messages().size(), 1);
            checkCategoryStale(s, true);
            retype(box, "4");
        }
        click(s.form1.Command2);
        checkCategoryStale(s, false);
    }

    // A count that shows no rows empties the index; the category left standing is marked.
    void aNewCountMarksTheCategoryLeftStanding_data() {
        QTest::addColumn<QString>("n");
        QTest::addColumn<bool>("calculates");
        QTest::newRow("7") << "7" << false;
        QTest::newRow("2,5") << regional("2,5") << false;
        QTest::newRow("4") << "4" << true;
    }

    void aNewCountMarksTheCategoryLeftStanding() {
        QFETCH(QString, n);
        QFETCH(bool, calculates);
        Session s;
        calculateCategory(s, "3");
        retype(s.form1.Text1, n);
        checkCategoryStale(s, false);  // the count counts once "параметры веществ" takes it
        click(s.form1.Command1);
        QCOMPARE(s.form1.Label5->text(), QString());
        QCOMPARE(s.form1.Label6->text(), QStringLiteral("III"));
        checkCategoryStale(s, true);
        QVERIFY(s.form1.staleNotice->toolTip().contains(QStringLiteral("Количество")));
        click(s.form1.Command2);
        if (!calculates) QCOMPARE(s.prompts.messages().size(), 1);
        checkCategoryStale(s, !calculates);
    }

    void aTypedFrequencyMarksTheZoneStaleAndCalculationClearsIt() {
        Session s;
        runDefaultSession(s);
        checkZoneStale(s, false);
        // Север 2,48 → 12,48 and Восток 24 → 14: still 100 in all.
        retype(s.form2.Text2, regional("12,48"));
        checkZoneStale(s, true);
        QVERIFY(s.form2.staleNotice->toolTip().contains(QStringLiteral("«Север»")));
        retype(s.form2.Text4, "14");
        click(s.form2.Command4);  // works on what "расчёт" read: the old outline, still stale
        checkZoneStale(s, true);
        click(s.form2.Command1);
        // The zone is current; the distances standing are the earlier ones until the wind.
        checkOnlyDistancesStale(
            s, QStringLiteral("Расстояния для прежних данных — нажмите «c учётом ветра»"));
        click(s.form2.Command4);
        checkZoneStale(s, false);
        QCOMPARE(s.form2.Label16->text(), regional("199,68"));
    }

    // The case: Север from 11 to 30, a total of 119, then only "c учётом ветра"; then
    // "расчёт" over 119, whose reminder leaves the old distances standing.
    void aTotalNotHundredLeavesTheOldDistancesMarked() {
        Session s;
        calculateCategory(s, "3");
        click(s.form1.Command3);
        retype(s.form2.Text2, "11");
        retype(s.form2.Text4, regional("15,48"));  // 100 again
        click(s.form2.Command1);
        click(s.form2.Command4);
        const QStringList distances = distancesShown(s.form2);
        checkZoneStale(s, false);

        retype(s.form2.Text2, "30");
        click(s.form2.Command4);
        checkZoneStale(s, true);
        click(s.form2.Command1);
        QVERIFY(shown(s.form2.Label15));
        QCOMPARE(distancesShown(s.form2), distances);
        const QString notHundred =
            QStringLiteral("Расстояния для прежних данных — сумма не равна 100 %");
        checkOnlyDistancesStale(s, notHundred);
        click(s.form2.Command4);
        checkOnlyDistancesStale(s, notHundred);

        retype(s.form2.Text2, "11");
        click(s.form2.Command1);
        checkZoneStale(s, false);  // the distances standing are this zone's again
    }

    // The zone took its size from the category: a mass changed on Form1 marks it too, and it
    // stays marked after Form1's "расчёт" until Form2's own.
    void aMassChangedMarksTheZoneUntilItsOwnCalculation() {
        Session s;
        runDefaultSession(s);
        click(s.form2.Command2);
        retype(s.form1.Text5, "30");
        checkZoneStale(s, true);
        click(s.form1.Command2);
        checkCategoryStale(s, false);
        checkZoneStale(s, true);
        click(s.form1.Command3);
        QCOMPARE(s.form2.Text1->text(), QStringLiteral("100"));
        click(s.form2.Command1);
        QCOMPARE(s.form2.Text1->text(), QStringLiteral("300"));
        checkOnlyDistancesStale(
            s, QStringLiteral("Расстояния для прежних данных — нажмите «c учётом ветра»"));
        click(s.form2.Command4);
        checkZoneStale(s, false);
    }

    void theTotalIsShownAsTyped() {
        Session s;
        calculateCategory(s, "3");
        click(s.form1.Command3);
        QVERIFY2(!shown(s.form2.frequencyTotalLabel), "100 % needs no word");
        retype(s.form2.Text2, "21");
        QVERIFY(shown(s.form2.frequencyTotalLabel));
        QCOMPARE(s.form2.frequencyTotalLabel->text(), regional("сейчас 118,52 %"));
        click(s.form2.Command1);
        QVERIFY(shown(s.form2.Label15));
        retype(s.form2.Text2, regional("2,48"));
        QCOMPARE(s.form2.frequencyTotalLabel->text(), QStringLiteral("сейчас 100 %"));
        QVERIFY2(shown(s.form2.frequencyTotalLabel), "beside the reminder, which stands");
        retype(s.form2.Text3, "");
        QCOMPARE(s.form2.frequencyTotalLabel->text(), QStringLiteral("сейчас — %"));
        QVERIFY(s.form2.frequencyTotalLabel->toolTip().contains(QStringLiteral("«Юг»")));
    }
};

QTEST_CLASS(StaleResultsTest);
#include "stale_results_test.moc"
