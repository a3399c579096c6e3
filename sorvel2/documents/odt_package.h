#pragma once

#include <QByteArray>
#include <QPageLayout>

#include "result.h"

namespace sorvel2 {

// Qt's ODF writer leaves the pages to the office suite's defaults. This repacks its .odt with a
// page style of our own: the page size and margins of `layout`, and "Страница N из M" in the
// footer, as the printed pages have.
Result<QByteArray> withPageStyle(const QByteArray& odt, const QPageLayout& layout);

}  // namespace sorvel2
