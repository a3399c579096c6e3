#include "paged_document.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>

#include "window_text.h"

namespace sorvel2 {

namespace {

QFont footerFont() { return window_text::pointFont(window_text::SansFamily, 8); }

// The page body and the footer band below it, in the device's pixels, from the top left of its
// printable area.
struct PageBands {
    QRectF body;
    QRectF footer;
};

PageBands pageBands(QPagedPaintDevice& device) {
    const QFontMetricsF metrics(footerFont(), &device);
    const qreal footerHeight = 2 * metrics.height();
    const qreal width = device.width();
    const qreal height = device.height();
    return {QRectF(0, 0, width, height - footerHeight),
            QRectF(0, height - footerHeight, width, footerHeight)};
}

void paintPageBody(QPainter& painter, QTextDocument& pages, const QRectF& body, int page) {
    painter.save();
    painter.setClipRect(body);
    // The document lies as one long strip of pages; show the part that is this page.
    const QRectF view = body.translated(0, page * body.height());
    painter.translate(0, -view.top());
    QAbstractTextDocumentLayout::PaintContext context;
    // The first line of the next page starts right at this page's edge; a clip that touches
    // it would have its text written, unseen, into this page too (and found there by search
    // and copy).
    context.clip = view.adjusted(0, 0, 0, -1);
    context.palette.setColor(QPalette::Text, Qt::black);
    pages.documentLayout()->draw(&painter, context);
    painter.restore();
}

}  // namespace

QPageLayout a4PortraitLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 15, 20, 15),
                       QPageLayout::Millimeter);
}

QString pageNumberText(int page, int pages) {
    return QStringLiteral("Страница %1 из %2").arg(page).arg(pages);
}

bool paintPages(const PagedDocument& document, QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const PageBands bands = pageBands(device);
    if (bands.body.height() <= 0 || bands.body.width() <= 0) return false;

    // Laid out anew for this device, so that the text is measured at its resolution.
    const std::unique_ptr<QTextDocument> pages(document.text->clone());
    pages->documentLayout()->setPaintDevice(&device);
    pages->setPageSize(bands.body.size());
    const int count = pages->pageCount();

    painter.setFont(footerFont());
    for (int page = 0; page < count; ++page) {
        if (page > 0 && !device.newPage()) return false;
        paintPageBody(painter, *pages, bands.body, page);
        painter.setPen(Qt::black);
        painter.drawText(bands.footer, Qt::AlignHCenter | Qt::AlignBottom,
                         pageNumberText(page + 1, count));
    }
    return painter.end();
}

}  // namespace sorvel2
