#pragma once

class QMenu;
class QMenuBar;
class QWidget;

// Menus reached from the keyboard: a mnemonic on every menu and item, and F10 for the bar.
namespace desktop {

// Gives each menu of the bar, and each item of every menu and submenu, a mnemonic: a letter of
// its own caption, the first letter of a word where one is free, unique among its neighbours.
// The words stay as they are; only the underline is new. Captions that have a mnemonic keep it,
// so the pass may run again after items are added.
void giveMnemonics(QMenuBar& bar);
void giveMnemonics(QMenu& menu);

// The mnemonics above, and F10 in `window` opening the bar's first menu.
void makeMenusKeyboardReachable(QWidget& window, QMenuBar& bar);

}  // namespace desktop
