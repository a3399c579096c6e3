/*
 * Reads the Markdown pages out of the compiled-in resource folder once, in the constructor, and
 * answers later questions from memory. The order there matters: the texts come first, because the
 * contents are parsed from the stored index page; the contents then order the file list, and the
 * walk over that list records the address of each section.
 */
#include "common/guide/guide_pages.h"

#include <QDir>
#include <QFile>

namespace guide {

namespace {

const QString Folder = QStringLiteral(":/guide");

QString readPage(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

}  // namespace

Pages::Pages() {
    QStringList found = QDir(Folder).entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name);
    for (const QString& file : found) texts_.insert(file, readPage(Folder + u'/' + file));
    // The contents' order first, so that a search goes through the pages as a reader would.
    files_ << QString::fromLatin1(ContentsPage);
    for (const ContentsEntry& entry : contents()) {
        const QString file = fileOf(url(QString::fromStdString(entry.target)));
        // The contents may name one page several times with different fragments; it takes its
        // place at the first mention.
        if (!file.isEmpty() && texts_.contains(file) && !files_.contains(file)) files_ << file;
    }
    for (const QString& file : found)
        if (!files_.contains(file)) files_ << file;
    for (const QString& file : files_) {
        for (const SectionMarker& marker : sectionMarkers(texts_.value(file).toStdString())) {
            QUrl at = url(file);
            at.setFragment(QString::fromStdString(marker.id));
            // insert() replaces, so an id found on two pages leads to the later one in files_.
            sections_.insert(QString::fromStdString(marker.id), at);
        }
    }
}

QString Pages::text(const QString& file) const { return texts_.value(file); }

QString Pages::title(const QString& file) const {
    const std::vector<std::string> titles = headings(text(file).toStdString());
    return titles.empty() ? file : QString::fromStdString(titles.front());
}

QUrl Pages::url(const QString& target) {
    // "page.md#id" becomes "qrc:/guide/page.md#id"; a target that is already absolute stays as it
    // is.
    return QUrl(QStringLiteral("qrc:/guide/")).resolved(QUrl(target));
}

QString Pages::fileOf(const QUrl& url) { return url.adjusted(QUrl::RemoveFragment).fileName(); }

QUrl Pages::sectionUrl(const QString& section) const { return sections_.value(section); }

std::vector<ContentsEntry> Pages::contents() const {
    return contentsEntries(text(QString::fromLatin1(ContentsPage)).toStdString());
}

}  // namespace guide
