// Start-up order, the title screen, the moves between the windows and the end of the program.
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include "tests/sorvel/windows/ui_session.h"

using namespace sorvel;
using namespace sorvel::test;

TEST(StartNavigation, TitleCoversFormOneUntilItsTimer) {
    Session s;
    ASSERT_TRUE(s.form1.isVisible());
    ASSERT_TRUE(s.form3.isVisible());
    ASSERT_TRUE(!s.form2.isVisible());
    // qWaitFor gives up after 5000 ms by default, less than the title's normal 6000 ms, so this
    // relies on the shorter interval the session sets.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(!s.form3.isVisible()); }))
        << "the timer hides the title screen";
    ASSERT_TRUE(s.form1.isVisible());
    ASSERT_TRUE(!s.form2.isVisible());
}

TEST(StartNavigation, TitleIsShownLastInFront) {
    Session s;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.form3));
    // The window system activates windows in its own time, so the active window is polled and not
    // read once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &s.form3; }));
}

TEST(StartNavigation, TitleNeverComesBack) {
    Session s;
    // The title has to go away once before the test can show that it stays away.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(!s.form3.isVisible()); }));
    runDefaultSession(s);
    click(button(s.form2, "Command2"));
    click(button(s.form1, "Command3"));
    // Five intervals are long enough for a timer that repeats, or that a move between windows
    // restarts, to bring the title back.
    QTest::qWait(5 * Session::TitleInterval);
    ASSERT_TRUE(!s.form3.isVisible());
    ASSERT_TRUE(s.form2.isVisible());
}

TEST(StartNavigation, TitleScreenLayout) {
    Session s;
    const Form3& f = s.form3;
    ASSERT_EQ(f.windowTitle(), QString());
    // The rectangles are left, top, width and height in twips, 1440 to the inch. At 96 pixels per
    // inch 15 twips make a pixel, so 7695 by 6795 is 513 by 453.
    ASSERT_EQ(f.size(), pixelsOf(f, {0, 0, 7695, 6795}).size());
    const struct {
        const QLabel* label;
        QRect twips;
        double points;
        bool bold;
        bool italic;
    } cases[] = {
        {label(f, "Label1"), {120, 120, 7215, 2175}, 13.5, true, false},
        {label(f, "Label2"), {240, 2400, 7215, 2535}, 24, true, true},
        {label(f, "Label3"), {5880, 4680, 1575, 2055}, 8, false, false},
        {label(f, "Label4"), {3000, 6120, 1935, 735}, 12, true, false},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(c.label->geometry(), pixelsOf(f, c.twips));
        // Exact comparison works because the sizes, 13.5 among them, have exact binary forms.
        ASSERT_EQ(c.label->font().pointSizeF(), c.points);
        ASSERT_EQ(c.label->font().bold(), c.bold);
        ASSERT_EQ(c.label->font().italic(), c.italic);
        ASSERT_TRUE(!c.label->text().isEmpty());
    }
    ASSERT_EQ(f.palette().color(QPalette::Window), QColor(Qt::white));

    RecordingPrompts prompts;
    // Built without an interval and never started, so it shows the default of 6000 ms and that
    // construction alone sets the timer going.
    const SorvelWindows unstarted(prompts);
    ASSERT_EQ(timer1(unstarted.form3)->interval(), 6000);
    ASSERT_TRUE(timer1(unstarted.form3)->isActive())
        << "the timer runs from the moment Form3 exists";
}

TEST(StartNavigation, ContinueAndBackMoveBetweenTheWindows) {
    Session s;
    calculateCategory(s, "3");
    click(button(s.form1, "Command3"));
    // Each move must hide the window it leaves, so both windows are checked after each click.
    ASSERT_TRUE(!s.form1.isVisible());
    ASSERT_TRUE(s.form2.isVisible());
    click(button(s.form2, "Command2"));
    ASSERT_TRUE(s.form1.isVisible());
    ASSERT_TRUE(!s.form2.isVisible());
}

TEST(StartNavigation, ProgramEnds) {
    const struct Case {
        const char* row;
        QString how;
    } cases[] = {
        {"выход", "exit"},
        {"close box of Form1", "close1"},
        {"close box of Form2", "close2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const QString& how = c.how;
        // Each way of ending gets its own session, since the one before it has already ended its
        // program.
        Session s;
        // Connected before anything closes, because the signal may be sent while close() or the
        // click is still running.
        QSignalSpy ended(&s.windows, &SorvelWindows::programEnded);
        if (how == "close1") {
            s.form1.close();
        } else {
            calculateCategory(s, "3");
            click(button(s.form1, "Command3"));
            if (how == "exit")
                click(button(s.form2, "Command3"));
            else
                s.form2.close();
        }
        // Ending also hides the other windows, and that must not announce the end a second time.
        ASSERT_EQ(ended.count(), 1);
        ASSERT_TRUE(!s.form1.isVisible());
        ASSERT_TRUE(!s.form2.isVisible());
        ASSERT_TRUE(!s.form3.isVisible());
        // Form1 can be closed while the title is still up, so the title's timer has to be stopped
        // as well as its window hidden.
        ASSERT_TRUE(!timer1(s.form3)->isActive());
    }
}

// The one test with a real modal box: a short timer closes it, a watchdog fails a stray one.
TEST(StartNavigation, MessageBoxShowsTheTextWithOk) {
    QWidget parent;
    parent.show();
    QString title, text;
    QTimer answer;
    // The timer repeats because the box may not be up at the first tick; a tick that finds no
    // message box does nothing.
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            text = box->text();
            ASSERT_TRUE(box->button(QMessageBox::Ok));
            // The title and text are read before this click, which closes the box and lets
            // message() return.
            box->button(QMessageBox::Ok)->click();
        }
    });
    answer.start();
    bool timedOut = false;
    // Closes whatever modal window is left after 5 seconds, so an unanswered box fails the test
    // and does not hang it.
    QTimer::singleShot(5000, [&] {
        timedOut = true;
        if (auto* modal = QApplication::activeModalWidget()) modal->close();
    });

    prompts::QtUserPrompts prompts(prompts::sorvelBoxes());
    prompts.setParent(&parent);
    // Blocks until the box is closed, so both timers must already be running, and the checks after
    // it need no wait.
    prompts.message(QStringLiteral("Вещество 2, ПДК: поле пустое."), prompts::MessageKind::Warning);
    ASSERT_TRUE(!timedOut) << "the message box was not answered";
    ASSERT_EQ(text, QStringLiteral("Вещество 2, ПДК: поле пустое."));
    // The caller passes no title, only the Warning kind, so the title has to come from the prompts
    // themselves.
    ASSERT_EQ(title, QStringLiteral("Ошибка ввода"));
}
