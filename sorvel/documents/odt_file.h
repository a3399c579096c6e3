#pragma once

#include <QByteArray>
#include <QString>

#include "zone_document_model.h"

namespace sorvel {

// The document as ODF text (.odt), written from its blocks: headings, paragraphs, real tables,
// each figure as SVG with a PNG for readers without SVG, the page size and margins of the
// printed pages and "Страница N из M" in the footer. Numbers in the figures are written with
// `decimalPoint`.
QByteArray odtBytes(const doc::Document& document, const QString& decimalPoint);

}  // namespace sorvel
