// Results the windows keep showing after their boxes changed are greyed and say so, until the
// next "расчёт"; the zone window shows the frequencies' total as they are typed.
#include <QTest>

#include <gtest/gtest.h>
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
    ASSERT_EQ(greyed(label(s.form1, "Label5")), stale);
    ASSERT_EQ(greyed(label(s.form1, "Label6")), stale);
    ASSERT_EQ(staleNotice(s.form1)->text(), stale ? Notice : QString());
}

// The zone size, the distances and the drawing of Form2, with the line under the window.
void checkZoneStale(Session& s, bool stale) {
    ASSERT_EQ(box(s.form2, "Text1")->palette().color(QPalette::Text) == SorvelForm::StaleColour,
              stale);
    for (int k = 1; k <= Directions; ++k) ASSERT_EQ(greyed(resultLabel(s.form2, k)), stale);
    ASSERT_EQ(zoneView(s.form2)->stale(), stale);
    ASSERT_EQ(staleNotice(s.form2)->text(), stale ? Notice : QString());
}

// The zone is current, the distances on screen are an earlier calculation's.
void checkOnlyDistancesStale(Session& s, const QString& notice) {
    ASSERT_TRUE(box(s.form2, "Text1")->palette().color(QPalette::Text) != SorvelForm::StaleColour);
    ASSERT_TRUE(!zoneView(s.form2)->stale());
    for (int k = 1; k <= Directions; ++k) ASSERT_TRUE(greyed(resultLabel(s.form2, k)));
    ASSERT_EQ(staleNotice(s.form2)->text(), notice);
}

QStringList distancesShown(const Form2& form) {
    QStringList texts;
    for (int k = 1; k <= Directions; ++k) texts << resultLabel(form, k)->text();
    return texts;
}

}  // namespace

TEST(StaleResults, CategoryShownIsCurrentUntilABoxItReadChanges) {
    Session s;
    checkCategoryStale(s, false);
    calculateCategory(s, "3");
    checkCategoryStale(s, false);
    retype(massBox(s.form1, 5), "100");  // row 5 is hidden and not summed
    checkCategoryStale(s, false);
}

// Each box the index depends on, typed as the user types it, and "расчёт" after it.
TEST(StaleResults, AnEditedInputMarksTheCategoryStaleAndCalculationClearsIt) {
    const struct Case {
        const char* name;
        bool mass;
        int row;
        QString text;
        QString named;
    } cases[] = {
        {"a mass", true, 2, "30", "Вещество 2, масса выброса"},
        {"an MPC", false, 3, regional("0,5"), "Вещество 3, ПДК"},
        {"a mass not a number", true, 1, "x", "Вещество 1, масса выброса"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool& mass = c.mass;
        const int& row = c.row;
        const QString& text = c.text;
        const QString& named = c.named;
        Session s;
        calculateCategory(s, "3");
        const QString kop = label(s.form1, "Label5")->text();
        QLineEdit* box = mass ? massBox(s.form1, row) : mpcBox(s.form1, row);
        retype(box, text);

        ASSERT_TRUE(label(s.form1, "Label5")->text() == kop) << "the old index stays on screen";
        ASSERT_EQ(label(s.form1, "Label6")->text(), QStringLiteral("III"));
        checkCategoryStale(s, true);
        ASSERT_TRUE(staleNotice(s.form1)->toolTip().contains(named))
            << (staleNotice(s.form1)->toolTip()).toStdString();

        if (text == "x") {
            click(button(s.form1, "Command2"));  // refused: still the old results
            ASSERT_EQ(s.prompts.messageTexts().size(), 1);
            checkCategoryStale(s, true);
            retype(box, "4");
        }
        click(button(s.form1, "Command2"));
        checkCategoryStale(s, false);
    }
}

// A count that shows no rows empties the index; the category left standing is marked.
TEST(StaleResults, ANewCountMarksTheCategoryLeftStanding) {
    const struct Case {
        const char* row;
        QString n;
        bool calculates;
    } cases[] = {
        {"7", "7", false},
        {"2,5", regional("2,5"), false},
        {"4", "4", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const QString& n = c.n;
        const bool& calculates = c.calculates;
        Session s;
        calculateCategory(s, "3");
        retype(box(s.form1, "Text1"), n);
        checkCategoryStale(s, false);  // the count counts once "параметры веществ" takes it
        click(button(s.form1, "Command1"));
        ASSERT_EQ(label(s.form1, "Label5")->text(), QString());
        ASSERT_EQ(label(s.form1, "Label6")->text(), QStringLiteral("III"));
        checkCategoryStale(s, true);
        ASSERT_TRUE(staleNotice(s.form1)->toolTip().contains(QStringLiteral("Количество")));
        click(button(s.form1, "Command2"));
        if (!calculates) {
            ASSERT_EQ(s.prompts.messageTexts().size(), 1);
        }
        checkCategoryStale(s, !calculates);
    }
}

TEST(StaleResults, ATypedFrequencyMarksTheZoneStaleAndCalculationClearsIt) {
    Session s;
    runDefaultSession(s);
    checkZoneStale(s, false);
    // Север 2,48 → 12,48 and Восток 24 → 14: still 100 in all.
    retype(box(s.form2, "Text2"), regional("12,48"));
    checkZoneStale(s, true);
    ASSERT_TRUE(staleNotice(s.form2)->toolTip().contains(QStringLiteral("«Север»")));
    retype(box(s.form2, "Text4"), "14");
    click(
        button(s.form2, "Command4"));  // works on what "расчёт" read: the old outline, still stale
    checkZoneStale(s, true);
    click(button(s.form2, "Command1"));
    // The zone is current; the distances standing are the earlier ones until the wind.
    checkOnlyDistancesStale(
        s, QStringLiteral("Расстояния для прежних данных — нажмите «c учётом ветра»"));
    click(button(s.form2, "Command4"));
    checkZoneStale(s, false);
    ASSERT_EQ(label(s.form2, "Label16")->text(), regional("199,68"));
}

// The case: Север from 11 to 30, a total of 119, then only "c учётом ветра"; then
// "расчёт" over 119, whose reminder leaves the old distances standing.
TEST(StaleResults, ATotalNotHundredLeavesTheOldDistancesMarked) {
    Session s;
    calculateCategory(s, "3");
    click(button(s.form1, "Command3"));
    retype(box(s.form2, "Text2"), "11");
    retype(box(s.form2, "Text4"), regional("15,48"));  // 100 again
    click(button(s.form2, "Command1"));
    click(button(s.form2, "Command4"));
    const QStringList distances = distancesShown(s.form2);
    checkZoneStale(s, false);

    retype(box(s.form2, "Text2"), "30");
    click(button(s.form2, "Command4"));
    checkZoneStale(s, true);
    click(button(s.form2, "Command1"));
    ASSERT_TRUE(shown(label(s.form2, "Label15")));
    ASSERT_EQ(distancesShown(s.form2), distances);
    const QString notHundred =
        QStringLiteral("Расстояния для прежних данных — сумма не равна 100 %");
    checkOnlyDistancesStale(s, notHundred);
    click(button(s.form2, "Command4"));
    checkOnlyDistancesStale(s, notHundred);

    retype(box(s.form2, "Text2"), "11");
    click(button(s.form2, "Command1"));
    checkZoneStale(s, false);  // the distances standing are this zone's again
}

// The zone took its size from the category: a mass changed on Form1 marks it too, and it
// stays marked after Form1's "расчёт" until Form2's own.
TEST(StaleResults, AMassChangedMarksTheZoneUntilItsOwnCalculation) {
    Session s;
    runDefaultSession(s);
    click(button(s.form2, "Command2"));
    retype(box(s.form1, "Text5"), "30");
    checkZoneStale(s, true);
    click(button(s.form1, "Command2"));
    checkCategoryStale(s, false);
    checkZoneStale(s, true);
    click(button(s.form1, "Command3"));
    ASSERT_EQ(box(s.form2, "Text1")->text(), QStringLiteral("100"));
    click(button(s.form2, "Command1"));
    ASSERT_EQ(box(s.form2, "Text1")->text(), QStringLiteral("300"));
    checkOnlyDistancesStale(
        s, QStringLiteral("Расстояния для прежних данных — нажмите «c учётом ветра»"));
    click(button(s.form2, "Command4"));
    checkZoneStale(s, false);
}

TEST(StaleResults, TheTotalIsShownAsTyped) {
    Session s;
    calculateCategory(s, "3");
    click(button(s.form1, "Command3"));
    ASSERT_TRUE(!shown(frequencyTotalLabel(s.form2))) << "100 % needs no word";
    retype(box(s.form2, "Text2"), "21");
    ASSERT_TRUE(shown(frequencyTotalLabel(s.form2)));
    ASSERT_EQ(frequencyTotalLabel(s.form2)->text(), regional("сейчас 118,52 %"));
    click(button(s.form2, "Command1"));
    ASSERT_TRUE(shown(label(s.form2, "Label15")));
    retype(box(s.form2, "Text2"), regional("2,48"));
    ASSERT_EQ(frequencyTotalLabel(s.form2)->text(), QStringLiteral("сейчас 100 %"));
    ASSERT_TRUE(shown(frequencyTotalLabel(s.form2))) << "beside the reminder, which stands";
    retype(box(s.form2, "Text3"), "");
    ASSERT_EQ(frequencyTotalLabel(s.form2)->text(), QStringLiteral("сейчас — %"));
    ASSERT_TRUE(frequencyTotalLabel(s.form2)->toolTip().contains(QStringLiteral("«Юг»")));
}
