/*
 * Builds the calculation report as HTML in memory, turns it into a text document with the figure
 * attached as an image, and can write that document as a PDF. reportDocument works in reading
 * order: a builder collects the text, and the category and wind sections add either their results
 * or a sentence saying why they are absent. The builder carries the decimal separator, which is
 * also given to the figure's painter, so text and picture agree. Writing the PDF needs only the
 * finished document, not the report data.
 */
#include "zone_report_document.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QUrl>

#include "regional_number.h"
#include "window_text.h"
#include "zone_figure_painter.h"

namespace sorvel {

using window_text::toQString;

namespace {

// This name only ties the img tag to the resource added in reportDocument. Both must use the same
// string, or the picture is not found.
const QString FigureResource = QStringLiteral("sorvel:zone-figure.png");
// At 1500 by 1000 pixels shown 510 units wide, the picture has about three pixels per unit and
// stands 340 units high, well within the page height of 757.
constexpr int FigureImageWidth = 1500;
constexpr int FigureImageHeight = 1000;
// The document is laid out on A4 less 15 mm margins, in points, and scaled to the printer's
// page; the figure takes the text's whole width.
const QSizeF PageSize(510, 757);
// A4 is about 595 by 842 points and two margins of 15 mm take about 85, which leaves 510 by 757. A
// change of margin therefore has to be made here, in PageSize and in writeReportPdf together.
constexpr int FigureShownWidth = 510;

// Appends HTML in the order of the calls. Captions, values and cells are escaped, so a name
// holding < or & shows as written; raw() escapes nothing and is for markup alone. Rows belong
// between beginTable and endTable, which nothing here checks.
class Html {
  public:
    explicit Html(QString decimalPoint) : decimalPoint_(std::move(decimalPoint)) {}

    QString number(double value) const {
        return toQString(formatRegional(value, window_text::toUtf8(decimalPoint_)));
    }
    void heading(const QString& text, int level = 3, bool newPage = false) {
        const QString style =
            newPage ? QStringLiteral(" style=\"page-break-before: always\"") : QString();
        // The marker %1 stands twice and one arg(level) fills both, giving for example
        // <h3>...</h3>. Style and text then go in through a single call, so a percent sign
        // followed by a digit in the text is not taken for a marker.
        text_ += QStringLiteral("<h%1%2>%3</h%1>").arg(level).arg(style, text.toHtmlEscaped());
    }
    void paragraph(const QString& text) {
        text_ += QStringLiteral("<p>") + text.toHtmlEscaped() + QStringLiteral("</p>");
    }
    void line(const QString& caption, const QString& value) {
        text_ += QStringLiteral("<p>") + caption.toHtmlEscaped() + QStringLiteral(" <b>") +
                 value.toHtmlEscaped() + QStringLiteral("</b></p>");
    }
    // Numbers stay on one line; the cell in `wrappedColumn` (a name) may wrap.
    void tableRow(const QStringList& cells, bool header = false, qsizetype wrappedColumn = -1) {
        const QString tag = header ? QStringLiteral("th") : QStringLiteral("td");
        text_ += QStringLiteral("<tr>");
        for (qsizetype i = 0; i < cells.size(); ++i) {
            // Header cells may wrap, so long captions do not force wide columns. With the default
            // of -1 no data cell matches, and the whole row stays unwrapped.
            const bool wraps = header || i == wrappedColumn;
            text_ +=
                QStringLiteral("<%1%2>%3</%1>")
                    .arg(tag, wraps ? QString() : QStringLiteral(" style=\"white-space: nowrap\""),
                         cells[i].toHtmlEscaped());
        }
        text_ += QStringLiteral("</tr>");
    }
    void beginTable() {
        text_ += QStringLiteral(
            "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">");
    }
    void endTable() { text_ += QStringLiteral("</table>"); }
    void raw(const QString& html) { text_ += html; }
    const QString& text() const { return text_; }

  private:
    QString decimalPoint_;
    QString text_;
};

void writeSubstances(Html& html, const ReportData& data) {
    html.heading(QStringLiteral("Загрязняющие вещества"));
    html.beginTable();
    html.tableRow({QStringLiteral("№"), QStringLiteral("Вещество"), QStringLiteral("ПДК"),
                   QStringLiteral("Масса выброса, т/год"), QStringLiteral("Показатель степени"),
                   QStringLiteral("Слагаемое КОП")},
                  true);
    for (const auto& s : data.substances)
        html.tableRow({QString::number(s.number), toQString(s.name), html.number(s.pdk),
                       html.number(s.mv), html.number(s.exponent), html.number(s.term)},
                      false, 1);
    html.endTable();
}

void writeCategory(Html& html, const ReportData& data) {
    // Changed inputs are tested first, so their message wins when the category is also not
    // calculated. Either early return leaves out the substances and the totals together.
    if (data.inputsChanged) {
        html.paragraph(QStringLiteral(
            "Значения в окне категории опасности изменены после последнего «расчёт»: "
            "нажмите «расчёт», чтобы отчёт показал их результат."));
        return;
    }
    if (!data.categoryCalculated) {
        html.paragraph(QStringLiteral(
            "Категория опасности не рассчитана: нажмите «расчёт» в окне категории опасности."));
        return;
    }
    writeSubstances(html, data);
    html.line(QStringLiteral("Показатель опасности предприятия (КОП):"), html.number(data.kop));
    html.line(QStringLiteral("Категория опасности предприятия:"), toQString(data.category));
    html.line(QStringLiteral("Размер санитарно-защитной зоны:"),
              html.number(data.zoneSize) + QStringLiteral(" м"));
}

QString windStatusText(const Html& html, const ReportData& data) {
    // There is no default label, so a compiler can warn when a new status lacks its text.
    // Corrected gives an empty string, and writeDirections does not ask for a text in that state.
    switch (data.wind) {
        case WindStatus::ZoneNotCalculated:
            return QStringLiteral(
                "Зона не рассчитана: нажмите «расчёт» и «c учётом ветра» в окне зоны.");
        case WindStatus::CategoryChanged:
            return QStringLiteral(
                       "Зона в окне зоны рассчитана для размера %1 м, а категория даёт %2 м: "
                       "нажмите «расчёт» и «c учётом ветра» в окне зоны.")
                .arg(html.number(data.zoneLo), html.number(data.zoneSize));
        case WindStatus::NotHundred:
            return QStringLiteral(
                       "Суммарная повторяемость направлений ветра равна %1 %, а не 100 %: "
                       "расстояния с учётом ветра не рассчитаны.")
                .arg(html.number(data.frequencyTotal));
        case WindStatus::NotCorrected:
            return QStringLiteral(
                "Расчёт «c учётом ветра» не выполнен после последнего «расчёт»: "
                "расстояния с учётом ветра не приводятся.");
        case WindStatus::Corrected:
            break;
    }
    return {};
}

void writeDirections(Html& html, const ReportData& data) {
    html.heading(QStringLiteral("Санитарно-защитная зона с учётом розы ветров"));
    if (data.wind != WindStatus::Corrected) {
        html.paragraph(windStatusText(html, data));
        return;
    }
    html.beginTable();
    html.tableRow({QStringLiteral("Направление"), QStringLiteral("Повторяемость, %"),
                   QStringLiteral("Расстояние с учётом ветра, м")},
                  true);
    for (const auto& d : data.directions)
        html.tableRow({toQString(d.name), html.number(d.frequency), html.number(d.distance)});
    html.endTable();
}

QImage figureImage(const ZoneFigure& figure, const QString& decimalPoint) {
    QImage image(FigureImageWidth, FigureImageHeight, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the background has to be filled before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    paintZoneFigure(painter, image.rect(), figure, decimalPoint);
    return image;
}

}  // namespace

std::unique_ptr<QTextDocument> reportDocument(const ReportData& data, const ZoneFigure& figure,
                                              const QDateTime& madeAt,
                                              const QString& decimalPoint) {
    Html html(decimalPoint);
    html.heading(QStringLiteral("Категория опасности предприятия и санитарно-защитная зона"), 2);
    html.line(QStringLiteral("Дата и время:"), madeAt.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    writeCategory(html, data);
    // The whole section, heading included, is absent until a category has been calculated.
    if (data.categoryCalculated) writeDirections(html, data);
    // The page break keeps this heading together with its picture instead of leaving it at the
    // foot of the tables.
    html.heading(QStringLiteral("Рисунок"), 3, true);
    html.raw(QStringLiteral("<p><img src=\"%1\" width=\"%2\"></p>")
                 .arg(FigureResource)
                 .arg(FigureShownWidth));

    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(window_text::pointFont(window_text::SansFamily, 9));
    // With an explicit page size, print() scales this layout to the device and adds no margins or
    // page numbers of its own.
    document->setPageSize(PageSize);
    // The margins come from the device's page layout. A margin here as well would leave less than
    // the 510 units the picture needs.
    document->setDocumentMargin(0);
    document->setHtml(html.text());
    // The document holds the painted image itself, so later changes to the figure do not reach it.
    document->addResource(QTextDocument::ImageResource, QUrl(FigureResource),
                          figureImage(figure, decimalPoint));
    return document;
}

QString writeReportPdf(QTextDocument& document, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Не удалось записать файл «%1»: %2").arg(path, file.errorString());
    {
        // The block ends the writer's life before commit() closes and renames the file it writes
        // to.
        QPdfWriter writer(&file);
        writer.setTitle(QStringLiteral("Отчёт о расчёте санитарно-защитной зоны"));
        // These margins leave 180 by 267 mm, the same proportions as PageSize, so the scaled pages
        // fill the printable area.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        document.print(&writer);
    }
    // commit() also fails when an earlier write went wrong, for instance on a full disk; whatever
    // stood at the path before is then kept.
    if (!file.commit())
        return QStringLiteral("Не удалось записать файл «%1»: %2").arg(path, file.errorString());
    return {};
}

}  // namespace sorvel
