// The wizard's grids as a spreadsheet user works them, through the real clipboard: marking
// cells, copy, paste, clear, undo and redo; a refused paste and a refused hazard class; what the
// headers mean.
#include <QElapsedTimer>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QTextBoundaryFinder>
#include <QTextDocumentFragment>
#include <QToolTip>

#include "tests/support/form_controls.h"
#include "tests/wizard/paste_scenario.h"

using sorvel2::testing::control;

using namespace sorvel2;
using namespace wizard_test;

namespace {

// The text stays on the clipboard until the next call, so a test may press Ctrl+V again without
// setting it, as the variant question test does. It is also handed to pasteTheBlock as a plain
// function.
void putOnClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

// Takes the grid's own numbering, where row 0 and column 0 are headers and data starts at 1. The
// model counts data cells from 0, so cell (2, 1) is index(0, 1). The point is in viewport
// coordinates and goes stale once the grid scrolls.
QPoint cellMiddle(StringGrid* grid, int col, int row) {
    const QModelIndex at = grid->model()->index(row - 1, col - 1);
    // Scrolled to before measuring, so that the rectangle lies inside the viewport and the mouse
    // event lands on the cell.
    grid->scrollTo(at);
    return grid->visualRect(at).center();
}

// The left button is the one the event is about; `buttons` is what is held down after it. A press
// or a move therefore passes LeftButton and a release NoButton. The event goes to the viewport,
// whose coordinates `at` is in, and sendEvent returns after it has been handled.
void sendMouse(StringGrid* grid, QEvent::Type type, QPoint at, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* viewport = grid->viewport();
    QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, modifiers);
    QApplication::sendEvent(viewport, &event);
}

// A press on one cell, the mouse moved to another with the button down, and released there.
void dragCells(StringGrid* grid, QPoint from, QPoint to) {
    // Both points are measured before the press. Scrolling to the end cell would shift the start
    // point, so the two cells have to be visible together.
    const QPoint start = cellMiddle(grid, from.x(), from.y());
    const QPoint end = cellMiddle(grid, to.x(), to.y());
    sendMouse(grid, QEvent::MouseButtonPress, start, Qt::LeftButton);
    // A stop halfway makes this a drag that passes over the grid, not a single jump to the last
    // cell.
    sendMouse(grid, QEvent::MouseMove, (start + end) / 2, Qt::LeftButton);
    sendMouse(grid, QEvent::MouseMove, end, Qt::LeftButton);
    sendMouse(grid, QEvent::MouseButtonRelease, end, Qt::NoButton);
}

// Extends the marking from the cell that is current already, so a clickCell or a key has to set
// that corner first.
void shiftClickCell(StringGrid* grid, int col, int row) {
    const QPoint at = cellMiddle(grid, col, row);
    sendMouse(grid, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::ShiftModifier);
    sendMouse(grid, QEvent::MouseButtonRelease, at, Qt::NoButton, Qt::ShiftModifier);
}

// A meaning is shown as rich text, to be wrapped; what it says is its plain text.
QString plainToolTipAt(QWidget* over, QPoint at) {
    return QTextDocumentFragment::fromHtml(toolTipAt(over, at)).toPlainText();
}

// `section` counts from 0, unlike the grid's cells: section 2 is the header of column 3. The grid
// has two header widgets, and the tip is asked of the viewport of the one that `orientation`
// picks.
QString headerToolTip(StringGrid* grid, Qt::Orientation orientation, int section) {
    QHeaderView* header =
        orientation == Qt::Horizontal ? grid->horizontalHeader() : grid->verticalHeader();
    // The position is relative to the viewport, so scrolling is accounted for. A section at 100
    // that is 60 wide is asked at 130; across the header the point is half its thickness.
    const int middle = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
    const QPoint at = orientation == Qt::Horizontal ? QPoint(middle, header->height() / 2)
                                                    : QPoint(header->width() / 2, middle);
    return plainToolTipAt(header->viewport(), at);
}

const QString closeQuestion = QStringLiteral("Закрыть мастер? Введённые данные будут потеряны.");

}  // namespace

// Builds the same database twice, by typing and by pasting, and compares the bytes of the two
// results. Only the step that fills the concentrations differs.
TEST_F(WizardTest, APastedBlockGivesTheFileOfTheSameValuesTypedByHand) {
    ASSERT_TRUE(create([&] {
        chooseIronAndCopper(*dialog);
        typeTheBlock();
        finishTheDatabase(*dialog);
    }));
    // Kept as a copy of the bytes, because the second create() puts another wizard behind
    // `dialog`.
    const std::string typed = databaseBytes(dialog->workingCopy());

    ASSERT_TRUE(create([&] {
        chooseIronAndCopper(*dialog);
        pasteTheBlock(*dialog, putOnClipboard);
        finishTheDatabase(*dialog);
    }));
    EXPECT_EQ(dialog->workingCopy().NVar, 3);
    // Indexed by medium, then variant, then element: medium 0 has three variants, each with a
    // value for Fe and one for Cu. Checking the numbers as well keeps two equally wrong files from
    // passing as equal.
    EXPECT_EQ(dialog->workingCopy().Cij[0],
              (std::vector<std::vector<double>>{{0.5, 1250.75}, {0.02, 3}, {0, 7.5}}));
    EXPECT_EQ(databaseBytes(dialog->workingCopy()), typed);
}

// The example database gives this grid six elements and two variants, which the expected
// rectangles rely on. The steps build on one another: each marking starts from the current cell
// the step before has left.
TEST_F(WizardTest, CellsAreMarkedByKeysClicksAndDragsCopiedAndClearedInOneStep) {
    given.Ar = exampleDatabase();
    openWithoutLoop(true);
    click(&control<QPushButton>(*dialog, "NextBtn1"));
    StringGrid* grid = &control<StringGrid>(*dialog, "SGCij1");
    // Key presses go to the widget with the focus, so the rest of the test depends on the page
    // opening with the grid's editor focused.
    ASSERT_EQ(focused(), grid->editor());

    // One step right and one down from cell (1, 1) mark two columns by two rows. The QRect holds
    // left, top, width and height, not two corners.
    press(Qt::Key_Right, Qt::ShiftModifier);
    press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid->selectedCells(), QRect(1, 1, 2, 2));
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "0,015\t0,0008\n0,032\t0,0021\n")
        << "tabs, LF line ends, decimal commas";
    // Cleared with the current cell at the far corner, which holds the editor.
    press(Qt::Key_Delete);
    // Two opposite corners joined: the sum is empty just when both are.
    EXPECT_EQ(grid->text(1, 1) + grid->text(2, 2), "");
    // Four cells were cleared, yet the history grows by one step, so a single Ctrl+Z brings them
    // all back.
    EXPECT_EQ(dialog->environmentHistory().count(), 1);
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(grid->text(2, 2), "0,0021");
    EXPECT_EQ(grid->selectedCells(), QRect(1, 1, 2, 2)) << "what was taken back is marked";

    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(grid->selectedCells(), QRect(1, 1, 6, 2)) << "every data cell";

    clickCell(grid, 2, 1);
    shiftClickCell(grid, 4, 2);
    // Columns 2 to 4 and rows 1 to 2: the width is 4 - 2 + 1 = 3 and the height 2.
    EXPECT_EQ(grid->selectedCells(), QRect(2, 1, 3, 2));
    // Dragged up and to the left, from (5, 2) to (3, 1). The marking still has to come out with
    // its top left corner at (3, 1) and a positive size.
    dragCells(grid, {5, 2}, {3, 1});
    EXPECT_EQ(grid->selectedCells(), QRect(3, 1, 3, 2));
    EXPECT_EQ(focused(), grid->editor()) << "typing goes on in the grid";

    // Delete clears the marked cells, as one step that Ctrl+Z takes back.
    const QString kept = grid->text(2, 1);
    const QString cleared = grid->text(4, 2);
    press(Qt::Key_Delete);
    for (int c = 3; c <= 5; ++c) {
        EXPECT_EQ(grid->text(c, 1), "");
        EXPECT_EQ(grid->text(c, 2), "");
    }
    EXPECT_EQ(grid->text(2, 1), kept);
    // Still one: the history counts a step that was taken back until a new one replaces it, as
    // this Delete replaced the first.
    EXPECT_EQ(dialog->environmentHistory().count(), 1);
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(grid->text(4, 2), cleared);

    // The same in the grid of the location's parameters.
    click(&control<QPushButton>(*dialog, "NextBtn2"));
    // Rows 4 and 5 of the single data column hold the two years, so the copy has no tabs, just a
    // line end after each row.
    clickCell(&control<StringGrid>(*dialog, "SGridT"), 1, 4);
    press(Qt::Key_Down, Qt::ShiftModifier);
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "2020\n2005\n");
    dialog->reject();
}

// Each case opens its own wizard, pastes one bad block and expects one message with the exact
// wording, the same cells as before and no step in either history.
TEST_F(WizardTest, ARefusedPasteChangesNothingAndSaysWhichCellAndWhy) {
    struct Case {
        const char* name;
        // 2 or 3; page 1 is passed by for every case.
        int page;
        // Counted from 1, while the combo box counts from 0. On page 3 it is not used and stands
        // at 0.
        int medium;
        bool additional;  // the hazard class and ПДК grid of page 2
        // The column and row where the paste starts, not the cell refused. A block of two columns
        // pasted at (1, 2) with a bad second value is reported at row 2, column 2.
        QPoint at;
        // UTF-8, like the message, so both go through fromUtf8 before use.
        const char* clipboard;
        const char* message;
    };
    // Four of the six blocks put a good value before the bad one: in "3\t7" the 3 is a valid
    // class. A paste that wrote cells as it checked them would leave that value behind and fail
    // the comparison below.
    const Case cases[] = {
        {"a word among concentrations",
         2,
         1,
         false,
         {1, 2},
         "0,5\tабв\n",
         "Вставка не выполнена, в таблице ничего не изменено.\n"
         "Подземные воды, концентрация элемента Cd (Кадмий) в варианте 2, строка 2, столбец 2: "
         "«абв» — это не число."},
        {"a concentration the file would keep as another number",
         2,
         1,
         false,
         {1, 2},
         "0,5\t0,0000035\n",
         "Вставка не выполнена, в таблице ничего не изменено.\n"
         "Подземные воды, концентрация элемента Cd (Кадмий) в варианте 2, строка 2, столбец 2: "
         "«0,0000035» — в файле Базы Данных число хранится с 6 знаками после запятой, и вместо "
         "0,0000035 сохранилось бы 0,000003.\n"
         "Введите концентрации и ПДК элемента Cd в подземных водах в более мелких единицах, "
         "например в мкг/\u2060л вместо мг/\u2060л (1 мг/\u2060л = 1000 мкг/\u2060л): концентрация "
         "сравнивается с ПДК, "
         "и единицы у них должны быть одни."},
        {"a hazard class of 7",
         2,
         2,
         true,
         {1, 1},
         "3\t7\n",
         "Вставка не выполнена, в таблице ничего не изменено.\n"
         "Почва, класс опасности элемента Cd (Кадмий), строка 1, столбец 2: «7» — класс "
         "опасности — целое число от 1 до 4."},
        {"a negative ПДК",
         2,
         3,
         true,
         {3, 2},
         "-0,5\n",
         "Вставка не выполнена, в таблице ничего не изменено.\n"
         "Атмосферный воздух, ПДК элемента Zn (Цинк), строка 2, столбец 3: «-0,5» — "
         "отрицательные значения не допускаются."},
        {"a year with a fraction",
         3,
         0,
         false,
         {1, 3},
         "100\n2000,5\n",
         "Вставка не выполнена, в таблице ничего не изменено.\n"
         "Место расположения 1, строка 4 «Т к. год»: «2000,5» — нужно целое число."},
        {"a name too long",
         3,
         0,
         false,
         {1, 6},
         "Полигон твёрдых бытовых отходов\n",
         "Вставка не выполнена, в таблице ничего не изменено.\n"
         "Место расположения 1, строка 6 «Место расположения»: «Полигон твёрдых бытовых "
         "отходов» — название длиннее 24 символов."},
    };
    given.Ar = exampleDatabase();
    for (const Case& c : cases) {
        // Names the case in any failure reported from the loop body.
        SCOPED_TRACE(c.name);
        // A new wizard for each case, so that the history counts start from nothing.
        openWithoutLoop(true);
        click(&control<QPushButton>(*dialog, "NextBtn1"));
        if (c.page == 3) click(&control<QPushButton>(*dialog, "NextBtn2"));
        if (c.page == 2) choose(&control<QComboBox>(*dialog, "CBSreda1"), c.medium - 1);
        // A page 2 case that is not `additional` gets the grid of medium 1 whatever its medium
        // says, so a new case for the concentrations of another medium needs a branch here as
        // well.
        StringGrid* grid = c.page == 3 ? &control<StringGrid>(*dialog, "SGridT")
                           : c.additional
                               ? (c.medium == 1   ? &control<StringGrid>(*dialog, "SGdop1")
                                  : c.medium == 2 ? &control<StringGrid>(*dialog, "SGdop2")
                                                  : &control<StringGrid>(*dialog, "SGdop3"))
                               : &control<StringGrid>(*dialog, "SGCij1");
        // Read from cell (0, 0), so the header row and column are compared too. The copy is taken
        // before the click and the paste.
        const std::vector<StringGridModel::Cell> before =
            grid->cells().readBlock(0, 0, grid->colCount(), grid->rowCount());
        clickCell(grid, c.at.x(), c.at.y());
        putOnClipboard(QString::fromUtf8(c.clipboard));
        press(Qt::Key_V, Qt::ControlModifier);
        const QStringList shown = takeErrors();
        // An assertion that stops the test, because front() on an empty list is undefined.
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.front(), QString::fromUtf8(c.message));
        EXPECT_TRUE(grid->cells().readBlock(0, 0, grid->colCount(), grid->rowCount()) == before);
        // The cells are stored as one flat list, so its size divided by the columns gives the rows
        // there were. With six elements and two variants that is 7 × 3 = 21 cells, and 21 / 7 = 3
        // rows with the header.
        EXPECT_EQ(grid->rowCount(), static_cast<int>(before.size()) / grid->colCount());
        EXPECT_EQ(dialog->environmentHistory().count() + dialog->locationHistory().count(), 0);
        dialog->reject();
    }
}

namespace {

// Replaces what the current cell holds by `text`, key by key.
void retype(const char* text) {
    // Backspace removes what is left of the cursor, so the cursor goes to the end first.
    press(Qt::Key_End);
    // Enough for a value of up to 20 characters; of a longer one the beginning would remain in
    // front of the new text. Further presses in an empty editor do nothing.
    for (int i = 0; i < 20; ++i) press(Qt::Key_Backspace);
    // Latin-1, so `text` can hold digits, commas and Latin letters but no Cyrillic.
    type(QString::fromLatin1(text));
}

// Whether the message box may end a line right after a slash, cutting «мг/м³» in two.
bool mayWrapAfterASlash(const QString& text) {
    // Walks the places where Qt allows a line to break and looks at the character before each. In
    // «мг/м³» a break at 3 would have the slash at index 2. The word joiner U+2060 after the slash
    // in the expected messages is there to rule that break out. The loop ends at the end of the
    // text or at -1, when there are no more boundaries.
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    for (qsizetype at = lines.toNextBoundary(); at > 0 && at < text.size();
         at = lines.toNextBoundary()) {
        if (text[at - 1] == u'/') return true;
    }
    return false;
}

}  // namespace

// Typed values are judged when the cell is left. The test takes one value the file would distort,
// one it merely rounds, and two too wide for their fields, and then looks at what was stored.
TEST_F(WizardTest, ATypedValueShowsWhatTheFileKeepsOrIsRefusedSayingWhatItWouldKeep) {
    given.Ar = exampleDatabase();
    openWithoutLoop(true);
    click(&control<QPushButton>(*dialog, "NextBtn1"));
    // Index 2 is the third medium, whose grids are SGCij3 and SGdop3.
    choose(&control<QComboBox>(*dialog, "CBSreda1"), 2);
    clickCell(&control<StringGrid>(*dialog, "SGCij3"), 1, 1);
    const QString before = control<StringGrid>(*dialog, "SGCij3").text(1, 1);
    retype("0,0000035");
    // Return leaves the cell, and leaving it is what checks the value.
    press(Qt::Key_Return);
    const QStringList precise = takeErrors();
    EXPECT_EQ(precise,
              QStringList{QStringLiteral(
                  "Атмосферный воздух, концентрация элемента Pb (Свинец) в варианте 1, строка 1, "
                  "столбец 1: «0,0000035» — в файле Базы Данных число хранится с 6 знаками после "
                  "запятой, и вместо 0,0000035 сохранилось бы 0,000003.\n"
                  "Введите концентрации и ПДК элемента Pb в атмосферном воздухе в более мелких "
                  "единицах, например в мкг/\u2060м³ вместо мг/\u2060м³ (1 мг/\u2060м³ = 1000 "
                  "мкг/\u2060м³): концентрация "
                  "сравнивается с ПДК, и единицы у них должны быть одни.\n"
                  "В ячейке восстановлено прежнее значение.")});
    // The size is checked before precise[0] is read below, since the comparison above lets the
    // test go on when it fails.
    ASSERT_EQ(precise.size(), 1);
    EXPECT_FALSE(mayWrapAfterASlash(precise[0])) << "a unit is cut after its slash";
    EXPECT_EQ(control<StringGrid>(*dialog, "SGCij3").text(1, 1), before);
    EXPECT_EQ(control<StringGrid>(*dialog, "SGCij3").col(), 1) << "the refused cell stays current";

    // No click is needed: the refused cell is still current, and retype removes the restored value
    // first.
    retype("0,12345678");
    press(Qt::Key_Return);
    EXPECT_EQ(control<StringGrid>(*dialog, "SGCij3").text(1, 1), "0,123457")
        << "rounded as the file keeps it, at once";
    // An accepted value lets Return move on to the next column; after the refusal above it stayed
    // in column 1.
    EXPECT_EQ(control<StringGrid>(*dialog, "SGCij3").col(), 2);
    // Row 2 of this grid is the ПДК; row 1 is the hazard class.
    clickCell(&control<StringGrid>(*dialog, "SGdop3"), 1, 2);
    retype("2500000");
    press(Qt::Key_Return);
    const QStringList wide = takeErrors();
    ASSERT_EQ(wide.size(), 1);
    EXPECT_TRUE(wide[0].contains(QStringLiteral("«2500000» — число не помещается в поле файла")))
        << wide[0].toStdString();
    // The advice goes the other way from the one above: a number too large for the field calls for
    // a larger unit, one too small for six decimals for a smaller unit.
    EXPECT_TRUE(wide[0].contains(QStringLiteral("в более крупных единицах, например в г/\u2060м³")))
        << wide[0].toStdString();
    EXPECT_FALSE(mayWrapAfterASlash(wide[0])) << "a unit is cut after its slash";
    click(&control<QPushButton>(*dialog, "NextBtn2"));
    // The rounded number itself is stored, not the 0,12345678 that was typed. The indexes are
    // medium, variant and element, from 0.
    EXPECT_EQ(dialog->workingCopy().Cij[2][0][0], 0.123457);
    // The refused ПДК has left the example's value in place.
    EXPECT_EQ(dialog->workingCopy().PDK[2][0], exampleDatabase().PDK[2][0]);

    // The masses and years of a location: no other unit to suggest, the limit is said.
    clickCell(&control<StringGrid>(*dialog, "SGridT"), 1, 4);
    // Six digits, one more than the limit of 99999 allows.
    retype("123456");
    press(Qt::Key_Return, Qt::ShiftModifier);
    const QStringList year = takeErrors();
    ASSERT_EQ(year.size(), 1);
    EXPECT_TRUE(
        year[0].contains(QStringLiteral("«123456» — год не помещается в поле файла Базы "
                                        "Данных, где допускаются годы не больше 99999.")))
        << year[0].toStdString();
    dialog->reject();
}

// The name is far over the limit of 24 characters, and the message has to stay short and come
// quickly.
TEST_F(WizardTest, ARefusalQuotesAtMostEightyCharactersOfAHugeValue) {
    given.Ar = exampleDatabase();
    openWithoutLoop(true);
    click(&control<QPushButton>(*dialog, "NextBtn1"));
    click(&control<QPushButton>(*dialog, "NextBtn2"));
    clickCell(&control<StringGrid>(*dialog, "SGridT"), 1, 6);
    putOnClipboard(QString(1000000, QChar(0x0416)));
    QElapsedTimer timer;
    // Started once the clipboard is filled, so that it times the paste and its refusal but not the
    // making of the text.
    timer.start();
    press(Qt::Key_V, Qt::ControlModifier);
    const QStringList shown = takeErrors();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("«") + QString(80, QChar(0x0416)) +
                                  QStringLiteral("…» — название длиннее 24 символов.")))
        << shown[0].left(300).toStdString();
    // Bounds the whole message: 80 quoted characters plus the wording around them. Without the cut
    // it would run to a million.
    EXPECT_LT(shown[0].size(), 400);
    EXPECT_LT(timer.elapsed(), 3000) << "a refusal must not freeze the wizard";
    EXPECT_EQ(control<StringGrid>(*dialog, "SGridT").text(1, 6), "Полигон ТБО");
    dialog->reject();
}

// Three grids with fixed limits are each given a block too large for them. The count in the
// message is the cells of the whole block less those that would have fitted.
TEST_F(WizardTest, APastePastTheGridsEdgeIsRefusedWholeWithTheCountThatDidNotFit) {
    given.Ar = exampleDatabase();
    openWithoutLoop(true);
    click(&control<QPushButton>(*dialog, "NextBtn1"));
    // Reads with the grid's present size, so a row added or lost changes the length of the list
    // and is noticed too.
    const auto unchanged = [](StringGrid* grid, const std::vector<StringGridModel::Cell>& before) {
        return grid->cells().readBlock(0, 0, grid->colCount(), grid->rowCount()) == before;
    };
    const auto cellsOf = [](StringGrid* grid) {
        return grid->cells().readBlock(0, 0, grid->colCount(), grid->rowCount());
    };
    const auto dop = cellsOf(&control<StringGrid>(*dialog, "SGdop1"));
    // Column 6 is the last one, and the grid has two data rows. Of the 3 × 2 = 6 cells one column
    // of two fits, which leaves 4 outside.
    clickCell(&control<StringGrid>(*dialog, "SGdop1"), 6, 1);
    putOnClipboard(QStringLiteral("1\t2\n0,5\t4\n3\t3\n"));
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(takeErrors(),
              QStringList{QStringLiteral("Вставка не выполнена, в таблице ничего не изменено.\n"
                                         "Вставляемый блок (строк: 3, столбцов: 2) не помещается в "
                                         "таблицу: за ее край вышло бы ячеек: 4.")});
    EXPECT_TRUE(unchanged(&control<StringGrid>(*dialog, "SGdop1"), dop));

    // A line of a million cells on a concentration grid: its rows grow, its columns do not.
    const auto cij = cellsOf(&control<StringGrid>(*dialog, "SGCij1"));
    clickCell(&control<StringGrid>(*dialog, "SGCij1"), 1, 1);
    // 999999 values each followed by a tab and one more without: a million cells in one row. Six
    // fit from column 1, so 999994 do not.
    putOnClipboard(QStringLiteral("1\t").repeated(999999) + QLatin1Char('1'));
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(takeErrors(), QStringList{QStringLiteral(
                                "Вставка не выполнена, в таблице ничего не изменено.\n"
                                "Вставляемый блок (строк: 1, столбцов: 1000000) не помещается в "
                                "таблицу: за ее край вышло бы ячеек: 999994.")});
    EXPECT_TRUE(unchanged(&control<StringGrid>(*dialog, "SGCij1"), cij));

    click(&control<QPushButton>(*dialog, "NextBtn2"));
    const auto location = cellsOf(&control<StringGrid>(*dialog, "SGridT"));
    clickCell(&control<StringGrid>(*dialog, "SGridT"), 1, 1);
    // The tab after the first value makes the block two columns wide, although the second cell is
    // empty and the other lines have one value. That is 7 × 2 = 14 cells; the six of the single
    // column fit and 8 do not.
    putOnClipboard(QStringLiteral("1 250,5\t\n300\n15 000\n2 000\n1990\nПолигон №2\nлишнее\n"));
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(takeErrors(),
              QStringList{QStringLiteral("Вставка не выполнена, в таблице ничего не изменено.\n"
                                         "Вставляемый блок (строк: 7, столбцов: 2) не помещается в "
                                         "таблицу: за ее край вышло бы ячеек: 8.")});
    EXPECT_TRUE(unchanged(&control<StringGrid>(*dialog, "SGridT"), location));
    // Both histories are still empty after three refusals.
    EXPECT_EQ(dialog->environmentHistory().count() + dialog->locationHistory().count(), 0);

    // The block that fits is pasted and stored as typed values are.
    putOnClipboard(QStringLiteral("1 250,5\n300\n15 000\n2 000\n1990\nПолигон №2\n"));
    press(Qt::Key_V, Qt::ControlModifier);
    press(Qt::Key_Return);
    EXPECT_EQ(dialog->workingCopy().MObr[0], 1250.5);
    EXPECT_EQ(dialog->workingCopy().MNak[0], 15000);
    EXPECT_EQ(dialog->workingCopy().TK[0], 2000);
    EXPECT_EQ(dialog->workingCopy().MestoR[0], "Полигон №2");
    dialog->reject();
}

// The limit counts the variants added, not the rows pasted. The grid starts with one variant,
// which the first row of the block fills, so 1001 rows add 1000 and 1002 rows add 1001.
TEST_F(WizardTest, APasteAddingMoreThanAThousandVariantsAsksFirst) {
    // Rows of a block for Fe and Cu: variant v holds v and 0,5.
    const auto rows = [](int count) {
        QString text;
        for (int v = 1; v <= count; ++v) text += QStringLiteral("%1\t0,5\n").arg(v);
        return text;
    };
    const QString question = QStringLiteral("Вставка добавит 1001 вариантов. Продолжить?");
    ASSERT_TRUE(create([&] {
        chooseIronAndCopper(*dialog);
        putOnClipboard(rows(1001));  // 1000 new rows below the first: no question
        press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(prompts.questions, QStringList());
        EXPECT_EQ(control<QLabel>(*dialog, "LColVar").text(), "1001");
        press(Qt::Key_Z, Qt::ControlModifier);
        // Taking back the paste removes the rows it added as well as the values.
        EXPECT_EQ(control<QLabel>(*dialog, "LColVar").text(), "1");

        putOnClipboard(rows(1002));
        // Set before the key press, because the question is asked and answered while the paste is
        // being handled.
        prompts.yesNoAnswers = {false};
        press(Qt::Key_V, Qt::ControlModifier);
        // The list gathers questions since the start, so one entry also shows that the first paste
        // asked nothing.
        EXPECT_EQ(prompts.questions, QStringList{question});
        // Two rows are the header and the single empty variant.
        EXPECT_EQ(control<StringGrid>(*dialog, "SGCij1").rowCount(), 2) << "Нет: nothing pasted";
        EXPECT_EQ(control<StringGrid>(*dialog, "SGCij1").text(1, 1), "");
        EXPECT_EQ(dialog->environmentHistory().count(), 1) << "only the first paste, taken back";

        // The clipboard still holds the 1002 rows, and the same paste is tried again with the
        // other answer.
        prompts.yesNoAnswers = {true};
        press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(control<QLabel>(*dialog, "LColVar").text(), "1002");
        finishTheDatabase(*dialog);
    }));
    // The expected database is written out by hand, so the pasted result is measured against known
    // values and not against another run of the wizard.
    DbArrays expected;
    expected.NCh = 2;
    expected.NVar = 1002;
    expected.NMR = 1;
    // Sizes the arrays from the counts, so NCh, NVar and NMR have to be set before it and the
    // elements filled after it.
    SetLengthAr(expected);
    // The atomic numbers of iron and copper, in the order of the columns.
    expected.ChNum = {26, 29};
    // Variant numbers in the block start at 1 and the index at 0: v = 0 holds {1, 0.5} and v =
    // 1001 holds {1002, 0.5}.
    for (int v = 0; v < expected.NVar; ++v) expected.Cij[0][v] = {v + 1.0, 0.5};
    // From here on the values have to agree with those that chooseIronAndCopper and
    // finishTheDatabase enter.
    expected.KlOp[0] = {3, 2};
    expected.PDK[0] = {0.3, 1};
    expected.MObr[0] = 1250.5;
    expected.MIsp[0] = 300;
    expected.MNak[0] = 15000;
    expected.TK[0] = 2000;
    expected.TN[0] = 1990;
    expected.MestoR[0] = "Полигон 1";
    expected.ChMR[0][0] = 1;
    EXPECT_TRUE(databaseBytes(dialog->workingCopy()) == databaseBytes(expected))
        << "the pasted variants are stored as typed ones would be";
}

// The same rule is met in three ways: on leaving a cell with a key, on pressing the button with
// typing in progress, and with a class that was in the database when the wizard opened.
TEST_F(WizardTest, AHazardClassOutsideOneToFourIsRefusedWhereverItComesFrom) {
    given.Ar = exampleDatabase();
    openWithoutLoop(true);
    click(&control<QPushButton>(*dialog, "NextBtn1"));
    StringGrid* classes = &control<StringGrid>(*dialog, "SGdop1");
    clickCell(classes, 1, 1);
    // Selects the old class so that the typed digits replace it.
    classes->editor()->selectAll();
    const QString before = classes->text(1, 1);
    type("12");
    press(Qt::Key_Return);  // leaving the cell
    EXPECT_EQ(takeErrors(),
              QStringList{QStringLiteral(
                  "Подземные воды, класс опасности элемента Pb (Свинец), строка 1, столбец 1: "
                  "«12» — класс опасности — целое число от 1 до 4.\n"
                  "В ячейке восстановлено прежнее значение.")});
    EXPECT_EQ(classes->text(1, 1), before);
    EXPECT_EQ(classes->col(), 1) << "the cell stays current, to be put right";
    EXPECT_EQ(focused(), classes->editor());
    // Typed without selecting first: it has to replace the restored class, or the cell would hold
    // more than the "4" expected below.
    type("4");
    press(Qt::Key_Right);
    EXPECT_EQ(classes->text(1, 1), "4");
    EXPECT_TRUE(takeErrors().isEmpty());

    // Typed and not left: "Дальше" leaves it first.
    clickCell(classes, 2, 1);
    type("44");
    click(&control<QPushButton>(*dialog, "NextBtn2"));
    EXPECT_EQ(takeErrors().size(), 1);
    // The button was pressed, yet page 2 is still shown: the refusal stops the change of page.
    EXPECT_TRUE(control<QFrame>(*dialog, "P2").isVisible());
    dialog->reject();

    // A class from a file, which no key filter saw: "Дальше" shows it and stays.
    given.Ar.KlOp[1][2] = 5;
    openWithoutLoop(true);
    click(&control<QPushButton>(*dialog, "NextBtn1"));
    click(&control<QPushButton>(*dialog, "NextBtn2"));
    EXPECT_EQ(takeErrors(),
              QStringList{QStringLiteral(
                  "Почва, класс опасности элемента Zn (Цинк): «5» — класс опасности — целое "
                  "число от 1 до 4.\nИсправьте его, чтобы перейти дальше.")});
    EXPECT_TRUE(control<QFrame>(*dialog, "P2").isVisible());
    // The test did not choose this medium. The wizard switched to it to show the bad class, then
    // made its cell current and gave it the keyboard.
    EXPECT_EQ(control<QComboBox>(*dialog, "CBSreda1").currentIndex(), 1);
    // Grid columns start at 1, so element index 2 is column 3.
    EXPECT_EQ(control<StringGrid>(*dialog, "SGdop2").col(), 3);
    EXPECT_EQ(focused(), control<StringGrid>(*dialog, "SGdop2").editor());
    // The wizard has put the keyboard in the bad cell, so the class can be corrected without a
    // click.
    type("3");
    click(&control<QPushButton>(*dialog, "NextBtn2"));
    EXPECT_TRUE(control<QFrame>(*dialog, "P3").isVisible());
    EXPECT_EQ(dialog->workingCopy().KlOp[1][2], 3);
    dialog->reject();
}

// Follows one history past its limit and back, then two histories side by side. The numbers pasted
// are their own step numbers, so the cell's text tells how far the undo went.
TEST_F(WizardTest, UndoWalksBackAHundredStepsOfThePageShownAndRedoForward) {
    openWithoutLoop(false);
    clickCell(&control<StringGrid>(*dialog, "SGrid1"), 1, 26);
    // A single element is chosen, so the concentration grid has one data column and Return there
    // goes on to the next variant.
    click(&control<QPushButton>(*dialog, "AddBtn1"));
    click(&control<QPushButton>(*dialog, "NextBtn1"));
    StringGrid* grid = &control<StringGrid>(*dialog, "SGCij1");
    // One paste more than the history keeps. The oldest step drops out, so the state before the
    // first paste can no longer be reached.
    for (int i = 1; i <= 101; ++i) {
        putOnClipboard(QString::number(i));
        press(Qt::Key_V, Qt::ControlModifier);
    }
    EXPECT_EQ(grid->text(1, 1), "101");
    // Fifty presses more than there are steps. The first hundred lead from 101 back to 1, and the
    // rest change nothing.
    for (int i = 0; i < 150; ++i) press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(grid->text(1, 1), "1") << "a hundred steps back, and no further";
    // From 1, fifty steps forward give 51.
    for (int i = 0; i < 50; ++i) press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(grid->text(1, 1), "51");
    // Ctrl+Shift+Z is a second key for redo and goes one step further, to 52.
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(grid->text(1, 1), "52");

    // Enter past the last variant adds a row: a step as well.
    press(Qt::Key_Return);
    EXPECT_EQ(control<QLabel>(*dialog, "LColVar").text(), "2");
    type("7");
    press(Qt::Key_Z, Qt::ControlModifier);  // typing in progress goes first
    EXPECT_EQ(grid->text(1, 2), "");
    // With the typing gone, this press takes back the added row itself.
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(control<QLabel>(*dialog, "LColVar").text(), "1");

    // Each page keeps its own history until the wizard closes.
    click(&control<QPushButton>(*dialog, "NextBtn2"));
    clickCell(&control<StringGrid>(*dialog, "SGridT"), 1, 1);
    type("5");
    // Leaves the cell, which makes the typed 5 a step in the history of page 3.
    press(Qt::Key_Return, Qt::ShiftModifier);
    click(&control<QPushButton>(*dialog, "BackBtn3"));
    // On page 2 again, so this takes back a paste, 52 to 51, though the 5 on page 3 is the later
    // change.
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(grid->text(1, 1), "51");
    EXPECT_EQ(control<StringGrid>(*dialog, "SGridT").text(1, 1), "5");
    click(&control<QPushButton>(*dialog, "NextBtn2"));
    control<QListWidget>(*dialog, "CLB1")
        .setFocus();  // the keys work where no grid has the keyboard
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(control<StringGrid>(*dialog, "SGridT").text(1, 1), "");
    dialog->reject();
}

// Whether there is unsaved input depends on what differs now, not on whether something was done.
// Typing, a paste and a moved row are each taken back, and Escape then closes the wizard with no
// question.
TEST_F(WizardTest, WhatWasTakenBackIsNoChangeAndClosingAsksNothing) {
    given.Ar = exampleDatabase();
    // An answer is ready in case the closing question does come. The question would be recorded in
    // `prompts.questions`, where the check after the wizard has closed would find it.
    prompts.yesNoAnswers = {true};
    EXPECT_FALSE(edit([&] {
        click(&control<QPushButton>(*dialog, "NextBtn1"));
        type("7");
        // Typing counts as unsaved input even before the cell is left.
        EXPECT_TRUE(dialog->hasUnsavedInput());
        press(Qt::Key_Escape);  // takes back the typing
        EXPECT_FALSE(dialog->hasUnsavedInput());
        putOnClipboard(QStringLiteral("1\t2\n"));
        press(Qt::Key_V, Qt::ControlModifier);
        // A row dragged by its number is a step too.
        control<StringGrid>(*dialog, "SGCij1").verticalHeader()->moveSection(0, 1);
        EXPECT_EQ(control<StringGrid>(*dialog, "SGCij1").text(1, 2), "1");
        press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(control<StringGrid>(*dialog, "SGCij1").text(1, 1), "1");
        // The first undo put the row back and this one removes the paste, so the database's own
        // value returns.
        press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(control<StringGrid>(*dialog, "SGCij1").text(1, 1), "0,015");
        EXPECT_FALSE(dialog->hasUnsavedInput());
        // With no typing to take back, Escape closes the wizard, and edit() returns false.
        press(Qt::Key_Escape);
    }));
    EXPECT_TRUE(prompts.questions.isEmpty());
    prompts.yesNoAnswers.clear();
}

// Header sections are counted from 0 here: section 1 of the rows is «Вариант 2», and section 2 of
// the columns is the third element.
TEST_F(WizardTest, EveryHeaderOfPagesTwoAndThreeSaysWhatItMeansAndItsUnit) {
    given.Ar = exampleDatabase();
    openWithoutLoop(true);
    click(&control<QPushButton>(*dialog, "NextBtn1"));
    EXPECT_EQ(headerToolTip(&control<StringGrid>(*dialog, "SGCij1"), Qt::Horizontal, 0),
              "Pb — Свинец: концентрация в подземных водах по вариантам, мг/л (в тех же "
              "единицах, что и ПДК)");
    EXPECT_EQ(headerToolTip(&control<StringGrid>(*dialog, "SGCij1"), Qt::Vertical, 1),
              "Вариант 2: концентрации загрязняющих веществ в подземных водах; строку можно "
              "перетащить за её номер");
    EXPECT_EQ(headerToolTip(&control<StringGrid>(*dialog, "SGdop1"), Qt::Horizontal, 2),
              "Zn — Цинк");
    // Just the beginning is compared; the tip goes on to explain the classes.
    EXPECT_TRUE(headerToolTip(&control<StringGrid>(*dialog, "SGdop1"), Qt::Vertical, 0)
                    .startsWith("Класс опасности элемента в подземных водах: 1 — чрезвычайно"));
    // The grids of the third medium have to be shown before the mouse can be placed over their
    // headers.
    choose(&control<QComboBox>(*dialog, "CBSreda1"), 2);
    EXPECT_EQ(headerToolTip(&control<StringGrid>(*dialog, "SGdop3"), Qt::Vertical, 1),
              "Предельно допустимая концентрация (ПДК) элемента в атмосферном воздухе, мг/м³; "
              "концентрации задаются в тех же единицах");
    click(&control<QPushButton>(*dialog, "NextBtn2"));
    // In the order of the grid's rows: entry 0 belongs to row 1, as the loop below takes the index
    // for the header section.
    const QStringList meanings{
        "Масса образования отходов, т/год",
        "Масса использования отходов, т/год",
        "Масса накопленных отходов, т",
        "Год окончания накопления отходов (Т к.)",
        "Год начала накопления отходов (Т н.); накопленная масса делится на Т к. − Т н.",
        "Название места расположения отходов, не более 24 символов"};
    for (int r = 0; r < meanings.size(); ++r)
        EXPECT_EQ(headerToolTip(&control<StringGrid>(*dialog, "SGridT"), Qt::Vertical, r),
                  meanings[r]);
    EXPECT_EQ(headerToolTip(&control<StringGrid>(*dialog, "SGridT"), Qt::Horizontal, 0),
              "Значения параметров места расположения, выбранного в списке «Вариант»");
    dialog->reject();
}
