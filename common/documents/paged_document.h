#pragma once

#include <QObject>
#include <QPageLayout>
#include <QString>
#include <QTextFormat>
#include <QTextObjectInterface>
#include <functional>
#include <memory>
#include <vector>

#include "common/documents/document_model.h"

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

namespace documents {

// Paints a program's figure into `target`: the one routine that draws it on screen, in a PDF,
// on the printer and into an ODT's pictures.
using FigurePainter = std::function<void(const FigureArt&, QPainter&, const QRectF& target)>;

// The objects a text holds for its figures, drawn where the layout puts them by the painter.
inline constexpr int FigureObjectType = QTextFormat::UserObject + 1;

class FigureObjects : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

  public:
    explicit FigureObjects(FigurePainter painter);
    // The object's number, for its format.
    int add(std::shared_ptr<const FigureArt> art);
    // Draws the figures of `document` from now on.
    void attachTo(QTextDocument& document);
    const FigurePainter& painter() const { return painter_; }

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;

  private:
    FigurePainter painter_;
    std::vector<std::shared_ptr<const FigureArt>> arts_;
};

// A document ready for its outlets (print preview, printer, PDF, ODT): its text, the pages it
// is meant for, the title its files carry and the heading at the top of every page; the model
// it was laid out from, for the outlets that write it themselves (ODT), and its figures.
struct PagedDocument {
    std::shared_ptr<const QTextDocument> text;
    QPageLayout pageLayout;
    QString title;
    QString runningHeading;
    std::shared_ptr<FigureObjects> figures = {};
    std::shared_ptr<const Document> model = {};
};

// A block with this property set to true is a heading: the pages never end with it.
inline constexpr int KeepWithNextProperty = QTextFormat::UserProperty + 1;

// A table with this property set to true has its rules painted by the pages, as one path a
// page, where Qt would paint them cell by cell and edge by edge: its format keeps the rules'
// width (its border), so that the layout leaves their room, and their brush, with the border
// style BorderStyle_None, so that Qt paints none of them.
inline constexpr int RuledTableProperty = QTextFormat::UserProperty + 4;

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

}  // namespace documents
