#pragma once

#include <QPageLayout>
#include <QString>
#include <QTextFormat>
#include <memory>

class QPagedPaintDevice;
class QTextDocument;

namespace sorvel2 {

// A document ready for its outlets (print preview, printer, PDF, ODT): its text, the pages it
// is meant for, the title its files carry and the heading at the top of every page.
struct PagedDocument {
    std::shared_ptr<const QTextDocument> text;
    QPageLayout pageLayout;
    QString title;
    QString runningHeading;
};

// A block with this property set to true is a heading: the pages never end with it.
inline constexpr int KeepWithNextProperty = QTextFormat::UserProperty + 1;

// A4 portrait with 20 mm side margins and 15 mm at the top and bottom: the text is as wide as
// an office suite's default page, so an exported .odt breaks its lines where the PDF does.
QPageLayout a4PortraitLayout();

// The footer of page `page` (from 1) of `pages`: "Страница 1 из 3".
QString pageNumberText(int page, int pages);

// Paints the document onto the pages of `device` as the device's page layout sets them (the
// user may change it in a print preview): the running heading above each page's text and the
// page number under it. A heading that would end a page starts the next one. False when the
// device cannot be painted on or refuses a new page.
bool paintPages(const PagedDocument& document, QPagedPaintDevice& device);
// The same for a document handed over: when nothing else holds its text (a document made for
// these pages alone), that text is laid out for them in place rather than copied.
bool paintPages(PagedDocument&& document, QPagedPaintDevice& device);

// How many pages the document takes on `device`, laid out as paintPages lays it out.
int pageCount(const PagedDocument& document, QPagedPaintDevice& device);

}  // namespace sorvel2
