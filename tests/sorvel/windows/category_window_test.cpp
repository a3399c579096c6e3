// Form1 driven by its buttons: the substance rows, the hazard index and the category.
#include <QPainter>
#include <QTest>

#include "sorvel/windows/wrapped_text.h"
#include "tests/qtest_main/qtest_classes.h"
#include "tests/sorvel/windows/ui_session.h"

using namespace sorvel;
using namespace sorvel::test;

namespace {

const QString CountBoxMessage = QStringLiteral("Количество загрязняющих веществ n: ");
// The index for the default rows and n = 1..6, as Form1 shows it.
const char* const DefaultIndex[] = {"1660,57169568807", "1668,51497803532", "1674,85031876909",
                                    "1681,76461352162", "1682,9870294823",  "1683,72575783524"};

}  // namespace

class CategoryWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void controlsStandAtTheirPlaces() {
        Session s;
        const Form1& f = s.form1;
        QCOMPARE(f.windowTitle(), QStringLiteral("Form1"));
        QCOMPARE(f.clientArea()->size(), pixelsOf(f, {0, 0, 6660, 4635}).size());
        checkMenuBarAboveTheClientArea(f);
        checkControls(
            *f.clientArea(),
            {
                {"Label3",
                 f.Label3,
                 {120, 360, 4335, 375},
                 "      Введите количество загрязняющих веществ  n"},
                {"Text1", f.Text1, {4560, 360, 1215, 375}, "3"},
                {"Label1", f.Label1, {0, 960, 1815, 375}, "    ПДК i-го вещества"},
                {"Label2",
                 f.Label2,
                 {2040, 960, 1695, 375},
                 "Масса выброса i-го        вещества (т/год)"},
                {"Text3", f.Text3, {600, 1440, 615, 285}, regional("0,01")},
                {"Text5", f.Text5, {2520, 1440, 495, 285}, "3"},
                {"Text2", f.Text2, {600, 1800, 615, 285}, regional("0,8")},
                {"Text6", f.Text6, {2520, 1800, 495, 285}, "8"},
                {"Text4", f.Text4, {600, 2160, 615, 285}, regional("0,9")},
                {"Text7", f.Text7, {2520, 2160, 495, 285}, "7"},
                {"Text9", f.Text9, {600, 2520, 615, 285}, regional("0,7")},
                {"Text8", f.Text8, {2520, 2520, 495, 285}, "6"},
                {"Text11", f.Text11, {600, 2880, 615, 285}, regional("0,8")},
                {"Text10", f.Text10, {2520, 2880, 495, 285}, "1"},
                {"Text12", f.Text12, {600, 3240, 615, 285}, regional("0,7")},
                {"Text13", f.Text13, {2520, 3240, 495, 285}, regional("0,5")},
                {"Command1", f.Command1, {4560, 1320, 1455, 495}, "параметры веществ"},
                {"Command2", f.Command2, {4560, 2040, 1455, 495}, "расчёт"},
                {"Command3", f.Command3, {4560, 2880, 1455, 495}, "продолжить"},
                {"Label5", f.Label5, {4200, 3600, 1695, 255}, ""},
                {"Label4", f.Label4, {1200, 4080, 2775, 255}, "Категория опасности предприятия "},
                {"Label6", f.Label6, {4080, 4080, 975, 375}, "IV"},
            });
        QCOMPARE(f.Label6->font().pointSizeF(), 12.0);
        QVERIFY(f.Label6->font().bold());
        QCOMPARE(f.mpcBox(4), f.Text9);
        QCOMPARE(f.massBox(6), f.Text13);
    }

    void defaultsUseTheRegionalSeparator() {
        const QByteArray expected = qgetenv("SORVEL_EXPECTED_DECIMAL_POINT");
        if (expected.isEmpty()) QSKIP("no locale pinned for this run");
        QCOMPARE(QLocale::system().decimalPoint(), QString::fromUtf8(expected));
        Session s;
        QCOMPARE(s.form1.Text3->text(), QStringLiteral("0") + QString::fromUtf8(expected) + "01");
    }

    void startsWithNoRowsIndexOrCategoryShown() {
        Session s;
        for (int row = 1; row <= 6; ++row) {
            QVERIFY2(!shown(s.form1.mpcBox(row)), qPrintable(QString::number(row)));
            QVERIFY2(!shown(s.form1.massBox(row)), qPrintable(QString::number(row)));
        }
        QVERIFY(!shown(s.form1.Label5));
        QVERIFY(!shown(s.form1.Label6));
        QCOMPARE(s.form1.Label6->text(), QStringLiteral("IV"));
        QCOMPARE(s.session.kop(), 0.0);
        QCOMPARE(s.session.inputs().Nv, 0.0);
        QCOMPARE(s.lp(), 50.0);
    }

    void parametersShowExactCountsOnly_data() {
        QTest::addColumn<QString>("n");
        QTest::addColumn<int>("rows");
        QTest::newRow("3") << "3" << 3;
        QTest::newRow("6") << "6" << 6;
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("2,5") << regional("2,5") << 0;
        QTest::newRow("7") << "7" << 0;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("-1") << "-1" << 0;
    }

    void parametersShowExactCountsOnly() {
        QFETCH(QString, n);
        QFETCH(int, rows);
        Session s;
        calculateCategory(s, "6");
        s.form1.Text1->clear();
        QTest::keyClicks(s.form1.Text1, n);
        click(s.form1.Command1);

        for (int row = 1; row <= 6; ++row) {
            QCOMPARE(shown(s.form1.mpcBox(row)), row <= rows);
            QCOMPARE(shown(s.form1.massBox(row)), row <= rows);
        }
        QVERIFY(s.form1.Label5->text().isEmpty());
        QVERIFY2(shown(s.form1.Label5), "the index label keeps its visibility, emptied");
        QVERIFY2(shown(s.form1.Label6) && s.form1.Label6->text() == "III",
                 "the category stays as the last calculation left it");
        QVERIFY(s.prompts.messages().isEmpty());
    }

    void calculationShowsIndexAndCategory_data() {
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("index");
        for (int n = 1; n <= 6; ++n)
            QTest::newRow(qPrintable(QString::number(n)))
                << QString::number(n) << regional(DefaultIndex[n - 1]);
    }

    void calculationShowsIndexAndCategory() {
        QFETCH(QString, n);
        QFETCH(QString, index);
        Session s;
        calculateCategory(s, n);
        QCOMPARE(s.form1.Label5->text(), index);
        QVERIFY(shown(s.form1.Label5));
        QVERIFY(shown(s.form1.Label6));
        QCOMPARE(s.form1.Label6->text(), QStringLiteral("III"));
        QCOMPARE(s.lp(), 100.0);
    }

    void categoryFollowsTheIndex_data() {
        QTest::addColumn<QString>("mass");  // of row 1, MPC 0,01, n = 1
        QTest::addColumn<QString>("category");
        QTest::addColumn<double>("lp");
        QTest::newRow("IV") << "0,1"
                            << "IV" << 50.0;
        QTest::newRow("III") << "3"
                             << "III" << 100.0;
        QTest::newRow("II") << "30"
                            << "II" << 300.0;
        QTest::newRow("I") << "3000"
                           << "I" << 1500.0;
    }

    void categoryFollowsTheIndex() {
        QFETCH(QString, mass);
        QFETCH(QString, category);
        QFETCH(double, lp);
        Session s;
        s.form1.Text5->setText(regional(qPrintable(mass)));
        calculateCategory(s, "1");
        QCOMPARE(s.form1.Label6->text(), category);
        QCOMPARE(s.lp(), lp);
    }

    // Only the rows on screen are summed: a count that shows none (none pressed yet, 0, 2,5,
    // -1) is refused naming the count box, and leaves the window as it was, an earlier index
    // and category included.
    void countThatShowsNoRowsIsRefused() {
        Session s;
        click(s.form1.Command2);
        QCOMPARE(s.prompts.messages().size(), 1);
        QVERIFY2(s.prompts.messages().front().startsWith(CountBoxMessage),
                 qPrintable(s.prompts.messages().front()));
        QVERIFY(!shown(s.form1.Label5) && !shown(s.form1.Label6));
        QVERIFY(!s.session.hazard());

        calculateCategory(s, "3");
        const double kop = s.session.kop();
        for (const char* typed : {"2,5", "0", "-1", "0,999"}) {
            s.prompts.messages().clear();
            retype(s.form1.Text1, regional(typed));
            click(s.form1.Command1);
            QVERIFY2(!shown(s.form1.mpcBox(1)), typed);
            click(s.form1.Command2);
            QCOMPARE(s.prompts.messages().size(), 1);
            QVERIFY2(s.prompts.messages().front().startsWith(CountBoxMessage),
                     qPrintable(s.prompts.messages().front()));
            QCOMPARE(s.session.kop(), kop);
            QCOMPARE(s.form1.Label6->text(), QStringLiteral("III"));
            QCOMPARE(s.lp(), 100.0);
        }
        click(s.form1.Command3);
        QVERIFY2(s.form2.isVisible(), "the earlier index still leads on");
    }

    // Rows beyond the sixth do not exist and none of the summed rows is on screen.
    void countAboveSixIsRefusedNamingTheCountBox() {
        Session s;
        calculateCategory(s, "3");
        const double kop = s.session.kop();
        for (const char* typed : {"7", "6,5", "1000"}) {
            s.prompts.messages().clear();
            retype(s.form1.Text1, regional(typed));
            click(s.form1.Command1);
            QVERIFY(!shown(s.form1.mpcBox(1)));
            click(s.form1.Command2);
            QCOMPARE(s.prompts.messages().size(), 1);
            QVERIFY2(s.prompts.messages().front().startsWith(
                         QStringLiteral("Количество загрязняющих веществ n: ")),
                     qPrintable(s.prompts.messages().front()));
            QCOMPARE(s.session.kop(), kop);
            QCOMPARE(s.form1.Label5->text(), QString());
            QCOMPARE(s.form1.Label6->text(), QStringLiteral("III"));
            QCOMPARE(s.lp(), 100.0);
        }
    }

    void countTakesEffectOnlyThroughParameters() {
        Session s;
        s.form1.Text1->setText("3");
        click(s.form1.Command1);
        s.form1.Text1->setText("1");
        click(s.form1.Command2);
        QCOMPARE(s.form1.Label5->text(), regional(DefaultIndex[2]));
    }

    void rowsBeyondTheCountKeepTheirValuesAndStayOutOfTheSum() {
        Session s;
        s.form1.Text1->setText("6");
        click(s.form1.Command1);
        s.form1.massBox(6)->setText("100");
        s.form1.mpcBox(5)->setText("abc");
        calculateCategory(s, "2");
        QVERIFY(!shown(s.form1.massBox(6)));
        QCOMPARE(s.form1.massBox(6)->text(), QStringLiteral("100"));
        QCOMPARE(s.form1.mpcBox(5)->text(), QStringLiteral("abc"));
        QCOMPARE(s.form1.Label5->text(), regional(DefaultIndex[1]));
        QVERIFY2(s.prompts.messages().isEmpty(), "a hidden row is not read");
    }

    void mpcOfOneHalfUsesExponentOne() {
        Session s;
        s.form1.Text3->setText(regional("0,5"));
        s.form1.Text5->setText("4");
        calculateCategory(s, "1");
        QCOMPARE(s.form1.Label5->text(), QStringLiteral("8"));
        QCOMPARE(s.form1.Label6->text(), QStringLiteral("IV"));
    }

    // Typed on the numeric keypad: "." is read on either system; the index keeps the
    // system's own separator.
    void pointTypedFromTheKeypadIsADecimalSeparator() {
        Session s;
        s.form1.Text3->clear();
        QTest::keyClicks(s.form1.Text3, "0.01");
        s.form1.Text5->clear();
        QTest::keyClicks(s.form1.Text5, "3");
        s.form1.Text2->clear();
        QTest::keyClicks(s.form1.Text2, "0.8");
        calculateCategory(s, "2");
        QVERIFY(s.prompts.messages().isEmpty());
        QCOMPARE(s.form1.Label5->text(), regional("1668,51497803532"));
    }

    void badInputChangesNothing_data() {
        QTest::addColumn<QString>("box");  // "count", or "mpc"/"mass" with a row
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("count empty") << "count" << 0 << ""
                                     << "Количество загрязняющих веществ n: поле пустое. "
                                        "Введите число, например " +
                                            regional("0,5.");
        QTest::newRow("count not a number")
            << "count" << 0 << "три"
            << "Количество загрязняющих веществ n: «три» — не число.";
        QTest::newRow("MPC empty") << "mpc" << 2 << "  "
                                   << "Вещество 2, ПДК: поле пустое.";
        QTest::newRow("mass not a number") << "mass" << 3 << "7 т"
                                           << "Вещество 3, масса выброса: «7 т» — не число.";
        QTest::newRow("mass too large")
            << "mass" << 1 << regional("1,8E+308") << "Вещество 1, масса выброса: число «";
        QTest::newRow("MPC of zero") << "mpc" << 2 << "0"
                                     << "Вещество 2, ПДК: ПДК должна быть больше нуля";
        QTest::newRow("negative MPC")
            << "mpc" << 3 << regional("-0,9") << "Вещество 3, ПДК: ПДК должна быть больше нуля";
        QTest::newRow("negative mass") << "mass" << 1 << "-3"
                                       << "Вещество 1, масса выброса: масса выброса не может";
        QTest::newRow("index overflows")
            << "mass" << 1 << regional("1E+300") << "Вещество 1: показатель опасности получается";
    }

    void badInputChangesNothing() {
        QFETCH(QString, box);
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Session s;
        runDefaultSession(s);
        click(s.form2.Command2);
        const double kop = s.session.kop();
        const QString index = s.form1.Label5->text();

        if (box == "count") {
            s.form1.Text1->setText(text);
            click(s.form1.Command1);
        } else {
            retype(box == "mpc" ? s.form1.mpcBox(row) : s.form1.massBox(row), text);
            click(s.form1.Command2);
        }

        QCOMPARE(s.prompts.messages().size(), 1);
        QVERIFY2(s.prompts.messages().front().startsWith(message),
                 qPrintable(s.prompts.messages().front()));
        QCOMPARE(s.session.kop(), kop);
        QCOMPARE(s.session.inputs().Nv, 3.0);
        QCOMPARE(s.form1.Label5->text(), index);
        QCOMPARE(s.form1.Label6->text(), QStringLiteral("III"));
        QVERIFY(shown(s.form1.mpcBox(3)));
        QCOMPARE(s.lp(), 100.0);
        QCOMPARE(s.form2.Text1->text(), QStringLiteral("100"));
        QCOMPARE(s.form2.Label16->text(), regional("39,68"));
    }

    // A number wider than its box or label shows whole in the tooltip; the index's label cuts
    // it with "…", never to its first digits.
    void numbersShowWhole() {
        Session s;
        QLineEdit* mass = s.form1.massBox(1);
        retype(mass, QStringLiteral("120"));
        QCOMPARE(mass->toolTip(), QString());
        retype(mass, QStringLiteral("123456789012345"));
        QCOMPARE(mass->toolTip(), QStringLiteral("123456789012345"));

        s.form1.mpcBox(1)->setText(regional("0,01"));
        mass->setText(QStringLiteral("1E30"));
        calculateCategory(s, "1");
        const QString kop = s.form1.Label5->text();
        QVERIFY2(kop.contains(u'E'), qPrintable(kop));
        QCOMPARE(s.form1.Label5->toolTip(), kop);
        const QString drawn = static_cast<WrappedLabel*>(s.form1.Label5)->shownText();
        QVERIFY2(drawn.endsWith(u'…') && kop.startsWith(drawn.chopped(1)), qPrintable(drawn));
        QVERIFY2(drawn.size() > 8, qPrintable(drawn));
        mass->setText(QStringLiteral("3"));
        calculateCategory(s, "3");
        QCOMPARE(s.form1.Label5->toolTip(), QString());
    }

    // The boxes draw "1" and "l" unlike each other at their own size, so 12000 never reads as
    // l2000.
    void boxesTellOneFromEll() {
        Session s;
        const QFont font = s.form1.massBox(1)->font();
        const auto glyph = [&](QChar c) {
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
        int differing = 0;
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x)
                differing += std::abs(qGray(one.pixel(x, y)) - qGray(ell.pixel(x, y))) > 96;
        QVERIFY2(differing >= 4, qPrintable(QStringLiteral("%1: only %2 pixels differ")
                                                .arg(QFontInfo(font).family())
                                                .arg(differing)));
    }

    void continueNeedsAPositiveIndex() {
        Session s;
        click(s.form1.Command3);
        QVERIFY2(s.form1.isVisible() && !s.form2.isVisible(), "before any calculation");
        calculateCategory(s, "1");
        s.form1.massBox(1)->setText("0");
        click(s.form1.Command2);
        QCOMPARE(s.session.kop(), 0.0);
        click(s.form1.Command3);
        QVERIFY2(s.form1.isVisible() && !s.form2.isVisible(), "after an index of 0");
        // Said, where the first windows stayed silent; sorvel-cli refuses in the same words.
        QCOMPARE(s.prompts.messages(),
                 QStringList{QString::fromUtf8(ZeroIndexRefusal.data(),
                                               static_cast<qsizetype>(ZeroIndexRefusal.size()))});

        calculateCategory(s, "3");
        click(s.form1.Command3);
        QVERIFY(!s.form1.isVisible());
        QVERIFY(s.form2.isVisible());
    }
};

QTEST_CLASS(CategoryWindowTest);
#include "category_window_test.moc"
