/*
 * Drives the dialog in which the user picks a variant and a location of a database, and tests the
 * two functions that prepare its list of element symbols. Data goes from DbArrays through
 * choicesOf into setChoices; show() then starts a fresh selection, and chosen() gives the result
 * once the dialog closes. Combo box indexes count from 0, but the chosen pair counts from 1.
 * Controls are looked up by name, so renaming one in the dialog breaks these tests.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "sorvel2/casedialog/CaseUnit.h"
#include "tests/mainwindow/test_data.h"
#include "tests/support/case_names.h"
#include "tests/support/form_controls.h"
#include "tests/support/qt_printers.h"

using namespace sorvel2;
using namespace sorvel2::testing;

class CaseDlg1Test : public ::testing::Test {
  protected:
    // Joins a database to the shared test catalogue and a fixed path. The dialog shows just the
    // last part of that path, "завод.dat", in LBDN.
    static CaseChoices choicesOf(const DbArrays& ar) {
        return caseChoicesOf(ar, testCatalogue(), "/srv/данные/базы/завод.dat");
    }
};

// The two lists run in parallel: flags[j] belongs to numbers[j], so they need the same length.
struct CaseDlg1PresentElementSymbolsCase {
    const char* label;
    QList<int> numbers;  // ChNum, in database order
    QList<int> flags;    // ChMR row of the location
    QString expected;
};

// Symbols come out in the order of the numbers, so 82 before 16 gives "Pb,S". A number without a
// catalogue entry is skipped along with its comma: {200, 16}, both flagged, gives "S" and not
// ",S".
const CaseDlg1PresentElementSymbolsCase caseDlg1PresentElementSymbolsCases[] = {
    {"database order, not catalogue order", QList<int>{82, 16}, QList<int>{1, 1}, "Pb,S"},
    {"one element, no comma", QList<int>{82, 16}, QList<int>{0, 1}, "S"},
    {"none present", QList<int>{82, 16}, QList<int>{0, 0}, ""},
    {"only 1 means present", QList<int>{82, 16, 48}, QList<int>{2, -1, 1}, "Cd"},
    {"number the catalogue lacks", QList<int>{200, 16}, QList<int>{1, 1}, "S"},
};

class CaseDlg1PresentElementSymbolsTest
    : public CaseDlg1Test,
      public ::testing::WithParamInterface<CaseDlg1PresentElementSymbolsCase> {};

INSTANTIATE_TEST_SUITE_P(Each, CaseDlg1PresentElementSymbolsTest,
                         ::testing::ValuesIn(caseDlg1PresentElementSymbolsCases), CaseNamed());

TEST_P(CaseDlg1PresentElementSymbolsTest, PresentElementSymbols) {
    const QList<int>& numbers = GetParam().numbers;
    const QList<int>& flags = GetParam().flags;
    const QString& expected = GetParam().expected;
    DbArrays ar;
    // The counts must be set before SetLengthAr, which sizes the arrays from them; filling ChNum
    // or ChMR earlier would write to rows that do not exist yet.
    ar.NCh = static_cast<int>(numbers.size());
    ar.NVar = 1;
    ar.NMR = 2;
    SetLengthAr(ar);
    for (int j = 0; j < ar.NCh; ++j) {
        ar.ChNum[j] = numbers[j];
        ar.ChMR[1][j] = flags[j];
        ar.ChMR[0][j] = 1;  // another location must not leak into this one
    }
    // The location is an index from 0 here, so 1 means the second row of ChMR, the one filled from
    // flags.
    ASSERT_EQ(QString::fromStdString(sorvel2::presentElementSymbols(ar, testCatalogue(), 1)),
              expected);
}

// The dialog is not shown here, so this is the state before show(): the title is still "Dialog",
// and it becomes "Выбор данных" in the next test.
TEST_F(CaseDlg1Test, Layout) {
    TCaseDlg1 dialog;
    dialog.setChoices(choicesOf(otherDatabase()));
    ASSERT_EQ(dialog.windowTitle(), QStringLiteral("Dialog"));
    ASSERT_EQ(dialog.size(), QSize(313, 214));
    ASSERT_EQ(control<QPushButton>(dialog, "OKBtn").geometry(), QRect(79, 180, 75, 25));
    ASSERT_EQ(control<QPushButton>(dialog, "CancelBtn").geometry(), QRect(159, 180, 75, 25));
    ASSERT_EQ(control<QPushButton>(dialog, "CancelBtn").text(), QStringLiteral("Отмена"));
    ASSERT_EQ(control<QGroupBox>(dialog, "GroupBox1").title(), QStringLiteral("Примечания"));
    ASSERT_TRUE(control<QPushButton>(dialog, "OKBtn").isDefault());
    // Neither list accepts typed text, so a choice is always one of the offered entries.
    ASSERT_TRUE(!control<QComboBox>(dialog, "CBoxVar").isEditable() &&
                !control<QComboBox>(dialog, "CBoxMestoR").isEditable());
}

TEST_F(CaseDlg1Test, NotesFollowTheLocation) {
    TCaseDlg1 dialog;
    dialog.setChoices(choicesOf(otherDatabase()));
    dialog.show();
    ASSERT_EQ(dialog.windowTitle(), QStringLiteral("Выбор данных"));
    ASSERT_EQ(control<QComboBox>(dialog, "CBoxVar").count(), 2);
    ASSERT_EQ(control<QComboBox>(dialog, "CBoxVar").itemText(1), QStringLiteral("2"));
    ASSERT_EQ(control<QComboBox>(dialog, "CBoxMestoR").itemText(1),
              QStringLiteral("Шламонакопитель"));
    ASSERT_EQ(control<QLabel>(dialog, "LNV").text(), QStringLiteral("2"));
    ASSERT_EQ(control<QLabel>(dialog, "LMR").text(), QStringLiteral("2"));
    ASSERT_EQ(control<QLabel>(dialog, "LSMR").text(), QStringLiteral("Отвал"));
    ASSERT_EQ(control<QLabel>(dialog, "LSNCh").text(), QStringLiteral("Fe"));
    ASSERT_EQ(control<QLabel>(dialog, "LBDN").text(), QStringLiteral("завод.dat"));

    // The labels are read right after the index changes, with no event processing in between, so
    // the dialog must update its notes before setCurrentIndex returns.
    control<QComboBox>(dialog, "CBoxMestoR").setCurrentIndex(1);
    ASSERT_EQ(control<QLabel>(dialog, "LSMR").text(), QStringLiteral("Шламонакопитель"));
    // Database order: Cd before Cu, though both follow Fe in no particular catalogue order.
    ASSERT_EQ(control<QLabel>(dialog, "LSNCh").text(), QStringLiteral("Cd,Cu"));
    control<QComboBox>(dialog, "CBoxMestoR").setCurrentIndex(0);
    ASSERT_EQ(control<QLabel>(dialog, "LSNCh").text(), QStringLiteral("Fe"));
}

TEST_F(CaseDlg1Test, EveryShowingStartsAtTheFirstCase) {
    TCaseDlg1 dialog;
    dialog.setChoices(choicesOf(otherDatabase()));
    dialog.show();
    control<QComboBox>(dialog, "CBoxVar").setCurrentIndex(1);
    control<QComboBox>(dialog, "CBoxMestoR").setCurrentIndex(1);
    // A real click on OK, so the test covers the button's connection as well as the result.
    QTest::mouseClick(&control<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
    ASSERT_EQ(dialog.result(), int(QDialog::Accepted));
    // Index 1 in both lists comes out as {2, 2}.
    ASSERT_EQ(dialog.chosen(), std::optional<AssessmentCase>({2, 2}));

    // The same dialog is shown again without another setChoices: the choices must survive, while
    // the selection and its notes go back to the first entries.
    dialog.show();
    ASSERT_EQ(control<QComboBox>(dialog, "CBoxVar").currentIndex(), 0);
    ASSERT_EQ(control<QComboBox>(dialog, "CBoxMestoR").currentIndex(), 0);
    ASSERT_EQ(control<QLabel>(dialog, "LSMR").text(), QStringLiteral("Отвал"));
    ASSERT_EQ(control<QLabel>(dialog, "LSNCh").text(), QStringLiteral("Fe"));
}

struct CaseDlg1KeysCase {
    const char* label;
    int key;
    bool accepted;
};

const CaseDlg1KeysCase caseDlg1KeysCases[] = {
    {"Enter", int(Qt::Key_Return), true},
    {"Escape", int(Qt::Key_Escape), false},
};

class CaseDlg1KeysTest : public CaseDlg1Test,
                         public ::testing::WithParamInterface<CaseDlg1KeysCase> {};

INSTANTIATE_TEST_SUITE_P(Each, CaseDlg1KeysTest, ::testing::ValuesIn(caseDlg1KeysCases),
                         CaseNamed());

TEST_P(CaseDlg1KeysTest, Keys) {
    const int key = GetParam().key;
    const bool accepted = GetParam().accepted;
    TCaseDlg1 dialog;
    dialog.setChoices(choicesOf(otherDatabase()));
    dialog.show();
    // Keyboard focus is settled once the window is active; focusWidget() below depends on it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // The variant stays at index 0, so Enter must give {1, 2}. Escape must give no choice,
    // although a location was picked.
    control<QComboBox>(dialog, "CBoxMestoR").setCurrentIndex(1);
    // Sends the key where a user's key press would go, and to the dialog itself if no control has
    // the focus.
    QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, Qt::Key(key));
    ASSERT_FALSE(dialog.isVisible());
    ASSERT_EQ(dialog.result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
    ASSERT_EQ(dialog.chosen(),
              accepted ? std::optional<AssessmentCase>({1, 2}) : std::optional<AssessmentCase>());
}

struct CaseDlg1OkNeedsVariantAndLocationCase {
    const char* label;
    int variants;
    int locations;
};

const CaseDlg1OkNeedsVariantAndLocationCase caseDlg1OkNeedsVariantAndLocationCases[] = {
    {"no variant", 0, 2},
    {"no location", 2, 0},
    {"neither", 0, 0},
    {"both", 1, 1},
};

class CaseDlg1OkNeedsVariantAndLocationTest
    : public CaseDlg1Test,
      public ::testing::WithParamInterface<CaseDlg1OkNeedsVariantAndLocationCase> {};

INSTANTIATE_TEST_SUITE_P(Each, CaseDlg1OkNeedsVariantAndLocationTest,
                         ::testing::ValuesIn(caseDlg1OkNeedsVariantAndLocationCases), CaseNamed());

TEST_P(CaseDlg1OkNeedsVariantAndLocationTest, OkNeedsVariantAndLocation) {
    const int variants = GetParam().variants;
    const int locations = GetParam().locations;
    DbArrays ar = otherDatabase();
    ar.NVar = variants;
    ar.NMR = locations;
    // The counts were changed after otherDatabase() had sized its arrays, so they must be resized
    // before choicesOf reads them.
    SetLengthAr(ar);
    TCaseDlg1 dialog;
    dialog.setChoices(choicesOf(ar));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    const bool usable = variants > 0 && locations > 0;
    ASSERT_EQ(control<QPushButton>(dialog, "OKBtn").isEnabled(), usable);
    ASSERT_EQ(control<QLabel>(dialog, "LNV").text(), QString::number(variants));
    ASSERT_EQ(control<QLabel>(dialog, "LMR").text(), QString::number(locations));
    // With no location there is no name to show, and the label must be blank.
    if (locations == 0) {
        ASSERT_EQ(control<QLabel>(dialog, "LSMR").text(), QString());
    }
    // Enter must not get past a disabled OK button: with no variant or no location, the dialog
    // stays open and chosen() stays empty.
    QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, Qt::Key_Return);
    ASSERT_EQ(dialog.isVisible(), !usable);
    ASSERT_EQ(dialog.chosen(),
              usable ? std::optional<AssessmentCase>({1, 1}) : std::optional<AssessmentCase>());
}

struct CaseDlg1LongNotesShowWholeCase {
    const char* label;
    QString name;
    int elements;
    // True when the notes no longer fit the normal layout, so that the dialog must become taller
    // than 214.
    bool grows;
};

const CaseDlg1LongNotesShowWholeCase caseDlg1LongNotesShowWholeCases[] = {
    {"short name, two elements", "Отвал", 2, false},
    {"24 characters, 18 elements", "Полигон промышленных отх", 18, true},
    {"24 characters, one word", "Шламонакопительотходовгг", 1, true},
    {"short name, 18 elements", "Отвал", 18, true},
};

class CaseDlg1LongNotesShowWholeTest
    : public CaseDlg1Test,
      public ::testing::WithParamInterface<CaseDlg1LongNotesShowWholeCase> {};

INSTANTIATE_TEST_SUITE_P(Each, CaseDlg1LongNotesShowWholeTest,
                         ::testing::ValuesIn(caseDlg1LongNotesShowWholeCases), CaseNamed());

TEST_P(CaseDlg1LongNotesShowWholeTest, LongNotesShowWhole) {
    const QString& name = GetParam().name;
    const int elements = GetParam().elements;
    const bool grows = GetParam().grows;
    DbArrays ar;
    ar.NCh = elements;
    ar.NVar = 1;
    ar.NMR = 2;
    SetLengthAr(ar);
    for (int j = 0; j < elements; ++j) {
        // Eighteen elements use the numbers 90 to 107.
        ar.ChNum[j] = 90 + j;  // made-up symbols of two letters
        ar.ChMR[0][j] = 1;
    }
    ar.MestoR[0] = name.toStdString();
    ar.MestoR[1] = "Второе";
    TCaseDlg1 dialog;
    dialog.setChoices(choicesOf(ar));
    dialog.show();
    // Visibility and final geometry are checked below, so the window must be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QString symbols =
        QString::fromStdString(sorvel2::presentElementSymbols(ar, testCatalogue(), 0));

    // Checks that a label is visible, lies inside the group box and has room for its text. A
    // failed ASSERT here leaves the lambda and not the test.
    const auto showsWhole = [&](QLabel* label, const QString& text) {
        const QFontMetrics metrics(label->font());
        ASSERT_TRUE(label->isVisible()) << qPrintable(text);
        ASSERT_TRUE(QRect(QPoint(0, 0), control<QGroupBox>(dialog, "GroupBox1").size())
                        .contains(label->geometry()))
            << qPrintable(text);
        // Measures the text as the label would draw it, with its own font, alignment and word
        // wrap. A single word that is too wide makes the needed rectangle wider than the label,
        // and so it is caught too.
        const QRect needed = metrics.boundingRect(
            label->contentsRect(), label->alignment() | Qt::TextWordWrap, label->text());
        ASSERT_TRUE(needed.width() <= label->contentsRect().width() &&
                    needed.height() <= label->contentsRect().height())
            << qPrintable(label->text());
    };
    // simplified() turns line breaks into single spaces, so a name broken between words still
    // matches. A break put inside the one-word name would become a space and fail.
    ASSERT_EQ(control<QLabel>(dialog, "LSMR").text().simplified(), name);
    showsWhole(&control<QLabel>(dialog, "LSMR"), name);
    // The label may hold line breaks between symbols, which are removed before comparing; the
    // tooltip must carry the list unbroken.
    ASSERT_EQ(control<QLabel>(dialog, "LSNCh").text().remove(QLatin1Char('\n')), symbols);
    ASSERT_EQ(control<QLabel>(dialog, "LSNCh").toolTip(), symbols);
    showsWhole(&control<QLabel>(dialog, "LSNCh"), symbols);
    // Nothing overlaps, and everything stays inside the dialog.
    ASSERT_TRUE(control<QLabel>(dialog, "LSMR").geometry().bottom() <
                control<QLabel>(dialog, "Label6").y());
    // QRect::bottom() is y + height - 1, so "<" lets two controls touch but not share a row of
    // pixels: one at y 0 with height 20 has bottom 19, and the next may start at 20.
    ASSERT_TRUE(control<QLabel>(dialog, "LSNCh").geometry().bottom() <
                control<QLabel>(dialog, "Label7").y());
    // Label7 is placed relative to the group box, so its limit is the height of the box and not a
    // position in the dialog.
    ASSERT_TRUE(control<QLabel>(dialog, "Label7").geometry().bottom() <
                control<QGroupBox>(dialog, "GroupBox1").height());
    ASSERT_TRUE(control<QGroupBox>(dialog, "GroupBox1").geometry().bottom() <
                control<QPushButton>(dialog, "OKBtn").y());
    ASSERT_TRUE(dialog.rect().contains(control<QPushButton>(dialog, "OKBtn").geometry()));
    // The dialog may grow in height but not in width.
    ASSERT_EQ(dialog.width(), 313);
    if (grows) {
        ASSERT_TRUE(dialog.height() > 214);
    } else {
        ASSERT_EQ(dialog.size(), QSize(313, 214));
    }

    // The other location, short, brings the specified layout back.
    control<QComboBox>(dialog, "CBoxMestoR").setCurrentIndex(1);
    ASSERT_EQ(control<QLabel>(dialog, "LSMR").text(), QStringLiteral("Второе"));
    // The dialog must also shrink back while it stays open, after a long note gives way to a short
    // one.
    ASSERT_EQ(dialog.size(), QSize(313, 214));
    ASSERT_EQ(control<QPushButton>(dialog, "OKBtn").geometry(), QRect(79, 180, 75, 25));
}

struct CaseDlg1WrapSymbolListCase {
    const char* label;
    QString symbols;
    int width;  // in widths of "Pb,"
    QString expected;
};

// A break comes after a comma, which stays at the end of its line. At width 2, "Pb,Pb," fills the
// first line and the third symbol starts the next; the last line gets no trailing break.
const CaseDlg1WrapSymbolListCase caseDlg1WrapSymbolListCases[] = {
    {"fits", "Pb,Cd", 5, "Pb,Cd"},
    {"breaks after a comma", "Pb,Pb,Pb,Pb", 2, "Pb,Pb,\nPb,Pb"},
    {"one per line", "Pb,Pb,Pb", 1, "Pb,\nPb,\nPb"},
    {"empty", "", 1, ""},
};

class CaseDlg1WrapSymbolListTest
    : public CaseDlg1Test,
      public ::testing::WithParamInterface<CaseDlg1WrapSymbolListCase> {};

INSTANTIATE_TEST_SUITE_P(Each, CaseDlg1WrapSymbolListTest,
                         ::testing::ValuesIn(caseDlg1WrapSymbolListCases), CaseNamed());

TEST_P(CaseDlg1WrapSymbolListTest, WrapSymbolList) {
    const QString& symbols = GetParam().symbols;
    const int width = GetParam().width;
    const QString& expected = GetParam().expected;
    QFont font;
    // A size in pixels does not depend on the screen's resolution.
    font.setPixelSize(11);
    const QFontMetrics metrics(font);
    // The limit is measured with the same metrics as the text, so the expected breaks do not
    // depend on which font the system supplies.
    ASSERT_EQ(sorvel2::wrapSymbolList(symbols, metrics, width * metrics.horizontalAdvance("Pb,")),
              expected);
}
