#pragma once

#include <QDateTime>
#include <QStringList>
#include <string>
#include <vector>

#include "paged_document.h"

namespace sorvel2 {

// What the heading of a report's document names: the case and when it was calculated.
struct ReportHeading {
    std::string databaseFile;  // path of the database file (UTF-8); the heading shows its name
    int variant = 0;           // from 1
    std::string location;      // the location's name
    QDateTime calculatedAt;
};

// The heading's lines as a reader sees them, title first.
QStringList reportHeadingLines(const ReportHeading& heading);

// The report as a document: the heading, then the report's lines one by one in a fixed-pitch
// font, as wide as the report writes them. The font is made small enough for the longest line
// to fit the page; a line too long even for the smallest size breaks at the page's edge, so
// that nothing is cut off.
PagedDocument reportDocument(const ReportHeading& heading, const std::vector<std::string>& lines);

// The point size of the report's font for lines of `columns` characters on `pageLayout`'s text
// width.
qreal reportFontPointSize(int columns, const QPageLayout& pageLayout);

}  // namespace sorvel2
