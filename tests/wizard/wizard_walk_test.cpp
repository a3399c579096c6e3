// Whole showings of the wizard, driven with keys and clicks from the first page to the last.
#include <QFile>
#include <QTemporaryDir>

#include "sorvel2/data/cp1251.h"
#include "tests/support/form_controls.h"
#include "tests/wizard/wizard_driver.h"

using sorvel2::testing::control;

using namespace sorvel2;
using namespace wizard_test;

namespace {

// Plays whole sessions by passing a script to `create` or `edit`, which runs it while the wizard
// is showing and returns whether the wizard was finished. The scripts act through the `dialog` of
// the fixture; the results are read afterwards from its `workingCopy()` and, in two tests, from
// the bytes of a written file. `given.Ar` is the current database, which must stay as it was, and
// `prompts` holds the answers to give and the messages and questions that came up. The steps of a
// script depend on each other, since focus, current cell and page carry over from one to the next.
std::string bytesOf(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().toStdString();
}

// Expected text is written in UTF-8 here but the file has one byte for each Cyrillic letter, so
// field widths come out right only after this conversion. A character outside the code page leaves
// no value to return.
std::string cp1251(const std::string& utf8) { return encodeCp1251(utf8).value(); }

}  // namespace

TEST_F(WizardTest, CreatingADatabaseFromNothingGivesTheTypedDatabaseAndItsFile) {
    const bool ok = create([&] {
        // Page 1: H, Fe and Cu added (Cu twice), then H removed from the top of the list.
        EXPECT_FALSE(control<QPushButton>(*dialog, "NextBtn1").isEnabled());
        EXPECT_EQ(focused(), &control<StringGrid>(*dialog, "SGrid1"));
        // The list already has the keyboard and stands on row 1, so Return adds H without a click.
        press(Qt::Key_Return);
        EXPECT_EQ(control<QLabel>(*dialog, "LColItem").text(), "1");
        EXPECT_TRUE(control<QPushButton>(*dialog, "NextBtn1").isEnabled());
        // Row numbers in this list match the element numbers: 25 steps down from row 1 reach 26,
        // Fe, and three more reach 29, Cu.
        for (int i = 0; i < 25; ++i) press(Qt::Key_Down);
        press(Qt::Key_Enter);
        for (int i = 0; i < 3; ++i) press(Qt::Key_Down);
        click(&control<QPushButton>(*dialog, "AddBtn1"));
        // The second click adds nothing: H, Fe and Cu make 3, not 4.
        click(&control<QPushButton>(*dialog, "AddBtn1"));
        EXPECT_EQ(control<QLabel>(*dialog, "LColItem").text(), "3");
        // Column 2, row 1, which is H. After the removal the rows below move up, the third is
        // blank, and the current row stays 1, now on Fe.
        clickCell(&control<StringGrid>(*dialog, "SGrid2"), 2, 1);
        click(&control<QPushButton>(*dialog, "DelBtn1"));
        EXPECT_EQ(control<QLabel>(*dialog, "LColItem").text(), "2");
        EXPECT_EQ(control<StringGrid>(*dialog, "SGrid2").text(1, 1), "Fe");
        EXPECT_EQ(control<StringGrid>(*dialog, "SGrid2").text(1, 2), "Cu");
        EXPECT_EQ(control<StringGrid>(*dialog, "SGrid2").text(1, 3), "");
        EXPECT_EQ(control<StringGrid>(*dialog, "SGrid2").row(), 1);

        // Page 2, groundwater: Enter at the end of the last row adds a variant row; ,25 becomes
        // 0,25; a third row is added and left empty.
        click(&control<QPushButton>(*dialog, "NextBtn1"));
        ASSERT_TRUE(control<QFrame>(*dialog, "P2").isVisible());
        EXPECT_EQ(control<StringGrid>(*dialog, "SGCij1").text(1, 0), "Fe");
        // Row 0 holds the element symbols, so one variant makes two rows.
        EXPECT_EQ(control<StringGrid>(*dialog, "SGCij1").rowCount(), 2);
        type("0,5");
        press(Qt::Key_Return);
        type("0,02");
        // Return moves right from Fe to Cu, and from the last column on to column 1 of a new row
        // 2.
        press(Qt::Key_Return);
        EXPECT_EQ(control<QLabel>(*dialog, "LColVar").text(), "2");
        EXPECT_EQ(control<StringGrid>(*dialog, "SGCij1").text(0, 2), "2");
        EXPECT_EQ(control<StringGrid>(*dialog, "SGCij1").col(), 1);
        EXPECT_EQ(control<StringGrid>(*dialog, "SGCij1").row(), 2);
        type(",25");
        press(Qt::Key_Return);
        EXPECT_EQ(control<StringGrid>(*dialog, "SGCij1").text(1, 2), "0,25");
        type("0,001");
        press(Qt::Key_Return);
        EXPECT_EQ(control<QLabel>(*dialog, "LColVar").text(), "3");
        clickCell(&control<StringGrid>(*dialog, "SGdop1"), 1, 1);
        // Entered row by row: 3 and 2 become `KlOp[0]` for Fe and Cu, then 0,3 and 1 become
        // `PDK[0]`.
        for (const char* value : {"3", "2", "0,3", "1"}) {
            type(QString::fromLatin1(value));
            press(Qt::Key_Return);
        }
        // Soil: the grid shows as many rows as the longest one.
        choose(&control<QComboBox>(*dialog, "CBSreda1"), 1);
        ASSERT_TRUE(control<StringGrid>(*dialog, "SGCij2").isVisible());
        // One header row plus the three variant rows made for groundwater, although nothing has
        // been typed for soil yet.
        EXPECT_EQ(control<StringGrid>(*dialog, "SGCij2").rowCount(), 4);
        EXPECT_EQ(control<StringGrid>(*dialog, "SGCij2").text(0, 3), "3");
        clickCell(&control<StringGrid>(*dialog, "SGCij2"), 1, 1);
        for (const char* value : {"12,75", "3,5", "7"}) {
            type(QString::fromLatin1(value));
            press(Qt::Key_Return);
        }
        // No Return follows: the click into the other grid has to take the value over, which the 8
        // in `Cij[1]` proves later.
        type("8");
        clickCell(&control<StringGrid>(*dialog, "SGdop2"), 1, 1);
        for (const char* value : {"3", "3", "25", "3"}) {
            type(QString::fromLatin1(value));
            press(Qt::Key_Return);
        }
        // Air: the second variant is left empty and stored as zeros.
        choose(&control<QComboBox>(*dialog, "CBSreda1"), 2);
        clickCell(&control<StringGrid>(*dialog, "SGCij3"), 1, 1);
        type("0,004");
        press(Qt::Key_Return);
        type("0,001");
        clickCell(&control<StringGrid>(*dialog, "SGdop3"), 1, 1);
        for (const char* value : {"3", "2", "0,04", "0,002"}) {
            type(QString::fromLatin1(value));
            press(Qt::Key_Return);
        }

        // Page 3: the empty third variant row is dropped, from the grids too.
        click(&control<QPushButton>(*dialog, "NextBtn2"));
        ASSERT_TRUE(control<QFrame>(*dialog, "P3").isVisible());
        // The second variant stays although its air cells are empty, because groundwater and soil
        // have values there. The third is empty in all three.
        EXPECT_EQ(dialog->workingCopy().NVar, 2);
        EXPECT_EQ(control<StringGrid>(*dialog, "SGCij1").rowCount(), 3);
        EXPECT_FALSE(control<QPushButton>(*dialog, "FinishBtn1").isEnabled());
        EXPECT_EQ(control<QListWidget>(*dialog, "CLB1").count(), 2);
        EXPECT_EQ(control<QListWidget>(*dialog, "CLB1").item(0)->text(), "Fe Железо");
        for (const char* value : {"1250,5", "300", "15000", "2000", "1990"}) {
            type(QString::fromLatin1(value));
            // Shift+Return moves down a row, whereas plain Return presses the button that stores
            // the location.
            press(Qt::Key_Return, Qt::ShiftModifier);
        }
        type(QStringLiteral("Полигон 1"));
        press(Qt::Key_Return, Qt::ShiftModifier);  // the last row: nowhere to go
        EXPECT_EQ(control<StringGrid>(*dialog, "SGridT").row(), 6);
        press(Qt::Key_Return);  // nothing ticked: not stored
        // While the wizard is open, `NMR` also counts the location being entered: 1 with none
        // stored, 2 once the first is stored. After finishing it is 1, the stored one alone.
        EXPECT_EQ(dialog->workingCopy().NMR, 1);
        EXPECT_FALSE(control<QPushButton>(*dialog, "FinishBtn1").isEnabled());
        toggle(&control<QListWidget>(*dialog, "CLB1"), 0);
        press(Qt::Key_Return);  // the page's default button, "Сохранить вариант"
        EXPECT_EQ(dialog->workingCopy().NMR, 2);
        EXPECT_EQ(control<QLabel>(*dialog, "LCV").text(), "2");
        EXPECT_EQ(control<QLabel>(*dialog, "LV").text(), "2");
        EXPECT_EQ(control<QComboBox>(*dialog, "CBoxVar").count(), 2);
        // Storing moves on to a fresh second location, so the fields are blank and the ticks
        // cleared.
        EXPECT_EQ(control<QComboBox>(*dialog, "CBoxVar").currentIndex(), 1);
        EXPECT_EQ(control<StringGrid>(*dialog, "SGridT").text(1, 1), "");
        EXPECT_FALSE(ticked(&control<QListWidget>(*dialog, "CLB1"), 0));
        EXPECT_TRUE(control<QPushButton>(*dialog, "FinishBtn1").isEnabled());
        // Finishing must drop this started location without a message, and `NMR` must come out as
        // 1.
        type("5");  // the second location, left incomplete
        click(&control<QPushButton>(*dialog, "FinishBtn1"));
    });
    ASSERT_TRUE(ok);
    EXPECT_TRUE(prompts.messages.isEmpty()) << takeErrors().join("\n").toStdString();

    const DbArrays& ar2 = dialog->workingCopy();
    EXPECT_EQ(ar2.NCh, 2);
    EXPECT_EQ(ar2.ChNum, (std::vector<std::int32_t>{26, 29}));
    EXPECT_EQ(ar2.NVar, 2);
    using Table = std::vector<std::vector<double>>;
    // The indexes run medium, variant, element: `Cij[0][1][0]` is groundwater, second variant, Fe,
    // which was typed as ,25.
    EXPECT_EQ(ar2.Cij[0], (Table{{0.5, 0.02}, {0.25, 0.001}}));
    EXPECT_EQ(ar2.Cij[1], (Table{{12.75, 3.5}, {7, 8}}));
    EXPECT_EQ(ar2.Cij[2], (Table{{0.004, 0.001}, {0, 0}}));
    EXPECT_EQ(ar2.KlOp[0], (std::vector<std::int32_t>{3, 2}));
    EXPECT_EQ(ar2.KlOp[1], (std::vector<std::int32_t>{3, 3}));
    EXPECT_EQ(ar2.KlOp[2], (std::vector<std::int32_t>{3, 2}));
    EXPECT_EQ(ar2.PDK[0], (std::vector<double>{0.3, 1}));
    EXPECT_EQ(ar2.PDK[1], (std::vector<double>{25, 3}));
    EXPECT_EQ(ar2.PDK[2], (std::vector<double>{0.04, 0.002}));
    EXPECT_EQ(ar2.NMR, 1);
    EXPECT_EQ(ar2.MObr[0], 1250.5);
    EXPECT_EQ(ar2.MIsp[0], 300);
    EXPECT_EQ(ar2.MNak[0], 15000);
    EXPECT_EQ(ar2.TK[0], 2000);
    EXPECT_EQ(ar2.TN[0], 1990);
    EXPECT_EQ(ar2.MestoR[0], "Полигон 1");
    EXPECT_EQ(ar2.ChMR[0][0], 1);
    EXPECT_EQ(ar2.ChMR[0][1], 0);

    // The literals join into one string with no line breaks. Concentrations take 14 characters
    // each, with the medium changing fastest, then the element, then the variant: 0.5, 12.75 and
    // 0.004 are Fe in the first variant. Next comes a group for each element, three `KlOp` values
    // of width 3 and three `PDK` values of width 14, then the ticks and the location, whose name
    // is padded on the left to 25.
    const std::string expected = cp1251(
        "  2    2  1"
        "   26   29"
        "      0.500000     12.750000      0.004000"
        "      0.020000      3.500000      0.001000"
        "      0.250000      7.000000      0.000000"
        "      0.001000      8.000000      0.000000"
        "  3  3  3      0.300000     25.000000      0.040000"
        "  2  3  2      1.000000      3.000000      0.002000"
        "   1   0"
        "   1250.500000    300.000000  15000.000000  2000  1990                Полигон 1");
    const auto bytes = formatDatabase(ar2);
    ASSERT_TRUE(bytes.ok()) << bytes.error().message;
    EXPECT_EQ(bytes.value(), expected);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("new.dat"));
    // Written to disk as well, to show that the file holds the same bytes as the formatted string.
    ASSERT_TRUE(writeDatabase(ar2, path.toStdString()).ok());
    EXPECT_EQ(bytesOf(path), expected);
}

TEST_F(WizardTest, EditingChangesOnlyWhatWasTypedAndTheFileShowsJustThat) {
    given.Ar = exampleDatabase();
    // A copy taken before the wizard opens, used both to show that `given.Ar` is unchanged and as
    // the base of the expected result.
    const DbArrays before = given.Ar;
    const bool ok = edit([&] {
        EXPECT_EQ(control<QLabel>(*dialog, "LColItem").text(), "6");
        const QStringList symbols{"Pb", "Cd", "Zn", "Cu", "Hg", "As"};
        for (int e = 0; e < symbols.size(); ++e) {
            EXPECT_EQ(control<StringGrid>(*dialog, "SGrid2").text(1, e + 1), symbols[e]);
        }
        EXPECT_TRUE(control<QPushButton>(*dialog, "NextBtn1").isEnabled());
        click(&control<QPushButton>(*dialog, "NextBtn1"));
        EXPECT_EQ(control<StringGrid>(*dialog, "SGCij1").text(1, 1), "0,015");
        EXPECT_EQ(control<QLabel>(*dialog, "LColVar").text(), "2");
        type("0,02");  // replaces the whole text of the current cell
        press(Qt::Key_Return);
        EXPECT_EQ(control<StringGrid>(*dialog, "SGCij1").text(1, 1), "0,02");

        click(&control<QPushButton>(*dialog, "NextBtn2"));
        EXPECT_TRUE(control<QPushButton>(*dialog, "FinishBtn1").isEnabled());
        EXPECT_EQ(control<StringGrid>(*dialog, "SGridT").text(1, 6), "Полигон ТБО");
        EXPECT_EQ(control<QLabel>(*dialog, "LSp").text(), "Pb,Cd,Zn,Cu,Hg,As");
        choose(&control<QComboBox>(*dialog, "CBoxVar"), 1);
        EXPECT_EQ(control<QLabel>(*dialog, "LV").text(), "2");
        EXPECT_EQ(control<StringGrid>(*dialog, "SGridT").text(1, 6), "Шламонакопитель");
        clickCell(&control<StringGrid>(*dialog, "SGridT"), 1, 6);
        type(QStringLiteral("Шламохранилище"));
        // The choice stays at index 1, unlike the storing of a new location, which moves on to a
        // blank one.
        press(Qt::Key_Return);  // stores location 2 into its own slot
        EXPECT_EQ(dialog->workingCopy().NMR, 3);
        EXPECT_EQ(control<QComboBox>(*dialog, "CBoxVar").currentIndex(), 1);
        click(&control<QPushButton>(*dialog, "FinishBtn1"));
    });
    ASSERT_TRUE(ok);
    EXPECT_TRUE(prompts.messages.isEmpty()) << takeErrors().join("\n").toStdString();
    EXPECT_EQ(given.Ar, before) << "the wizard never changes Ar";

    DbArrays expected = before;
    // Groundwater, first variant, first element: the Pb cell that showed 0,015.
    expected.Cij[0][0][0] = 0.02;
    expected.MestoR[1] = "Шламохранилище";
    EXPECT_TRUE(sameMeaningfulContent(dialog->workingCopy(), expected));

    // The written file is the old one with just the two fields changed.
    std::string file = bytesOf(QStringLiteral(SORVEL2_EXAMPLE_DB));
    // Replaces the first match only. A failed `ASSERT_NE` leaves just this lambda, so the test
    // goes on and the final comparison fails too.
    const auto replaceOnce = [&file](const std::string& from, const std::string& to) {
        const auto at = file.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        file.replace(at, from.size(), to);
    };
    replaceOnce("      0.015000", "      0.020000");
    // Both sides are 25 bytes long, 10 spaces and 15 letters against 11 and 14, so nothing after
    // the name shifts.
    replaceOnce(cp1251("          Шламонакопитель"), cp1251("           Шламохранилище"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("edited.dat"));
    ASSERT_TRUE(writeDatabase(dialog->workingCopy(), path.toStdString()).ok());
    EXPECT_EQ(bytesOf(path), file);
}

namespace {

enum class Way { CancelButton, Escape, CloseBox };

struct CancelCase {
    int page;
    Way way;
};

// Gives names such as `Page2Escape`. GoogleTest needs them unique and made of letters, digits or
// underscores.
std::string caseName(const ::testing::TestParamInfo<CancelCase>& info) {
    const char* way = info.param.way == Way::CancelButton ? "Button"
                      : info.param.way == Way::Escape     ? "Escape"
                                                          : "CloseBox";
    return "Page" + std::to_string(info.param.page) + way;
}

}  // namespace

// The parameter interface is added beside `WizardTest`, so the cases keep the fixture's `dialog`,
// `given` and `prompts`.
class WizardCancelTest : public WizardTest, public ::testing::WithParamInterface<CancelCase> {};

// Every way out without "Готово" asks first once something was changed; "Нет" leaves the user
// where they were, "Да" closes with Cancel and the current database as it was.
TEST_P(WizardCancelTest, AsksAndThenLeavesTheCurrentDatabaseAsItWas) {
    given.Ar = exampleDatabase();
    const DbArrays before = given.Ar;
    const CancelCase c = GetParam();
    // Called twice in each case, so both answers are given to the same way out.
    const auto leave = [&] {
        switch (c.way) {
            case Way::CancelButton:
                click(&control<QPushButton>(*dialog, "CancelBtn"));
                break;
            case Way::Escape:
                press(Qt::Key_Escape);
                break;
            case Way::CloseBox:
                dialog->close();
                break;
        }
    };
    // Used in order: the first attempt to leave is answered "Нет", the second "Да".
    prompts.yesNoAnswers = {false, true};
    const bool ok = edit([&] {
        // Makes a change for the wizard to ask about, and takes the count from 6 elements to 5,
        // which is checked after the refusal.
        click(&control<QPushButton>(*dialog, "DelBtn1"));  // the first element leaves the list
        if (c.page >= 2) {
            click(&control<QPushButton>(*dialog, "NextBtn1"));
            type("7");
            if (c.way == Way::Escape) {
                // The first Escape takes back the typing in the cell, and asks nothing.
                const QString before = control<StringGrid>(*dialog, "SGCij1").currentText();
                press(Qt::Key_Escape);
                ASSERT_TRUE(dialog->isVisible());
                EXPECT_TRUE(prompts.questions.isEmpty());
                EXPECT_NE(control<StringGrid>(*dialog, "SGCij1").currentText(), before);
                type("7");
                // Return ends the editing this time, so the next Escape is about leaving the
                // wizard, not about the cell.
                press(Qt::Key_Return);
            }
        }
        if (c.page >= 3) {
            // Cases for page 3 have passed through the page 2 steps above, so they carry a changed
            // concentration as well.
            click(&control<QPushButton>(*dialog, "NextBtn2"));
            clickCell(&control<StringGrid>(*dialog, "SGridT"), 1, 6);
            type(QStringLiteral("Другое место"));
            press(Qt::Key_Return);
        }
        QWidget* where = focused();
        leave();
        ASSERT_TRUE(dialog->isVisible()) << "\"Нет\" keeps the wizard open";
        EXPECT_EQ(focused(), where) << "and the keyboard where it was";
        EXPECT_EQ(control<QLabel>(*dialog, "LColItem").text(), "5");
        if (c.page == 2) {
            // For the button and the close box the 7 was never confirmed with Return, and it must
            // still survive the refusal.
            EXPECT_EQ(control<StringGrid>(*dialog, "SGCij1").text(1, 1), "7");
        }
        leave();
    });
    EXPECT_FALSE(ok);
    // Exactly two questions, one for each call of `leave`. An extra one from the Escape that undid
    // the typing would fail here.
    EXPECT_EQ(prompts.questions,
              QStringList(2, QStringLiteral("Закрыть мастер? Введённые данные будут потеряны.")));
    EXPECT_EQ(given.Ar, before);
}

// Three pages by three ways out, nine cases.
INSTANTIATE_TEST_SUITE_P(EveryPageAndWay, WizardCancelTest,
                         ::testing::Values(CancelCase{1, Way::CancelButton},
                                           CancelCase{1, Way::Escape}, CancelCase{1, Way::CloseBox},
                                           CancelCase{2, Way::CancelButton},
                                           CancelCase{2, Way::Escape}, CancelCase{2, Way::CloseBox},
                                           CancelCase{3, Way::CancelButton},
                                           CancelCase{3, Way::Escape},
                                           CancelCase{3, Way::CloseBox}),
                         caseName);

TEST_F(WizardTest, EditingAfterACancelledCreationStartsFromTheDatabaseWithItsButtonsEnabled) {
    given.Ar = exampleDatabase();
    // Cancelled with nothing entered, so no answer is prepared. This leaves the dialog as an empty
    // creation does, with `NextBtn1` disabled, and the editing that follows must not inherit that.
    EXPECT_FALSE(create([&] { click(&control<QPushButton>(*dialog, "CancelBtn")); }));
    const bool ok = edit([&] {
        EXPECT_TRUE(control<QFrame>(*dialog, "P1").isVisible());
        EXPECT_EQ(control<StringGrid>(*dialog, "SGrid2").text(1, 1), "Pb");
        EXPECT_TRUE(control<QPushButton>(*dialog, "NextBtn1").isEnabled());
        click(&control<QPushButton>(*dialog, "NextBtn1"));
        click(&control<QPushButton>(*dialog, "NextBtn2"));
        // Enabled on arrival, since the example already has stored locations; in a creation it
        // waits for the first one.
        EXPECT_TRUE(control<QPushButton>(*dialog, "FinishBtn1").isEnabled());
        click(&control<QPushButton>(*dialog, "FinishBtn1"));
    });
    EXPECT_TRUE(ok);
    // Going through the pages without typing must give back the same content.
    EXPECT_TRUE(sameMeaningfulContent(dialog->workingCopy(), given.Ar));
}
