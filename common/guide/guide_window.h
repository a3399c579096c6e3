#pragma once

#include <QHash>
#include <QMainWindow>
#include <QUrl>

class QAction;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace guide {

class GuideBrowser;
class Pages;

// "Руководство": the contents on the left, the page on the right, back and forward, and a find
// bar (Ctrl+F) that goes on through the following pages when the page has no more places.
class GuideWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit GuideWindow(const Pages& pages, QWidget* parent = nullptr);

    void showUrl(const QUrl& url);
    QUrl currentUrl() const;

    // Ctrl+F: the find bar, its text marked to be typed over.
    void startFind();
    // The next place of the find box's text, on this page and then on the pages after it;
    // false when the guide has it nowhere.
    bool findNext();
    // The place before, on this page, from its end when there is none above.
    bool findPrevious();

    GuideBrowser* browser;
    QTreeWidget* contents;
    QWidget* findBar;
    QLineEdit* findBox;
    QLabel* findStatus;
    QAction* backAction;
    QAction* forwardAction;
    QAction* contentsAction;
    QAction* findAction;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QWidget* buildNavigationBar();
    void buildContents();
    void buildFindBar();
    void followPage(const QUrl& shown);
    // Looks for the find box's text as it is typed, from where the last place began.
    void findAsTyped();
    bool findOnPage(bool backward, bool fromEdge);
    QString plainText(const QString& file);
    void showStatus(const QString& text, bool notFound);

    const Pages& pages_;
    QHash<QString, QString> plainTexts_;
    bool findingPage_ = false;  // the page shown now is one the find bar went on to
};

}  // namespace guide
