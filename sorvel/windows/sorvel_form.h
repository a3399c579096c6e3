#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include "sorvel/core/shown_results.h"
#include "sorvel/windows/form_menu.h"

class QCloseEvent;
class QLabel;

namespace prompts {
class UserPrompts;
}

namespace sorvel {

// What Form1 and Form2 have alike: the prompts they ask through, the client area the controls
// stand in under the menu bar, and the end of the program when the window is closed.
class SorvelForm : public QWidget {
    Q_OBJECT
  public:
    FormMenu menu;
    // The area the controls are placed in, under the menu bar.
    QWidget* clientArea() const { return client_; }
    // The colour of results that belong to other values.
    static const QColor StaleColour;

  signals:
    // "выход", "Файл → Выход" and the window's close box ask to end the program; it ends
    // unless the user keeps it going.
    void programEndRequested();

  protected:
    // Titled, in the interface font, `widthTwips` × `heightTwips` large, its client area empty.
    SorvelForm(prompts::UserPrompts& prompts, const QString& title, int widthTwips, int heightTwips,
               QWidget* parent);
    // The menu bar above the client area; "Выход" ends the program, and the document commands
    // wait until the documents wire them.
    void addMenu(FigureCommands figure);
    // The stale notice's text and its tooltip naming the boxes changed.
    void showStaleNotice(const Freshness& freshness);
    // A result shown grey while it belongs to other values, in its own colours otherwise.
    static void showAsStale(QWidget& result, bool stale);
    void closeEvent(QCloseEvent* event) override;

    prompts::UserPrompts& prompts_;
    QWidget* client_ = nullptr;

  private:
    void addStaleNoticeLine();

    // The line under the client area that says when the results shown belong to other values;
    // empty while they are current.
    QLabel* staleNotice_ = nullptr;
};

}  // namespace sorvel
