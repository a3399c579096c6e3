/*
 * Runs the case selection dialog on a SharedState built in memory, and checks the element list
 * behind its notes, its layout and the case it writes back. The dialog tests fill the state
 * through stateWith, construct the dialog on it, act on its combo boxes or keys, then compare
 * labels and, where the dialog is closed, SVar and SMR. The dialog works on the caller's state, so
 * the state is declared first and outlives it.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "CaseUnit.h"
#include "MainForm2.h"
#include "test_data.h"

using namespace sorvel2;
using namespace sorvel2::testing;

class TestCaseDlg1 : public QObject {
    Q_OBJECT

  private slots:
    void presentElementSymbols_data();
    void presentElementSymbols();
    void layout();
    void notesFollowTheLocation();
    void everyShowingStartsAtTheFirstCase();
    void keys_data();
    void keys();
    void okNeedsVariantAndLocation_data();
    void okNeedsVariantAndLocation();

  private:
    static SharedState stateWith(const DbArrays& ar) {
        SharedState state;
        state.Ar = ar;
        state.ChCatalogue = testCatalogue();
        // Only the last part of this path is expected in the dialog: notesFollowTheLocation finds
        // "завод.dat" in LBDN.
        state.DbFileName = "/srv/данные/базы/завод.dat";
        return state;
    }
};

void TestCaseDlg1::presentElementSymbols_data() {
    QTest::addColumn<QList<int>>("numbers");  // ChNum, in database order
    QTest::addColumn<QList<int>>("flags");    // ChMR row of the location
    QTest::addColumn<QString>("expected");
    // Keeping the order of the numbers gives "Pb,S"; sorting by number, 16 before 82, would give
    // "S,Pb".
    QTest::newRow("database order, not catalogue order")
        << QList<int>{82, 16} << QList<int>{1, 1} << "Pb,S";
    QTest::newRow("one element, no comma") << QList<int>{82, 16} << QList<int>{0, 1} << "S";
    QTest::newRow("none present") << QList<int>{82, 16} << QList<int>{0, 0} << "";
    // A plain non-zero test would also accept 2 and -1 and return "Pb,S,Cd".
    QTest::newRow("only 1 means present") << QList<int>{82, 16, 48} << QList<int>{2, -1, 1} << "Cd";
    // Number 200 is flagged present but has no symbol, so it must leave neither an empty entry nor
    // a stray comma.
    QTest::newRow("number the catalogue lacks") << QList<int>{200, 16} << QList<int>{1, 1} << "S";
}

void TestCaseDlg1::presentElementSymbols() {
    QFETCH(QList<int>, numbers);
    QFETCH(QList<int>, flags);
    QFETCH(QString, expected);
    DbArrays ar;
    // The counts go in before SetLengthAr, and the arrays are indexed only after it.
    ar.NCh = static_cast<int>(numbers.size());
    ar.NVar = 1;
    ar.NMR = 2;
    SetLengthAr(ar);
    for (int j = 0; j < ar.NCh; ++j) {
        ar.ChNum[j] = numbers[j];
        ar.ChMR[1][j] = flags[j];
        ar.ChMR[0][j] = 1;  // another location must not leak into this one
    }
    // The qualifier is required: inside this slot the bare name would find the slot itself. The
    // last argument is a zero-based location, matching row 1 of ChMR.
    QCOMPARE(QString::fromStdString(sorvel2::presentElementSymbols(ar, testCatalogue(), 1)),
             expected);
}

void TestCaseDlg1::layout() {
    SharedState state = stateWith(otherDatabase());
    TCaseDlg1 dialog(state);
    // The dialog is not shown in this test, so it still has its initial title;
    // notesFollowTheLocation sees a different one after show().
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
    QCOMPARE(dialog.size(), QSize(313, 214));
    QCOMPARE(dialog.OKBtn->geometry(), QRect(79, 180, 75, 25));
    QCOMPARE(dialog.CancelBtn->geometry(), QRect(159, 180, 75, 25));
    QCOMPARE(dialog.CancelBtn->text(), QStringLiteral("Отмена"));
    QCOMPARE(dialog.GroupBox1->title(), QStringLiteral("Примечания"));
    QVERIFY(dialog.OKBtn->isDefault());
    QVERIFY(!dialog.CBoxVar->isEditable() && !dialog.CBoxMestoR->isEditable());
}

void TestCaseDlg1::notesFollowTheLocation() {
    SharedState state = stateWith(otherDatabase());
    TCaseDlg1 dialog(state);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Выбор данных"));
    QCOMPARE(dialog.CBoxVar->count(), 2);
    QCOMPARE(dialog.CBoxVar->itemText(1), QStringLiteral("2"));
    QCOMPARE(dialog.CBoxMestoR->itemText(1), QStringLiteral("Шламонакопитель"));
    QCOMPARE(dialog.LNV->text(), QStringLiteral("2"));
    QCOMPARE(dialog.LMR->text(), QStringLiteral("2"));
    QCOMPARE(dialog.LSMR->text(), QStringLiteral("Отвал"));
    QCOMPARE(dialog.LSNCh->text(), QStringLiteral("Fe"));
    QCOMPARE(dialog.LBDN->text(), QStringLiteral("завод.dat"));

    dialog.CBoxMestoR->setCurrentIndex(1);
    // The labels are read straight after the index change, with no event loop in between, so the
    // dialog has to update them synchronously.
    QCOMPARE(dialog.LSMR->text(), QStringLiteral("Шламонакопитель"));
    // Database order: Cd before Cu, though both follow Fe in no particular catalogue order.
    QCOMPARE(dialog.LSNCh->text(), QStringLiteral("Cd,Cu"));
    dialog.CBoxMestoR->setCurrentIndex(0);
    QCOMPARE(dialog.LSNCh->text(), QStringLiteral("Fe"));
    // Browsing locations must leave the database arrays equal to a freshly built copy.
    QCOMPARE(state.Ar, otherDatabase());
}

void TestCaseDlg1::everyShowingStartsAtTheFirstCase() {
    SharedState state = stateWith(otherDatabase());
    TCaseDlg1 dialog(state);
    dialog.show();
    dialog.CBoxVar->setCurrentIndex(1);
    dialog.CBoxMestoR->setCurrentIndex(1);
    QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The combo boxes count from 0 and the state from 1, so index 1 is stored as 2.
    QCOMPARE(state.SVar, 2);
    QCOMPARE(state.SMR, 2);

    // The same dialog object is shown again, so the indexes of 1 left by the first showing have to
    // be reset.
    dialog.show();
    QCOMPARE(dialog.CBoxVar->currentIndex(), 0);
    QCOMPARE(dialog.CBoxMestoR->currentIndex(), 0);
    QCOMPARE(dialog.LSMR->text(), QStringLiteral("Отвал"));
    QCOMPARE(dialog.LSNCh->text(), QStringLiteral("Fe"));
}

void TestCaseDlg1::keys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("Enter") << int(Qt::Key_Return) << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
}

void TestCaseDlg1::keys() {
    QFETCH(int, key);
    QFETCH(bool, accepted);
    SharedState state = stateWith(otherDatabase());
    // 5 and 6 lie outside the two variants and two locations on offer, so values kept after Escape
    // cannot be mistaken for a written choice.
    state.SVar = 5;
    state.SMR = 6;
    TCaseDlg1 dialog(state);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.CBoxMestoR->setCurrentIndex(1);
    // The key goes to the focused child, or to the dialog if there is none. A key the child
    // ignores passes up to QDialog, which clicks the default button on Return and rejects on
    // Escape.
    QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, Qt::Key(key));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
    // The variant box stays at index 0, stored as 1, while the location box was moved to index 1,
    // stored as 2.
    QCOMPARE(state.SVar, accepted ? 1 : 5);
    QCOMPARE(state.SMR, accepted ? 2 : 6);
}

void TestCaseDlg1::okNeedsVariantAndLocation_data() {
    QTest::addColumn<int>("variants");
    QTest::addColumn<int>("locations");
    QTest::newRow("no variant") << 0 << 2;
    QTest::newRow("no location") << 2 << 0;
    QTest::newRow("neither") << 0 << 0;
    QTest::newRow("both") << 1 << 1;
}

void TestCaseDlg1::okNeedsVariantAndLocation() {
    QFETCH(int, variants);
    QFETCH(int, locations);
    DbArrays ar = otherDatabase();
    ar.NVar = variants;
    ar.NMR = locations;
    // The arrays are resized again because the counts no longer match those otherDatabase() was
    // built with.
    SetLengthAr(ar);
    SharedState state = stateWith(ar);
    TCaseDlg1 dialog(state);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    const bool usable = variants > 0 && locations > 0;
    QCOMPARE(dialog.OKBtn->isEnabled(), usable);
    QCOMPARE(dialog.LNV->text(), QString::number(variants));
    QCOMPARE(dialog.LMR->text(), QString::number(locations));
    if (locations == 0) QCOMPARE(dialog.LSMR->text(), QString());
    QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, Qt::Key_Return);
    // With OK disabled, Return must leave the dialog open and SVar and SMR at their initial 0.
    QCOMPARE(dialog.isVisible(), !usable);
    QCOMPARE(state.SVar, usable ? 1 : 0);
    QCOMPARE(state.SMR, usable ? 1 : 0);
}

// Supplies main() with the application object. The .moc include after it is needed because a
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestCaseDlg1)
#include "tst_casedlg.moc"
