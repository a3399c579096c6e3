// Start-up order, the title screen, the moves between the windows and the end of the program.
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "tests/qtest_main/qtest_classes.h"
#include "tests/sorvel/windows/ui_session.h"

using namespace sorvel;
using namespace sorvel::test;

class StartNavigationTest : public QObject {
    Q_OBJECT

  private slots:
    void titleCoversFormOneUntilItsTimer() {
        Session s;
        QVERIFY(s.form1.isVisible());
        QVERIFY(s.form3.isVisible());
        QVERIFY(!s.form2.isVisible());
        QTRY_VERIFY2(!s.form3.isVisible(), "the timer hides the title screen");
        QVERIFY(s.form1.isVisible());
        QVERIFY(!s.form2.isVisible());
    }

    void titleIsShownLastInFront() {
        Session s;
        QVERIFY(QTest::qWaitForWindowExposed(&s.form3));
        QTRY_COMPARE(QApplication::activeWindow(), &s.form3);
    }

    void titleNeverComesBack() {
        Session s;
        QTRY_VERIFY(!s.form3.isVisible());
        runDefaultSession(s);
        click(s.form2.Command2);
        click(s.form1.Command3);
        QTest::qWait(5 * Session::TitleInterval);
        QVERIFY(!s.form3.isVisible());
        QVERIFY(s.form2.isVisible());
    }

    void titleScreenLayout() {
        Session s;
        const Form3& f = s.form3;
        QCOMPARE(f.windowTitle(), QString());
        QCOMPARE(f.size(), pixelsOf(f, {0, 0, 7695, 6795}).size());
        const struct {
            const QLabel* label;
            QRect twips;
            double points;
            bool bold;
            bool italic;
        } cases[] = {
            {f.Label1, {120, 120, 7215, 2175}, 13.5, true, false},
            {f.Label2, {240, 2400, 7215, 2535}, 24, true, true},
            {f.Label3, {5880, 4680, 1575, 2055}, 8, false, false},
            {f.Label4, {3000, 6120, 1935, 735}, 12, true, false},
        };
        for (const auto& c : cases) {
            QCOMPARE(c.label->geometry(), pixelsOf(f, c.twips));
            QCOMPARE(c.label->font().pointSizeF(), c.points);
            QCOMPARE(c.label->font().bold(), c.bold);
            QCOMPARE(c.label->font().italic(), c.italic);
            QVERIFY(!c.label->text().isEmpty());
        }
        QCOMPARE(f.palette().color(QPalette::Window), QColor(Qt::white));

        RecordingPrompts prompts;
        const SorvelWindows unstarted(prompts);
        QCOMPARE(unstarted.form3.Timer1->interval(), 6000);
        QVERIFY2(unstarted.form3.Timer1->isActive(), "the timer runs from the moment Form3 exists");
    }

    void continueAndBackMoveBetweenTheWindows() {
        Session s;
        calculateCategory(s, "3");
        click(s.form1.Command3);
        QVERIFY(!s.form1.isVisible());
        QVERIFY(s.form2.isVisible());
        click(s.form2.Command2);
        QVERIFY(s.form1.isVisible());
        QVERIFY(!s.form2.isVisible());
    }

    void programEnds_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("выход") << "exit";
        QTest::newRow("close box of Form1") << "close1";
        QTest::newRow("close box of Form2") << "close2";
    }

    void programEnds() {
        QFETCH(QString, how);
        Session s;
        QSignalSpy ended(&s.windows, &SorvelWindows::programEnded);
        if (how == "close1") {
            s.form1.close();
        } else {
            calculateCategory(s, "3");
            click(s.form1.Command3);
            if (how == "exit")
                click(s.form2.Command3);
            else
                s.form2.close();
        }
        QCOMPARE(ended.count(), 1);
        QVERIFY(!s.form1.isVisible());
        QVERIFY(!s.form2.isVisible());
        QVERIFY(!s.form3.isVisible());
        QVERIFY(!s.form3.Timer1->isActive());
    }

    // The one test with a real modal box: a short timer closes it, a watchdog fails a stray one.
    void messageBoxShowsTheTextWithOk() {
        QWidget parent;
        parent.show();
        QString title, text;
        QTimer answer;
        answer.setInterval(20);
        connect(&answer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                title = box->windowTitle();
                text = box->text();
                QVERIFY(box->button(QMessageBox::Ok));
                box->button(QMessageBox::Ok)->click();
            }
        });
        answer.start();
        bool timedOut = false;
        QTimer::singleShot(5000, [&] {
            timedOut = true;
            if (auto* modal = QApplication::activeModalWidget()) modal->close();
        });

        MessageBoxPrompts prompts;
        prompts.message(&parent, QStringLiteral("Вещество 2, ПДК: поле пустое."));
        QVERIFY2(!timedOut, "the message box was not answered");
        QCOMPARE(text, QStringLiteral("Вещество 2, ПДК: поле пустое."));
        QCOMPARE(title, QStringLiteral("Ошибка ввода"));
    }
};

QTEST_CLASS(StartNavigationTest);
#include "start_navigation_test.moc"
