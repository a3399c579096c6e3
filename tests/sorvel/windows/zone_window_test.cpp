// Form2 driven by its buttons: the zone from the category, the wind rose and the drawing.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QTest>

#include "tests/qtest_main/qtest_classes.h"
#include "tests/sorvel/windows/ui_session.h"

using namespace sorvel;
using namespace sorvel::test;

namespace {

const char* const DefaultDistances[] = {"39,68", "24,32", "384", "144", "240", "320", "208", "240"};

QStringList resultTexts(const Form2& form) {
    QStringList texts;
    for (int k = 1; k <= 8; ++k) texts << form.resultLabel(k)->text();
    return texts;
}

QStringList regionalList(std::initializer_list<const char*> commaTexts) {
    QStringList texts;
    for (const char* text : commaTexts) texts << regional(text);
    return texts;
}

const QStringList& defaultDistances() {
    static const QStringList texts = [] {
        QStringList list;
        for (const char* text : DefaultDistances) list << regional(text);
        return list;
    }();
    return texts;
}

void reachZoneWindow(Session& s) {
    calculateCategory(s, "3");
    click(s.form1.Command3);
}

}  // namespace

class ZoneWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void controlsStandAtTheirPlaces() {
        Session s;
        const Form2& f = s.form2;
        QCOMPARE(f.windowTitle(), QStringLiteral("Form2"));
        QCOMPARE(f.clientArea()->size(), pixelsOf(f, {0, 0, 6960, 6660}).size());
        checkMenuBarAboveTheClientArea(f);
        checkControls(
            *f.clientArea(),
            {
                {"Label1", f.Label1, {1320, 0, 3135, 255}, QString(17, u' ') + "Расчёт СЗЗ"},
                {"Label2",
                 f.Label2,
                 {240, 480, 4095, 495},
                 QString(10, u' ') +
                     "Размер санитарной защитной зоны согласно СНИП зависит от категории "
                     "опасности предприятия"},
                {"Text1", f.Text1, {4560, 600, 855, 375}, ""},
                {"Label24", f.Label24, {5760, 600, 615, 375}, " (M)"},
                {"Label3",
                 f.Label3,
                 {120, 1320, 5055, 255},
                 QString(11, u' ') + "Среднегодовая повторяемость направления ветров в %"},
                {"Label4",
                 f.Label4,
                 {240, 1680, 6615, 255},
                 "Север     Юг   Восток  Запад Северо-запад Северо-восток Юго-запад Юго-восток"},
                {"Text2", f.Text2, {120, 2040, 495, 285}, regional("2,48")},
                {"Text3", f.Text3, {720, 2040, 495, 285}, regional("1,52")},
                {"Text4", f.Text4, {1320, 2040, 495, 285}, "24"},
                {"Text5", f.Text5, {1920, 2040, 495, 285}, "9"},
                {"Text6", f.Text6, {2760, 2040, 495, 285}, "15"},
                {"Text7", f.Text7, {3840, 2040, 495, 285}, "20"},
                {"Text8", f.Text8, {4800, 2040, 495, 285}, "13"},
                {"Text9", f.Text9, {5760, 2040, 495, 285}, "15"},
                {"Label16", f.Label16, {120, 2400, 495, 375}, ""},
                {"Label17", f.Label17, {720, 2400, 495, 375}, ""},
                {"Label18", f.Label18, {1320, 2400, 495, 375}, ""},
                {"Label19", f.Label19, {1920, 2400, 495, 375}, ""},
                {"Label20", f.Label20, {2760, 2400, 495, 375}, ""},
                {"Label21", f.Label21, {3840, 2400, 495, 375}, ""},
                {"Label22", f.Label22, {4800, 2400, 495, 375}, ""},
                {"Label23", f.Label23, {5760, 2400, 495, 375}, ""},
                {"Label26", f.Label26, {6360, 2040, 495, 375}, "  (%)"},
                {"Label25", f.Label25, {6480, 2520, 375, 255}, "(M)"},
                {"Label15",
                 f.Label15,
                 {4320, 3000, 2415, 495},
                 "Суммарная повторяемость направления ветров=100%"},
                {"Command1", f.Command1, {5400, 3840, 975, 375}, "расчёт"},
                {"Command4", f.Command4, {5400, 4320, 975, 495}, "c учётом ветра"},
                {"Command2", f.Command2, {5400, 4920, 975, 375}, "назад"},
                {"Command3", f.Command3, {5400, 5400, 975, 375}, "выход"},
                {"Label5", f.Label5, {2520, 5040, 375, 255}, "240"},
                {"Label6", f.Label6, {2160, 4320, 375, 255}, "240"},
                {"Label7", f.Label7, {3000, 5160, 375, 255}, "480"},
                {"Label8", f.Label8, {4080, 5160, 375, 255}, "960"},
                {"Label10", f.Label10, {2280, 2760, 735, 255}, "Север"},
                {"Label11", f.Label11, {2040, 6480, 615, 255}, "Юг"},
                {"Label13", f.Label13, {4560, 4680, 615, 255}, "Восток"},
                {"Label12", f.Label12, {0, 5160, 495, 255}, "Запад"},
                {"Label9", f.Label9, {120, 2760, 1215, 255}, "Северо-запад"},
                {"Label14", f.Label14, {3360, 2760, 1215, 255}, "Ceверо-восток"},
            });
        QCOMPARE(f.frequencyBox(5), f.Text6);
        QCOMPARE(f.resultLabel(8), f.Label23);
        QVERIFY2(f.Command4->text().startsWith(u'c'), "the button's first letter is Latin");
        QVERIFY2(f.Label14->text().startsWith(QStringLiteral("Ce")), "Latin C and e");
        QCOMPARE(f.Drawing->geometry(), f.clientArea()->rect());
    }

    void startsHiddenWithTheSiteOnly() {
        Session s;
        QVERIFY(!s.form2.isVisible());
        QVERIFY(!shown(s.form2.Text1));
        QVERIFY(!shown(s.form2.Label15));
        QCOMPARE(resultTexts(s.form2), QStringList(8, QString()));
        const auto& drawing = s.form2.Drawing->drawing();
        QVERIFY(!drawing.outlineVisible);
        QCOMPARE(drawing.zone, drawing.site);
        QCOMPARE(drawing.site, (TwipRect{1320, 3960, 1935, 1935}));
    }

    void defaultSessionGivesTheKnownZone() {
        Session s;
        reachZoneWindow(s);
        click(s.form2.Command1);
        QVERIFY(shown(s.form2.Text1));
        QCOMPARE(s.form2.Text1->text(), QStringLiteral("100"));
        QCOMPARE(s.lo(), 100.0);
        QCOMPARE(s.form2.Drawing->drawing().zone, (TwipRect{1120, 3760, 2335, 2335}));
        QVERIFY(!shown(s.form2.Label15));
        QVERIFY(!s.form2.Drawing->drawing().outlineVisible);
        QCOMPARE(resultTexts(s.form2), QStringList(8, QString()));

        click(s.form2.Command4);
        QCOMPARE(resultTexts(s.form2), defaultDistances());
        const auto& drawing = s.form2.Drawing->drawing();
        QVERIFY(drawing.outlineVisible);
        QCOMPARE(drawing.outline[0].from, (TwipPoint{1032, 4920}));  // Line15 starts at W
        QCOMPARE(drawing.outline[3].to, (TwipPoint{4008, 4920}));    // Line18 ends at E
        QVERIFY(s.prompts.messages().isEmpty());
    }

    void outlineNeedsATotalOfHundred_data() {
        QTest::addColumn<QStringList>("frequencies");
        QTest::addColumn<bool>("hundred");
        QTest::addColumn<QStringList>("distances");
        QTest::newRow("defaults") << regionalList(
                                         {"2,48", "1,52", "24", "9", "15", "20", "13", "15"})
                                  << true << defaultDistances();
        QTest::newRow("decimal total of 100 missed in binary")
            << regionalList({"4,65", "10,73", "19,02", "27,8", "1,67", "13,51", "2,56", "20,06"})
            << true
            << regionalList(
                   {"74,4", "171,68", "304,32", "444,8", "26,72", "216,16", "40,96", "320,96"});
        QTest::newRow("equal frequencies")
            << QStringList(8, regional("12,5")) << true << QStringList(8, "200");
        QTest::newRow("100,52") << regionalList({"3", "1,52", "24", "9", "15", "20", "13", "15"})
                                << false << QStringList(8, QString());
        QTest::newRow("all zero") << QStringList(8, "0") << false << QStringList(8, QString());
    }

    void outlineNeedsATotalOfHundred() {
        QFETCH(QStringList, frequencies);
        QFETCH(bool, hundred);
        QFETCH(QStringList, distances);
        Session s;
        reachZoneWindow(s);
        for (int k = 1; k <= 8; ++k) s.form2.frequencyBox(k)->setText(frequencies[k - 1]);

        click(s.form2.Command1);
        QCOMPARE(shown(s.form2.Label15), !hundred);
        click(s.form2.Command4);
        QCOMPARE(shown(s.form2.Label15), !hundred);
        QCOMPARE(s.form2.Drawing->drawing().outlineVisible, hundred);
        QCOMPARE(resultTexts(s.form2), distances);
    }

    void totalMissingHundredKeepsTheLastResults() {
        Session s;
        runDefaultSession(s);
        s.form2.Text2->setText("3");
        click(s.form2.Command1);
        QVERIFY(shown(s.form2.Label15));
        QVERIFY2(!s.form2.Drawing->drawing().outlineVisible, "\"расчёт\" hides the outline");
        click(s.form2.Command4);
        QVERIFY(shown(s.form2.Label15));
        QVERIFY(!s.form2.Drawing->drawing().outlineVisible);
        QCOMPARE(resultTexts(s.form2), defaultDistances());
    }

    void windBeforeCalculationShowsOnlyTheReminder() {
        Session s;
        reachZoneWindow(s);
        click(s.form2.Command4);
        QVERIFY(shown(s.form2.Label15));
        QVERIFY(!s.form2.Drawing->drawing().outlineVisible);
        QCOMPARE(resultTexts(s.form2), QStringList(8, QString()));
        QVERIFY(!shown(s.form2.Text1));
    }

    void windUsesTheFrequenciesOfTheLastCalculation() {
        Session s;
        reachZoneWindow(s);
        click(s.form2.Command1);
        s.form2.Text2->setText("50");
        click(s.form2.Command4);
        QCOMPARE(resultTexts(s.form2), defaultDistances());
        QVERIFY(s.form2.Drawing->drawing().outlineVisible);
    }

    void badFrequencyChangesNothing_data() {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << 2 << ""
                               << "Повторяемость ветра, направление «Юг»: поле пустое.";
        QTest::newRow("not a number")
            << 6 << "x"
            << "Повторяемость ветра, направление «Северо-восток»: «x» — не число.";
        QTest::newRow("out of range")
            << 1 << "1E+999"
            << "Повторяемость ветра, направление «Север»: число «1E+999» вне";
        QTest::newRow("negative")
            << 6 << "-20"
            << "Повторяемость ветра, направление «Северо-восток»: повторяемость не может быть "
               "отрицательной.";
        QTest::newRow("distance too large")
            << 1 << regional("1E+308")
            << "Повторяемость ветра, направление «Север»: число слишком велико для расчёта.";
    }

    void badFrequencyChangesNothing() {
        QFETCH(int, direction);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Session s;
        runDefaultSession(s);
        const auto drawing = s.form2.Drawing->drawing();
        const auto lw = s.lw();
        // A new category waits for this window's "расчёт", which the bad box must stop.
        click(s.form2.Command2);
        s.form1.Text5->setText("30");
        click(s.form1.Command2);
        click(s.form1.Command3);
        QCOMPARE(s.lp(), 300.0);

        retype(s.form2.frequencyBox(direction), text);
        click(s.form2.Command1);

        QCOMPARE(s.prompts.messages().size(), 1);
        QVERIFY2(s.prompts.messages().front().startsWith(message),
                 qPrintable(s.prompts.messages().front()));
        QCOMPARE(s.form2.Text1->text(), QStringLiteral("100"));
        QCOMPARE(s.form2.Drawing->drawing().zone, drawing.zone);
        QCOMPARE(s.form2.Drawing->drawing().outline, drawing.outline);
        QVERIFY(s.form2.Drawing->drawing().outlineVisible);
        QVERIFY(!shown(s.form2.Label15));
        QCOMPARE(resultTexts(s.form2), defaultDistances());
        QVERIFY(s.lw() == lw);
        QCOMPARE(s.h(), 100.0);
        QCOMPARE(s.lo(), 100.0);
    }

    void backKeepsEverythingUntilTheZoneIsRecalculated() {
        Session s;
        runDefaultSession(s);
        click(s.form2.Command2);
        QVERIFY(!s.form2.isVisible());
        QVERIFY(s.form1.isVisible());
        QCOMPARE(s.form1.Label5->text(), regional("1674,85031876909"));
        QCOMPARE(s.form1.Label6->text(), QStringLiteral("III"));

        s.form1.Text5->setText("30");  // the category becomes "II"
        click(s.form1.Command2);
        QCOMPARE(s.form1.Label6->text(), QStringLiteral("II"));
        QCOMPARE(s.lp(), 300.0);
        click(s.form1.Command3);

        QVERIFY(s.form2.isVisible());
        QCOMPARE(s.form2.Text1->text(), QStringLiteral("100"));
        QCOMPARE(s.form2.Drawing->drawing().zone, (TwipRect{1120, 3760, 2335, 2335}));
        QVERIFY(s.form2.Drawing->drawing().outlineVisible);
        QCOMPARE(resultTexts(s.form2), defaultDistances());
        QCOMPARE(s.form2.Text2->text(), regional("2,48"));

        click(s.form2.Command1);
        QCOMPARE(s.form2.Text1->text(), QStringLiteral("300"));
        QCOMPARE(s.form2.Drawing->drawing().zone, (TwipRect{720, 3360, 3135, 3135}));
        QVERIFY(!s.form2.Drawing->drawing().outlineVisible);
        click(s.form2.Command4);
        QCOMPARE(s.form2.Label16->text(), regional("119,04"));
    }

    // A station's rose, all wind from the north: with "откуда" the zone stretches south; the
    // choice changed after "расчёт" marks the results until the next one.
    void fromStretchesTheZoneDownwind() {
        Session s;
        reachZoneWindow(s);
        QCOMPARE(s.form2.conventionBox->currentText(),
                 QStringLiteral("повторяемость — направление, куда дует ветер"));
        for (int k = 1; k <= 8; ++k) s.form2.frequencyBox(k)->setText(k == 1 ? "100" : "0");
        s.form2.conventionBox->setCurrentIndex(1);
        QCOMPARE(s.session.inputs().convention, WindConvention::From);
        QCOMPARE(
            s.form2.conventionBox->currentText(),
            QStringLiteral("повторяемость — направление, откуда дует ветер (данные метеостанции)"));
        click(s.form2.Command1);
        click(s.form2.Command4);
        QStringList expected(8, "0");
        expected[1] = "1600";  // Юг
        QCOMPARE(resultTexts(s.form2), expected);
        const auto& drawing = s.form2.Drawing->drawing();
        QCOMPARE(drawing.outline[5].to, (TwipPoint{2280, 5880 + 2 * 1600}));  // Line20 ends at S
        QCOMPARE(drawing.outline[1].to, (TwipPoint{2280, 3960}));             // N on the site

        s.form2.conventionBox->setCurrentIndex(0);
        QVERIFY(!s.form2.staleNotice->text().isEmpty());
        QVERIFY(s.form2.staleNotice->toolTip().contains(QStringLiteral("Смысл повторяемости")));
        click(s.form2.Command1);
        click(s.form2.Command4);
        QCOMPARE(s.form2.Label16->text(), QStringLiteral("1600"));
        QVERIFY(s.form2.staleNotice->text().isEmpty());
    }

    // A station's row, С СВ В ЮВ Ю ЮЗ З СЗ, lands in the boxes С Ю В З СЗ СВ ЮЗ ЮВ.
    void ctrlVPastesAStationsRoseIntoTheRightBoxes_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<bool>("fromAButton");
        const QString row = QStringLiteral("2,48\t20\t24\t15\t1.52\t13\t9\t15\r\n");
        QTest::newRow("a row, in a box") << row << false;
        QTest::newRow("a column, on a button")
            << QStringLiteral("2.48\n20\n24\n15\n1,52\n13\n9\n15") << true;
        QTest::newRow("semicolons, in the zone size box")
            << QStringLiteral("2,48;20;24;15;1,52;13;9;15;") << true;
    }

    void ctrlVPastesAStationsRoseIntoTheRightBoxes() {
        QFETCH(QString, clipboard);
        QFETCH(bool, fromAButton);
        Session s;
        reachZoneWindow(s);
        for (int k = 1; k <= 8; ++k) s.form2.frequencyBox(k)->setText("0");
        QApplication::clipboard()->setText(clipboard);
        QApplication::setActiveWindow(&s.form2);
        QWidget* target = !fromAButton               ? static_cast<QWidget*>(s.form2.Text5)
                          : clipboard.contains(u';') ? static_cast<QWidget*>(s.form2.Text1)
                                                     : s.form2.Command1;
        target->setFocus();
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        const QStringList boxes = {s.form2.Text2->text(), s.form2.Text3->text(),
                                   s.form2.Text4->text(), s.form2.Text5->text(),
                                   s.form2.Text6->text(), s.form2.Text7->text(),
                                   s.form2.Text8->text(), s.form2.Text9->text()};
        QCOMPARE(boxes, regionalList({"2,48", "1,52", "24", "9", "15", "20", "13", "15"}));
        QCOMPARE(s.form2.frequencyTotalLabel->isVisibleTo(&s.form2), false);  // 100 %
    }

    void ctrlVRefusesAnythingButARoseWholeAndPastesOneValueIntoItsBox() {
        Session s;
        reachZoneWindow(s);
        QApplication::clipboard()->setText(QStringLiteral("1\t2\t3"));
        QTest::keyClick(s.form2.Text3, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(s.prompts.messages().size(), 1);
        QVERIFY2(s.prompts.messages().front().startsWith(
                     QStringLiteral("В буфере обмена 3 значения вместо восьми.")),
                 qPrintable(s.prompts.messages().front()));
        QCOMPARE(s.form2.Text3->text(), regional("1,52"));
        QCOMPARE(s.form2.Text2->text(), regional("2,48"));

        QApplication::clipboard()->setText(QStringLiteral("7"));
        s.form2.Text3->selectAll();
        QTest::keyClick(s.form2.Text3, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(s.form2.Text3->text(), QStringLiteral("7"));
        QCOMPARE(s.prompts.messages().size(), 1);
    }

    void categoryOneZoneRunsPastTheWindow() {
        Session s;
        s.form1.Text5->setText("3000");
        calculateCategory(s, "1");
        QCOMPARE(s.form1.Label6->text(), QStringLiteral("I"));
        click(s.form1.Command3);
        click(s.form2.Command1);
        click(s.form2.Command4);
        QCOMPARE(s.form2.Text1->text(), QStringLiteral("1500"));
        const auto& drawing = s.form2.Drawing->drawing();
        QCOMPARE(drawing.zone, (TwipRect{-1680, 960, 7935, 7935}));
        QCOMPARE(drawing.outline[0].from, (TwipPoint{1320 - 2 * 2160, 4920}));  // W
        QVERIFY(drawing.outlineVisible);
        QVERIFY2(!s.form2.Drawing->grab().isNull(), "the clipped drawing paints");
    }
};

QTEST_CLASS(ZoneWindowTest);
#include "zone_window_test.moc"
