/*
 * Puts mnemonics into menu captions and ties F10 to the menu bar. Both giveMnemonics overloads
 * hand their actions to markNeighbours, which treats them as one row and then descends into the
 * submenus. The letters taken are shared within a row and start afresh in the next, since only
 * neighbours compete for a key.
 */
#include "common/desktop/menu_keys.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QShortcut>

namespace desktop {

namespace {

const QString F10ShortcutName = QStringLiteral("menuBarF10");

// The position of the letter a single "&" marks, or -1; "&&" is an ampersand shown as itself.
qsizetype mnemonicPosition(const QString& caption) {
    // The bound leaves out a trailing "&", which marks nothing. In "A&&&B" the pair at 1 and 2 is
    // skipped, and the "&" at 3 gives position 4.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&') continue;
        if (caption[i + 1] != u'&') return i + 1;
        ++i;
    }
    return -1;
}

bool wordStart(const QString& caption, qsizetype i) {
    return i == 0 || !caption[i - 1].isLetterOrNumber();
}

// The caption with a "&" before the best free letter, or as it was when every letter is taken.
QString withMnemonic(const QString& caption, QSet<QChar>& used) {
    // Word starts are tried first, then any letter or digit. With "f" taken, "Format" becomes
    // "F&ormat".
    for (const bool wordStartsOnly : {true, false}) {
        for (qsizetype i = 0; i < caption.size(); ++i) {
            const QChar letter = caption[i];
            if (!letter.isLetterOrNumber() || (wordStartsOnly && !wordStart(caption, i))) continue;
            // A mark here would join the "&" before it into a longer run of ampersands.
            if (i > 0 && caption[i - 1] == u'&') continue;
            if (used.contains(letter.toLower())) continue;
            used.insert(letter.toLower());
            QString marked = caption;
            marked.insert(i, u'&');
            return marked;
        }
    }
    return caption;
}

// One row of neighbours: the menus of a bar, or the items of a menu.
void markNeighbours(const QList<QAction*>& actions) {
    // Existing mnemonics are collected before new ones are given out, so an earlier caption cannot
    // take the letter a later one already has.
    QSet<QChar> used;
    QList<QAction*> unmarked;
    for (QAction* action : actions) {
        if (action->isSeparator() || action->text().isEmpty()) continue;
        const qsizetype marked = mnemonicPosition(action->text());
        if (marked >= 0)
            used.insert(action->text()[marked].toLower());
        else
            unmarked << action;
    }
    for (QAction* action : unmarked) action->setText(withMnemonic(action->text(), used));
    for (QAction* action : actions) {
        if (QMenu* submenu = action->menu()) markNeighbours(submenu->actions());
    }
}

}  // namespace

void giveMnemonics(QMenuBar& bar) { markNeighbours(bar.actions()); }

void giveMnemonics(QMenu& menu) { markNeighbours(menu.actions()); }

void makeMenusKeyboardReachable(QWidget& window, QMenuBar& bar) {
    giveMnemonics(bar);
    // The search also goes through nested children, so the parent check tells this window's
    // shortcut from one deeper down. Finding it ends a repeated call before a second F10 would
    // make the key ambiguous.
    for (const QShortcut* existing : window.findChildren<QShortcut*>(F10ShortcutName)) {
        if (existing->parent() == &window) return;
    }
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), &window);
    f10->setObjectName(F10ShortcutName);
    // The bar is the connection's context object, so the captured reference is not used once the
    // bar is destroyed.
    QObject::connect(f10, &QShortcut::activated, &bar, [&bar] {
        for (QAction* menu : bar.actions()) {
            if (menu->isVisible() && menu->isEnabled() && !menu->isSeparator()) {
                bar.setActiveAction(menu);
                return;
            }
        }
    });
}

}  // namespace desktop
