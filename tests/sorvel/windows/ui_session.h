#pragma once

#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <functional>

#include <gtest/gtest.h>
#include "common/prompts/qt_user_prompts.h"
#include "sorvel/core/twips.h"
#include "sorvel/windows/sorvel_windows.h"
#include "sorvel/windows/zone_view.h"
#include "tests/sorvel/windows/sorvel_controls.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scripted_prompts.h"

namespace sorvel::test {

// sorvel's window tests answer every prompt from a script and look at every message: a prompt
// the test did not script, or a message no check looked at, fails the running test. A print
// preview is Qt's own, which the tests that print drive through its tool bar.
class RecordingPrompts : public prompts::testing::ScriptedPrompts {
  public:
    RecordingPrompts() {
        messagesMustBeChecked = true;
        showPreview = [](const prompts::PrintJob& job) {
            prompts::QtUserPrompts(prompts::sorvelBoxes()).printPreview(job);
        };
        failTest = [](const QString& faults) {
            if (::testing::Test::HasFailure() ||
                !::testing::UnitTest::GetInstance()->current_test_info())
                return;
            ADD_FAILURE() << faults.toStdString();
        };
    }
};

// The program as the user starts it, the title screen on a short timer.
struct Session {
    static constexpr int TitleInterval = 50;

    Session() { windows.start(); }

    RecordingPrompts prompts;
    SorvelWindows windows{prompts, TitleInterval};
    SorvelSession& session = windows.session;
    Form1& form1 = windows.form1;
    Form2& form2 = windows.form2;
    Form3& form3 = windows.form3;

    // lp: the zone size of the category calculated last.
    double lp() const { return session.category().zoneSize; }
    // The zone window's last "расчёт": lo, the distances lw and the total h; zeros before one.
    double lo() const { return session.zone() ? session.zone()->zoneBase() : 0; }
    DirectionValues lw() const {
        return session.zone() ? session.zone()->distances : DirectionValues{};
    }
    double h() const { return session.zone() ? frequencyTotal(session.zone()->frequencies) : 0; }
};

// A number written with "," as the running system writes it.
inline QString regional(const char* commaText) {
    return QString::fromUtf8(commaText).replace(u',', QLocale::system().decimalPoint());
}

// The box's text replaced as the user would type it; text the test's key table cannot type
// (Cyrillic) is pasted.
inline void retype(QLineEdit* box, const QString& text) {
    box->selectAll();
    box->del();
    bool ascii = true;
    for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
    if (ascii) {
        QTest::keyClicks(box, text);
    } else {
        box->insert(text);
    }
}

inline void click(QPushButton* button) {
    ASSERT_TRUE(button->isVisible()) << (button->text() + " is not on screen").toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

// Shown within its window, whether or not the window itself is on screen.
inline bool shown(const QWidget* widget) { return widget->isVisibleTo(widget->window()); }

inline QString textOf(const QWidget* widget) {
    if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (auto* box = qobject_cast<const QLineEdit*>(widget)) return box->text();
    if (auto* button = qobject_cast<const QPushButton*>(widget)) return button->text();
    return QStringLiteral("<no text>");
}

inline QRect pixelsOf(const QWidget& window, QRect twips) {
    const double dpiX = window.logicalDpiX();
    const double dpiY = window.logicalDpiY();
    return QRect(twipsToPixels(twips.x(), dpiX), twipsToPixels(twips.y(), dpiY),
                 twipsToPixels(twips.width(), dpiX), twipsToPixels(twips.height(), dpiY));
}

struct ControlCase {
    const char* name;
    const QWidget* control;
    QRect twips;
    QString text;
};

// Each control at its place and size with its text at start.
inline void checkControls(const QWidget& window, std::initializer_list<ControlCase> cases) {
    const auto describe = [](QRect r) {
        return QStringLiteral("(%1, %2) %3 × %4")
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height());
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.control->parentWidget() == &window) << c.name;
        const QRect expected = pixelsOf(window, c.twips);
        ASSERT_TRUE(c.control->geometry() == expected)
            << (QStringLiteral("%1 stands at %2, not at %3")
                    .arg(c.name, describe(c.control->geometry()), describe(expected)))
                   .toStdString();
        ASSERT_TRUE(textOf(c.control) == c.text) << (QStringLiteral("%1 reads \"%2\", not \"%3\"")
                                                         .arg(c.name, textOf(c.control), c.text))
                                                        .toStdString();
    }
}

// The menu bar spans the top of the window, the stale notice line its bottom, and the client
// area fills the rest, so the window is exactly as much taller as the two are high.
template <class Form>
void checkMenuBarAboveTheClientArea(const Form& form) {
    const QWidget* client = form.clientArea();
    const QMenuBar* bar = menuBar(form);
    ASSERT_EQ(bar->parentWidget(), &form);
    ASSERT_EQ(bar->geometry().topLeft(), QPoint(0, 0));
    ASSERT_EQ(client->geometry().topLeft(), QPoint(0, bar->height()));
    ASSERT_TRUE(bar->height() > 0);
    const QWidget* notice = staleNotice(form);
    ASSERT_EQ(notice->parentWidget(), &form);
    ASSERT_EQ(notice->geometry().top(), client->geometry().bottom() + 1);
    ASSERT_EQ(notice->width(), form.width());
    ASSERT_EQ(form.height(), client->height() + bar->height() + notice->height());
    ASSERT_EQ(form.width(), client->width());
}

// "параметры веществ" for n, then "расчёт".
inline void calculateCategory(Session& s, const QString& n) {
    box(s.form1, "Text1")->setText(n);
    click(button(s.form1, "Command1"));
    click(button(s.form1, "Command2"));
}

// "расчёт" on Form1, "продолжить", "расчёт" on Form2 and "c учётом ветра", on the boxes
// as they are.
inline void runDefaultSessionButtons(Session& s) {
    click(button(s.form1, "Command2"));
    click(button(s.form1, "Command3"));
    click(button(s.form2, "Command1"));
    click(button(s.form2, "Command4"));
}

// Defaults through "расчёт" on Form1, "продолжить", "расчёт" on Form2 and "c учётом ветра".
inline void runDefaultSession(Session& s) {
    box(s.form1, "Text1")->setText("3");
    click(button(s.form1, "Command1"));
    runDefaultSessionButtons(s);
}

}  // namespace sorvel::test
