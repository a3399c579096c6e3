// Form2 driven by its buttons: the zone from the category, the wind rose and the drawing.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>
#include "tests/sorvel/windows/ui_session.h"

using namespace sorvel;
using namespace sorvel::test;

namespace {

// In the order of the boxes Text2 to Text9: С Ю В З СЗ СВ ЮЗ ЮВ. With the default zone of 100 m
// each distance is 16 m per percent of wind, so 2,48 % gives 39,68 and 24 % gives 384.
const char* const DefaultDistances[] = {"39,68", "24,32", "384", "144", "240", "320", "208", "240"};

// Directions count from 1, as resultLabel() does, so entry 0 of the list is direction 1, the
// north. A label without a result adds an empty string, and the list has eight entries in either
// case.
QStringList resultTexts(const Form2& form) {
    QStringList texts;
    for (int k = 1; k <= 8; ++k) texts << resultLabel(form, k)->text();
    return texts;
}

// A text without a comma passes unchanged, so whole numbers can stand in the same list.
QStringList regionalList(std::initializer_list<const char*> commaTexts) {
    QStringList texts;
    for (const char* text : commaTexts) texts << regional(text);
    return texts;
}

// Built at the first call and kept until the program ends, so the reference stays valid. The
// decimal sign is the one the system had at that first call.
const QStringList& defaultDistances() {
    static const QStringList texts = [] {
        QStringList list;
        for (const char* text : DefaultDistances) list << regional(text);
        return list;
    }();
    return texts;
}

// Leaves Form2 on screen with a category of 100 m but no zone yet: Form2's own "расчёт" has still
// to be clicked. Tests that click buttons on Form2 need this first, because click() refuses a
// button that is not visible.
void reachZoneWindow(Session& s) {
    calculateCategory(s, "3");
    click(button(s.form1, "Command3"));
}

}  // namespace

TEST(ZoneWindow, ControlsStandAtTheirPlaces) {
    Session s;
    const Form2& f = s.form2;
    ASSERT_EQ(f.windowTitle(), QStringLiteral("Form2"));
    // Sizes are given in twips, 1440 to the inch, and converted with the window's own resolution.
    // At 96 dots per inch 6960 by 6660 twips are 464 by 444 pixels.
    ASSERT_EQ(f.clientArea()->size(), pixelsOf(f, {0, 0, 6960, 6660}).size());
    checkMenuBarAboveTheClientArea(f);
    // Geometry and text are compared exactly, leading spaces included, and each control has to be
    // a direct child of the client area. Visibility is not looked at, which is why Text1 and
    // Label15 can be listed although both start hidden.
    checkControls(
        *f.clientArea(),
        {
            {"Label1", label(f, "Label1"), {1320, 0, 3135, 255}, QString(17, u' ') + "Расчёт СЗЗ"},
            {"Label2",
             label(f, "Label2"),
             {240, 480, 4095, 495},
             QString(10, u' ') +
                 "Размер санитарной защитной зоны согласно СНИП зависит от категории "
                 "опасности предприятия"},
            {"Text1", box(f, "Text1"), {4560, 600, 855, 375}, ""},
            {"Label24", label(f, "Label24"), {5760, 600, 615, 375}, " (M)"},
            {"Label3",
             label(f, "Label3"),
             {120, 1320, 5055, 255},
             QString(11, u' ') + "Среднегодовая повторяемость направления ветров в %"},
            {"Label4",
             label(f, "Label4"),
             {240, 1680, 6615, 255},
             "Север     Юг   Восток  Запад Северо-запад Северо-восток Юго-запад Юго-восток"},
            {"Text2", box(f, "Text2"), {120, 2040, 495, 285}, regional("2,48")},
            {"Text3", box(f, "Text3"), {720, 2040, 495, 285}, regional("1,52")},
            {"Text4", box(f, "Text4"), {1320, 2040, 495, 285}, "24"},
            {"Text5", box(f, "Text5"), {1920, 2040, 495, 285}, "9"},
            {"Text6", box(f, "Text6"), {2760, 2040, 495, 285}, "15"},
            {"Text7", box(f, "Text7"), {3840, 2040, 495, 285}, "20"},
            {"Text8", box(f, "Text8"), {4800, 2040, 495, 285}, "13"},
            {"Text9", box(f, "Text9"), {5760, 2040, 495, 285}, "15"},
            {"Label16", label(f, "Label16"), {120, 2400, 495, 375}, ""},
            {"Label17", label(f, "Label17"), {720, 2400, 495, 375}, ""},
            {"Label18", label(f, "Label18"), {1320, 2400, 495, 375}, ""},
            {"Label19", label(f, "Label19"), {1920, 2400, 495, 375}, ""},
            {"Label20", label(f, "Label20"), {2760, 2400, 495, 375}, ""},
            {"Label21", label(f, "Label21"), {3840, 2400, 495, 375}, ""},
            {"Label22", label(f, "Label22"), {4800, 2400, 495, 375}, ""},
            {"Label23", label(f, "Label23"), {5760, 2400, 495, 375}, ""},
            {"Label26", label(f, "Label26"), {6360, 2040, 495, 375}, "  (%)"},
            {"Label25", label(f, "Label25"), {6480, 2520, 375, 255}, "(M)"},
            {"Label15",
             label(f, "Label15"),
             {4320, 3000, 2415, 495},
             "Суммарная повторяемость направления ветров=100%"},
            {"Command1", button(f, "Command1"), {5400, 3840, 975, 375}, "расчёт"},
            {"Command4", button(f, "Command4"), {5400, 4320, 975, 495}, "c учётом ветра"},
            {"Command2", button(f, "Command2"), {5400, 4920, 975, 375}, "назад"},
            {"Command3", button(f, "Command3"), {5400, 5400, 975, 375}, "выход"},
            {"Label5", label(f, "Label5"), {2520, 5040, 375, 255}, "240"},
            {"Label6", label(f, "Label6"), {2160, 4320, 375, 255}, "240"},
            {"Label7", label(f, "Label7"), {3000, 5160, 375, 255}, "480"},
            {"Label8", label(f, "Label8"), {4080, 5160, 375, 255}, "960"},
            {"Label10", label(f, "Label10"), {2280, 2760, 735, 255}, "Север"},
            {"Label11", label(f, "Label11"), {2040, 6480, 615, 255}, "Юг"},
            {"Label13", label(f, "Label13"), {4560, 4680, 615, 255}, "Восток"},
            {"Label12", label(f, "Label12"), {0, 5160, 495, 255}, "Запад"},
            {"Label9", label(f, "Label9"), {120, 2760, 1215, 255}, "Северо-запад"},
            {"Label14", label(f, "Label14"), {3360, 2760, 1215, 255}, "Ceверо-восток"},
        });
    // Pins the numbering the other tests rely on: direction k has its frequency in Text(k+1) and
    // its result in Label(k+15), so 5 is Text6 and 8 is Label23.
    ASSERT_EQ(frequencyBox(f, 5), box(f, "Text6"));
    ASSERT_EQ(resultLabel(f, 8), label(f, "Label23"));
    ASSERT_TRUE(button(f, "Command4")->text().startsWith(u'c'))
        << "the button's first letter is Latin";
    ASSERT_TRUE(label(f, "Label14")->text().startsWith(QStringLiteral("Ce"))) << "Latin C and e";
    // The drawing fills the client area, so its twips and those of the controls above share one
    // origin.
    ASSERT_EQ(zoneView(f)->geometry(), f.clientArea()->rect());
}

// Form2 exists from the start but is hidden, so isVisible() would be false for everything in it.
// shown() asks relative to the window and so tells which controls are hidden in their own right.
TEST(ZoneWindow, StartsHiddenWithTheSiteOnly) {
    Session s;
    ASSERT_TRUE(!s.form2.isVisible());
    ASSERT_TRUE(!shown(box(s.form2, "Text1")));
    ASSERT_TRUE(!shown(label(s.form2, "Label15")));
    ASSERT_EQ(resultTexts(s.form2), QStringList(8, QString()));
    const auto& drawing = zoneView(s.form2)->drawing();
    ASSERT_TRUE(!drawing.outlineVisible);
    // Before a calculation the zone has no width of its own and coincides with the site's square.
    ASSERT_EQ(drawing.zone, drawing.site);
    ASSERT_EQ(drawing.site, (TwipRect{1320, 3960, 1935, 1935}));
}

// Goes through both steps of Form2. "расчёт" sets the size and the zone's square but leaves the
// outline and the eight results empty; "c учётом ветра" then fills them.
TEST(ZoneWindow, DefaultSessionGivesTheKnownZone) {
    Session s;
    reachZoneWindow(s);
    click(button(s.form2, "Command1"));
    ASSERT_TRUE(shown(box(s.form2, "Text1")));
    ASSERT_EQ(box(s.form2, "Text1")->text(), QStringLiteral("100"));
    ASSERT_EQ(s.lo(), 100.0);
    // The drawing takes 2 twips per metre. 100 m move each side out by 200: 1320 - 200 = 1120,
    // 3960 - 200 = 3760, and the width grows by 400, from 1935 to 2335.
    ASSERT_EQ(zoneView(s.form2)->drawing().zone, (TwipRect{1120, 3760, 2335, 2335}));
    ASSERT_TRUE(!shown(label(s.form2, "Label15")));
    ASSERT_TRUE(!zoneView(s.form2)->drawing().outlineVisible);
    ASSERT_EQ(resultTexts(s.form2), QStringList(8, QString()));

    click(button(s.form2, "Command4"));
    ASSERT_EQ(resultTexts(s.form2), defaultDistances());
    const auto& drawing = zoneView(s.form2)->drawing();
    ASSERT_TRUE(drawing.outlineVisible);
    // The corners lie 2 twips per metre of distance away from the site. West has 144 m, so 1320 -
    // 288 = 1032; east has 384 m and is measured from 3240, so 3240 + 768 = 4008.
    ASSERT_EQ(drawing.outline[0].from, (TwipPoint{1032, 4920}));  // Line15 starts at W
    ASSERT_EQ(drawing.outline[3].to, (TwipPoint{4008, 4920}));    // Line18 ends at E
    ASSERT_TRUE(s.prompts.messageTexts().isEmpty());
}

TEST(ZoneWindow, OutlineNeedsATotalOfHundred) {
    // Frequencies and distances stand in box order. The second row adds up to exactly 100 on paper
    // but not in binary, so the total cannot be compared with a plain ==. The equal row gives 12,5
    // × 16 = 200 in each direction. The row "100,52" is the default rose with 3 instead of 2,48 in
    // the north, and shows that half a percent too much is already refused.
    const struct Case {
        const char* row;
        QStringList frequencies;
        bool hundred;
        QStringList distances;
    } cases[] = {
        {"defaults", regionalList({"2,48", "1,52", "24", "9", "15", "20", "13", "15"}), true,
         defaultDistances()},
        {"decimal total of 100 missed in binary",
         regionalList({"4,65", "10,73", "19,02", "27,8", "1,67", "13,51", "2,56", "20,06"}), true,
         regionalList({"74,4", "171,68", "304,32", "444,8", "26,72", "216,16", "40,96", "320,96"})},
        {"equal frequencies", QStringList(8, regional("12,5")), true, QStringList(8, "200")},
        {"100,52", regionalList({"3", "1,52", "24", "9", "15", "20", "13", "15"}), false,
         QStringList(8, QString())},
        {"all zero", QStringList(8, "0"), false, QStringList(8, QString())},
    };
    // Each row gets its own session, because results stay on screen after a refused total and
    // would leak into the next row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const QStringList& frequencies = c.frequencies;
        const bool& hundred = c.hundred;
        const QStringList& distances = c.distances;
        Session s;
        reachZoneWindow(s);
        // Boxes count from 1, the list from 0.
        for (int k = 1; k <= 8; ++k) frequencyBox(s.form2, k)->setText(frequencies[k - 1]);

        click(button(s.form2, "Command1"));
        // The reminder depends on the total alone and appears at "расчёт" already. Clicking "c
        // учётом ветра" neither removes it nor brings it up when the total is right.
        ASSERT_EQ(shown(label(s.form2, "Label15")), !hundred);
        click(button(s.form2, "Command4"));
        ASSERT_EQ(shown(label(s.form2, "Label15")), !hundred);
        ASSERT_EQ(zoneView(s.form2)->drawing().outlineVisible, hundred);
        ASSERT_EQ(resultTexts(s.form2), distances);
    }
}

// Raising the north from 2,48 to 3 makes the total 100,52. Unlike in a fresh session the result
// labels are filled by then, and they keep the old distances while the outline goes.
TEST(ZoneWindow, TotalMissingHundredKeepsTheLastResults) {
    Session s;
    runDefaultSession(s);
    box(s.form2, "Text2")->setText("3");
    click(button(s.form2, "Command1"));
    ASSERT_TRUE(shown(label(s.form2, "Label15")));
    ASSERT_TRUE(!zoneView(s.form2)->drawing().outlineVisible) << "\"расчёт\" hides the outline";
    click(button(s.form2, "Command4"));
    ASSERT_TRUE(shown(label(s.form2, "Label15")));
    ASSERT_TRUE(!zoneView(s.form2)->drawing().outlineVisible);
    ASSERT_EQ(resultTexts(s.form2), defaultDistances());
}

// The boxes hold the default rose, which adds up to 100, and still the reminder comes up: the wind
// step works from the last "расчёт", not from the boxes, and there has been none.
TEST(ZoneWindow, WindBeforeCalculationShowsOnlyTheReminder) {
    Session s;
    reachZoneWindow(s);
    click(button(s.form2, "Command4"));
    ASSERT_TRUE(shown(label(s.form2, "Label15")));
    ASSERT_TRUE(!zoneView(s.form2)->drawing().outlineVisible);
    ASSERT_EQ(resultTexts(s.form2), QStringList(8, QString()));
    ASSERT_TRUE(!shown(box(s.form2, "Text1")));
}

TEST(ZoneWindow, WindUsesTheFrequenciesOfTheLastCalculation) {
    Session s;
    reachZoneWindow(s);
    click(button(s.form2, "Command1"));
    // With 50 in the north the boxes add up to 147,52. Reading them again here would bring up the
    // reminder, so unchanged distances prove that the values of the last "расчёт" are used.
    box(s.form2, "Text2")->setText("50");
    click(button(s.form2, "Command4"));
    ASSERT_EQ(resultTexts(s.form2), defaultDistances());
    ASSERT_TRUE(zoneView(s.form2)->drawing().outlineVisible);
}

TEST(ZoneWindow, BadFrequencyChangesNothing) {
    // Directions are numbered as the boxes are: 1 is north, 2 south, 6 north-east. Only the
    // beginning of a message is compared. "1E+999" does not fit a double at all, while "1E+308"
    // does and fails later: at 48 m per percent for a 300 m zone the distance would pass the
    // largest double, about 1.8E+308.
    const struct Case {
        const char* row;
        int direction;
        QString text;
        QString message;
    } cases[] = {
        {"empty", 2, "", "Повторяемость ветра, направление «Юг»: поле пустое."},
        {"not a number", 6, "x",
         "Повторяемость ветра, направление «Северо-восток»: «x» — не число."},
        {"out of range", 1, "1E+999",
         "Повторяемость ветра, направление «Север»: число «1E+999» вне"},
        {"negative", 6, "-20",
         "Повторяемость ветра, направление «Северо-восток»: повторяемость не может быть "
         "отрицательной."},
        {"distance too large", 1, regional("1E+308"),
         "Повторяемость ветра, направление «Север»: число слишком велико для расчёта."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const int& direction = c.direction;
        const QString& text = c.text;
        const QString& message = c.message;
        Session s;
        runDefaultSession(s);
        // Both are copies taken before the bad input, so the comparisons below are with the old
        // state and not with the live one.
        const auto drawing = zoneView(s.form2)->drawing();
        const auto lw = s.lw();
        // A new category waits for this window's "расчёт", which the bad box must stop.
        click(button(s.form2, "Command2"));
        box(s.form1, "Text5")->setText("30");
        click(button(s.form1, "Command2"));
        click(button(s.form1, "Command3"));
        // The category has moved on to 300 m while the zone window still stands at 100. Without
        // this difference a "расчёт" that wrongly went through would leave the same size and
        // square, and the checks below could not tell.
        ASSERT_EQ(s.lp(), 300.0);

        retype(frequencyBox(s.form2, direction), text);
        click(button(s.form2, "Command1"));

        // Exactly one message: the first bad box ends the calculation. Reading the texts also
        // matters in itself, since a message that no check looks at fails the test.
        ASSERT_EQ(s.prompts.messageTexts().size(), 1);
        ASSERT_TRUE(s.prompts.messageTexts().front().startsWith(message))
            << (s.prompts.messageTexts().front()).toStdString();
        ASSERT_EQ(box(s.form2, "Text1")->text(), QStringLiteral("100"));
        ASSERT_EQ(zoneView(s.form2)->drawing().zone, drawing.zone);
        ASSERT_EQ(zoneView(s.form2)->drawing().outline, drawing.outline);
        // A "расчёт" that succeeds hides the outline. That it is still there shows that the boxes
        // are checked before anything on the window is touched.
        ASSERT_TRUE(zoneView(s.form2)->drawing().outlineVisible);
        ASSERT_TRUE(!shown(label(s.form2, "Label15")));
        ASSERT_EQ(resultTexts(s.form2), defaultDistances());
        ASSERT_TRUE(s.lw() == lw);
        ASSERT_EQ(s.h(), 100.0);
        ASSERT_EQ(s.lo(), 100.0);
    }
}

// Follows one zone through a change of category: Form1 already has the new size, but Form2 shows
// the old zone, outline and distances until its own "расчёт" is clicked.
TEST(ZoneWindow, BackKeepsEverythingUntilTheZoneIsRecalculated) {
    Session s;
    runDefaultSession(s);
    click(button(s.form2, "Command2"));
    ASSERT_TRUE(!s.form2.isVisible());
    ASSERT_TRUE(s.form1.isVisible());
    ASSERT_EQ(label(s.form1, "Label5")->text(), regional("1674,85031876909"));
    ASSERT_EQ(label(s.form1, "Label6")->text(), QStringLiteral("III"));

    box(s.form1, "Text5")->setText("30");  // the category becomes "II"
    click(button(s.form1, "Command2"));
    ASSERT_EQ(label(s.form1, "Label6")->text(), QStringLiteral("II"));
    // lp() reads the category and is 300 at once; the zone's own base follows only with the next
    // "расчёт" on Form2.
    ASSERT_EQ(s.lp(), 300.0);
    click(button(s.form1, "Command3"));

    ASSERT_TRUE(s.form2.isVisible());
    ASSERT_EQ(box(s.form2, "Text1")->text(), QStringLiteral("100"));
    ASSERT_EQ(zoneView(s.form2)->drawing().zone, (TwipRect{1120, 3760, 2335, 2335}));
    ASSERT_TRUE(zoneView(s.form2)->drawing().outlineVisible);
    ASSERT_EQ(resultTexts(s.form2), defaultDistances());
    ASSERT_EQ(box(s.form2, "Text2")->text(), regional("2,48"));

    click(button(s.form2, "Command1"));
    ASSERT_EQ(box(s.form2, "Text1")->text(), QStringLiteral("300"));
    // 300 m at 2 twips per metre are 600 on each side: 1320 - 600 = 720, 3960 - 600 = 3360, and
    // 1935 + 1200 = 3135.
    ASSERT_EQ(zoneView(s.form2)->drawing().zone, (TwipRect{720, 3360, 3135, 3135}));
    ASSERT_TRUE(!zoneView(s.form2)->drawing().outlineVisible);
    click(button(s.form2, "Command4"));
    // Distances grow with the zone size: three times 39,68 is 119,04.
    ASSERT_EQ(label(s.form2, "Label16")->text(), regional("119,04"));
}

// A station's rose, all wind from the north: with "откуда" the zone stretches south; the
// choice changed after "расчёт" marks the results until the next one.
TEST(ZoneWindow, FromStretchesTheZoneDownwind) {
    Session s;
    reachZoneWindow(s);
    ASSERT_EQ(conventionBox(s.form2)->currentText(),
              QStringLiteral("повторяемость — направление, куда дует ветер"));
    // All the wind is in direction 1, so the total is 100 and the outline is allowed.
    for (int k = 1; k <= 8; ++k) frequencyBox(s.form2, k)->setText(k == 1 ? "100" : "0");
    conventionBox(s.form2)->setCurrentIndex(1);
    ASSERT_EQ(s.session.inputs().convention, WindConvention::From);
    ASSERT_EQ(
        conventionBox(s.form2)->currentText(),
        QStringLiteral("повторяемость — направление, откуда дует ветер (данные метеостанции)"));
    click(button(s.form2, "Command1"));
    click(button(s.form2, "Command4"));
    // 100 % at 16 m per percent is 1600 m. The frequency stands in the north box, but with
    // "откуда" the distance goes to the opposite side, entry 1 of the list.
    QStringList expected(8, "0");
    expected[1] = "1600";  // Юг
    ASSERT_EQ(resultTexts(s.form2), expected);
    const auto& drawing = zoneView(s.form2)->drawing();
    // The southern corner is measured from 5880 and moves down by 2 twips per metre, 3200 in all.
    // The north has a distance of 0, so its corner stays on the site's upper edge at 3960.
    ASSERT_EQ(drawing.outline[5].to, (TwipPoint{2280, 5880 + 2 * 1600}));  // Line20 ends at S
    ASSERT_EQ(drawing.outline[1].to, (TwipPoint{2280, 3960}));             // N on the site

    // Changing the choice does not recalculate; it only sets the notice. Both buttons have to be
    // clicked again before the 1600 m move back to the north label.
    conventionBox(s.form2)->setCurrentIndex(0);
    ASSERT_TRUE(!staleNotice(s.form2)->text().isEmpty());
    ASSERT_TRUE(staleNotice(s.form2)->toolTip().contains(QStringLiteral("Смысл повторяемости")));
    click(button(s.form2, "Command1"));
    click(button(s.form2, "Command4"));
    ASSERT_EQ(label(s.form2, "Label16")->text(), QStringLiteral("1600"));
    ASSERT_TRUE(staleNotice(s.form2)->text().isEmpty());
}

// A station's row, С СВ В ЮВ Ю ЮЗ З СЗ, lands in the boxes С Ю В З СЗ СВ ЮЗ ЮВ.
TEST(ZoneWindow, CtrlVPastesAStationsRoseIntoTheRightBoxes) {
    // The mapping for the first row: the second value, 20 for СВ, goes to Text7, and the fifth,
    // 1.52 for Ю, to Text3. Tabs, line breaks and semicolons all separate values, a separator at
    // the end does not count as a ninth value, and both decimal signs are read, even mixed in one
    // row.
    const struct Case {
        const char* row;
        QString clipboard;
        bool fromAButton;
    } cases[] = {
        {"a row, in a box", QStringLiteral("2,48\t20\t24\t15\t1.52\t13\t9\t15\r\n"), false},
        {"a column, on a button", QStringLiteral("2.48\n20\n24\n15\n1,52\n13\n9\n15"), true},
        {"semicolons, in the zone size box", QStringLiteral("2,48;20;24;15;1,52;13;9;15;"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const QString& clipboard = c.clipboard;
        const bool fromAButton = c.fromAButton;
        Session s;
        reachZoneWindow(s);
        // Zeros replace the default rose, which equals the pasted one; otherwise the test would
        // pass without any paste.
        for (int k = 1; k <= 8; ++k) frequencyBox(s.form2, k)->setText("0");
        QApplication::clipboard()->setText(clipboard);
        QApplication::setActiveWindow(&s.form2);
        // The key goes to a different widget in each row, because the paste has to work wherever
        // the focus is. fromAButton is also true for the semicolon row, whose target is the zone
        // size box, so the separator tells the two apart. The casts give the conditional one
        // common type.
        QWidget* target = !fromAButton               ? static_cast<QWidget*>(box(s.form2, "Text5"))
                          : clipboard.contains(u';') ? static_cast<QWidget*>(box(s.form2, "Text1"))
                                                     : button(s.form2, "Command1");
        target->setFocus();
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        const QStringList boxes = {box(s.form2, "Text2")->text(), box(s.form2, "Text3")->text(),
                                   box(s.form2, "Text4")->text(), box(s.form2, "Text5")->text(),
                                   box(s.form2, "Text6")->text(), box(s.form2, "Text7")->text(),
                                   box(s.form2, "Text8")->text(), box(s.form2, "Text9")->text()};
        // Boxes show the numbers with the system's decimal sign, whichever sign the clipboard
        // used.
        ASSERT_EQ(boxes, regionalList({"2,48", "1,52", "24", "9", "15", "20", "13", "15"}));
        ASSERT_EQ(frequencyTotalLabel(s.form2)->isVisibleTo(&s.form2), false);  // 100 %
    }
}

// Several values that are not a full rose are refused as a whole: neither the box with the focus
// nor the north box, where a row would begin, changes. A single value is pasted as in any text
// box.
TEST(ZoneWindow, CtrlVRefusesAnythingButARoseWholeAndPastesOneValueIntoItsBox) {
    Session s;
    reachZoneWindow(s);
    QApplication::clipboard()->setText(QStringLiteral("1\t2\t3"));
    QTest::keyClick(box(s.form2, "Text3"), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(s.prompts.messageTexts().size(), 1);
    ASSERT_TRUE(s.prompts.messageTexts().front().startsWith(
        QStringLiteral("В буфере обмена 3 значения вместо восьми.")))
        << (s.prompts.messageTexts().front()).toStdString();
    ASSERT_EQ(box(s.form2, "Text3")->text(), regional("1,52"));
    ASSERT_EQ(box(s.form2, "Text2")->text(), regional("2,48"));

    QApplication::clipboard()->setText(QStringLiteral("7"));
    // The selection makes the paste replace the old text; without it "7" would be added to the
    // "1,52" already there.
    box(s.form2, "Text3")->selectAll();
    QTest::keyClick(box(s.form2, "Text3"), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(box(s.form2, "Text3")->text(), QStringLiteral("7"));
    // Still the one message from the refused paste, so the single value raised none.
    ASSERT_EQ(s.prompts.messageTexts().size(), 1);
}

// A mass of 3000 leads to the largest zone tested here, 1500 m. Negative coordinates are valid in
// the drawing: values are kept as calculated and not cut to the window.
TEST(ZoneWindow, CategoryOneZoneRunsPastTheWindow) {
    Session s;
    box(s.form1, "Text5")->setText("3000");
    calculateCategory(s, "1");
    ASSERT_EQ(label(s.form1, "Label6")->text(), QStringLiteral("I"));
    click(button(s.form1, "Command3"));
    click(button(s.form2, "Command1"));
    click(button(s.form2, "Command4"));
    ASSERT_EQ(box(s.form2, "Text1")->text(), QStringLiteral("1500"));
    const auto& drawing = zoneView(s.form2)->drawing();
    // 1500 m are 3000 twips on each side: 1320 - 3000 = -1680, 3960 - 3000 = 960, and 1935 + 6000
    // = 7935, more than the client area's 6960 by 6660.
    ASSERT_EQ(drawing.zone, (TwipRect{-1680, 960, 7935, 7935}));
    // West has 9 %, and a 1500 m zone gives 240 m per percent, so the distance is 2160 m and the
    // corner lies at 1320 - 4320 = -3000.
    ASSERT_EQ(drawing.outline[0].from, (TwipPoint{1320 - 2 * 2160, 4920}));  // W
    ASSERT_TRUE(drawing.outlineVisible);
    ASSERT_TRUE(!zoneView(s.form2)->grab().isNull()) << "the clipped drawing paints";
}
