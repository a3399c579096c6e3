#pragma once

#include <QAction>
#include <QChar>
#include <QString>
#include <QTest>
#include <QWidget>

namespace desktop::testing {

// A letter key as a Russian keyboard sends it, pressed and released: QTest's keyClick knows only
// ASCII. The key code is the upper-case letter, as Qt reports Cyrillic keys.
inline void pressLetter(QWidget* widget, char16_t letter,
                        Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QChar key(letter);
    const auto code = static_cast<Qt::Key>(key.toUpper().unicode());
    QTest::sendKeyEvent(QTest::Press, widget, code, QString(key.toLower()), modifiers);
    QTest::sendKeyEvent(QTest::Release, widget, code, QString(key.toLower()), modifiers);
}

// An item's caption as the menu shows it: without the "&" of its mnemonic ("&&" is one "&").
inline QString shownCaption(const QAction* item) {
    QString caption = item->text();
    for (qsizetype i = 0; i < caption.size(); ++i)
        if (caption[i] == u'&') caption.remove(i, 1);
    return caption;
}

}  // namespace desktop::testing
