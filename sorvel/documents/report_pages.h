#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QString>

#include "zone_document_model.h"

class QPagedPaintDevice;

// A document laid out on pages: one QTextDocument per device, its figures drawn by the figure
// painter as vectors, "Страница N из M" under each page. The print preview, the printer and
// the PDF file paint these pages.
namespace sorvel {

// A4 portrait, 20 mm at the sides and 15 mm at the top and bottom.
QPageLayout reportPageLayout();

// The footer of page `page` (from 1) of `pages`: "Страница 1 из 3".
QString pageNumberText(int page, int pages);

// Paints the document onto the pages of `device` as its page layout sets them; numbers in the
// figures are written with `decimalPoint`. False when the device cannot be painted on or
// refuses a new page.
bool paintDocument(const doc::Document& document, QPagedPaintDevice& device,
                   const QString& decimalPoint);

// The document as a PDF on reportPageLayout(), its fonts embedded; empty when it fails.
QByteArray pdfBytes(const doc::Document& document, const QString& decimalPoint);

}  // namespace sorvel
