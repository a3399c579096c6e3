// Form1 driven by its buttons: the substance rows, the hazard index and the category.
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>
#include "sorvel/windows/wrapped_text.h"
#include "tests/sorvel/windows/ui_session.h"

using namespace sorvel;
using namespace sorvel::test;

namespace {

const QString CountBoxMessage = QStringLiteral("Количество загрязняющих веществ n: ");
// The index for the default rows and n = 1..6, as Form1 shows it.
const char* const DefaultIndex[] = {"1660,57169568807", "1668,51497803532", "1674,85031876909",
                                    "1681,76461352162", "1682,9870294823",  "1683,72575783524"};

}  // namespace

// Each entry gives a control's name, the widget, its place and its starting text. Places are in
// the form's own units, which pixelsOf() turns into pixels. Texts with a decimal part go through
// regional() because the boxes use the system's separator; whole numbers need no such step.
TEST(CategoryWindow, ControlsStandAtTheirPlaces) {
    Session s;
    const Form1& f = s.form1;
    ASSERT_EQ(f.windowTitle(), QStringLiteral("Form1"));
    ASSERT_EQ(f.clientArea()->size(), pixelsOf(f, {0, 0, 6660, 4635}).size());
    checkMenuBarAboveTheClientArea(f);
    checkControls(
        *f.clientArea(),
        {
            {"Label3",
             label(f, "Label3"),
             {120, 360, 4335, 375},
             "      Введите количество загрязняющих веществ  n"},
            {"Text1", box(f, "Text1"), {4560, 360, 1215, 375}, "3"},
            {"Label1", label(f, "Label1"), {0, 960, 1815, 375}, "    ПДК i-го вещества"},
            {"Label2",
             label(f, "Label2"),
             {2040, 960, 1695, 375},
             "Масса выброса i-го        вещества (т/год)"},
            {"Text3", box(f, "Text3"), {600, 1440, 615, 285}, regional("0,01")},
            {"Text5", box(f, "Text5"), {2520, 1440, 495, 285}, "3"},
            {"Text2", box(f, "Text2"), {600, 1800, 615, 285}, regional("0,8")},
            {"Text6", box(f, "Text6"), {2520, 1800, 495, 285}, "8"},
            {"Text4", box(f, "Text4"), {600, 2160, 615, 285}, regional("0,9")},
            {"Text7", box(f, "Text7"), {2520, 2160, 495, 285}, "7"},
            {"Text9", box(f, "Text9"), {600, 2520, 615, 285}, regional("0,7")},
            {"Text8", box(f, "Text8"), {2520, 2520, 495, 285}, "6"},
            {"Text11", box(f, "Text11"), {600, 2880, 615, 285}, regional("0,8")},
            {"Text10", box(f, "Text10"), {2520, 2880, 495, 285}, "1"},
            {"Text12", box(f, "Text12"), {600, 3240, 615, 285}, regional("0,7")},
            {"Text13", box(f, "Text13"), {2520, 3240, 495, 285}, regional("0,5")},
            {"Command1", button(f, "Command1"), {4560, 1320, 1455, 495}, "параметры веществ"},
            {"Command2", button(f, "Command2"), {4560, 2040, 1455, 495}, "расчёт"},
            {"Command3", button(f, "Command3"), {4560, 2880, 1455, 495}, "продолжить"},
            {"Label5", label(f, "Label5"), {4200, 3600, 1695, 255}, ""},
            {"Label4",
             label(f, "Label4"),
             {1200, 4080, 2775, 255},
             "Категория опасности предприятия "},
            {"Label6", label(f, "Label6"), {4080, 4080, 975, 375}, "IV"},
        });
    ASSERT_EQ(label(f, "Label6")->font().pointSizeF(), 12.0);
    ASSERT_TRUE(label(f, "Label6")->font().bold());
    // Rows count from 1 down the window, but the box numbers do not follow them: the MPC boxes run
    // Text3, Text2, Text4, Text9, Text11, Text12 and the mass boxes Text5, Text6, Text7, Text8,
    // Text10, Text13. These two checks pin the lookup by row that later tests rely on.
    ASSERT_EQ(mpcBox(f, 4), box(f, "Text9"));
    ASSERT_EQ(massBox(f, 6), box(f, "Text13"));
}

TEST(CategoryWindow, DefaultsUseTheRegionalSeparator) {
    const QByteArray expected = qgetenv("SORVEL_EXPECTED_DECIMAL_POINT");
    if (expected.isEmpty()) GTEST_SKIP() << "no locale pinned for this run";
    // Checked before the window is built, so a run that did not take up the pinned locale fails
    // here and not as a wrong text in the box. The text expected below comes from the variable
    // itself, not from regional().
    ASSERT_EQ(QLocale::system().decimalPoint(), QString::fromUtf8(expected));
    Session s;
    ASSERT_EQ(box(s.form1, "Text3")->text(),
              QStringLiteral("0") + QString::fromUtf8(expected) + "01");
}

TEST(CategoryWindow, StartsWithNoRowsIndexOrCategoryShown) {
    Session s;
    for (int row = 1; row <= 6; ++row) {
        ASSERT_TRUE(!shown(mpcBox(s.form1, row))) << (QString::number(row)).toStdString();
        ASSERT_TRUE(!shown(massBox(s.form1, row))) << (QString::number(row)).toStdString();
    }
    ASSERT_TRUE(!shown(label(s.form1, "Label5")));
    ASSERT_TRUE(!shown(label(s.form1, "Label6")));
    ASSERT_EQ(label(s.form1, "Label6")->text(), QStringLiteral("IV"));
    ASSERT_EQ(s.session.kop(), 0.0);
    ASSERT_EQ(s.session.inputs().Nv, 0.0);
    ASSERT_EQ(s.lp(), 50.0);
}

// Command1 shows rows 1 to n for a whole n from 1 to 6. A fraction such as 2,5 is not rounded and
// 7 is not cut down to 6: both show no row. No message comes up at this step; the refusal waits
// for Command2.
TEST(CategoryWindow, ParametersShowExactCountsOnly) {
    const struct Case {
        const char* row;
        QString n;
        int rows;
    } cases[] = {
        {"3", "3", 3}, {"6", "6", 6}, {"1", "1", 1},   {"2,5", regional("2,5"), 0},
        {"7", "7", 0}, {"0", "0", 0}, {"-1", "-1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const QString& n = c.n;
        const int& rows = c.rows;
        Session s;
        // A calculation with six rows comes first, so that rows, index and category are on screen
        // and Command1 has something to hide or empty. In a new window the row checks for a count
        // of 0 would pass even if the button did nothing.
        calculateCategory(s, "6");
        box(s.form1, "Text1")->clear();
        QTest::keyClicks(box(s.form1, "Text1"), n);
        click(button(s.form1, "Command1"));

        for (int row = 1; row <= 6; ++row) {
            ASSERT_EQ(shown(mpcBox(s.form1, row)), row <= rows);
            ASSERT_EQ(shown(massBox(s.form1, row)), row <= rows);
        }
        ASSERT_TRUE(label(s.form1, "Label5")->text().isEmpty());
        ASSERT_TRUE(shown(label(s.form1, "Label5")))
            << "the index label keeps its visibility, emptied";
        ASSERT_TRUE(shown(label(s.form1, "Label6")) && label(s.form1, "Label6")->text() == "III")
            << "the category stays as the last calculation left it";
        ASSERT_TRUE(s.prompts.messageTexts().isEmpty());
    }
}

// The expected figures agree with a sum over the rows of (mass / MPC) raised to a power that
// depends on the MPC. Row 1 gives (3 / 0.01)^1.3 = 1660.57; row 2 adds (8 / 0.8)^0.9 = 7.94, which
// makes 1668.51. Changing a row's default therefore shifts the index for that n and each larger
// one.
TEST(CategoryWindow, CalculationShowsIndexAndCategory) {
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        Session s;
        calculateCategory(s, QString::number(n));
        ASSERT_EQ(label(s.form1, "Label5")->text(), regional(DefaultIndex[n - 1]));
        ASSERT_TRUE(shown(label(s.form1, "Label5")));
        ASSERT_TRUE(shown(label(s.form1, "Label6")));
        ASSERT_EQ(label(s.form1, "Label6")->text(), QStringLiteral("III"));
        ASSERT_EQ(s.lp(), 100.0);
    }
}

TEST(CategoryWindow, CategoryFollowsTheIndex) {
    const struct Case {
        const char* row;
        QString mass;
        QString category;
        double lp;
    } cases[] = {
        {"IV", "0,1", "IV", 50.0},
        {"III", "3", "III", 100.0},
        {"II", "30", "II", 300.0},
        {"I", "3000", "I", 1500.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const QString& mass = c.mass;
        const QString& category = c.category;
        const double& lp = c.lp;
        Session s;
        box(s.form1, "Text5")->setText(regional(qPrintable(mass)));
        calculateCategory(s, "1");
        ASSERT_EQ(label(s.form1, "Label6")->text(), category);
        ASSERT_EQ(s.lp(), lp);
    }
}

// Only the rows on screen are summed: a count that shows none (none pressed yet, 0, 2,5,
// -1) is refused naming the count box, and leaves the window as it was, an earlier index
// and category included.
TEST(CategoryWindow, CountThatShowsNoRowsIsRefused) {
    Session s;
    // Text1 already reads "3" here, yet Command1 has not been pressed, so no row is on screen and
    // the calculation is refused: the count comes from that press, not from the box.
    click(button(s.form1, "Command2"));
    ASSERT_EQ(s.prompts.messageTexts().size(), 1);
    ASSERT_TRUE(s.prompts.messageTexts().front().startsWith(CountBoxMessage))
        << (s.prompts.messageTexts().front()).toStdString();
    ASSERT_TRUE(!shown(label(s.form1, "Label5")) && !shown(label(s.form1, "Label6")));
    ASSERT_TRUE(!s.session.hazard());

    calculateCategory(s, "3");
    const double kop = s.session.kop();
    for (const char* typed : {"2,5", "0", "-1", "0,999"}) {
        // The record of messages is emptied before either press, so the size of 1 asserted below
        // covers Command1 and Command2 together and earlier rounds do not add to it.
        s.prompts.takeMessages();
        retype(box(s.form1, "Text1"), regional(typed));
        click(button(s.form1, "Command1"));
        ASSERT_TRUE(!shown(mpcBox(s.form1, 1))) << typed;
        click(button(s.form1, "Command2"));
        ASSERT_EQ(s.prompts.messageTexts().size(), 1);
        ASSERT_TRUE(s.prompts.messageTexts().front().startsWith(CountBoxMessage))
            << (s.prompts.messageTexts().front()).toStdString();
        ASSERT_EQ(s.session.kop(), kop);
        ASSERT_EQ(label(s.form1, "Label6")->text(), QStringLiteral("III"));
        ASSERT_EQ(s.lp(), 100.0);
    }
    click(button(s.form1, "Command3"));
    ASSERT_TRUE(s.form2.isVisible()) << "the earlier index still leads on";
}

// Rows beyond the sixth do not exist and none of the summed rows is on screen.
TEST(CategoryWindow, CountAboveSixIsRefusedNamingTheCountBox) {
    Session s;
    calculateCategory(s, "3");
    const double kop = s.session.kop();
    for (const char* typed : {"7", "6,5", "1000"}) {
        s.prompts.takeMessages();
        retype(box(s.form1, "Text1"), regional(typed));
        click(button(s.form1, "Command1"));
        ASSERT_TRUE(!shown(mpcBox(s.form1, 1)));
        click(button(s.form1, "Command2"));
        ASSERT_EQ(s.prompts.messageTexts().size(), 1);
        ASSERT_TRUE(s.prompts.messageTexts().front().startsWith(
            QStringLiteral("Количество загрязняющих веществ n: ")))
            << (s.prompts.messageTexts().front()).toStdString();
        // Stored index and label part ways here: Command1 empties Label5 for the new count, while
        // kop, the category and lp keep the result for three rows until another calculation
        // succeeds.
        ASSERT_EQ(s.session.kop(), kop);
        ASSERT_EQ(label(s.form1, "Label5")->text(), QString());
        ASSERT_EQ(label(s.form1, "Label6")->text(), QStringLiteral("III"));
        ASSERT_EQ(s.lp(), 100.0);
    }
}

TEST(CategoryWindow, CountTakesEffectOnlyThroughParameters) {
    Session s;
    box(s.form1, "Text1")->setText("3");
    click(button(s.form1, "Command1"));
    // Changing the box without pressing Command1 leaves three rows on screen, so the sum stays at
    // 1674.85 and does not fall to the 1660.57 of one row.
    box(s.form1, "Text1")->setText("1");
    click(button(s.form1, "Command2"));
    ASSERT_EQ(label(s.form1, "Label5")->text(), regional(DefaultIndex[2]));
}

TEST(CategoryWindow, RowsBeyondTheCountKeepTheirValuesAndStayOutOfTheSum) {
    Session s;
    box(s.form1, "Text1")->setText("6");
    click(button(s.form1, "Command1"));
    // Two traps in rows about to be hidden: a mass of 100 would add (100 / 0.7)^0.9, about 87, if
    // row 6 were summed, and "abc" would be refused as not a number if row 5 were read.
    massBox(s.form1, 6)->setText("100");
    mpcBox(s.form1, 5)->setText("abc");
    calculateCategory(s, "2");
    ASSERT_TRUE(!shown(massBox(s.form1, 6)));
    ASSERT_EQ(massBox(s.form1, 6)->text(), QStringLiteral("100"));
    ASSERT_EQ(mpcBox(s.form1, 5)->text(), QStringLiteral("abc"));
    ASSERT_EQ(label(s.form1, "Label5")->text(), regional(DefaultIndex[1]));
    ASSERT_TRUE(s.prompts.messageTexts().isEmpty()) << "a hidden row is not read";
}

// With the power 1 the index is exactly 4 / 0.5 = 8. The powers that fit the default rows would
// give 8^0.9 = 6.50 or 8^1.3 = 14.93, so the result tells them apart.
TEST(CategoryWindow, MpcOfOneHalfUsesExponentOne) {
    Session s;
    box(s.form1, "Text3")->setText(regional("0,5"));
    box(s.form1, "Text5")->setText("4");
    calculateCategory(s, "1");
    ASSERT_EQ(label(s.form1, "Label5")->text(), QStringLiteral("8"));
    ASSERT_EQ(label(s.form1, "Label6")->text(), QStringLiteral("IV"));
}

// Typed on the numeric keypad: "." is read on either system; the index keeps the
// system's own separator.
TEST(CategoryWindow, PointTypedFromTheKeypadIsADecimalSeparator) {
    // The typed values equal the defaults, so the index must be the one for n = 2. Key presses are
    // used instead of setText() so that the box's handling of the "." key is tested too.
    Session s;
    box(s.form1, "Text3")->clear();
    QTest::keyClicks(box(s.form1, "Text3"), "0.01");
    box(s.form1, "Text5")->clear();
    QTest::keyClicks(box(s.form1, "Text5"), "3");
    box(s.form1, "Text2")->clear();
    QTest::keyClicks(box(s.form1, "Text2"), "0.8");
    calculateCategory(s, "2");
    ASSERT_TRUE(s.prompts.messageTexts().isEmpty());
    ASSERT_EQ(label(s.form1, "Label5")->text(), regional("1668,51497803532"));
}

namespace {

// The window after a bad box or count: the message, and everything shown as it was.
void checkBadInputChangesNothing(const QString& kind, int row, const QString& text,
                                 const QString& message) {
    // A full run with the defaults, then the way back from form2, gives both windows results that
    // a bad input could disturb; the checks at the end look at both.
    Session s;
    runDefaultSession(s);
    click(button(s.form2, "Command2"));
    const double kop = s.session.kop();
    const QString index = label(s.form1, "Label5")->text();

    // A bad count is reported when Command1 reads the box, a bad row when Command2 sums the rows,
    // so each kind presses its own button. The row number is not used for a count.
    if (kind == "count") {
        box(s.form1, "Text1")->setText(text);
        click(button(s.form1, "Command1"));
    } else {
        retype(kind == "mpc" ? mpcBox(s.form1, row) : massBox(s.form1, row), text);
        click(button(s.form1, "Command2"));
    }

    ASSERT_EQ(s.prompts.messageTexts().size(), 1);
    ASSERT_TRUE(s.prompts.messageTexts().front().startsWith(message))
        << (s.prompts.messageTexts().front()).toStdString();
    ASSERT_EQ(s.session.kop(), kop);
    ASSERT_EQ(s.session.inputs().Nv, 3.0);
    // Text that is not a number leaves index and rows in place. A readable count that shows no
    // rows, such as 7 or 2,5, behaves differently: there Command1 hides the rows and empties
    // Label5.
    ASSERT_EQ(label(s.form1, "Label5")->text(), index);
    ASSERT_EQ(label(s.form1, "Label6")->text(), QStringLiteral("III"));
    ASSERT_TRUE(shown(mpcBox(s.form1, 3)));
    ASSERT_EQ(s.lp(), 100.0);
    ASSERT_EQ(box(s.form2, "Text1")->text(), QStringLiteral("100"));
    ASSERT_EQ(label(s.form2, "Label16")->text(), regional("39,68"));
}

}  // namespace

TEST(CategoryWindow, BadInputChangesNothing) {
    // Two cases go past the range of a double in different places. 1,8E+308 is itself above the
    // largest double, about 1.797E+308, so the box is refused. 1E+300 is a valid mass, but (1E+300
    // / 0.01)^1.3 is about 4E+392, so the index overflows and the message names the substance
    // without a box. Messages are given as beginnings, to be matched by startsWith().
    const struct Case {
        const char* row;
        QString kind;  // "count", or "mpc"/"mass" with a row
        int at;
        QString text;
        QString message;
    } cases[] = {
        {"count empty", "count", 0, "",
         "Количество загрязняющих веществ n: поле пустое. Введите число, например " +
             regional("0,5.")},
        {"count not a number", "count", 0, "три",
         "Количество загрязняющих веществ n: «три» — не число."},
        {"MPC empty", "mpc", 2, "  ", "Вещество 2, ПДК: поле пустое."},
        {"mass not a number", "mass", 3, "7 т", "Вещество 3, масса выброса: «7 т» — не число."},
        {"mass too large", "mass", 1, regional("1,8E+308"), "Вещество 1, масса выброса: число «"},
        {"MPC of zero", "mpc", 2, "0", "Вещество 2, ПДК: ПДК должна быть больше нуля"},
        {"negative MPC", "mpc", 3, regional("-0,9"),
         "Вещество 3, ПДК: ПДК должна быть больше нуля"},
        {"negative mass", "mass", 1, "-3", "Вещество 1, масса выброса: масса выброса не может"},
        {"index overflows", "mass", 1, regional("1E+300"),
         "Вещество 1: показатель опасности получается"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        checkBadInputChangesNothing(c.kind, c.at, c.text, c.message);
    }
}

// A number wider than its box or label shows whole in the tooltip; the index's label cuts
// it with "…", never to its first digits.
TEST(CategoryWindow, NumbersShowWhole) {
    Session s;
    QLineEdit* mass = massBox(s.form1, 1);
    retype(mass, QStringLiteral("120"));
    ASSERT_EQ(mass->toolTip(), QString());
    retype(mass, QStringLiteral("123456789012345"));
    ASSERT_EQ(mass->toolTip(), QStringLiteral("123456789012345"));

    mpcBox(s.form1, 1)->setText(regional("0,01"));
    // 1E30 / 0.01 = 1E32, and 1E32^1.3 is about 4E41, which is written with an exponent. Cut to
    // its first digits without a mark, it would read as a far smaller number.
    mass->setText(QStringLiteral("1E30"));
    calculateCategory(s, "1");
    const QString kop = label(s.form1, "Label5")->text();
    ASSERT_TRUE(kop.contains(u'E')) << (kop).toStdString();
    ASSERT_EQ(label(s.form1, "Label5")->toolTip(), kop);
    // shownText() belongs to WrappedLabel, so the cast requires Label5 to be one. chopped(1) drops
    // the "…", and what remains must be the start of the full number; a size above 8 keeps at
    // least eight characters of it.
    const QString drawn = static_cast<WrappedLabel*>(label(s.form1, "Label5"))->shownText();
    ASSERT_TRUE(drawn.endsWith(u'…') && kop.startsWith(drawn.chopped(1))) << (drawn).toStdString();
    ASSERT_TRUE(drawn.size() > 8) << (drawn).toStdString();
    // Once the index fits again the tooltip has to go, or it would keep the old number beside the
    // new one.
    mass->setText(QStringLiteral("3"));
    calculateCategory(s, "3");
    ASSERT_EQ(label(s.form1, "Label5")->toolTip(), QString());
}

// The boxes draw "1" and "l" unlike each other at their own size, so 12000 never reads as
// l2000.
TEST(CategoryWindow, BoxesTellOneFromEll) {
    Session s;
    const QFont font = massBox(s.form1, 1)->font();
    const auto glyph = [&](QChar c) {
        // Both characters are drawn at the same point on images of the same size, so pixels can be
        // compared by position. A new QImage holds uninitialised data, hence the white fill before
        // painting.
        QImage image(QSize(16, 24), QImage::Format_Grayscale8);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(4, 18), QString(c));
        return image;
    };
    const QImage one = glyph(u'1');
    const QImage ell = glyph(u'l');
    // Differences of 96 grey levels or less are ignored, so slight variations in edge smoothing do
    // not count: 200 against 120 is passed over, 200 against 90 adds one.
    int differing = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x)
            differing += std::abs(qGray(one.pixel(x, y)) - qGray(ell.pixel(x, y))) > 96;
    ASSERT_TRUE(differing >= 4) << (QStringLiteral("%1: only %2 pixels differ")
                                        .arg(QFontInfo(font).family())
                                        .arg(differing))
                                       .toStdString();
}

TEST(CategoryWindow, ContinueNeedsAPositiveIndex) {
    Session s;
    click(button(s.form1, "Command3"));
    ASSERT_TRUE(s.form1.isVisible() && !s.form2.isVisible()) << "before any calculation";
    calculateCategory(s, "1");
    // A mass of 0 is accepted, unlike an MPC of 0, and gives (0 / 0.01)^1.3 = 0: a calculation
    // that succeeds and still does not let the user go on.
    massBox(s.form1, 1)->setText("0");
    click(button(s.form1, "Command2"));
    ASSERT_EQ(s.session.kop(), 0.0);
    click(button(s.form1, "Command3"));
    ASSERT_TRUE(s.form1.isVisible() && !s.form2.isVisible()) << "after an index of 0";
    // Said, where the first windows stayed silent; sorvel-cli refuses in the same words.
    ASSERT_EQ(s.prompts.messageTexts(),
              QStringList{QString::fromUtf8(ZeroIndexRefusal.data(),
                                            static_cast<qsizetype>(ZeroIndexRefusal.size()))});

    // Row 1 still has its mass of 0, but rows 2 and 3 add 7.94 + 6.34 = 14.28, so the index is
    // positive and Command3 swaps form1 for form2.
    calculateCategory(s, "3");
    click(button(s.form1, "Command3"));
    ASSERT_TRUE(!s.form1.isVisible());
    ASSERT_TRUE(s.form2.isVisible());
}
