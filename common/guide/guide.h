#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "common/guide/guide_pages.h"

class QAction;
class QWidget;

namespace guide {

class GuideWindow;

// The guide of one program: F1 in any of its windows or dialogs, and the item "Руководство"
// of a menu "Справка", open the help window at the section of the window in front.
class Guide : public QObject {
    Q_OBJECT
  public:
    // `home`: the section shown for a window that names none of its own.
    explicit Guide(QString home, QObject* parent = nullptr);
    ~Guide() override;

    // "Руководство" in the menu of `window`: the section of what has the focus there.
    void attach(QAction* action, QWidget* window);

    void openFor(const QWidget* widget);
    void openSection(const QString& section);
    void openUrl(const QUrl& url);

    const Pages& pages() const { return pages_; }
    // The help window once it has been opened, else null.
    GuideWindow* window() const { return window_.get(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showWindow();

    QString home_;
    Pages pages_;
    std::unique_ptr<GuideWindow> window_;
};

}  // namespace guide
