// The help window on its own: every section opens at its heading, the pages show no markers,
// the contents and the history lead where they say, and Ctrl+F finds words on this page and on
// the following ones.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "common/guide/guide.h"
#include "common/guide/guide_browser.h"
#include "common/guide/guide_pages.h"
#include "common/guide/guide_section.h"
#include "common/guide/guide_window.h"
#include "common/guide_text/guide_text.h"
#include "tests/guide/guide_checks.h"

namespace {

using guide::GuideWindow;
using guide::Pages;
using guide::testing::showsSection;
using guide::testing::typeText;
using guide::testing::waitForKeys;

QString shownFile(const GuideWindow& window) { return Pages::fileOf(window.currentUrl()); }

QString selected(const GuideWindow& window) { return window.browser->textCursor().selectedText(); }

// The titles of the headings the browser shows, in order.
std::vector<std::string> shownHeadings(const GuideWindow& window) {
    std::vector<std::string> titles;
    const QTextDocument* document = window.browser->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() > 0) titles.push_back(block.text().toStdString());
    return titles;
}

TEST(GuideWindow, EverySectionOpensAtItsHeadingOnAPageWithoutMarkers) {
    const Pages pages;
    ASSERT_GT(pages.sections().size(), 20);
    GuideWindow window(pages);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const QString& file : pages.files()) {
        SCOPED_TRACE(file.toStdString());
        window.showUrl(Pages::url(file));
        // Headings are named by their place on the page, so the reader must see the same ones.
        std::vector<std::string> written;
        for (const std::string& title : guide::headings(pages.text(file).toStdString()))
            written.push_back(QString::fromStdString(title).remove(u'`').toStdString());
        EXPECT_EQ(shownHeadings(window), written);
        const QString text = window.browser->document()->toPlainText();
        EXPECT_FALSE(text.contains(QStringLiteral("<!--"))) << "a marker shows on the page";
        EXPECT_FALSE(text.contains(QStringLiteral("fig:")));
        EXPECT_FALSE(text.contains(QStringLiteral("<a id=")));
    }
    for (auto it = pages.sections().cbegin(); it != pages.sections().cend(); ++it) {
        window.showUrl(it.value());
        EXPECT_TRUE(showsSection(&window, it.key()));
    }
}

TEST(GuideWindow, ContentsLinksAndHistoryLeadWhereTheySay) {
    const Pages pages;
    GuideWindow window(pages);
    window.show();
    ASSERT_TRUE(waitForKeys(&window));
    window.showUrl(Pages::url(QStringLiteral("index.md")));

    QTreeWidgetItem* caseDialog = nullptr;
    for (QTreeWidgetItemIterator it(window.contents); *it; ++it)
        if ((*it)->text(0) == QStringLiteral("Окно «Выбор данных»")) caseDialog = *it;
    ASSERT_NE(caseDialog, nullptr);
    const QRect row = window.contents->visualItemRect(caseDialog);
    QTest::mouseClick(window.contents->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(shownFile(window), "sorvel2-case.md");
    EXPECT_EQ(window.contents->currentItem(), caseDialog);
    EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("Выбор данных")));

    // A link within a page and one to another page, then back twice and forward once.
    window.browser->setSource(QUrl(QStringLiteral("sorvel2-summary.md")));
    EXPECT_EQ(shownFile(window), "sorvel2-summary.md");
    window.browser->setFocus();
    QTest::keyClick(window.browser, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(shownFile(window), "sorvel2-case.md");
    QTest::keyClick(window.browser, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(shownFile(window), "index.md");
    EXPECT_FALSE(window.backAction->isEnabled());
    QTest::keyClick(window.browser, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(shownFile(window), "sorvel2-case.md");
    EXPECT_EQ(window.contents->currentItem(), caseDialog);
    EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("Выбор данных")));
    QTest::keyClick(window.browser, Qt::Key_Home, Qt::AltModifier);
    EXPECT_EQ(shownFile(window), "index.md");
}

// The navigation buttons stay on screen however narrow the window gets: no button folds into a
// menu (Qt 6.4's tool bar does that, and its folding menu corrupts memory when used).
TEST(GuideWindow, NavigationButtonsStayWholeInANarrowWindow) {
    const Pages pages;
    GuideWindow window(pages);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.resize(120, 300);
    QTest::qWait(50);
    for (QAction* action :
         {window.backAction, window.forwardAction, window.contentsAction, window.findAction}) {
        const QList<QToolButton*> buttons = window.findChildren<QToolButton*>();
        const auto shown = std::find_if(buttons.begin(), buttons.end(), [&](QToolButton* b) {
            return b->defaultAction() == action && b->isVisible() &&
                   window.rect().contains(QRect(b->mapTo(&window, QPoint(0, 0)), b->size()));
        });
        EXPECT_NE(shown, buttons.end())
            << action->text().toStdString() << " is not whole on screen";
    }
}

TEST(GuideWindow, CtrlFFindsAWordOnThePageThenOnTheFollowingPages) {
    const Pages pages;
    GuideWindow window(pages);
    window.show();
    ASSERT_TRUE(waitForKeys(&window));
    window.showUrl(Pages::url(QStringLiteral("method-wind.md")));

    QTest::keyClick(window.browser, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(window.findBar->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.findBox->hasFocus(); }));

    // Found as it is typed, whatever the letters' case.
    typeText(window.findBox, QStringLiteral("множитель"));
    EXPECT_EQ(selected(window).toLower(), QStringLiteral("множитель"));
    EXPECT_EQ(shownFile(window), "method-wind.md");

    // A word this page lacks: Enter goes on to a page that has it.
    window.findBox->clear();
    typeText(window.findBox, QStringLiteral("Шламонакопитель"));
    EXPECT_TRUE(window.findStatus->text().contains(QStringLiteral("не найдено")));
    QTest::keyClick(window.findBox, Qt::Key_Return);
    EXPECT_NE(shownFile(window), "method-wind.md");
    EXPECT_EQ(selected(window), QStringLiteral("Шламонакопитель"));
    EXPECT_TRUE(window.findStatus->text().startsWith(QStringLiteral("Найдено в разделе")));
    // Another page opened by hand leaves nothing found on it.
    window.contentsAction->trigger();
    EXPECT_EQ(window.findStatus->text(), QString());

    // A word no page has.
    window.findBox->clear();
    typeText(window.findBox, QStringLiteral("Квазиизоэффективность"));
    QTest::keyClick(window.findBox, Qt::Key_Return);
    EXPECT_EQ(window.findStatus->text(),
              QStringLiteral("«Квазиизоэффективность» в руководстве не найдено"));

    // Escape closes the find bar, then the window.
    QTest::keyClick(window.findBox, Qt::Key_Escape);
    EXPECT_FALSE(window.findBar->isVisible());
    QTest::keyClick(window.browser, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

// The button reads "c учётом ветра" with a Latin "c"; typed with the Cyrillic "с", as anyone
// types it, it is found all the same, and so is a word typed with a Latin look-alike in it.
TEST(GuideWindow, FindTakesLatinLookAlikesForTheirCyrillicLetters) {
    const Pages pages;
    GuideWindow window(pages);
    window.show();
    ASSERT_TRUE(waitForKeys(&window));
    window.showUrl(Pages::url(QStringLiteral("calculation-files.md")));
    ASSERT_FALSE(window.browser->toPlainText().contains(QStringLiteral("с учётом ветра")))
        << "the page must hold only the button's own spelling";
    window.startFind();
    typeText(window.findBox, QStringLiteral("с учётом ветра"));
    EXPECT_EQ(selected(window), QStringLiteral("c учётом ветра"));
    EXPECT_EQ(shownFile(window), "calculation-files.md");
    EXPECT_EQ(window.findStatus->text(), QString());

    window.findBox->clear();
    typeText(window.findBox, QStringLiteral("Шлaмонакопитель"));  // a Latin "a"
    QTest::keyClick(window.findBox, Qt::Key_Return);
    EXPECT_EQ(selected(window), QStringLiteral("Шламонакопитель"));
    EXPECT_TRUE(window.findStatus->text().startsWith(QStringLiteral("Найдено в разделе")));
}

// Found on another page, the find bar says where; once the mark is gone, by a click in the page
// or by Tab to a link (which moves the mark without QTextEdit's selection signal), it says
// nothing.
TEST(GuideWindow, TheFindBarSpeaksOnlyOfTheMarkItMade) {
    const Pages pages;
    GuideWindow window(pages);
    window.show();
    ASSERT_TRUE(waitForKeys(&window));
    const std::vector<std::pair<const char*, std::function<void()>>> markTakers = {
        {"Tab", [&] { QTest::keyClick(window.browser, Qt::Key_Tab); }},
        {"Shift+Tab", [&] { QTest::keyClick(window.browser, Qt::Key_Backtab); }},
        {"a click",
         [&] {
             QTest::mouseClick(window.browser->viewport(), Qt::LeftButton, {},
                               window.browser->viewport()->rect().center());
         }},
    };
    for (const auto& [what, takeMark] : markTakers) {
        window.showUrl(Pages::url(QStringLiteral("method-wind.md")));
        window.startFind();
        window.findBox->clear();
        typeText(window.findBox, QStringLiteral("Шламонакопитель"));
        QTest::keyClick(window.findBox, Qt::Key_Return);
        ASSERT_TRUE(window.findStatus->text().startsWith(QStringLiteral("Найдено в разделе")))
            << what;
        window.browser->setFocus();
        takeMark();
        if (selected(window) != QStringLiteral("Шламонакопитель")) {
            EXPECT_EQ(window.findStatus->text().toStdString(), "")
                << "after " << what << " the mark is «" << selected(window).toStdString() << "»";
        }
    }
}

// F1 after Escape shows the help window as it was left, without reading and laying out its page
// again: the window's section at its heading, no mark (a page shown afresh has none), and the
// back and forward steps the reader had; a step back leads to where the reader went last.
TEST(GuideWindow, OpenedAgainItKeepsItsPageAndItsHistory) {
    QWidget front;
    guide::setSection(&front, QStringLiteral("sorvel2-messages"));
    front.show();
    ASSERT_TRUE(waitForKeys(&front));
    guide::Guide guide(QStringLiteral("index"));
    const auto reopen = [&] {
        GuideWindow* window = guide.window();
        ASSERT_TRUE(waitForKeys(window));
        // The first Escape closes the find bar when it is open.
        for (int press = 0; press < 2 && window->isVisible(); ++press)
            QTest::keyClick(window->browser, Qt::Key_Escape);
        ASSERT_FALSE(window->isVisible());
        ASSERT_TRUE(waitForKeys(&front));
        QTest::keyClick(&front, Qt::Key_F1);
    };

    QTest::keyClick(&front, Qt::Key_F1);
    GuideWindow* window = guide.window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(showsSection(guide, "sorvel2-messages"));
    const int sectionTop = window->browser->verticalScrollBar()->value();
    // To another page and back, then a word found on this page.
    window->browser->setSource(Pages::url(QStringLiteral("method-placement.md#placement-summed")));
    window->backAction->trigger();
    ASSERT_TRUE(showsSection(guide, "sorvel2-messages"));
    window->startFind();
    typeText(window->findBox, QStringLiteral("Сохранить"));
    ASSERT_EQ(selected(*window).toLower(), QStringLiteral("сохранить"));

    QSignalSpy pageRead(window->browser->document(), &QTextDocument::contentsChanged);
    ASSERT_NO_FATAL_FAILURE(reopen());
    EXPECT_EQ(guide.window(), window);
    EXPECT_TRUE(showsSection(guide, "sorvel2-messages"));
    EXPECT_EQ(window->browser->verticalScrollBar()->value(), sectionTop);
    EXPECT_EQ(pageRead.count(), 0) << "the page was read and laid out again";
    EXPECT_EQ(selected(*window), QString());
    EXPECT_EQ(window->browser->textCursor().position(), 0);
    EXPECT_FALSE(window->backAction->isEnabled());
    ASSERT_TRUE(window->forwardAction->isEnabled());
    window->forwardAction->trigger();
    EXPECT_TRUE(showsSection(guide, "placement-summed"));
    window->backAction->trigger();
    EXPECT_TRUE(showsSection(guide, "sorvel2-messages"));

    // Read elsewhere on the same page, closed, opened again: a step back leads there.
    window->browser->setSource(Pages::url(QStringLiteral("sorvel2-main.md#sorvel2-save-as")));
    ASSERT_TRUE(showsSection(guide, "sorvel2-save-as"));
    window->browser->verticalScrollBar()->setValue(sectionTop / 2);
    const int readTo = window->browser->verticalScrollBar()->value();
    pageRead.clear();
    ASSERT_NO_FATAL_FAILURE(reopen());
    EXPECT_TRUE(showsSection(guide, "sorvel2-messages"));
    EXPECT_EQ(pageRead.count(), 0) << "the page was read and laid out again";
    window->backAction->trigger();
    EXPECT_EQ(window->currentUrl().fragment(), QStringLiteral("sorvel2-save-as"));
    EXPECT_EQ(window->browser->verticalScrollBar()->value(), readTo);
    window->backAction->trigger();
    EXPECT_TRUE(showsSection(guide, "sorvel2-messages"));
}

}  // namespace
