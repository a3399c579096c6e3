/*
 * Tells tests whether the guide window shows a given section, and feeds key events to widgets. The
 * section check goes from the window's address to the heading in the loaded document and on to its
 * place in the viewport, and the first step that fails says why. Key events go straight to the
 * widget, whereas waiting for the keys depends on the window system and can time out with false.
 */
#include "tests/guide/guide_checks.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include "common/guide/guide.h"
#include "common/guide/guide_browser.h"
#include "common/guide/guide_pages.h"
#include "common/guide/guide_window.h"

namespace guide::testing {

namespace {

// The block whose text carries the anchor `name`, or an invalid block.
QTextBlock anchorBlock(const QTextDocument& document, const QString& name) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Anchor names sit in the character format of a fragment, not on the block, so every
        // fragment is looked at.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().anchorNames().contains(name)) return block;
        }
    }
    return {};
}

}  // namespace

::testing::AssertionResult showsSection(const GuideWindow* window, const QString& section) {
    if (!window || !window->isVisible()) return ::testing::AssertionFailure() << "no guide shown";
    const QUrl shown = window->currentUrl();
    if (shown.fragment() != section)
        return ::testing::AssertionFailure() << "the guide shows " << shown.toString().toStdString()
                                             << ", not section " << section.toStdString();
    const QTextBlock heading = anchorBlock(*window->browser->document(), section);
    if (!heading.isValid())
        return ::testing::AssertionFailure() << "no heading of " << shown.toString().toStdString()
                                             << " is named " << section.toStdString();
    // The layout measures from the top of the document; less the scroll position, that is the
    // distance from the top of the viewport. A heading at 1200 with the bar at 1150 stands 50 px
    // down.
    const qreal top =
        window->browser->document()->documentLayout()->blockBoundingRect(heading).top() -
        window->browser->verticalScrollBar()->value();
    if (top < 0 || top >= window->browser->viewport()->height())
        return ::testing::AssertionFailure() << "the heading of " << section.toStdString()
                                             << " is out of view (" << top << " px from the top)";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult showsSection(const Guide& guide, const QString& section) {
    return showsSection(guide.window(), section);
}

void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        // The character travels as the text of the event and the key code stays unknown, so no
        // keyboard layout has to contain it.
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

bool waitForKeys(QWidget* widget) {
    QWidget* window = widget->window();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window) && QTest::qWaitFor([window] {
               return QGuiApplication::focusWindow() == window->windowHandle();
           });
}

}  // namespace guide::testing
