#include "common/guide/guide_browser.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace guide {

namespace {

bool isPage(const QUrl& url) { return url.path().endsWith(QLatin1String(".md")); }

}  // namespace

GuideBrowser::GuideBrowser(QWidget* parent) : QTextBrowser(parent) {
    setOpenExternalLinks(true);
    document()->setUndoRedoEnabled(false);
    document()->setDocumentMargin(12);
    // Going back and forward loads a page without doSetSource; this signal comes either way.
    connect(this, &QTextBrowser::sourceChanged, this, &GuideBrowser::preparePage);
}

QVariant GuideBrowser::loadResource(int type, const QUrl& name) {
    const QVariant data = QTextBrowser::loadResource(type, name);
    if (!isPage(name)) return data;
    const std::string text = data.userType() == QMetaType::QByteArray
                                 ? data.toByteArray().toStdString()
                                 : data.toString().toStdString();
    markers_.insert(name.path(), sectionMarkers(text));
    pageLoaded_ = true;
    return QString::fromStdString(withoutMarkers(text));
}

void GuideBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
    QTextBrowser::doSetSource(name, type);
    preparePage(source());
    // The first scroll came before the headings had their names.
    if (!name.fragment().isEmpty()) scrollToAnchor(name.fragment());
}

bool GuideBrowser::focusNextPrevChild(bool next) {
    const QTextCursor before = textCursor();
    const bool stayed = QTextBrowser::focusNextPrevChild(next);
    const QTextCursor after = textCursor();
    if (after.anchor() != before.anchor() || after.position() != before.position())
        emit selectionChanged();
    return stayed;
}

// QTextBrowser reads and lays out a page again when its document has changed since it was
// read, which takes long on the guide's pages. The names and styles given here are the page's
// own, so the document does not say it changed; the page shown stays laid out, and showing it
// again (F1 after Escape, a link or history step within it) only scrolls.
void GuideBrowser::preparePage(const QUrl& url) {
    if (pageLoaded_) {
        const QSignalBlocker unchanged(document());
        nameHeadings(url.path());
        styleBlocks();
        pageLoaded_ = false;
    } else {
        markFromPageStart();
    }
    emit pageShown(url);
}

// A page read afresh starts with no mark, at its start; one shown again does the same, where
// QTextBrowser has scrolled it.
void GuideBrowser::markFromPageStart() {
    const int across = horizontalScrollBar()->value();
    const int down = verticalScrollBar()->value();
    setTextCursor(QTextCursor(document()));
    horizontalScrollBar()->setValue(across);
    verticalScrollBar()->setValue(down);
}

void GuideBrowser::nameHeadings(const QString& path) {
    const auto found = markers_.constFind(path);
    if (found == markers_.constEnd()) return;
    int heading = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0) continue;
        for (const SectionMarker& marker : *found) {
            if (marker.heading != heading) continue;
            QTextCursor cursor(block);
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            QTextCharFormat name;
            name.setAnchor(true);
            name.setAnchorNames({QString::fromStdString(marker.id)});
            cursor.mergeCharFormat(name);
        }
        ++heading;
    }
}

// The Markdown reader draws tables with their cells' text against the lines, and code blocks
// (the guide's formulas) like any paragraph; both are set apart here.
void GuideBrowser::styleBlocks() {
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        if (block.blockFormat().hasProperty(QTextFormat::BlockCodeFence)) {
            QTextBlockFormat code = block.blockFormat();
            code.setBackground(QColor(0xf2, 0xf4, 0xf7));
            code.setLeftMargin(16);
            cursor.setBlockFormat(code);
        }
        QTextTable* table = cursor.currentTable();
        if (!table || table->format().cellPadding() >= 4) continue;
        QTextTableFormat format = table->format();
        format.setCellPadding(4);
        format.setCellSpacing(0);
        format.setBorderCollapse(true);
        format.setBorderBrush(QColor(0xb0, 0xb0, 0xb0));
        table->setFormat(format);
    }
}

}  // namespace guide
