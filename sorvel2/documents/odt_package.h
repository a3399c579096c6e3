#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QString>

#include "common/result.h"

namespace sorvel2 {

using common::Error;
using common::Result;
using common::Status;
using common::success;

// Qt's ODF writer leaves the pages to the office suite's defaults. This repacks its .odt with a
// page style of our own: the page size and margins of `layout`, `runningHeading` at the top and
// "Страница N из M" at the foot of every page, as the printed pages have; and it tells the
// office suite to keep every heading on the page of the text that follows it.
Result<QByteArray> withPageStyle(const QByteArray& odt, const QPageLayout& layout,
                                 const QString& runningHeading);

// content.xml with every paragraph style that Qt wrote as kept together (the headings') told to
// keep with the next paragraph as well, in the values ODF knows.
QByteArray headingsKeptWithNext(const QByteArray& content);

}  // namespace sorvel2
