// What can be typed into each grid of the wizard, and what happens to a cell that cannot be
// read as its number.
#include <QLabel>

#include "tests/support/form_controls.h"
#include "tests/wizard/wizard_driver.h"

using sorvel2::testing::control;

using namespace sorvel2;
using namespace wizard_test;

namespace {

// Picks the control under test: Concentrations is one of SGCij1 to SGCij3, Additional one of
// SGdop1 to SGdop3, and Parameters is SGridT, one page further on.
enum class Grid { Concentrations, Additional, Parameters };

// One row of the table below. The name ends up in the test's own name, where googletest accepts
// just ASCII letters, digits and underscores and needs each name to differ.
struct FilterCase {
    const char* name;
    Grid grid;
    // Counts from 1, since the test uses medium - 1 as the list item and the array index.
    // Parameters rows hold 0, which is never read in that branch.
    int medium;  // the component shown on page 2
    int row;
    const char* typed;  // UTF-8; "\b" is Backspace
    // Expected both in the cell and in its editor, compared as UTF-8 bytes.
    const char* result;
};

// Refused characters vanish without ending the input: "0,5,2,,7" keeps its first comma, drops the
// later ones and still takes the digits between them, giving "0,527". "12\b3" types 1 and 2,
// removes the 2 and adds 3, giving "13". The 24-character limit counts letters and blanks, not
// UTF-8 bytes, so the last name is cut just after a blank.
const FilterCase filterCases[] = {
    {"ConcentrationDigitsAndOneComma", Grid::Concentrations, 1, 1, "0,5,2,,7", "0,527"},
    {"ConcentrationTakesAPointAsCommaSwallowsLettersBlankMinusCyrillic", Grid::Concentrations, 1, 2,
     "1a2.3 4-5бя", "12,345"},
    {"ConcentrationPointIsTheDecimalComma", Grid::Concentrations, 1, 1, "0.05", "0,05"},
    {"ConcentrationSecondPointSwallowed", Grid::Concentrations, 2, 2, "1.2.3", "1,23"},
    {"ConcentrationPointAfterCommaSwallowed", Grid::Concentrations, 3, 1, "1,2.3", "1,23"},
    {"HazardClassTakesNoPoint", Grid::Additional, 2, 1, "2.3", "23"},
    {"PdkTakesAPointAsComma", Grid::Additional, 1, 2, "0.05", "0,05"},
    {"MassTakesAPointAsComma", Grid::Parameters, 0, 2, "1250.5", "1250,5"},
    {"YearTakesNoPoint", Grid::Parameters, 0, 4, "20.20", "2020"},
    {"NameKeepsItsPoint", Grid::Parameters, 0, 6, "уч. 2", "уч. 2"},
    {"ConcentrationOfSoil", Grid::Concentrations, 2, 1, "3,x5", "3,5"},
    {"BackspacePasses", Grid::Concentrations, 3, 2, "12\b3", "13"},
    {"HazardClassTakesOneToFour", Grid::Additional, 1, 1, "0123456789", "1234"},
    {"HazardClassTakesNoComma", Grid::Additional, 2, 1, ",2,3", "23"},
    {"PdkTakesEveryDigitAndOneComma", Grid::Additional, 1, 2, "0,05,9", "0,059"},
    {"PdkSwallowsLetters", Grid::Additional, 3, 2, "a1b,Ж5", "1,5"},
    {"MassTakesDigitsAndOneComma", Grid::Parameters, 0, 1, "1250,5,0", "1250,50"},
    {"MassSwallowsBlanksAndLetters", Grid::Parameters, 0, 3, "15 000т", "15000"},
    {"YearTakesDigitsOnly", Grid::Parameters, 0, 4, "2020,5", "20205"},
    {"YearTakesNoMinus", Grid::Parameters, 0, 5, "-1990", "1990"},
    {"NameTakesAnything", Grid::Parameters, 0, 6, "Отвал №3, участок-Б", "Отвал №3, участок-Б"},
    {"NameStopsAt24Characters", Grid::Parameters, 0, 6, "Полигон твёрдых бытовых отходов",
     "Полигон твёрдых бытовых "},
};

}  // namespace

// Joins the wizard fixture to the table, so TearDown also fails a case in which typing brought up
// a message.
class WizardFilterTest : public WizardTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(WizardFilterTest, TypedTextBecomesTheCellText) {
    const FilterCase& c = GetParam();
    // Must be filled before the wizard opens, because openWithoutLoop(true) hands this database to
    // prepare().
    given.Ar = exampleDatabase();
    openWithoutLoop(true);
    click(&control<QPushButton>(*dialog, "NextBtn1"));
    StringGrid* grid = nullptr;
    if (c.grid == Grid::Parameters) {
        click(&control<QPushButton>(*dialog, "NextBtn2"));
        grid = &control<StringGrid>(*dialog, "SGridT");
    } else {
        // The component's grids are on screen only once it is chosen, which the visibility check
        // below relies on. Medium 2 is list item 1 and grid SGCij2 or SGdop2.
        choose(&control<QComboBox>(*dialog, "CBSreda1"), c.medium - 1);
        const std::array<StringGrid*, 3> cij{&control<StringGrid>(*dialog, "SGCij1"),
                                             &control<StringGrid>(*dialog, "SGCij2"),
                                             &control<StringGrid>(*dialog, "SGCij3")};
        const std::array<StringGrid*, 3> dop{&control<StringGrid>(*dialog, "SGdop1"),
                                             &control<StringGrid>(*dialog, "SGdop2"),
                                             &control<StringGrid>(*dialog, "SGdop3")};
        grid = (c.grid == Grid::Concentrations ? cij : dop)[c.medium - 1];
    }
    ASSERT_TRUE(grid->isVisible());
    clickCell(grid, 1, c.row);
    // The click comes first so that the editor is already in the cell. setText then empties cell
    // and editor together, and the typed text does not mix with the example's value.
    grid->setText(1, c.row, QString());
    // type() sends its keys to whatever has the focus, so without this check they could land in
    // another widget and the comparison would mislead.
    ASSERT_EQ(focused(), grid->editor());
    type(QString::fromUtf8(c.typed));
    EXPECT_EQ(grid->text(1, c.row).toStdString(), c.result);
    // The cell follows the editor, yet a filter could clean one and leave the refused character
    // visible in the other, so both are compared.
    EXPECT_EQ(grid->editor()->text().toStdString(), c.result) << "what is on screen";
}

INSTANTIATE_TEST_SUITE_P(EveryGrid, WizardFilterTest, ::testing::ValuesIn(filterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WizardTest, ACellThatIsNoNumberStopsDalsheWithTheConversionMessage) {
    struct Case {
        const char* name;
        // Runs only after page 2 is open, since it clicks and types in a grid there.
        std::function<void()> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"a comma alone",
         [&] {
             clickCell(&control<StringGrid>(*dialog, "SGCij1"), 2, 1);
             press(Qt::Key_Backspace);  // the marked text goes
             type(",");
         },
         "',' is not a valid floating point value"},
    };
    given.Ar = exampleDatabase();
    // The wizard stays open after the last case, because the steps below the loop repair the very
    // cell it spoiled.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openWithoutLoop(true);
        click(&control<QPushButton>(*dialog, "NextBtn1"));
        c.spoil();
        click(&control<QPushButton>(*dialog, "NextBtn2"));
        // Taking the messages also clears them. Left in place, they would fail TearDown and the
        // later check that no message follows the repair.
        const QStringList shown = takeErrors();
        // An assertion that ends the test, as front() on an empty list is undefined.
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.front().toStdString(), c.message);
        EXPECT_TRUE(control<QFrame>(*dialog, "P2").isVisible()) << "the page does not change";
        EXPECT_TRUE(control<QPushButton>(*dialog, "NextBtn2").isVisible());
    }
    // Once the cell is put right, "Дальше" goes on.
    clickCell(&control<StringGrid>(*dialog, "SGCij1"), 2, 1);
    control<StringGrid>(*dialog, "SGCij1").setText(2, 1, QString());
    type("1,5");
    click(&control<QPushButton>(*dialog, "NextBtn2"));
    EXPECT_TRUE(takeErrors().isEmpty()) << "no message once the cell is right";
    EXPECT_TRUE(control<QFrame>(*dialog, "P3").isVisible());
    // Leaving the page stores the cell as a number. The last index is the column less one, so
    // column 2 is found at [1].
    EXPECT_EQ(dialog->workingCopy().Cij[0][0][1], 1.5);
    dialog->reject();
}

TEST_F(WizardTest, ALocationThatCannotBeReadIsNotStored) {
    struct Case {
        const char* name;
        int row;
        const char* text;
        const char* message;
    };
    // Both texts get past the key filters, which judge single characters, and fail only when
    // converted: a comma has no digits, and 99999999999 is above 2147483647, the largest 32-bit
    // integer.
    const Case cases[] = {
        {"a mass of a comma alone", 2, ",", "',' is not a valid floating point value"},
        {"a year too large", 5, "99999999999", "'99999999999' is not a valid integer value"},
    };
    given.Ar = exampleDatabase();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openWithoutLoop(true);
        click(&control<QPushButton>(*dialog, "NextBtn1"));
        click(&control<QPushButton>(*dialog, "NextBtn2"));
        choose(&control<QComboBox>(*dialog, "CBoxVar"),
               2);  // the last location, whose storing would open a new one
        // Kept for comparison at the end, as the loop below retypes rows 1 to 5 and leaves the
        // name in row 6 alone.
        const QString name = control<StringGrid>(*dialog, "SGridT").text(1, 6);
        // Every numeric row gets a valid 7 except the bad one, so the single message can come from
        // that row alone.
        for (int r = 1; r <= 5; ++r) {
            clickCell(&control<StringGrid>(*dialog, "SGridT"), 1, r);
            control<StringGrid>(*dialog, "SGridT").setText(1, r, QString());
            type(r == c.row ? QString::fromLatin1(c.text) : QStringLiteral("7"));
        }
        // The space bar flips the tick, so it is pressed only on an unticked item. Item 0 ends up
        // ticked whatever the example holds.
        if (!ticked(&control<QListWidget>(*dialog, "CLB1"), 0))
            toggle(&control<QListWidget>(*dialog, "CLB1"), 0);
        click(&control<QPushButton>(*dialog, "AddVar"));
        const QStringList shown = takeErrors();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.front().toStdString(), c.message);
        EXPECT_EQ(dialog->workingCopy().NMR, 3) << "no new location opened";
        EXPECT_EQ(control<QComboBox>(*dialog, "CBoxVar").count(), 3);
        EXPECT_EQ(control<StringGrid>(*dialog, "SGridT").text(1, c.row).toStdString(), c.text)
            << "the grid stays";
        EXPECT_EQ(control<StringGrid>(*dialog, "SGridT").text(1, 6), name);
        // Index 2 is the location chosen above. The bad row is 2 or 5, so row 1 with its 7 comes
        // before it in both cases.
        EXPECT_EQ(dialog->workingCopy().MObr[2], 7) << "the fields before the bad one are stored";
        EXPECT_EQ(dialog->workingCopy().MestoR[2], "Отвал №3") << "the fields after it are not";
        dialog->reject();
    }
}
