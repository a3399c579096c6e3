#pragma once

#include "common/documents/document_model.h"
#include "sorvel/documents/zone_figure.h"

namespace sorvel {

// The zone figure as a document's figure; the report's outlets paint it with the figure
// painter (zone_figure_painter.h).
struct ZoneFigureArt : documents::FigureArt {
    explicit ZoneFigureArt(ZoneFigure zone) : figure(std::move(zone)) {}
    ZoneFigure figure;
};

}  // namespace sorvel
