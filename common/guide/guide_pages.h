#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <vector>

#include "common/guide_text/guide_text.h"

// The guide's pages as the programs carry them, compiled in from the repository's guide/.
namespace guide {

class Pages {
  public:
    Pages();

    // The page every program can fall back on: the list of all pages.
    static constexpr char ContentsPage[] = "index.md";

    // The file names of the pages, in the order the contents list them, then the others.
    const QStringList& files() const { return files_; }
    // The page as written, markers included; empty for a page the guide lacks.
    QString text(const QString& file) const;
    // The first heading of the page.
    QString title(const QString& file) const;
    // The address the help window opens a page or a link target at ("page.md#id").
    static QUrl url(const QString& target);
    static QString fileOf(const QUrl& url);
    // Where the section is, page and heading; an empty URL when no page has it.
    QUrl sectionUrl(const QString& section) const;
    const QHash<QString, QUrl>& sections() const { return sections_; }
    std::vector<ContentsEntry> contents() const;

  private:
    QStringList files_;
    QHash<QString, QString> texts_;
    QHash<QString, QUrl> sections_;
};

}  // namespace guide
