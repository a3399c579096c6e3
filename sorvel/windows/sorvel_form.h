#pragma once

#include <QString>
#include <QWidget>

#include "form_menu.h"

class QCloseEvent;

namespace sorvel {

class UserPrompts;

// What Form1 and Form2 have alike: the prompts they ask through, the client area the controls
// stand in under the menu bar, and the end of the program when the window is closed.
class SorvelForm : public QWidget {
    Q_OBJECT
  public:
    FormMenu menu;
    // The area the controls are placed in, under the menu bar.
    QWidget* clientArea() const { return client_; }

  signals:
    // "выход" and the window's close box end the program.
    void programEndRequested();

  protected:
    // Titled, in the interface font, `widthTwips` × `heightTwips` large, its client area empty.
    SorvelForm(UserPrompts& prompts, const QString& title, int widthTwips, int heightTwips,
               QWidget* parent);
    // The menu bar above the client area; "Выход" ends the program, and the document commands
    // wait until the documents wire them.
    void addMenu(FigureCommands figure);
    void closeEvent(QCloseEvent* event) override;

    UserPrompts& prompts_;
    QWidget* client_ = nullptr;
};

}  // namespace sorvel
