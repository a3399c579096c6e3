// The rules of each page: the element list, the variant rows, the locations and "Готово".
#include <QLabel>
#include <functional>

#include "tests/support/form_controls.h"
#include "tests/wizard/database_edits.h"
#include "tests/wizard/wizard_driver.h"

using sorvel2::testing::control;

using namespace sorvel2;
using namespace wizard_test;

namespace {

// Selects catalogue rows (1-based) and adds each with "Добавить".
void addElements(TDlg1& dialog, std::initializer_list<int> rows) {
    // A catalogue row equals the element's number, so {1, 26, 29} adds H, Fe and Cu. The order of
    // the rows becomes the order of the list.
    for (const int row : rows) {
        clickCell(&control<StringGrid>(dialog, "SGrid1"), 1, row);
        click(&control<QPushButton>(dialog, "AddBtn1"));
    }
}

// Row 0 is the header and is skipped. Rows beyond the last element are read too and give empty
// strings, so the result also shows how many rows the grid has.
QStringList symbolsListed(TDlg1& dialog) {
    QStringList symbols;
    for (int r = 1; r < control<StringGrid>(dialog, "SGrid2").rowCount(); ++r)
        symbols << control<StringGrid>(dialog, "SGrid2").text(1, r);
    return symbols;
}

}  // namespace

TEST_F(WizardTest, RemovingAnElementKeepsTheGridAndTheListInStep) {
    struct Case {
        const char* name;
        int current;  // row of SGrid2 made current before "Удалить"
        QStringList listed;
        int currentAfter;
        std::vector<std::int32_t> numbers;
    };
    // The list is H, Fe, Cu each time. Removing row 1 or 2 moves the next element up into the
    // current row, which stays current. Removing row 3 leaves that row empty, so the current row
    // steps back to 2.
    const Case cases[] = {
        {"the first", 1, {"Fe", "Cu", ""}, 1, {26, 29}},
        {"one in the middle", 2, {"H", "Cu", ""}, 2, {1, 29}},
        {"the last", 3, {"H", "Fe", ""}, 2, {1, 26}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The argument false opens the wizard for a new database and true opens it on given.Ar.
        // Opening and rejecting in each pass gives each case a fresh list.
        openWithoutLoop(false);
        addElements(*dialog, {1, 26, 29});
        clickCell(&control<StringGrid>(*dialog, "SGrid2"), 1, c.current);
        click(&control<QPushButton>(*dialog, "DelBtn1"));
        EXPECT_EQ(symbolsListed(*dialog), c.listed);
        EXPECT_EQ(control<StringGrid>(*dialog, "SGrid2").row(), c.currentAfter);
        EXPECT_EQ(control<QLabel>(*dialog, "LColItem").text(), "2");
        click(&control<QPushButton>(*dialog, "NextBtn1"));
        // The numbers are compared after "Дальше", along with the heading of page 2: column 0
        // there is the row numbering, so column 2 belongs to the second element, listed[1].
        EXPECT_EQ(dialog->workingCopy().ChNum, c.numbers);
        EXPECT_EQ(control<StringGrid>(*dialog, "SGCij1").text(2, 0), c.listed[1]);
        dialog->reject();
    }
}

namespace {

// Pb, Cd, Zn, Cu and Ni with values that tell every element, variant and component apart, and
// two locations with different elements present.
DbArrays fiveElements() {
    // The counts are set before SetLengthAr, which sizes the arrays by them; the loops below index
    // straight into those arrays.
    DbArrays ar;
    ar.NCh = 5;
    ar.NVar = 2;
    ar.NMR = 2;
    SetLengthAr(ar);
    ar.ChNum = {82, 48, 30, 29, 28};
    for (int m = 0; m < MediaCount; ++m) {
        for (int v = 0; v < ar.NVar; ++v) {
            // The digits spell the place: component m = 1, variant v = 0 and element e = 2 give
            // 200 + 10 + 3 = 213. A value that lands in the wrong column is recognised at once.
            for (int e = 0; e < ar.NCh; ++e) ar.Cij[m][v][e] = (m + 1) * 100 + (v + 1) * 10 + e + 1;
        }
        for (int e = 0; e < ar.NCh; ++e) {
            // Classes run from 1 to 4 and wrap round: in component 0 the fifth element gets 1 + 4
            // % 4 = 1, the same as the first. The ПДК values below tell those two apart: 0.5 and
            // 2.5.
            ar.KlOp[m][e] = 1 + (e + m) % 4;
            ar.PDK[m][e] = 0.5 * (e + 1) + m;
        }
    }
    for (int k = 0; k < ar.NMR; ++k) {
        ar.MObr[k] = 100 + k;
        ar.MIsp[k] = 10;
        ar.MNak[k] = 1000;
        ar.TK[k] = 2020;
        ar.TN[k] = 2000;
        ar.MestoR[k] = k == 0 ? "Полигон" : "Отвал";
    }
    // One flag per element, in the order of ChNum: the first location has Pb, Cd and Cu, the
    // second Cd, Zn and Ni. Removing an element must shift these flags along with the list.
    ar.ChMR[0] = {1, 1, 0, 1, 0};
    ar.ChMR[1] = {0, 1, 1, 0, 1};
    return ar;
}

std::string fileBytes(const DbArrays& ar) {
    // Comparing the formatted file covers all that is written in one check. A database that cannot
    // be formatted fails here and yields an empty string, so two failed ones would compare equal
    // but the test has failed already.
    auto bytes = formatDatabase(ar);
    EXPECT_TRUE(bytes.ok()) << (bytes.ok() ? "" : bytes.error().message);
    return bytes.ok() ? bytes.value() : std::string();
}

}  // namespace

TEST_F(WizardTest, RemovingAnElementTakesItsDataAndEveryOtherElementKeepsItsOwn) {
    // The first, an inner and the last element, so that a shift by one shows at either end of the
    // arrays.
    for (const int removed : {0, 1, 4}) {
        SCOPED_TRACE(removed);
        // The database is built anew in each pass, and edit() reports whether the wizard was
        // finished.
        given.Ar = fiveElements();
        ASSERT_TRUE(edit([&] {
            // removed counts from 0 and grid rows from 1, below the header.
            clickCell(&control<StringGrid>(*dialog, "SGrid2"), 1, removed + 1);
            click(&control<QPushButton>(*dialog, "DelBtn1"));
            // Going through pages 2 and 3 makes the wizard show and read back the shifted
            // concentrations, classes and presence flags before they are compared.
            click(&control<QPushButton>(*dialog, "NextBtn1"));
            click(&control<QPushButton>(*dialog, "NextBtn2"));
            click(&control<QPushButton>(*dialog, "FinishBtn1"));
        }));
        EXPECT_EQ(fileBytes(dialog->workingCopy()),
                  fileBytes(withoutElement(fiveElements(), removed)));
    }
}

TEST_F(WizardTest, AnElementRemovedAndAddedAgainStartsEmpty) {
    given.Ar = fiveElements();
    ASSERT_TRUE(edit([&] {
        // Cd goes, its data seen on every page first, and comes back at the end of the list.
        click(&control<QPushButton>(*dialog, "NextBtn1"));
        // Visiting pages 2 and 3 first fills their grids with Cd's values. Stale cells would then
        // show up if the removal left them behind for the element added later.
        click(&control<QPushButton>(*dialog, "NextBtn2"));
        click(&control<QPushButton>(*dialog, "BackBtn3"));
        click(&control<QPushButton>(*dialog, "BackBtn2"));
        clickCell(&control<StringGrid>(*dialog, "SGrid2"), 1, 2);
        click(&control<QPushButton>(*dialog, "DelBtn1"));
        // Row 48 of the catalogue is Cd itself, so the element that comes back has the same number
        // as the one removed.
        clickCell(&control<StringGrid>(*dialog, "SGrid1"), 1, 48);
        click(&control<QPushButton>(*dialog, "AddBtn1"));
        EXPECT_EQ(control<StringGrid>(*dialog, "SGrid2").text(1, 5), "Cd");
        click(&control<QPushButton>(*dialog, "NextBtn1"));
        for (int m = 1; m <= MediaCount; ++m) {
            choose(&control<QComboBox>(*dialog, "CBSreda1"), m - 1);
            const StringGrid* cij = m == 1   ? &control<StringGrid>(*dialog, "SGCij1")
                                    : m == 2 ? &control<StringGrid>(*dialog, "SGCij2")
                                             : &control<StringGrid>(*dialog, "SGCij3");
            // Cd is now the fifth element, so its column is 5. Ni was fifth and moved to column 4
            // with its own value: for component 1, variant 1 that is 100 + 15 = 115.
            EXPECT_EQ(cij->text(5, 1), "") << m;
            EXPECT_EQ(cij->text(4, 1), QString::number(m * 100 + 15)) << "Ni keeps its value";
        }
        click(&control<QPushButton>(*dialog, "NextBtn2"));
        // The order is now Pb, Zn, Cu, Ni, Cd, so list items 4 and 2 are Cd and Cu. Location 1 had
        // both before; Cu keeps its tick although it moved from item 3 to item 2.
        EXPECT_FALSE(ticked(&control<QListWidget>(*dialog, "CLB1"), 4))
            << "Cd is not present where it was";
        EXPECT_TRUE(ticked(&control<QListWidget>(*dialog, "CLB1"), 2))
            << "Cu is present where it was";
        click(&control<QPushButton>(*dialog, "FinishBtn1"));
    }));
    // The expected database is the one without Cd plus a last element 48 whose concentrations,
    // classes and ПДК are all zero.
    DbArrays expected = withoutElement(fiveElements(), 1);
    ++expected.NCh;
    expected.ChNum.push_back(48);
    for (int m = 0; m < MediaCount; ++m) {
        for (auto& variant : expected.Cij[m]) variant.push_back(0);
        expected.KlOp[m].push_back(0);
        expected.PDK[m].push_back(0);
    }
    EXPECT_EQ(fileBytes(dialog->workingCopy()), fileBytes(expected));
}

TEST_F(WizardTest, TheElementListRefusesDuplicatesAndAnEmptyList) {
    openWithoutLoop(false);
    // The second 26 must be refused, so the count stays at 1.
    addElements(*dialog, {26, 26});
    EXPECT_EQ(control<QLabel>(*dialog, "LColItem").text(), "1");
    addElements(*dialog, {29, 1});
    // The list is Fe, Cu, H at this point, in the order added, and row 3 is H. Removing it leaves
    // row 3 in the grid but empty, which the next step relies on.
    clickCell(&control<StringGrid>(*dialog, "SGrid2"), 1, 3);
    click(&control<QPushButton>(*dialog, "DelBtn1"));
    EXPECT_EQ(symbolsListed(*dialog), (QStringList{"Fe", "Cu", ""}));
    // An empty row current: nothing happens.
    clickCell(&control<StringGrid>(*dialog, "SGrid2"), 1, 3);
    click(&control<QPushButton>(*dialog, "DelBtn1"));
    EXPECT_EQ(control<QLabel>(*dialog, "LColItem").text(), "2");
    clickCell(&control<StringGrid>(*dialog, "SGrid2"), 1, 1);
    click(&control<QPushButton>(*dialog, "DelBtn1"));
    EXPECT_EQ(symbolsListed(*dialog), (QStringList{"Cu", "", ""}));
    // The only element goes whichever row is current; "Дальше" then waits for an element.
    clickCell(&control<StringGrid>(*dialog, "SGrid2"), 1, 3);
    click(&control<QPushButton>(*dialog, "DelBtn1"));
    EXPECT_EQ(control<QLabel>(*dialog, "LColItem").text(), "0");
    EXPECT_EQ(symbolsListed(*dialog), (QStringList{"", "", ""})) << "the grid never shrinks";
    EXPECT_FALSE(control<QPushButton>(*dialog, "NextBtn1").isEnabled());
    // A click on a disabled button has no effect, so page 1 must still be the one shown.
    click(&control<QPushButton>(*dialog, "NextBtn1"));
    EXPECT_TRUE(control<QFrame>(*dialog, "P1").isVisible());
    // A removed element can come back, at the end.
    addElements(*dialog, {29, 26});
    EXPECT_EQ(symbolsListed(*dialog), (QStringList{"Cu", "Fe", ""}));
    EXPECT_TRUE(control<QPushButton>(*dialog, "NextBtn1").isEnabled());

    // Every element of the catalogue, and then nothing more.
    for (int r = 1; r <= CatalogueSize; ++r) {
        control<StringGrid>(*dialog, "SGrid1").setCurrentCell(1, r);
        click(&control<QPushButton>(*dialog, "AddBtn1"));
    }
    EXPECT_EQ(control<QLabel>(*dialog, "LColItem").text(), "109");
    click(&control<QPushButton>(*dialog, "AddBtn1"));
    EXPECT_EQ(dialog->workingCopy().NCh, 109);
    dialog->reject();
}

TEST_F(WizardTest, AnEmptyLastVariantRowIsDroppedOnlyWhenEmptyInEveryComponent) {
    struct Case {
        const char* name;
        // Texts typed into cell (1, row) of each component's grid; three rows are shown.
        std::array<std::array<const char*, 3>, 3> typed;
        // The number of variants left in the database; rowsShownAfter is one more, for the header
        // row.
        int variants;
        int rowsShownAfter;
    };
    // Only the last row is considered for dropping. In the third case rows 2 and 3 are both empty,
    // yet just row 3 goes and row 2 stays as a variant of zeros. In the second case the 5 in the
    // third component keeps row 3 for all three.
    const Case cases[] = {
        {"empty everywhere", {{{"1", "2", ""}, {"", "", ""}, {"", "", ""}}}, 2, 3},
        {"filled in the air only", {{{"1", "", ""}, {"", "", ""}, {"", "", "5"}}}, 3, 4},
        {"two empty rows at the end", {{{"1", "", ""}, {"", "", ""}, {"", "", ""}}}, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openWithoutLoop(false);
        addElements(*dialog, {26});
        click(&control<QPushButton>(*dialog, "NextBtn1"));
        // Enter in the last variant row adds another one. From the single row at the start, two
        // presses make three, and the header brings rowCount to 4.
        press(Qt::Key_Return);
        press(Qt::Key_Return);  // three variant rows, the last current
        ASSERT_EQ(control<StringGrid>(*dialog, "SGCij1").rowCount(), 4);
        const std::array<StringGrid*, 3> grids{&control<StringGrid>(*dialog, "SGCij1"),
                                               &control<StringGrid>(*dialog, "SGCij2"),
                                               &control<StringGrid>(*dialog, "SGCij3")};
        for (int m = 0; m < 3; ++m) {
            choose(&control<QComboBox>(*dialog, "CBSreda1"), m);
            for (int row = 1; row <= 3; ++row) {
                // Cells meant to be empty are not touched at all, so they keep the state a new row
                // has.
                if (*c.typed[m][row - 1] == '\0') continue;
                clickCell(grids[m], 1, row);
                type(QString::fromLatin1(c.typed[m][row - 1]));
            }
        }
        // Leaving page 2 is what drops the empty row, so the count and the grid are checked only
        // after this click.
        click(&control<QPushButton>(*dialog, "NextBtn2"));
        EXPECT_EQ(dialog->workingCopy().NVar, c.variants);
        EXPECT_EQ(control<StringGrid>(*dialog, "SGCij1").rowCount(), c.rowsShownAfter);
        for (int m = 0; m < 3; ++m) {
            // Dropping a variant has to shorten all three components alike; otherwise their rows
            // would no longer match NVar.
            ASSERT_EQ(dialog->workingCopy().Cij[m].size(), static_cast<std::size_t>(c.variants));
            for (int v = 0; v < c.variants; ++v) {
                const char* text = c.typed[m][v];
                // An empty cell inside a kept row is stored as 0, as for row 2 in the first
                // component of the third case.
                EXPECT_EQ(dialog->workingCopy().Cij[m][v][0], *text ? std::atof(text) : 0.0)
                    << m << "," << v;
            }
        }
        // Back on page 2 a new row continues the numbering.
        click(&control<QPushButton>(*dialog, "BackBtn3"));
        choose(&control<QComboBox>(*dialog, "CBSreda1"), 0);
        // The last row has to be current, as Enter adds a row only from there. In the first case
        // the grid goes from 3 rows to 4 and the new row is numbered 3.
        clickCell(&control<StringGrid>(*dialog, "SGCij1"), 1,
                  control<StringGrid>(*dialog, "SGCij1").rowCount() - 1);
        press(Qt::Key_Return);
        EXPECT_EQ(control<StringGrid>(*dialog, "SGCij1")
                      .text(0, control<StringGrid>(*dialog, "SGCij1").rowCount() - 1),
                  QString::number(control<StringGrid>(*dialog, "SGCij1").rowCount() - 1));
        // The new row counts as a variant at once, before page 2 is left again.
        EXPECT_EQ(dialog->workingCopy().NVar,
                  control<StringGrid>(*dialog, "SGCij1").rowCount() - 1);
        dialog->reject();
    }
}

TEST_F(WizardTest, HazardClassesAndPdkAreKeptWhenNoVariantIsLeft) {
    openWithoutLoop(false);
    addElements(*dialog, {26});
    click(&control<QPushButton>(*dialog, "NextBtn1"));
    clickCell(&control<StringGrid>(*dialog, "SGdop1"), 1, 1);
    type("3");
    press(Qt::Key_Return);  // one element: Enter goes down to the ПДК row
    EXPECT_EQ(control<StringGrid>(*dialog, "SGdop1").row(), 2);
    type("0,3");
    press(Qt::Key_Return);  // the last cell: nowhere to go
    EXPECT_EQ(control<StringGrid>(*dialog, "SGdop1").row(), 2);
    click(&control<QPushButton>(*dialog, "NextBtn2"));
    // The single variant row was never filled, so leaving the page drops it and no variant
    // remains. Classes and ПДК belong to the element, not to a variant, and must survive that.
    EXPECT_EQ(dialog->workingCopy().NVar, 0);
    EXPECT_EQ(dialog->workingCopy().KlOp[0], std::vector<std::int32_t>{3});
    EXPECT_EQ(dialog->workingCopy().PDK[0], std::vector<double>{0.3});
    EXPECT_EQ(control<StringGrid>(*dialog, "SGCij1").rowCount(), 2) << "one row stays to type into";
    dialog->reject();
}

TEST_F(WizardTest, EditModeShowsZerosAsEmptyCellsAndStoresEmptyCellsAsZero) {
    DbArrays ar = exampleDatabase();
    // One zero of each kind. Grid cells count from 1 past the headings, so Cij[1][0][2] is column
    // 3, row 1 of SGCij2, KlOp[2][1] is column 2, row 1 of SGdop3, and PDK[0][3] is column 4, row
    // 2 of SGdop1.
    ar.Cij[1][0][2] = 0;
    ar.KlOp[2][1] = 0;
    ar.PDK[0][3] = 0;
    ar.MIsp[0] = 0;
    given.Ar = ar;
    openWithoutLoop(true);
    click(&control<QPushButton>(*dialog, "NextBtn1"));
    EXPECT_EQ(control<StringGrid>(*dialog, "SGCij2").text(3, 1), "");
    EXPECT_EQ(control<StringGrid>(*dialog, "SGdop3").text(2, 1), "");
    EXPECT_EQ(control<StringGrid>(*dialog, "SGdop1").text(4, 2), "");
    // A class that is not zero shows as its number, so the empty cells above come from the zeros
    // and not from a grid left unfilled.
    EXPECT_EQ(control<StringGrid>(*dialog, "SGdop1").text(1, 1), QString::number(ar.KlOp[0][0]));
    click(&control<QPushButton>(*dialog, "NextBtn2"));
    // Leaving page 2 reads the cells back, and the empty ones have to become the zeros they stood
    // for.
    EXPECT_TRUE(sameMeaningfulContent(dialog->workingCopy(), ar)) << "nothing changed on the way";
    EXPECT_EQ(control<StringGrid>(*dialog, "SGridT").text(1, 2), "0")
        << "location 1 shows its zeros on arrival";
    // Choosing another location and returning makes the wizard load location 1 again, this time by
    // the path that hides zeros.
    choose(&control<QComboBox>(*dialog, "CBoxVar"), 1);
    choose(&control<QComboBox>(*dialog, "CBoxVar"), 0);
    EXPECT_EQ(control<StringGrid>(*dialog, "SGridT").text(1, 2), "")
        << "and hides them when called back";
    dialog->reject();
}

TEST_F(WizardTest, FinishDropsTheOpenLocationOnlyWhenItIsLeftIncomplete) {
    struct Case {
        const char* name;
        std::function<void()> act;
        // The expected number of locations after "Готово", starting from the three in the example
        // database.
        int locations;
    };
    // Fills whatever location is displayed. The rows are, in order, MObr, MIsp, MNak, TK, TN and
    // MestoR; the tick on the first element is needed as well, since a location without one is
    // incomplete.
    const auto fillDisplayed = [&](const char* name) {
        const QStringList values{"10", "5", "100", "2024", "2020", QString::fromUtf8(name)};
        for (int r = 1; r <= 6; ++r)
            control<StringGrid>(*dialog, "SGridT").setText(1, r, values[r - 1]);
        toggle(&control<QListWidget>(*dialog, "CLB1"), 0);
    };
    // Each act runs on page 3 just before "Готово". The open location is the extra one that AddVar
    // starts after the stored ones, and only that one may be dropped; a stored location stays even
    // when it is shown with a gap.
    const Case cases[] = {
        {"a stored location displayed incomplete stays",
         [&] {
             choose(&control<QComboBox>(*dialog, "CBoxVar"),
                    2);  // location 3 has a zero mass, shown empty
             ASSERT_EQ(control<StringGrid>(*dialog, "SGridT").text(1, 2), "");
         },
         3},
        {"the open location displayed empty goes",
         [&] {
             choose(&control<QComboBox>(*dialog, "CBoxVar"), 2);
             // An empty cell makes a location incomplete but a typed 0 does not. Filling in the
             // zero lets AddVar accept location 3 and open the fourth, so NMR becomes 4.
             control<StringGrid>(*dialog, "SGridT").setText(1, 2, QStringLiteral("0"));
             click(&control<QPushButton>(*dialog, "AddVar"));
             ASSERT_EQ(dialog->workingCopy().NMR, 4);
         },
         3},
        {"the open location filled in is kept with what it shows",
         [&] {
             choose(&control<QComboBox>(*dialog, "CBoxVar"), 2);
             // The same way to a fourth location as in the case before, which is then filled in
             // but never stored by AddVar; "Готово" itself has to take over what is displayed.
             control<StringGrid>(*dialog, "SGridT").setText(1, 2, QStringLiteral("0"));
             click(&control<QPushButton>(*dialog, "AddVar"));
             fillDisplayed("Новое место");
         },
         4},
        {"the open location not displayed goes",
         [&] {
             choose(&control<QComboBox>(*dialog, "CBoxVar"), 2);
             control<StringGrid>(*dialog, "SGridT").setText(1, 2, QStringLiteral("0"));
             click(&control<QPushButton>(*dialog, "AddVar"));
             fillDisplayed("Новое место");
             // Going to another location leaves the filled-in one unstored. At "Готово" it is no
             // longer displayed, so it is dropped despite having been complete.
             choose(&control<QComboBox>(*dialog, "CBoxVar"), 0);
         },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        given.Ar = exampleDatabase();
        const bool ok = edit([&] {
            click(&control<QPushButton>(*dialog, "NextBtn1"));
            click(&control<QPushButton>(*dialog, "NextBtn2"));
            c.act();
            click(&control<QPushButton>(*dialog, "FinishBtn1"));
        });
        EXPECT_TRUE(ok);
        EXPECT_EQ(dialog->workingCopy().NMR, c.locations);
        // Location 3 is checked by name in all cases, so that dropping the wrong entry would not
        // pass on the count alone.
        EXPECT_EQ(dialog->workingCopy().MestoR[2], "Отвал №3");
        // The fourth location holds the values of fillDisplayed: year 2024 from row 4 and the tick
        // on the first element.
        if (c.locations == 4) {
            EXPECT_EQ(dialog->workingCopy().MestoR[3], "Новое место");
            EXPECT_EQ(dialog->workingCopy().TK[3], 2024);
            EXPECT_EQ(dialog->workingCopy().ChMR[3][0], 1);
        }
    }
}

TEST_F(WizardTest, TheLocationListStopsAtTheHundredth) {
    openWithoutLoop(false);
    addElements(*dialog, {26});
    click(&control<QPushButton>(*dialog, "NextBtn1"));
    click(&control<QPushButton>(*dialog, "NextBtn2"));
    // Each pass fills a complete location and stores it, and AddVar opens the next one for the
    // following pass. Only the hundredth pass has no next one to open.
    for (int k = 1; k <= MaxLocations; ++k) {
        const QStringList values{"1", "1", "1", "2024", "2020", QStringLiteral("Место %1").arg(k)};
        for (int r = 1; r <= 6; ++r)
            control<StringGrid>(*dialog, "SGridT").setText(1, r, values[r - 1]);
        // The tick is set rather than toggled, so it is on whatever state the list was left in by
        // the pass before.
        control<QListWidget>(*dialog, "CLB1").item(0)->setCheckState(Qt::Checked);
        click(&control<QPushButton>(*dialog, "AddVar"));
    }
    // Elsewhere NMR also counts the open location, so after one is stored it is one higher. At the
    // limit it stays at 100.
    EXPECT_EQ(dialog->workingCopy().NMR, MaxLocations);
    EXPECT_EQ(control<QComboBox>(*dialog, "CBoxVar").count(), MaxLocations);
    EXPECT_EQ(control<QComboBox>(*dialog, "CBoxVar").currentIndex(), MaxLocations - 1);
    EXPECT_EQ(control<StringGrid>(*dialog, "SGridT").text(1, 6), "Место 100")
        << "no empty 101st location opened";
    // The last location can still be changed: storing it again overwrites entry 99 in place
    // instead of adding one.
    control<StringGrid>(*dialog, "SGridT").setText(1, 6, QStringLiteral("Последнее"));
    click(&control<QPushButton>(*dialog, "AddVar"));
    EXPECT_EQ(dialog->workingCopy().NMR, MaxLocations);
    EXPECT_EQ(dialog->workingCopy().MestoR[99], "Последнее");
    click(&control<QPushButton>(*dialog, "FinishBtn1"));
    // The hundredth location is complete, so finishing has nothing to drop.
    EXPECT_EQ(dialog->workingCopy().NMR, MaxLocations);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(WizardTest, ASecondArrivalShowsLocationOne) {
    given.Ar = exampleDatabase();
    openWithoutLoop(true);
    click(&control<QPushButton>(*dialog, "NextBtn1"));
    click(&control<QPushButton>(*dialog, "NextBtn2"));
    // Location 2 is chosen so that the return to the first one on the second arrival can be seen.
    choose(&control<QComboBox>(*dialog, "CBoxVar"), 1);
    ASSERT_EQ(control<QLabel>(*dialog, "LV").text(), "2");
    click(&control<QPushButton>(*dialog, "BackBtn3"));
    click(&control<QPushButton>(*dialog, "NextBtn2"));
    EXPECT_EQ(control<QComboBox>(*dialog, "CBoxVar").currentIndex(), 0);
    EXPECT_EQ(control<QLabel>(*dialog, "LV").text(), "1");
    EXPECT_EQ(control<StringGrid>(*dialog, "SGridT").text(1, 6), "Полигон ТБО");
    EXPECT_EQ(control<QLabel>(*dialog, "LCV").text(), "3");
    dialog->reject();

    // A new database: location 1 is still the open one, and keeps what was typed for it.
    openWithoutLoop(false);
    EXPECT_EQ(control<StringGrid>(*dialog, "SGridT").text(1, 6), "")
        << "activation empties the values";
    addElements(*dialog, {26});
    click(&control<QPushButton>(*dialog, "NextBtn1"));
    click(&control<QPushButton>(*dialog, "NextBtn2"));
    // Page 3 opens with the first parameter row taking the keys, so the text lands in cell (1, 1).
    type("12");
    click(&control<QPushButton>(*dialog, "BackBtn3"));
    click(&control<QPushButton>(*dialog, "NextBtn2"));
    // The half-typed location survives the trip to page 2 and back. "Готово" stays disabled
    // because one value out of six, with nothing ticked, does not make a location complete.
    EXPECT_EQ(control<StringGrid>(*dialog, "SGridT").text(1, 1), "12");
    EXPECT_FALSE(control<QPushButton>(*dialog, "FinishBtn1").isEnabled());
    dialog->reject();
}

TEST_F(WizardTest, EnterInTheParameterGridStoresAndShiftEnterMovesDown) {
    given.Ar = exampleDatabase();
    openWithoutLoop(true);
    click(&control<QPushButton>(*dialog, "NextBtn1"));
    click(&control<QPushButton>(*dialog, "NextBtn2"));
    ASSERT_EQ(focused(), control<StringGrid>(*dialog, "SGridT").editor());
    // Both modifiers only move: from row 1 to row 2 with Shift, then on to row 3 with Ctrl.
    press(Qt::Key_Return, Qt::ShiftModifier);
    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(control<StringGrid>(*dialog, "SGridT").row(), 3);
    // Row 3 is MNak. Typing into a cell just reached overwrites its text.
    type("9");
    // The location is complete, so plain Enter stores it and leaves the current row at 3. In an
    // incomplete location it would move on instead.
    press(Qt::Key_Return);  // "Сохранить вариант" takes it
    EXPECT_EQ(dialog->workingCopy().MNak[0], 9) << "the typed text replaced the value";
    EXPECT_EQ(control<StringGrid>(*dialog, "SGridT").row(), 3);
    dialog->reject();
}

TEST_F(WizardTest, EnterEndsTheCellsTypingAndMovesOnInAnIncompleteLocation) {
    // The same location typed twice: once with Enter after every value, once with Shift+Enter.
    std::string bytes[2];
    // Until a location is complete, plain Enter cannot store it and moves down like Shift+Enter.
    // Both passes must therefore end in the same file.
    for (const bool plainEnter : {true, false}) {
        SCOPED_TRACE(plainEnter ? "Enter" : "Shift+Enter");
        ASSERT_TRUE(create([&] {
            addElements(*dialog, {26});
            click(&control<QPushButton>(*dialog, "NextBtn1"));
            type("0,5");
            click(&control<QPushButton>(*dialog, "NextBtn2"));
            const Qt::KeyboardModifiers modifiers = plainEnter ? Qt::NoModifier : Qt::ShiftModifier;
            for (const char* value : {"800", "650", "15000", "2000", "1990"}) {
                type(QString::fromLatin1(value));
                press(Qt::Key_Return, modifiers);
            }
            EXPECT_EQ(control<StringGrid>(*dialog, "SGridT").text(1, 1), "800") << "not 800650";
            EXPECT_EQ(control<StringGrid>(*dialog, "SGridT").text(1, 2), "650");
            EXPECT_EQ(control<StringGrid>(*dialog, "SGridT").row(), 6);
            type(QStringLiteral("Полигон"));
            // All six rows are filled, but the missing tick still makes the location incomplete.
            // Row 6 is the last, so the current row does not change.
            press(Qt::Key_Return, modifiers);  // nothing ticked: not stored, the name kept
            EXPECT_EQ(dialog->workingCopy().NMR, 1);
            EXPECT_EQ(control<StringGrid>(*dialog, "SGridT").text(1, 6), "Полигон");
            EXPECT_EQ(control<StringGrid>(*dialog, "SGridT").row(), 6);
            toggle(&control<QListWidget>(*dialog, "CLB1"), 0);
            press(Qt::Key_Return);
            // The count is the stored location plus the empty one opened after it. "Готово" then
            // drops the empty one, so the file has a single location.
            EXPECT_EQ(dialog->workingCopy().NMR, 2);
            click(&control<QPushButton>(*dialog, "FinishBtn1"));
        }));
        bytes[plainEnter ? 0 : 1] = fileBytes(dialog->workingCopy());
    }
    EXPECT_EQ(bytes[0], bytes[1]);
    // The dialog now holds the second pass, typed with Shift+Enter. As the bytes of both passes
    // are equal, these values hold for the first one too.
    EXPECT_EQ(dialog->workingCopy().MObr[0], 800);
    EXPECT_EQ(dialog->workingCopy().MIsp[0], 650);
}

TEST_F(WizardTest, EnterOnTheNameOfAnIncompleteLocationGoesToTheValueMissing) {
    openWithoutLoop(false);
    addElements(*dialog, {26});
    click(&control<QPushButton>(*dialog, "NextBtn1"));
    click(&control<QPushButton>(*dialog, "NextBtn2"));
    // The empty string types nothing, so Enter passes over row 2 and leaves it blank while the
    // other numbers are filled.
    for (const char* value : {"800", "", "15000", "2000", "1990"}) {
        type(QString::fromLatin1(value));
        press(Qt::Key_Return);
    }
    type(QStringLiteral("Полигон"));
    press(Qt::Key_Return);
    // Enter on the last row looks for what is missing and finds the blank cell in row 2, instead
    // of staying on the name.
    EXPECT_EQ(control<StringGrid>(*dialog, "SGridT").row(), 2);
    EXPECT_EQ(control<StringGrid>(*dialog, "SGridT").text(1, 6), "Полигон");
    type("650");
    // No element is ticked, so filling the gap does not complete the location. Enter moves down
    // one row to 3, whose value must remain as it was.
    press(Qt::Key_Return);
    EXPECT_EQ(control<StringGrid>(*dialog, "SGridT").text(1, 2), "650");
    EXPECT_EQ(control<StringGrid>(*dialog, "SGridT").row(), 3);
    EXPECT_EQ(control<StringGrid>(*dialog, "SGridT").text(1, 3), "15000");
    dialog->reject();
}

TEST_F(WizardTest, EditModeOpensDatabasesWithoutVariantsOrLocationsOrWithUnknownElements) {
    // Opens the wizard in edit mode on the example database as `change` leaves it.
    const auto openOn = [&](const std::function<void(DbArrays&)>& change) {
        DbArrays ar = exampleDatabase();
        change(ar);
        given.Ar = ar;
        openWithoutLoop(true);
        return ar;
    };
    {
        SCOPED_TRACE("no variants: one row to type into");
        // Only the count is cleared and the arrays keep their rows, so the wizard has to go by
        // NVar and not by the array sizes. It still shows the header and one blank row numbered 1.
        openOn([](DbArrays& ar) { ar.NVar = 0; });
        click(&control<QPushButton>(*dialog, "NextBtn1"));
        EXPECT_TRUE(control<QFrame>(*dialog, "P2").isVisible());
        EXPECT_EQ(control<StringGrid>(*dialog, "SGCij1").rowCount(), 2);
        EXPECT_EQ(control<StringGrid>(*dialog, "SGCij1").text(0, 1), "1");
        EXPECT_EQ(control<StringGrid>(*dialog, "SGCij1").text(1, 1), "");
        dialog->reject();
    }
    {
        SCOPED_TRACE("no locations: location 1 is open to fill in");
        // Here too only the count changes. The name cell must be empty on page 3, not filled from
        // the entries that remain in MestoR.
        openOn([](DbArrays& ar) { ar.NMR = 0; });
        click(&control<QPushButton>(*dialog, "NextBtn1"));
        click(&control<QPushButton>(*dialog, "NextBtn2"));
        EXPECT_TRUE(control<QFrame>(*dialog, "P3").isVisible());
        ASSERT_EQ(control<QComboBox>(*dialog, "CBoxVar").count(), 1);
        EXPECT_EQ(control<QComboBox>(*dialog, "CBoxVar").itemText(0), "1");
        EXPECT_EQ(control<StringGrid>(*dialog, "SGridT").text(1, 6), "");
        dialog->reject();
    }
    {
        SCOPED_TRACE("an element number the catalogue lacks stays the element's number");
        // The catalogue ends at 109, so 200 has no symbol and its row is blank. The second element
        // is looked up by its own number, which must not be upset by the blank one above it.
        const DbArrays ar = openOn([](DbArrays& ar) { ar.ChNum[0] = 200; });
        EXPECT_EQ(control<StringGrid>(*dialog, "SGrid2").text(1, 1), "");
        EXPECT_EQ(control<StringGrid>(*dialog, "SGrid2").text(1, 2),
                  control<StringGrid>(*dialog, "SGrid1").text(1, ar.ChNum[1]));
        click(&control<QPushButton>(*dialog, "NextBtn1"));
        // The number must come through the step to page 2 unchanged, so it cannot be worked out
        // again from the symbol shown, which is empty here.
        EXPECT_EQ(dialog->workingCopy().ChNum, ar.ChNum);
        dialog->reject();
    }
}
