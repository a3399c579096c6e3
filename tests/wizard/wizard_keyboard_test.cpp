// The wizard read and driven by keyboard: a decimal point from any key, the catalogue found by
// typing, the current cell marked only in the grid with the keyboard, headers and values shown
// whole, and the class/ПДК column kept in view.
#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>

#include "tests/support/form_controls.h"
#include "tests/wizard/wizard_driver.h"

using sorvel2::testing::control;

using namespace sorvel2;
using namespace wizard_test;

namespace {

// Whether `widget`, as drawn now, shows the colour that marks the current cell.
bool showsMark(QWidget* widget) {
    // The active group's highlight is the reference, so a current cell drawn in some other colour
    // counts as unmarked.
    const QColor mark = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    // grab() draws child widgets too, so for a viewport the picture includes the editor lying over
    // the current cell.
    const QImage image = widget->grab().toImage();
    int marked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) marked += image.pixelColor(x, y) == mark ? 1 : 0;
    }
    // Only exact colour matches are counted, and fewer than ten are taken as chance pixels rather
    // than a marked cell.
    return marked >= 10;
}

}  // namespace

// Each case enters a number around the decimal key twice: in a concentration, where the key must
// give a comma, and in the year, where it must give nothing.
TEST_F(WizardTest, TheKeypadDecimalKeyAndThePointBothEnterTheComma) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // Sent with the event separately from the key code, as a keypad may deliver either a point
        // or a comma.
        const char* text;
    };
    const Case cases[] = {
        {"point key", Qt::Key_Period, Qt::NoModifier, "."},
        {"keypad decimal sending a point", Qt::Key_Period, Qt::KeypadModifier, "."},
        {"keypad decimal sending a comma", Qt::Key_Comma, Qt::KeypadModifier, ","},
    };
    given.Ar = exampleDatabase();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openWithoutLoop(true);
        click(&control<QPushButton>(*dialog, "NextBtn1"));
        clickCell(&control<StringGrid>(*dialog, "SGCij1"), 1, 1);
        control<StringGrid>(*dialog, "SGCij1").setText(1, 1, QString());
        // Uses sendKeyEvent because type() and press() cannot set key, text and keypad modifier
        // independently. The focus is looked up on each call, so the same lambda serves both
        // grids.
        const auto decimalKey = [&] {
            QTest::sendKeyEvent(QTest::Click, focused(), c.key, QString::fromLatin1(c.text),
                                c.modifiers);
        };
        type("0");
        decimalKey();
        type("05");
        EXPECT_EQ(control<StringGrid>(*dialog, "SGCij1").text(1, 1).toStdString(), "0,05");
        // Integer cells keep refusing it.
        click(&control<QPushButton>(*dialog, "NextBtn2"));
        // Row 4 is a year, an integer cell: "19", the refused key and "90" join to "1990".
        clickCell(&control<StringGrid>(*dialog, "SGridT"), 1, 4);
        control<StringGrid>(*dialog, "SGridT").setText(1, 4, QString());
        type("19");
        decimalKey();
        type("90");
        EXPECT_EQ(control<StringGrid>(*dialog, "SGridT").text(1, 4).toStdString(), "1990");
        // Read after NextBtn2 has stored page 2. Had the decimal key been lost, "0", "05" would
        // have become "005", that is 5 instead of 0.05.
        EXPECT_EQ(dialog->workingCopy().Cij[0][0][0], 0.05) << "not a hundredfold error";
        // Closes the wizard so that the next case opens it afresh.
        dialog->reject();
    }
}

// Typed characters add up to one search text that moves the current row of SGrid1, the grid that
// has the focus when the wizard opens.
TEST_F(WizardTest, TypingASymbolOrTheStartOfANameFindsTheElement) {
    struct Case {
        const char* typed;
        const char* symbol;  // of the row made current
    };
    // Case does not matter for symbols or names. "C" has to stop at the element C although Ca and
    // Cl begin with the same letter, while "Свин" and "ж" match the start of a name.
    const Case
        cases[] =
            {
                {"Pb", "Pb"}, {"pb", "Pb"},    {"PB", "Pb"}, {"C", "C"},
                {"Ca", "Ca"}, {"Cl", "Cl"},    {"Zn", "Zn"}, {"Свин", "Pb"},
                {"ж", "Fe"},  {"ртуть", "Hg"}, {"Qq", "Hg"},  // nothing found: the row stays where
                                                              // it was
            };
    openWithoutLoop(false);
    ASSERT_EQ(focused(), &control<StringGrid>(*dialog, "SGrid1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        press(Qt::Key_Home);  // a key that is no character starts a new search
        // Puts the search on a known row, which holds Hg, after Home has cleared the earlier text.
        // If "Qq" moved the row, the symbol would no longer be Hg.
        if (std::string(c.typed) == "Qq")
            control<StringGrid>(*dialog, "SGrid1").setCurrentCell(1, 80);
        type(QString::fromUtf8(c.typed));
        // Grid rows count from 1 below the header and model rows from 0, hence row - 1 in the
        // visibility check below.
        const int row = control<StringGrid>(*dialog, "SGrid1").row();
        EXPECT_EQ(control<StringGrid>(*dialog, "SGrid1").text(1, row).toStdString(), c.symbol);
        EXPECT_TRUE(
            control<StringGrid>(*dialog, "SGrid1")
                .viewport()
                ->rect()
                .intersects(
                    control<StringGrid>(*dialog, "SGrid1")
                        .visualRect(
                            control<StringGrid>(*dialog, "SGrid1").model()->index(row - 1, 1))))
            << "the row found is scrolled into view";
    }
    // Enter adds what was found.
    press(Qt::Key_Home);
    type("Pb");
    press(Qt::Key_Return);
    // The wizard was opened without a database, so the element added lands in the first row of
    // SGrid2.
    EXPECT_EQ(control<StringGrid>(*dialog, "SGrid2").text(1, 1).toStdString(), "Pb");
    dialog->reject();
}

// The mark shows where keys will go, so each step checks both grids: the one gaining the keyboard
// must show it and the other must lose it.
TEST_F(WizardTest, OnlyTheGridWithTheKeyboardMarksItsCurrentCell) {
    given.Ar = exampleDatabase();
    openWithoutLoop(true);
    ASSERT_EQ(focused(), &control<StringGrid>(*dialog, "SGrid1"));
    EXPECT_TRUE(showsMark(control<StringGrid>(*dialog, "SGrid1").viewport()));
    EXPECT_FALSE(showsMark(control<StringGrid>(*dialog, "SGrid2").viewport()));
    clickCell(&control<StringGrid>(*dialog, "SGrid2"), 1, 2);
    EXPECT_FALSE(showsMark(control<StringGrid>(*dialog, "SGrid1").viewport()));
    EXPECT_TRUE(showsMark(control<StringGrid>(*dialog, "SGrid2").viewport()));

    // Page 2 in edit mode: both grids have a current cell and an editor, one has the keyboard.
    click(&control<QPushButton>(*dialog, "NextBtn1"));
    // On page 2 the focus is in the editor inside the grid, not in the grid itself, and the grid
    // must still count as having the keyboard.
    ASSERT_EQ(focused(), control<StringGrid>(*dialog, "SGCij1").editor());
    EXPECT_TRUE(showsMark(control<StringGrid>(*dialog, "SGCij1").viewport()));
    EXPECT_FALSE(showsMark(control<StringGrid>(*dialog, "SGdop1").viewport()));
    clickCell(&control<StringGrid>(*dialog, "SGdop1"), 2, 2);
    EXPECT_FALSE(showsMark(control<StringGrid>(*dialog, "SGCij1").viewport()));
    EXPECT_TRUE(showsMark(control<StringGrid>(*dialog, "SGdop1").viewport()));
    // Keys go where the mark is.
    type("7");
    // Looks at the last character alone, so it holds whether the 7 replaced the old text or was
    // added at its end.
    EXPECT_EQ(control<StringGrid>(*dialog, "SGdop1").editor()->text().right(1).toStdString(), "7");

    click(&control<QPushButton>(*dialog, "NextBtn2"));
    EXPECT_TRUE(showsMark(control<StringGrid>(*dialog, "SGridT").viewport()));
    dialog->reject();
}

// Measures header texts against their columns in the fonts really used, then asks for tooltips
// over a cut value, a fitting one and the current cell's editor.
TEST_F(WizardTest, HeadersFitAndAWideValueShowsWholeInItsTooltip) {
    given.Ar = exampleDatabase();
    openWithoutLoop(true);
    // Header texts are not cut at the layout's sizes.
    const auto fits = [](StringGrid* grid, int col, int row) {
        // Row 0 of the grid is the horizontal header. In other rows the text measured is that of
        // the vertical header, so col is 0 there.
        QHeaderView* header = row == 0 ? grid->horizontalHeader() : grid->verticalHeader();
        // The margin is taken off both sides: a 60 px column with a margin of 4 leaves 52 px for
        // text.
        const int margin = 2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        return QFontMetrics(header->font()).horizontalAdvance(grid->text(col, row)) <=
               grid->colWidth(col) - margin;
    };
    for (StringGrid* grid :
         {&control<StringGrid>(*dialog, "SGrid1"), &control<StringGrid>(*dialog, "SGrid2")}) {
        for (int c = 0; c < 4; ++c) EXPECT_TRUE(fits(grid, c, 0)) << grid->text(c, 0).toStdString();
        // Keeps the check above honest, since any text would fit if the font were made small
        // enough.
        EXPECT_GE(QFontInfo(grid->horizontalHeader()->font()).pixelSize(), 9);
    }
    click(&control<QPushButton>(*dialog, "NextBtn1"));
    for (int r = 1; r <= 2; ++r) {
        QHeaderView* left = control<StringGrid>(*dialog, "SGdop1").verticalHeader();
        EXPECT_TRUE(fits(&control<StringGrid>(*dialog, "SGdop1"), 0, r))
            << r << " "
            << QFontMetrics(left->font())
                   .horizontalAdvance(control<StringGrid>(*dialog, "SGdop1").text(0, r))
            << " px in " << control<StringGrid>(*dialog, "SGdop1").colWidth(0) << " at "
            << QFontInfo(left->font()).pixelSize();
    }

    StringGrid* grid = &control<StringGrid>(*dialog, "SGCij1");
    // Nineteen characters, too wide for its column, next to a short "1,5" that fits.
    const QString wide = QStringLiteral("123456789,123456789");
    grid->setText(3, 1, wide);
    grid->setText(4, 1, QStringLiteral("1,5"));
    const auto middle = [&](int col) {
        return grid->visualRect(grid->model()->index(0, col - 1)).center();
    };
    EXPECT_EQ(toolTipAt(grid->viewport(), middle(3)), wide);
    EXPECT_EQ(toolTipAt(grid->viewport(), middle(4)), QString()) << "a value that fits has none";
    // The current cell's editor too.
    grid->setCurrentCell(3, 1);
    ASSERT_TRUE(grid->editor());
    EXPECT_EQ(toolTipAt(grid->editor(), grid->editor()->rect().center()), wide);
    dialog->reject();
}

// SGdop1 has one column per element, like SGCij1, and must scroll along as the current
// concentration moves.
TEST_F(WizardTest, TheClassAndPdkOfTheCurrentConcentrationStayInView) {
    given.Ar = exampleDatabase();
    // The walk needs several columns, as a grid of one or two could show them all without
    // scrolling.
    ASSERT_GE(given.Ar.NCh, 5);
    openWithoutLoop(true);
    click(&control<QPushButton>(*dialog, "NextBtn1"));
    StringGrid* dop = &control<StringGrid>(*dialog, "SGdop1");
    const auto inView = [dop](int col) {
        const QRect cell = dop->visualRect(dop->model()->index(0, col - 1));
        // A cell counts as in view when its centre is, so one cut at the edge still passes.
        return dop->viewport()->rect().contains(cell.center());
    };
    for (int col = 1; col <= given.Ar.NCh; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(control<StringGrid>(*dialog, "SGCij1").col(), col);
        EXPECT_TRUE(inView(col));
        // Ctrl+Right goes on by one column. It is pressed after the checks, so column 1 is tested
        // first and the press made in the last column is not checked by the loop.
        press(Qt::Key_Right, Qt::ControlModifier);
    }
    // Goes back in one jump, so the lower grid must also scroll left.
    press(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(control<StringGrid>(*dialog, "SGCij1").col(), 1);
    EXPECT_TRUE(inView(1));
    // Another component: its grids follow its own current cell.
    choose(&control<QComboBox>(*dialog, "CBSreda1"), 1);
    // Here the program moves the cell instead of a key, straight to the last column, whose model
    // index is NCh - 1.
    control<StringGrid>(*dialog, "SGCij2").setCurrentCell(given.Ar.NCh, 1);
    EXPECT_TRUE(
        control<StringGrid>(*dialog, "SGdop2")
            .viewport()
            ->rect()
            .contains(
                control<StringGrid>(*dialog, "SGdop2")
                    .visualRect(
                        control<StringGrid>(*dialog, "SGdop2").model()->index(0, given.Ar.NCh - 1))
                    .center()));
    dialog->reject();
}
