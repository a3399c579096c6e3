#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "sorvel2/casedialog/CaseUnit.h"
#include "tests/mainwindow/test_data.h"
#include "tests/qtest_main/qtest_classes.h"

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
    void longNotesShowWhole_data();
    void longNotesShowWhole();
    void wrapSymbolList_data();
    void wrapSymbolList();

  private:
    static CaseChoices choicesOf(const DbArrays& ar) {
        return caseChoicesOf(ar, testCatalogue(), "/srv/данные/базы/завод.dat");
    }
};

void TestCaseDlg1::presentElementSymbols_data() {
    QTest::addColumn<QList<int>>("numbers");  // ChNum, in database order
    QTest::addColumn<QList<int>>("flags");    // ChMR row of the location
    QTest::addColumn<QString>("expected");
    QTest::newRow("database order, not catalogue order")
        << QList<int>{82, 16} << QList<int>{1, 1} << "Pb,S";
    QTest::newRow("one element, no comma") << QList<int>{82, 16} << QList<int>{0, 1} << "S";
    QTest::newRow("none present") << QList<int>{82, 16} << QList<int>{0, 0} << "";
    QTest::newRow("only 1 means present") << QList<int>{82, 16, 48} << QList<int>{2, -1, 1} << "Cd";
    QTest::newRow("number the catalogue lacks") << QList<int>{200, 16} << QList<int>{1, 1} << "S";
}

void TestCaseDlg1::presentElementSymbols() {
    QFETCH(QList<int>, numbers);
    QFETCH(QList<int>, flags);
    QFETCH(QString, expected);
    DbArrays ar;
    ar.NCh = static_cast<int>(numbers.size());
    ar.NVar = 1;
    ar.NMR = 2;
    SetLengthAr(ar);
    for (int j = 0; j < ar.NCh; ++j) {
        ar.ChNum[j] = numbers[j];
        ar.ChMR[1][j] = flags[j];
        ar.ChMR[0][j] = 1;  // another location must not leak into this one
    }
    QCOMPARE(QString::fromStdString(sorvel2::presentElementSymbols(ar, testCatalogue(), 1)),
             expected);
}

void TestCaseDlg1::layout() {
    TCaseDlg1 dialog;
    dialog.setChoices(choicesOf(otherDatabase()));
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
    TCaseDlg1 dialog;
    dialog.setChoices(choicesOf(otherDatabase()));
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
    QCOMPARE(dialog.LSMR->text(), QStringLiteral("Шламонакопитель"));
    // Database order: Cd before Cu, though both follow Fe in no particular catalogue order.
    QCOMPARE(dialog.LSNCh->text(), QStringLiteral("Cd,Cu"));
    dialog.CBoxMestoR->setCurrentIndex(0);
    QCOMPARE(dialog.LSNCh->text(), QStringLiteral("Fe"));
}

void TestCaseDlg1::everyShowingStartsAtTheFirstCase() {
    TCaseDlg1 dialog;
    dialog.setChoices(choicesOf(otherDatabase()));
    dialog.show();
    dialog.CBoxVar->setCurrentIndex(1);
    dialog.CBoxMestoR->setCurrentIndex(1);
    QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.chosen(), std::optional<AssessmentCase>({2, 2}));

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
    TCaseDlg1 dialog;
    dialog.setChoices(choicesOf(otherDatabase()));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.CBoxMestoR->setCurrentIndex(1);
    QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, Qt::Key(key));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(dialog.chosen(),
             accepted ? std::optional<AssessmentCase>({1, 2}) : std::optional<AssessmentCase>());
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
    SetLengthAr(ar);
    TCaseDlg1 dialog;
    dialog.setChoices(choicesOf(ar));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    const bool usable = variants > 0 && locations > 0;
    QCOMPARE(dialog.OKBtn->isEnabled(), usable);
    QCOMPARE(dialog.LNV->text(), QString::number(variants));
    QCOMPARE(dialog.LMR->text(), QString::number(locations));
    if (locations == 0) QCOMPARE(dialog.LSMR->text(), QString());
    QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, Qt::Key_Return);
    QCOMPARE(dialog.isVisible(), !usable);
    QCOMPARE(dialog.chosen(),
             usable ? std::optional<AssessmentCase>({1, 1}) : std::optional<AssessmentCase>());
}

void TestCaseDlg1::longNotesShowWhole_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("elements");
    QTest::addColumn<bool>("grows");
    QTest::newRow("short name, two elements") << "Отвал" << 2 << false;
    QTest::newRow("24 characters, 18 elements") << "Полигон промышленных отх" << 18 << true;
    QTest::newRow("24 characters, one word") << "Шламонакопительотходовгг" << 1 << true;
    QTest::newRow("short name, 18 elements") << "Отвал" << 18 << true;
}

void TestCaseDlg1::longNotesShowWhole() {
    QFETCH(QString, name);
    QFETCH(int, elements);
    QFETCH(bool, grows);
    DbArrays ar;
    ar.NCh = elements;
    ar.NVar = 1;
    ar.NMR = 2;
    SetLengthAr(ar);
    for (int j = 0; j < elements; ++j) {
        ar.ChNum[j] = 90 + j;  // made-up symbols of two letters
        ar.ChMR[0][j] = 1;
    }
    ar.MestoR[0] = name.toStdString();
    ar.MestoR[1] = "Второе";
    TCaseDlg1 dialog;
    dialog.setChoices(choicesOf(ar));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QString symbols =
        QString::fromStdString(sorvel2::presentElementSymbols(ar, testCatalogue(), 0));

    const auto showsWhole = [&](QLabel* label, const QString& text) {
        const QFontMetrics metrics(label->font());
        QVERIFY2(label->isVisible(), qPrintable(text));
        QVERIFY2(QRect(QPoint(0, 0), dialog.GroupBox1->size()).contains(label->geometry()),
                 qPrintable(text));
        const QRect needed = metrics.boundingRect(
            label->contentsRect(), label->alignment() | Qt::TextWordWrap, label->text());
        QVERIFY2(needed.width() <= label->contentsRect().width() &&
                     needed.height() <= label->contentsRect().height(),
                 qPrintable(label->text()));
    };
    QCOMPARE(dialog.LSMR->text().simplified(), name);
    showsWhole(dialog.LSMR, name);
    QCOMPARE(dialog.LSNCh->text().remove(QLatin1Char('\n')), symbols);
    QCOMPARE(dialog.LSNCh->toolTip(), symbols);
    showsWhole(dialog.LSNCh, symbols);
    // Nothing overlaps, and everything stays inside the dialog.
    QVERIFY(dialog.LSMR->geometry().bottom() < dialog.Label6->y());
    QVERIFY(dialog.LSNCh->geometry().bottom() < dialog.Label7->y());
    QVERIFY(dialog.Label7->geometry().bottom() < dialog.GroupBox1->height());
    QVERIFY(dialog.GroupBox1->geometry().bottom() < dialog.OKBtn->y());
    QVERIFY(dialog.rect().contains(dialog.OKBtn->geometry()));
    QCOMPARE(dialog.width(), 313);
    if (grows)
        QVERIFY(dialog.height() > 214);
    else
        QCOMPARE(dialog.size(), QSize(313, 214));

    // The other location, short, brings the specified layout back.
    dialog.CBoxMestoR->setCurrentIndex(1);
    QCOMPARE(dialog.LSMR->text(), QStringLiteral("Второе"));
    QCOMPARE(dialog.size(), QSize(313, 214));
    QCOMPARE(dialog.OKBtn->geometry(), QRect(79, 180, 75, 25));
}

void TestCaseDlg1::wrapSymbolList_data() {
    QTest::addColumn<QString>("symbols");
    QTest::addColumn<int>("width");  // in widths of "Pb,"
    QTest::addColumn<QString>("expected");
    QTest::newRow("fits") << "Pb,Cd" << 5 << "Pb,Cd";
    QTest::newRow("breaks after a comma") << "Pb,Pb,Pb,Pb" << 2 << "Pb,Pb,\nPb,Pb";
    QTest::newRow("one per line") << "Pb,Pb,Pb" << 1 << "Pb,\nPb,\nPb";
    QTest::newRow("empty") << "" << 1 << "";
}

void TestCaseDlg1::wrapSymbolList() {
    QFETCH(QString, symbols);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QFont font;
    font.setPixelSize(11);
    const QFontMetrics metrics(font);
    QCOMPARE(sorvel2::wrapSymbolList(symbols, metrics, width * metrics.horizontalAdvance("Pb,")),
             expected);
}

QTEST_CLASS(TestCaseDlg1);
#include "casedlg_test.moc"
