#pragma once

#include <QHash>
#include <QTextBrowser>
#include <vector>

#include "common/guide_text/guide_text.h"

namespace guide {

// Shows a page of the guide. A Markdown reader gives headings no names, so the browser names
// each heading that a section marker stands before, and a link or F1 can open the page there.
class GuideBrowser : public QTextBrowser {
    Q_OBJECT
  public:
    explicit GuideBrowser(QWidget* parent = nullptr);

    // A page comes without its markers, which the Markdown reader would show as empty
    // paragraphs.
    QVariant loadResource(int type, const QUrl& name) override;

  signals:
    // A page is on the screen: opened, followed by a link, or gone back or forward to.
    void pageShown(const QUrl& url);

  protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;
    // Tab and Shift+Tab move the mark from link to link, or take it away, without the
    // selection signal that every other move of the mark gives; this gives it.
    bool focusNextPrevChild(bool next) override;

  private:
    void preparePage(const QUrl& url);
    void nameHeadings(const QString& path);
    void styleBlocks();
    void markFromPageStart();

    QHash<QString, std::vector<SectionMarker>> markers_;
    bool pageLoaded_ = false;  // a page was read into the document and is not prepared yet
};

}  // namespace guide
