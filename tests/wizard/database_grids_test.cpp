// The wizard's grids as a database, without widgets: what each cell shows of a database, and
// what reading the cells back gives.
#include <gtest/gtest.h>

#include <memory>

#include "sorvel2/wizard_model/cell_numbers.h"
#include "sorvel2/wizard_model/database_grids.h"
#include "tests/support/qt_printers.h"
#include "tests/wizard/database_edits.h"

using namespace sorvel2;

namespace {

// Checks that DatabaseGrids and a DbArrays database agree in both directions, with bare
// StringGridModel objects in place of widgets. A test fills the models from a small database
// through the show calls, may edit, remove or clear cells, then compares cell texts or reads the
// grids into a second database. Rows and columns are 1-based in the grids, as row 0 and column 0
// are fixed cells, while the arrays are 0-based. An element is therefore column i + 1 and a
// variant is row v + 1.
const Catalogue& smallCatalogue() {
    // A function-local static is built once, so the returned reference stays valid for the whole
    // run. The first field is the element's number, not its row: iron is number 26 but stands in
    // catalogue row 2.
    static const Catalogue items{
        {1, "H", "Водород", 1.008}, {26, "Fe", "Железо", 55.845}, {29, "Cu", "Медь", 63.546}};
    return items;
}

// Two elements (Fe, Cu), two variants, two locations; zeros where an empty cell is expected.
DbArrays smallDatabase() {
    DbArrays ar;
    ar.NCh = 2;
    ar.NVar = 2;
    ar.NMR = 2;
    // SetLengthAr is given nothing but `ar`, so the three counts are set before it.
    SetLengthAr(ar);
    ar.ChNum = {26, 29};
    // The order of indexes is medium, variant, element: Cij[1][1] = {0.004, 7.0} is the second
    // variant of the second medium, with 0.004 for Fe and 7.0 for Cu.
    ar.Cij[0] = {{0.25, 0.0}, {12.0, 1.5e20}};
    ar.Cij[1] = {{0.0, 0.0}, {0.004, 7.0}};
    ar.Cij[2] = {{3.0, 0.0}, {0.0, 0.5}};
    // KlOp and PDK have one value per medium and element and do not depend on the variant.
    ar.KlOp = {std::vector<std::int32_t>{1, 0}, {2, 3}, {4, 4}};
    ar.PDK = {std::vector<double>{0.01, 0.0}, {20.0, 0.5}, {1.0, 0.0}};
    ar.MObr[0] = 120.5;
    // MIsp and TN of the first location are zero on purpose: the location tests need fields that
    // are either shown as "0" or left blank.
    ar.MIsp[0] = 0.0;
    ar.MNak[0] = 500.0;
    ar.TK[0] = 2000;
    ar.TN[0] = 0;
    ar.MestoR[0] = "Полигон";
    ar.MObr[1] = 1.0;
    ar.MestoR[1] = "Отвал";
    return ar;
}

// The models of the wizard's grids at the sizes a fresh wizard gives them.
struct Grids {
    // The sizes count the fixed row and column, so setCols(2) leaves one ordinary column. The
    // additional grids have a header, a class row and a ПДК row; the location grid has a header
    // and six fields.
    Grids() {
        catalogue.setCols(4);
        catalogue.setRows(CatalogueSize + 1);
        selected.setCols(4);
        selected.setRows(2);
        for (int m = 0; m < MediaCount; ++m) {
            cij[m].setCols(2);
            cij[m].setRows(2);
            dop[m].setCols(2);
            dop[m].setRows(3);
        }
        location.setCols(2);
        location.setRows(7);
    }

    // Shows `ar` as the wizard does in edit mode.
    void showDatabase(const DbArrays& ar) {
        grids.showCatalogue(smallCatalogue());
        grids.showSelected(ar.ChNum, smallCatalogue());
        // The columns are made before the values are written, because a StringGridModel ignores a
        // text set outside its current size.
        grids.showElementColumns(DatabaseGrids::elementCount(ar));
        grids.showEnvironment(ar);
    }

    StringGridModel catalogue;
    StringGridModel selected;
    std::array<StringGridModel, MediaCount> cij;
    std::array<StringGridModel, MediaCount> dop;
    StringGridModel location;
    // Declared after the models because members are built in order of declaration, and this one is
    // handed the models and their addresses. It is also destroyed before them.
    DatabaseGrids grids{
        {catalogue, selected, {&cij[0], &cij[1], &cij[2]}, {&dop[0], &dop[1], &dop[2]}, location}};
};

// What the wizard's Ar2 holds before the second page is stored: the counts only.
DbArrays countsOf(const DbArrays& ar) {
    // The tables stay unset here, so when a test finds Cij, KlOp or PDK equal later, the values
    // came from the cells and were not carried over.
    DbArrays counts;
    counts.NCh = ar.NCh;
    counts.NVar = ar.NVar;
    return counts;
}

}  // namespace

TEST(DatabaseGrids, TheCatalogueShowsARowPerEntryAndNothingOfAnEarlierShowing) {
    Grids g;
    // Row 50 lies past the three entries, so the last check passes only if showing the catalogue
    // also empties the rows it does not fill.
    g.catalogue.setText(2, 50, QStringLiteral("left from before"));
    g.grids.showCatalogue(smallCatalogue());
    const QStringList expected[] = {{"1", "H", "Водород", "1,008"},
                                    {"26", "Fe", "Железо", "55,845"},
                                    {"29", "Cu", "Медь", "63,546"}};
    for (int r = 1; r <= 3; ++r) {
        for (int c = 0; c < 4; ++c) EXPECT_EQ(g.catalogue.text(c, r), expected[r - 1][c]) << r;
    }
    EXPECT_TRUE(g.catalogue.isEmpty(0, 4));
    EXPECT_TRUE(g.catalogue.isEmpty(2, 50));
}

TEST(DatabaseGrids, TheSelectedElementsAreCopiesOfTheirCatalogueRows) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> numbers;
        int rows;
        QStringList symbols;  // column 1 of rows 1..rows-1
    };
    // The row count is the header plus one row per number, but at least two. {26, 99, 29} gives 4
    // rows: the unknown 99 keeps a row with an empty symbol, so Cu stays third and rows still
    // match positions in ChNum. An empty list gives 2 rows, the second one blank.
    const Case cases[] = {
        {"two known", {29, 1}, 3, {"Cu", "H"}},
        {"one unknown between", {26, 99, 29}, 4, {"Fe", "", "Cu"}},
        {"none: a row to show", {}, 2, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grids g;
        g.grids.showCatalogue(smallCatalogue());
        g.grids.showSelected(c.numbers, smallCatalogue());
        EXPECT_EQ(g.selected.rows(), c.rows);
        QStringList symbols;
        for (int r = 1; r < g.selected.rows(); ++r) symbols << g.selected.text(1, r);
        EXPECT_EQ(symbols, c.symbols);
    }
    Grids g;
    g.grids.showCatalogue(smallCatalogue());
    g.grids.showSelected(std::vector<std::int32_t>{26}, smallCatalogue());
    EXPECT_EQ(g.selected.text(0, 1), "26");
    EXPECT_EQ(g.selected.text(2, 1), "Железо");
    EXPECT_EQ(g.selected.text(3, 1), "55,845");
}

TEST(DatabaseGrids, TheEnvironmentShowsEveryValueWhereTheUserLooksForIt) {
    Grids g;
    g.showDatabase(smallDatabase());
    for (int m = 0; m < MediaCount; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(g.cij[m].cols(), 3);
        EXPECT_EQ(g.cij[m].rows(), 3);
        EXPECT_EQ(g.dop[m].cols(), 3);
        EXPECT_EQ(g.cij[m].text(1, 0), "Fe");
        EXPECT_EQ(g.dop[m].text(2, 0), "Cu");
        EXPECT_EQ(g.cij[m].text(0, 2), "2") << "variants are numbered";
        EXPECT_EQ(g.dop[m].text(0, 1), "Класс опасности");
        EXPECT_EQ(g.dop[m].text(0, 2), "ПДК элемента");
    }
    struct Cell {
        const StringGridModel* grid;
        int col;
        int row;
        const char* text;
    };
    // Column and row swap places against the arrays: cell (2, 2) of cij[0] is Cij[0][1][1] =
    // 1.5e20, shown as "1,5E20". In the additional grids row 1 is KlOp and row 2 is PDK, so cell
    // (2, 2) of dop[1] is PDK[1][1] = 0.5. Stored zeros are expected as empty texts.
    const Cell cells[] = {
        {&g.cij[0], 1, 1, "0,25"}, {&g.cij[0], 2, 1, ""},      {&g.cij[0], 2, 2, "1,5E20"},
        {&g.cij[1], 1, 1, ""},     {&g.cij[1], 1, 2, "0,004"}, {&g.cij[2], 1, 1, "3"},
        {&g.dop[0], 1, 1, "1"},    {&g.dop[0], 2, 1, ""},      {&g.dop[0], 1, 2, "0,01"},
        {&g.dop[0], 2, 2, ""},     {&g.dop[1], 2, 2, "0,5"},   {&g.dop[2], 2, 1, "4"},
    };
    for (const Cell& c : cells) {
        EXPECT_EQ(c.grid->text(c.col, c.row), QString::fromUtf8(c.text))
            << "cell (" << c.col << ", " << c.row << ")";
    }
}

TEST(DatabaseGrids, WhatIsShownReadsBackAsTheDatabase) {
    const DbArrays ar = smallDatabase();
    Grids g;
    g.showDatabase(ar);
    DbArrays back = countsOf(ar);
    g.grids.readEnvironment(back);
    // The zeros survive the round trip although their cells are blank, since an empty cell reads
    // as 0.
    EXPECT_EQ(back.Cij, ar.Cij);
    EXPECT_EQ(back.KlOp, ar.KlOp);
    EXPECT_EQ(back.PDK, ar.PDK);

    back.NCh = 1;  // an element removed on the first page: its column is not read
    // The grids still show two elements and two variants, and `back` still holds tables of that
    // size. The counts in the database decide what is read, so Cij[0] shrinks to the single value
    // 0.25.
    back.NVar = 1;
    g.grids.readEnvironment(back);
    EXPECT_EQ(back.Cij[0], (std::vector<std::vector<double>>{{0.25}}));
    EXPECT_EQ(back.PDK[1], std::vector<double>{20.0});
}

TEST(DatabaseGrids, ADatabaseWithoutVariantsKeepsARowToTypeIntoAndItsClassesAndPdk) {
    DbArrays ar = smallDatabase();
    ar.NVar = 0;
    for (auto& table : ar.Cij) table.clear();
    Grids g;
    g.cij[1].setRows(5);  // a bigger earlier showing
    g.showDatabase(ar);
    for (int m = 0; m < MediaCount; ++m) {
        EXPECT_EQ(g.cij[m].rows(), 2) << m;
        EXPECT_TRUE(g.cij[m].isEmpty(0, 1)) << "the row has no variant number yet";
    }
    DbArrays back = countsOf(ar);
    g.grids.readEnvironment(back);
    // The blank row is there for typing; with NVar = 0 it does not turn into a variant of zeros.
    for (int m = 0; m < MediaCount; ++m) EXPECT_TRUE(back.Cij[m].empty()) << m;
    EXPECT_EQ(back.KlOp, ar.KlOp) << "read even without a variant";
    EXPECT_EQ(back.PDK, ar.PDK);
}

TEST(DatabaseGrids, AVariantIsEmptyOnlyWhenEmptyInEveryComponent) {
    Grids g;
    g.grids.showElementColumns(2);
    for (auto& cij : g.cij) cij.setRows(3);
    // The first argument is the number of elements to look at, the second the grid row of the
    // variant.
    EXPECT_TRUE(g.grids.variantEmpty(2, 2));
    g.cij[2].setText(2, 2, QStringLiteral("5"));
    EXPECT_FALSE(g.grids.variantEmpty(2, 2)) << "the last component, the last element";
    EXPECT_TRUE(g.grids.variantEmpty(1, 2)) << "a column past the elements does not count";
    // Shrinking hides the "5" without deleting it, so this checks that a hidden value does not
    // make the row count as filled.
    g.cij[2].setRows(2);
    EXPECT_TRUE(g.grids.variantEmpty(2, 2)) << "a row the grid does not show is empty";
    g.cij[0].setNumber(1, 1, 0.0);
    EXPECT_FALSE(g.grids.variantEmpty(2, 1)) << "a zero typed is not empty";
}

TEST(DatabaseGrids, ACellThatIsNoNumberStopsTheReadingWithItsMessage) {
    struct Case {
        const char* name;
        // 1-based, unlike the grid arrays, hence the `- 1` where the grid is picked. `additional`
        // chooses between the class and ПДК grid and the concentration grid.
        int medium;
        bool additional;
        int col;
        int row;
        const char* text;
        const char* message;
    };
    // Numbers in cells use a decimal comma, so "1.5" is refused with a point, while "2,5" is
    // refused because a class must be whole. The message quotes the text as it was typed.
    const Case cases[] = {
        {"a concentration", 2, false, 2, 2, "1.5", "'1.5' is not a valid floating point value"},
        {"a class with a comma", 1, true, 1, 1, "2,5", "'2,5' is not a valid integer value"},
        {"a ПДК of a comma", 3, true, 2, 2, ",", "',' is not a valid floating point value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DbArrays ar = smallDatabase();
        Grids g;
        g.showDatabase(ar);
        StringGridModel& grid = c.additional ? g.dop[c.medium - 1] : g.cij[c.medium - 1];
        grid.setText(c.col, c.row, QString::fromUtf8(c.text));
        DbArrays back = countsOf(ar);
        try {
            g.grids.readEnvironment(back);
            // Reached when the reading returns normally, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.message.toStdString(), c.message);
        }
    }
}

TEST(DatabaseGrids, ALocationShowsItsZerosOnlyWhenAsked) {
    const DbArrays ar = smallDatabase();
    Grids g;
    g.grids.showLocation(ar, 0, true);
    const QStringList all{"120,5", "0", "500", "2000", "0", "Полигон"};
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(g.location.text(1, r), all[r - 1]) << r;
    // The same grid is shown again without clearing, so the rows of MIsp and TN must be blanked
    // and may not keep the "0" of the first showing.
    g.grids.showLocation(ar, 0, false);
    const QStringList noZeros{"120,5", "", "500", "2000", "", "Полигон"};
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(g.location.text(1, r), noZeros[r - 1]) << r;
    EXPECT_FALSE(g.grids.locationFilled());
    g.grids.showLocation(ar, 0, true);
    // A "0" counts as filled and a blank does not, so the same location passes or fails depending
    // on how its zeros are shown.
    EXPECT_TRUE(g.grids.locationFilled());
    g.grids.clearLocation();
    for (int r = 1; r <= 6; ++r) EXPECT_TRUE(g.location.isEmpty(1, r)) << r;
}

TEST(DatabaseGrids, ALocationNeedsEveryRowFilled) {
    const DbArrays ar = smallDatabase();
    for (int empty = 1; empty <= 6; ++empty) {
        // A fresh set of grids per pass keeps exactly one row empty at a time.
        Grids g;
        g.grids.showLocation(ar, 0, true);
        g.location.setText(1, empty, QString());
        EXPECT_FALSE(g.grids.locationFilled()) << "row " << empty << " empty";
    }
}

TEST(DatabaseGrids, ALocationReadsBackFieldByFieldWithItsNameCut) {
    DbArrays ar = smallDatabase();
    ar.MestoR[0] = "Площадка с очень длинным именем";
    Grids g;
    g.grids.showLocation(ar, 0, true);
    DbArrays back = smallDatabase();
    // Location 0 is on show but is stored into slot 1 (0-based), so the values there can be told
    // from those the slot had before. The cut name keeps its trailing blank as the 25th character;
    // in UTF-8 those 25 characters take 46 bytes.
    g.grids.readLocation(back, 1);
    EXPECT_EQ(back.MObr[1], 120.5);
    EXPECT_EQ(back.MIsp[1], 0.0);
    EXPECT_EQ(back.MNak[1], 500.0);
    EXPECT_EQ(back.TK[1], 2000);
    EXPECT_EQ(back.TN[1], 0);
    EXPECT_EQ(back.MestoR[1], "Площадка с очень длинным ") << "25 characters, not bytes";
    EXPECT_EQ(back.MObr[0], 120.5) << "the other slots stay";
    EXPECT_EQ(back.MestoR[0], "Полигон");

    // A cell that cannot be read stops the storing there: the fields before it are stored,
    // it and those after it keep what the slot held.
    const double shown[] = {120.5, 0.0, 500.0, 2000.0, 0.0};
    for (int bad = 1; bad <= 5; ++bad) {
        SCOPED_TRACE(bad);
        // Showing the location again replaces the "x" of the pass before, so one cell is bad at a
        // time.
        g.grids.showLocation(ar, 0, true);
        g.location.setText(1, bad, QStringLiteral("x"));
        DbArrays partly = smallDatabase();
        // 9 differs from all the shown values, so a field still holding 9 was not written. With
        // `bad` = 3 the first two fields become 120.5 and 0 and the other three stay 9.
        partly.MObr[1] = partly.MIsp[1] = partly.MNak[1] = 9.0;
        partly.TK[1] = partly.TN[1] = 9;
        EXPECT_THROW(g.grids.readLocation(partly, 1), ConversionError);
        const double after[] = {partly.MObr[1], partly.MIsp[1], partly.MNak[1],
                                static_cast<double>(partly.TK[1]),
                                static_cast<double>(partly.TN[1])};
        for (int field = 1; field <= 5; ++field) {
            EXPECT_EQ(after[field - 1], field < bad ? shown[field - 1] : 9.0) << "field " << field;
        }
        EXPECT_EQ(partly.MestoR[1], "Отвал") << "the name comes last";
    }
}

TEST(DatabaseGrids, ARemovedElementTakesItsDataAndTheOthersKeepTheirs) {
    DbArrays ar = smallDatabase();
    for (int removed : {0, 1}) {
        SCOPED_TRACE(removed);
        Grids g;
        g.showDatabase(ar);
        // A row of another component, hidden in this one, moves with its element too.
        g.cij[1].setRows(5);
        g.cij[1].setText(2, 4, QStringLiteral("9"));
        g.cij[1].setRows(3);
        // The grids take the 1-based column while withoutElement takes the 0-based index, hence
        // the + 1.
        g.grids.removeElement(removed + 1);
        const DbArrays expected = wizard_test::withoutElement(ar, removed);
        DbArrays back = countsOf(expected);
        g.grids.readEnvironment(back);
        EXPECT_EQ(back.Cij, expected.Cij);
        EXPECT_EQ(back.KlOp, expected.KlOp);
        EXPECT_EQ(back.PDK, expected.PDK);
        for (int m = 0; m < MediaCount; ++m) {
            EXPECT_TRUE(g.cij[m].isEmpty(2, 1)) << "the freed column is empty, medium " << m;
            EXPECT_TRUE(g.dop[m].isEmpty(2, 1) && g.dop[m].isEmpty(2, 2));
        }
        g.cij[1].setRows(5);
        // Growing the grid brings row 4 back. Removing Fe moves the "9" of Cu from column 2 to
        // column 1; removing Cu deletes it and leaves column 1 empty as it was.
        EXPECT_EQ(g.cij[1].text(1, 4), removed == 1 ? QString() : QStringLiteral("9"));
        EXPECT_TRUE(g.cij[1].isEmpty(2, 4));
    }
}

TEST(DatabaseGrids, AnElementAddedAgainStartsEmpty) {
    Grids g;
    g.showDatabase(smallDatabase());
    // Column 2 is Cu. Clearing empties the column in place and shifts nothing, unlike a removal.
    g.grids.clearElement(2);
    for (int m = 0; m < MediaCount; ++m) {
        EXPECT_TRUE(g.cij[m].isEmpty(2, 2)) << m;
        EXPECT_TRUE(g.dop[m].isEmpty(2, 1) && g.dop[m].isEmpty(2, 2)) << m;
    }
    EXPECT_EQ(g.cij[0].text(1, 2), QStringLiteral("12")) << "the other element keeps its data";
}

TEST(DatabaseGrids, ThePresenceFlagsOfEveryLocationFollowTheirElements) {
    PresenceTable table{};
    for (int k = 0; k < MaxLocations; ++k) table[k] = {1, 0, 1, 1};
    // A flag in the last location and last column shows that the shift runs to the very end of the
    // table: it has to land one column to the left.
    table[MaxLocations - 1][MaxElements - 1] = 1;
    PresenceTable removed = table;
    // The index is 0-based here: taking column 1 out of {1, 0, 1, 1} closes the gap and gives {1,
    // 1, 1, 0}.
    DatabaseGrids::removeElementPresence(removed, 1);
    for (int k = 0; k < MaxLocations; ++k) {
        EXPECT_EQ((std::vector<int>(removed[k].begin(), removed[k].begin() + 4)),
                  (std::vector<int>{1, 1, 1, 0}))
            << k;
    }
    EXPECT_EQ(removed[MaxLocations - 1][MaxElements - 2], 1);
    EXPECT_EQ(removed[MaxLocations - 1][MaxElements - 1], 0) << "the last column is freed";

    PresenceTable cleared = table;
    DatabaseGrids::clearElementPresence(cleared, 2);
    for (int k = 0; k < MaxElements; ++k) EXPECT_EQ(cleared[k][2], 0) << k;
    // The flag to the right stays in its column, as clearing does not shift.
    EXPECT_EQ(cleared[0][3], 1);
}
