// Menus reached from the keyboard: the mnemonics one pass gives a built menu bar, and the keys
// that open its menus.
#include "common/desktop/menu_keys.h"

#include "common/desktop/desktop_program.h"

#include "tests/common/desktop/menu_testing.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <memory>

namespace {

// The caption as the user reads it: the mnemonic's "&" gone, "&&" one ampersand.
QString shownWords(QString text) {
    // Pairs are set aside first, so removing the single "&" cannot break them: "&2 Отвал && шлам"
    // becomes "2 Отвал & шлам".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    return text.replace(u'\x01', u'&');
}

// The letter after the single "&", lower case, or a null character.
QChar mnemonicOf(const QString& text) {
    // Stops one short of the end, so text[i + 1] exists; an empty caption or a lone "&" at the end
    // has no mnemonic.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] != u'&') return text[i + 1].toLower();
        // Steps over the second half of "&&"; otherwise it would be taken as marking the character
        // after it.
        ++i;
    }
    return {};
}

// Every item of `menu` but separators keeps its words and has a letter no neighbour has.
void expectMnemonicsAlongside(const QList<QAction*>& actions, const QString& where) {
    // Letters are compared within one call, since two different menus may use the same letter.
    QSet<QChar> used;
    for (const QAction* action : actions) {
        if (action->isSeparator()) continue;
        const QChar letter = mnemonicOf(action->text());
        EXPECT_FALSE(letter.isNull()) << qPrintable(where + ": " + action->text());
        EXPECT_FALSE(used.contains(letter))
            << qPrintable(where + ": " + action->text() + " repeats its letter");
        used.insert(letter);
    }
}

struct MenuWindow {
    // Built first, as the menus below are made through it; its menu bar owns them, so the raw
    // pointers are valid as long as the window is.
    std::unique_ptr<QMainWindow> window = std::make_unique<QMainWindow>();
    QMenu* file = window->menuBar()->addMenu(QStringLiteral("Файл"));
    QMenu* database = window->menuBar()->addMenu(QStringLiteral("База Данных"));
    QMenu* help = window->menuBar()->addMenu(QStringLiteral("Справка"));
    QMenu* recent = nullptr;

    MenuWindow() {
        for (const char* caption : {"Расчет", "Сводка по всем вариантам...", "Сохранить расчет...",
                                    "Печать...", "Экспорт отчета..."})
            file->addAction(QString::fromUtf8(caption));
        file->addSeparator();
        file->addAction(QStringLiteral("Выход"));
        for (const char* caption :
             {"Создать Базу Данных...", "Загрузить Базу Данных...", "Редактировать Базу Данных..."})
            database->addAction(QString::fromUtf8(caption));
        // Items that bring their own mnemonic, as the recent databases do.
        database->addAction(QStringLiteral("&1 /home/u/завод.dat"));
        database->addAction(QStringLiteral("&2 /home/u/Отвал && шлам.dat"));
        recent = database->addMenu(QStringLiteral("Последние"));
        recent->addAction(QStringLiteral("Очистить"));
        help->addAction(QStringLiteral("О программе"));
    }

    QList<QAction*> allActions() const {
        QList<QAction*> all = window->menuBar()->actions();
        // The actions of database include the entry for recent but not the items inside it, so
        // recent is listed on its own.
        for (QMenu* menu : {file, database, help, recent}) all += menu->actions();
        return all;
    }
};

TEST(Mnemonics, EveryMenuAndItemGetsALetterOfItsOwnCaptionUniqueAmongItsNeighbours) {
    MenuWindow w;
    QStringList before;
    for (const QAction* action : w.allActions()) before << shownWords(action->text());

    desktop::giveMnemonics(*w.window->menuBar());

    QStringList after;
    for (const QAction* action : w.allActions()) after << shownWords(action->text());
    EXPECT_EQ(after, before) << "the captions' words stay as they were";
    expectMnemonicsAlongside(w.window->menuBar()->actions(), QStringLiteral("menu bar"));
    for (QMenu* menu : {w.file, w.database, w.help, w.recent})
        expectMnemonicsAlongside(menu->actions(), menu->title());
    EXPECT_EQ(w.file->menuAction()->text(), QStringLiteral("&Файл"));
    EXPECT_EQ(w.database->menuAction()->text(), QStringLiteral("&База Данных"));
    EXPECT_EQ(w.file->actions().at(0)->text(), QStringLiteral("&Расчет"));
    // Сводка has С and Расчет has Р, so the first letters of both words are gone and о comes next.
    EXPECT_EQ(w.file->actions().at(2)->text(), QStringLiteral("С&охранить расчет..."))
        << "word starts taken, the next free letter";
    EXPECT_EQ(w.database->actions().at(3)->text(), QStringLiteral("&1 /home/u/завод.dat"));
    EXPECT_EQ(w.database->actions().at(4)->text(), QStringLiteral("&2 /home/u/Отвал && шлам.dat"));
}

TEST(Mnemonics, ASecondPassKeepsEveryLetterAndMarksOnlyNewItems) {
    MenuWindow w;
    desktop::giveMnemonics(*w.window->menuBar());
    QStringList first;
    // Kept with the marks in place, so a letter moved by the second pass would show.
    for (const QAction* action : w.allActions()) first << action->text();

    QAction* added = new QAction(QStringLiteral("Сведения для отчета..."), w.file);
    // Goes in before "Печать...", ahead of items that already have letters: theirs must be
    // respected although they come later.
    w.file->insertAction(w.file->actions().at(3), added);
    desktop::giveMnemonics(*w.window->menuBar());

    QStringList second;
    for (const QAction* action : w.allActions())
        if (action != added) second << action->text();
    EXPECT_EQ(second, first);
    // С belongs to Сводка, so the start of the second word, д, is used.
    EXPECT_EQ(added->text(), QStringLiteral("Сведения &для отчета..."));
    expectMnemonicsAlongside(w.file->actions(), QStringLiteral("Файл"));
}

TEST(Mnemonics, ACaptionWithoutAFreeLetterStaysUnmarked) {
    QMenuBar bar;
    QMenu* menu = bar.addMenu(QStringLiteral("Вид"));
    QAction* ab = menu->addAction(QStringLiteral("Аб"));
    QAction* ba = menu->addAction(QStringLiteral("ба"));
    // а and б are in use by the time this caption is reached, so the mark goes to the digit.
    QAction* both = menu->addAction(QStringLiteral("АБ - 1"));
    QAction* ampersand = menu->addAction(QStringLiteral("&& А"));
    desktop::giveMnemonics(bar);
    EXPECT_EQ(ab->text(), QStringLiteral("&Аб"));
    EXPECT_EQ(ba->text(), QStringLiteral("&ба"));
    EXPECT_EQ(both->text(), QStringLiteral("АБ - &1"));
    EXPECT_EQ(ampersand->text(), QStringLiteral("&& А")) << "no letter left; the && stays literal";
}

class MenuKeys : public testing::Test {
  protected:
    void SetUp() override {
        // Two shortcuts with the same key in one window make Qt report an ambiguous press and
        // trigger neither, which the F10 test would see as no menu.
        desktop::makeMenusKeyboardReachable(*w.window, *w.window->menuBar());
        // Twice, as a window shown again would: F10 must not become ambiguous.
        desktop::makeMenusKeyboardReachable(*w.window, *w.window->menuBar());
        w.window->show();
        w.window->activateWindow();
        // Shortcuts reach the active window, so the test waits for it; a failure here keeps the
        // test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.window.get()));
    }
    void TearDown() override {
        // An open popup belongs to the whole application and would take the next test's keys.
        if (QMenu* open = qobject_cast<QMenu*>(QApplication::activePopupWidget())) open->close();
    }
    // The menu on screen, once the keys have been handled.
    QMenu* openMenu() {
        // A menu may open after the key press returns, so this runs the event loop for up to 2000
        // ms. The result is null when nothing opened or the popup is no QMenu.
        if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000))
            return nullptr;
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    MenuWindow w;
};

TEST_F(MenuKeys, F10OpensTheFirstMenu) {
    QTest::keyClick(w.window.get(), Qt::Key_F10);
    EXPECT_EQ(openMenu(), w.file);
}

TEST_F(MenuKeys, AltAndAMenusLetterOpensThatMenu) {
    const std::pair<char16_t, QMenu*> cases[] = {
        {u'Ф', w.file}, {u'Б', w.database}, {u'С', w.help}};
    for (const auto& [letter, menu] : cases) {
        desktop::testing::pressLetter(w.window.get(), letter, Qt::AltModifier);
        EXPECT_EQ(openMenu(), menu) << qPrintable(menu->title());
        // Closed before the next letter, which would otherwise go to the open menu instead of the
        // menu bar.
        if (QMenu* open = openMenu()) open->close();
        EXPECT_TRUE(
            QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 2000));
    }
}

TEST_F(MenuKeys, AnItemsLetterInAnOpenMenuRunsIt) {
    QAction* exit = w.file->actions().last();
    bool ran = false;
    // MenuWindow connects nothing to this item, so triggering it sets the flag and does not quit.
    QObject::connect(exit, &QAction::triggered, [&ran] { ran = true; });
    QTest::keyClick(w.window.get(), Qt::Key_F10);
    QMenu* open = openMenu();
    ASSERT_EQ(open, w.file);
    // No Alt here: an open menu takes the bare letter of an item.
    desktop::testing::pressLetter(open, u'В');
    EXPECT_TRUE(QTest::qWaitFor([&ran] { return ran; }, 2000)) << "\"Выход\" answers to В";
}

// Where no icon theme has the installed icon (a portable folder, the tests), the copy built in
// stands in, so every window still has its program's icon.
TEST(ProgramIcon, EveryWindowGetsTheProgramsIcon) {
    for (const char* name : {"org.sorvel.Sorvel2", "org.sorvel.sorvel"}) {
        desktop::setProgramIcon(QString::fromLatin1(name));
        // A pixmap with an image shows that an icon was found; it also gives the cacheKey
        // comparison below its meaning, as two null icons would have equal keys.
        EXPECT_FALSE(QApplication::windowIcon().pixmap(32, 32).isNull()) << name;
        EXPECT_EQ(QGuiApplication::desktopFileName(), QString::fromLatin1(name));
        // A widget with no icon of its own takes the application's, so an equal key means the same
        // icon.
        QWidget window;
        EXPECT_EQ(window.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey()) << name;
    }
}

}  // namespace
