/*
 * Builds an OpenDocument text package: the XML parts are written to byte arrays and stored in a
 * zip beside the figures' pictures. OdfXml wraps Qt's XML writer with helpers for qualified
 * attributes, styles and runs of spaces. ContentWriter makes content.xml in two steps, first the
 * automatic styles, some sized from the document, then the body, which refers to styles by name
 * and draws the figures on the way. Names tie the parts together, as the body also uses styles
 * defined in styles.xml. The pictures gathered by the body feed the zip and the manifest, so the
 * content is made first.
 */
#include "common/documents/odt_writer.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>

#include "common/documents/zip_stream.h"
#include "common/window_text/window_text.h"
#include "sorvel_version.h"

namespace documents {

using window_text::toQString;

namespace {

// Readers recognise ODF elements by these URIs, while the prefixes are local shorthand. They are
// named objects because declare and attribute work with their addresses.
const QString Office = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString Style = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString TextNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString Table = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString Draw = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:drawing:1.0");
const QString Fo = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
const QString XLink = QStringLiteral("http://www.w3.org/1999/xlink");
const QString Svg = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0");
const QString Meta = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:meta:1.0");
const QString Dc = QStringLiteral("http://purl.org/dc/elements/1.1/");
const QString Manifest = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
const QString OdfVersion = QStringLiteral("1.3");

// The text's width on A4 less 20 mm on either side, as the printed pages have it.
constexpr double TextWidthCm = 17;
// The width in pixels of both pictures made for a figure; the height follows from the figure's
// proportions. On the page the figure is scaled to the text's width, so this number sets the
// sharpness of the PNG and the size of lettering relative to the drawing, not the printed size.
constexpr int FigurePixels = 1200;

using Attributes = std::initializer_list<std::pair<const char*, QString>>;

// A thin layer over Qt's writer. The operators hand out that writer for plain elements, and the
// helpers write to the same stream, so the two can alternate within one element. The byte array
// given to the constructor has to outlive the object, since the XML goes into it as the calls are
// made.
class OdfXml {
  public:
    explicit OdfXml(QByteArray& out) : xml_(&out) {
        // Line breaks and indents put between elements would count as white space inside a
        // paragraph and show up between two spans of one sentence.
        xml_.setAutoFormatting(false);
        xml_.writeStartDocument();
    }
    QXmlStreamWriter& operator*() { return xml_; }
    QXmlStreamWriter* operator->() { return &xml_; }
    // Call it right after the root element is started: the declarations join the start tag that is
    // still open, and from there the prefixes hold for the whole part.
    void declare(std::initializer_list<std::pair<const char*, const QString*>> spaces) {
        for (const auto& [prefix, uri] : spaces)
            xml_.writeNamespace(*uri, QString::fromLatin1(prefix));
    }
    // A style:style with properties elements, each with its attributes.
    void style(const QString& name, const QString& family,
               std::initializer_list<std::pair<const char*, Attributes>> properties,
               const QString& parent = {}, Attributes own = {}) {
        xml_.writeStartElement(Style, QStringLiteral("style"));
        xml_.writeAttribute(Style, QStringLiteral("name"), name);
        xml_.writeAttribute(Style, QStringLiteral("family"), family);
        if (!parent.isEmpty())
            xml_.writeAttribute(Style, QStringLiteral("parent-style-name"), parent);
        // These belong to the style element itself, such as an outline level, so they are written
        // before the first properties element closes its start tag.
        for (const auto& [qualified, value] : own) attribute(qualified, value);
        for (const auto& [element, attributes] : properties) {
            // The part after the colon is the element's local name: "style:text-properties" gives
            // "text-properties". The namespace is Style whatever prefix the caller wrote.
            xml_.writeStartElement(Style, QString::fromLatin1(element).section(u':', 1));
            for (const auto& [qualified, value] : attributes) attribute(qualified, value);
            xml_.writeEndElement();
        }
        xml_.writeEndElement();
    }
    // "fo:font-weight" and the like.
    void attribute(const char* qualified, const QString& value) {
        // The name is split at the colon, so "fo:font-weight" becomes the namespace Fo and the
        // local name "font-weight". The attribute goes to the element started last, so it has to
        // be written before that element gets text or children.
        const QString name = QString::fromLatin1(qualified);
        const QString prefix = name.section(u':', 0, 0);
        const QString local = name.section(u':', 1);
        // The last branch takes whatever prefix is not listed, which is how "xlink:href" gets its
        // namespace. A new prefix needs a branch of its own, or its attributes go out as XLink
        // ones.
        const QString* uri = prefix == u"fo"       ? &Fo
                             : prefix == u"style"  ? &Style
                             : prefix == u"table"  ? &Table
                             : prefix == u"text"   ? &TextNs
                             : prefix == u"draw"   ? &Draw
                             : prefix == u"svg"    ? &Svg
                             : prefix == u"office" ? &Office
                                                   : &XLink;
        xml_.writeAttribute(*uri, local, value);
    }
    // Text with its runs of spaces as ODF keeps them: the first one plain, the rest counted.
    void characters(const QString& text) {
        QString pending;
        for (qsizetype i = 0; i < text.size(); ++i) {
            // A space that follows another space falls through to the counting below; everything
            // else is kept as plain text. ODF readers collapse repeated spaces, so the extra ones
            // have to become an element. "a", three spaces and "b" are written as "a" with one
            // space, then text:s with a count of 2, then "b".
            if (text[i] != u' ' || i == 0 || text[i - 1] != u' ') {
                pending += text[i];
                continue;
            }
            qsizetype run = 0;
            while (i + run < text.size() && text[i + run] == u' ') ++run;
            // The text gathered so far has to go out before the element, or the spaces would land
            // ahead of the words they follow.
            xml_.writeCharacters(pending);
            pending.clear();
            xml_.writeEmptyElement(TextNs, QStringLiteral("s"));
            xml_.writeAttribute(TextNs, QStringLiteral("c"), QString::number(run));
            // The loop's own increment steps over the last space of the run, hence one less here.
            i += run - 1;
        }
        xml_.writeCharacters(pending);
    }

  private:
    QXmlStreamWriter xml_;
};

// A length as ODF attributes take it, with three decimals: 17 gives "17.000cm". QString::number
// ignores the user's locale, so the decimal mark is a point even where a comma is customary.
QString cm(double value) { return QString::number(value, 'f', 3) + QStringLiteral("cm"); }

// Names the text style for a run: "T" or "TB" for the weight, then "Sub", "Sup" or nothing, so a
// bold subscript is "TBSub". automaticStyles defines the six combinations through this same
// function, which keeps the definitions and the uses in step.
QString runStyle(bool bold, Script script) {
    QString name = bold ? QStringLiteral("TB") : QStringLiteral("T");
    if (script == Script::Sub) name += QStringLiteral("Sub");
    if (script == Script::Super) name += QStringLiteral("Sup");
    return name;
}

// The suffix that completes the paragraph style names "P", "PS" and "Cell". Default counts as
// left. The letters have to agree with the list of alignments in automaticStyles.
QString alignName(Align align) {
    switch (align) {
        case Align::Centre:
            return QStringLiteral("C");
        case Align::Right:
            return QStringLiteral("R");
        case Align::Default:
        case Align::Left:
            break;
    }
    return QStringLiteral("L");
}

// One image file of the package. The path serves three places: the link in content.xml, the zip
// entry and the manifest, so they cannot differ. The type is the MIME type given in the link and
// in the manifest.
struct Picture {
    QString path;
    QString type;
    QByteArray bytes;
};

Picture pngOf(const FigureArt& art, const FigurePainter& painter, QSize size, int number) {
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, and the format has no transparency, so the paper's
    // white is filled in before anything is drawn.
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is saved, so the drawing is finished
        // by then.
        QPainter p(&image);
        painter(art, p, QRectF(image.rect()));
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {QStringLiteral("Pictures/figure%1.png").arg(number), QStringLiteral("image/png"),
            buffer.data()};
}

// Draws the same art into the same rectangle as pngOf, from the origin to the given size, so the
// two pictures agree in layout and proportions.
Picture svgOf(const FigureArt& art, const FigurePainter& painter, QSize size, int number) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setResolution(96);
    // With the view box equal to the size, one drawing unit is one pixel of the nominal size, and
    // the drawing can be scaled to the frame in the text.
    generator.setViewBox(QRect(QPoint(), size));
    QPainter p;
    if (p.begin(&generator)) {
        painter(art, p, QRectF(QPoint(), size));
        // Ending the painter completes the SVG in the buffer; the bytes are read after that.
        p.end();
    }
    return {QStringLiteral("Pictures/figure%1.svg").arg(number), QStringLiteral("image/svg+xml"),
            buffer.data()};
}

// The automatic styles and the body of content.xml, written from the document's blocks.
class ContentWriter {
  public:
    // Both arguments are kept as references and have to outlive the writer. automaticStyles comes
    // before body, because content.xml holds the automatic styles ahead of the text that uses
    // them.
    ContentWriter(OdfXml& xml, const FigurePainter& painter) : xml_(xml), painter_(painter) {}

    const std::vector<Picture>& pictures() const { return pictures_; }

    void automaticStyles(const Document& document) {
        // Kept for fixedTableStyles, which sizes the label column from the longest label.
        titleFields_ = document.titleFields;
        xml_->writeStartElement(Office, QStringLiteral("automatic-styles"));
        for (bool bold : {false, true})
            for (auto script : {Script::Normal, Script::Sub, Script::Super})
                xml_.style(
                    runStyle(bold, script), QStringLiteral("text"),
                    {{"style:text-properties",
                      {{"fo:font-weight", bold ? QStringLiteral("bold") : QStringLiteral("normal")},
                       {"style:text-position", script == Script::Sub ? QStringLiteral("sub 58%")
                                               : script == Script::Super
                                                   ? QStringLiteral("super 58%")
                                                   : QStringLiteral("0% 100%")}}}});
        // For each alignment three paragraph styles follow: "P" for text, "PS" for text with space
        // above, and "Cell" for table cells. ODF's "start" and "end" mean left and right for text
        // written left to right.
        const std::pair<const char*, QString> aligns[] = {{"L", QStringLiteral("start")},
                                                          {"C", QStringLiteral("center")},
                                                          {"R", QStringLiteral("end")}};
        for (const auto& [name, align] : aligns) {
            const QString suffix = QString::fromLatin1(name);
            xml_.style(QStringLiteral("P") + suffix, QStringLiteral("paragraph"),
                       {{"style:paragraph-properties", {{"fo:text-align", align}}}},
                       QStringLiteral("Standard"));
            xml_.style(QStringLiteral("PS") + suffix, QStringLiteral("paragraph"),
                       {{"style:paragraph-properties",
                         {{"fo:text-align", align}, {"fo:margin-top", cm(0.28)}}}},
                       QStringLiteral("Standard"));
            xml_.style(QStringLiteral("Cell") + suffix, QStringLiteral("paragraph"),
                       {{"style:paragraph-properties", {{"fo:text-align", align}}}},
                       QStringLiteral("Table_Contents"));
        }
        // Both figure styles keep the picture on the page of the paragraph after it, which is the
        // caption. This one also starts a new page, and PFigureHere lets the figure stand where
        // the text has come to.
        xml_.style(QStringLiteral("PFigure"), QStringLiteral("paragraph"),
                   {{"style:paragraph-properties",
                     {{"fo:text-align", QStringLiteral("center")},
                      {"fo:break-before", QStringLiteral("page")},
                      {"fo:keep-with-next", QStringLiteral("always")}}}},
                   QStringLiteral("Standard"));
        xml_.style(QStringLiteral("PFigureHere"), QStringLiteral("paragraph"),
                   {{"style:paragraph-properties",
                     {{"fo:text-align", QStringLiteral("center")},
                      {"fo:keep-with-next", QStringLiteral("always")}}}},
                   QStringLiteral("Standard"));
        const QString rule = QStringLiteral("0.5pt solid #404040");
        xml_.style(
            QStringLiteral("CellBox"), QStringLiteral("table-cell"),
            {{"style:table-cell-properties", {{"fo:padding", cm(0.09)}, {"fo:border", rule}}}});
        xml_.style(QStringLiteral("HeadBox"), QStringLiteral("table-cell"),
                   {{"style:table-cell-properties",
                     {{"fo:padding", cm(0.09)},
                      {"fo:border", rule},
                      {"fo:background-color", QStringLiteral("#e8e8e8")}}}});
        xml_.style(QStringLiteral("PlainBox"), QStringLiteral("table-cell"),
                   {{"style:table-cell-properties",
                     {{"fo:padding", cm(0.05)}, {"fo:border", QStringLiteral("none")}}}});
        xml_.style(
            QStringLiteral("VerdictBox"), QStringLiteral("table-cell"),
            {{"style:table-cell-properties",
              {{"fo:padding", cm(0.2)}, {"fo:border", QStringLiteral("1.5pt solid #000000")}}}});
        // The picture is anchored as a character in its paragraph; these two properties set its
        // place relative to the line's baseline.
        xml_.style(QStringLiteral("Frame"), QStringLiteral("graphic"),
                   {{"style:graphic-properties",
                     {{"style:vertical-pos", QStringLiteral("top")},
                      {"style:vertical-rel", QStringLiteral("baseline")}}}});
        // Keeps a head row with several lines of text from being split between two pages.
        xml_.style(
            QStringLiteral("HeadRow"), QStringLiteral("table-row"),
            {{"style:table-row-properties", {{"fo:keep-together", QStringLiteral("always")}}}});
        fixedTableStyles();
        int number = 0;
        for (const DocumentSection& section : document.sections)
            for (const DocumentBlock& block : section.blocks)
                if (const auto* table = std::get_if<DocumentTable>(&block))
                    tableStyles(*table, ++number);
        xml_->writeEndElement();
    }

    // Writes the visible text in reading order: approval, title, title fields, sections,
    // signatures. The writers it calls append to one stream, so the order of the calls is the
    // order on the page.
    void body(const Document& document) {
        xml_->writeStartElement(Office, QStringLiteral("body"));
        xml_->writeStartElement(Office, QStringLiteral("text"));
        if (document.approval.isFilled()) approval(document.approval);
        heading(document.title, 1);
        titleFields(document.titleFields);
        for (const DocumentSection& section : document.sections) {
            // The document's title holds level 1, so a section's own level is moved down by one: a
            // section of level 1 gets Heading_2.
            if (!section.heading.empty()) heading(section.heading, section.level + 1);
            // The overloads of write take the block types one by one; a new kind of block needs
            // another overload before this compiles.
            for (const DocumentBlock& block : section.blocks)
                std::visit([this](const auto& b) { write(b); }, block);
        }
        signatures(document.signatures);
        xml_->writeEndElement();
        xml_->writeEndElement();
    }

  private:
    // The tables of the title block, the approval, the verdict and the signatures.
    void fixedTableStyles() {
        // Defines a table style and its column styles, named "Signatures.C1", "Signatures.C2" and
        // so on, the names startTable refers to. The table style is written by hand because the
        // attributes in `more` have to join the width and the alignment in a single properties
        // element. Columns are given as shares of the table's width.
        const auto table = [this](const QString& name, double widthCm, const QString& align,
                                  std::initializer_list<double> columns, Attributes more = {}) {
            xml_->writeStartElement(Style, QStringLiteral("style"));
            xml_->writeAttribute(Style, QStringLiteral("name"), name);
            xml_->writeAttribute(Style, QStringLiteral("family"), QStringLiteral("table"));
            xml_->writeStartElement(Style, QStringLiteral("table-properties"));
            xml_.attribute("style:width", cm(widthCm));
            xml_.attribute("table:align", align);
            for (const auto& [qualified, value] : more) xml_.attribute(qualified, value);
            xml_->writeEndElement();
            xml_->writeEndElement();
            int c = 0;
            for (const double share : columns)
                xml_.style(name + QStringLiteral(".C%1").arg(++c), QStringLiteral("table-column"),
                           {{"style:table-column-properties",
                             {{"style:column-width", cm(widthCm * share)}}}});
        };
        table(QStringLiteral("Approval"), 7.5, QStringLiteral("right"), {1.0},
              {{"fo:margin-bottom", cm(0.3)}});
        // The labels' column as wide as the longest label needs at 10 pt, so that it stays on
        // one line beside its value.
        std::size_t longest = 0;
        // The one added is for the colon that titleFields puts after the label. The length is
        // taken from the QString because in UTF-8 a Cyrillic letter is two bytes, and a count of
        // bytes would double the width.
        for (const TitleField& field : titleFields_)
            longest = std::max<std::size_t>(longest, toQString(field.label).size() + 1);
        // Reckons 0.24 cm a character and 0.4 cm to spare. A label of 19 letters and its colon
        // need 5.2 cm of 17, a share of about 0.31. The limits keep the column between 3.4 and 8.5
        // cm, so a very long label leaves half the width to the values.
        const double labelShare =
            std::clamp((0.24 * static_cast<double>(longest) + 0.4) / TextWidthCm, 0.2, 0.5);
        table(QStringLiteral("TitleFields"), TextWidthCm, QStringLiteral("margins"),
              {labelShare, 1 - labelShare}, {{"fo:margin-bottom", cm(0.35)}});
        table(QStringLiteral("Verdict"), TextWidthCm, QStringLiteral("margins"), {1.0},
              {{"fo:margin-top", cm(0.14)}, {"fo:margin-bottom", cm(0.14)}});
        // The four shares add up to 1 and belong to role, position, signature line and name with
        // date, in the order signatures writes them. Its rows are not to be parted by a page
        // break.
        table(QStringLiteral("Signatures"), TextWidthCm, QStringLiteral("margins"),
              {0.2, 0.26, 0.24, 0.30},
              {{"fo:margin-top", cm(0.5)},
               {"style:may-break-between-rows", QStringLiteral("false")}});
    }

    // Widths are percentages of the text's width, and a column without one gets an equal share, 25
    // for one of four. Widths of 30 and 20 make a table of 8.5 cm with columns of 5.1 and 3.4 cm.
    void tableStyles(const DocumentTable& table, int number) {
        const QString name = QStringLiteral("Table%1").arg(number);
        const std::size_t columns = table.columnCount();
        std::vector<double> widths;
        double total = 0;
        for (std::size_t c = 0; c < columns; ++c) {
            widths.push_back(c < table.widths.size() ? table.widths[c] : 100.0 / columns);
            total += widths.back();
        }
        // A total above 100 is held to the full text width, and dividing by the real total below
        // shrinks the columns in proportion: 60 and 60 become two columns of 8.5 cm, not a table
        // that runs off the page.
        const double tableCm = TextWidthCm * std::min(total, 100.0) / 100.0;
        xml_->writeStartElement(Style, QStringLiteral("style"));
        xml_->writeAttribute(Style, QStringLiteral("name"), name);
        xml_->writeAttribute(Style, QStringLiteral("family"), QStringLiteral("table"));
        xml_->writeStartElement(Style, QStringLiteral("table-properties"));
        xml_.attribute("style:width", cm(tableCm));
        xml_.attribute("table:align", QStringLiteral("left"));
        xml_.attribute("fo:margin-top", cm(0.1));
        xml_.attribute("fo:margin-bottom", cm(0.25));
        xml_->writeEndElement();
        xml_->writeEndElement();
        for (std::size_t c = 0; c < columns; ++c)
            xml_.style(name + QStringLiteral(".C%1").arg(c + 1), QStringLiteral("table-column"),
                       {{"style:table-column-properties",
                         {{"style:column-width", cm(tableCm * widths[c] / total)}}}});
    }

    // Writes one span for each run that has text; the caller opens and closes the paragraph around
    // them. `bold` adds to the run's own weight and cannot take it away, so a bold run stays bold
    // in a plain paragraph.
    void runs(const Text& text, bool bold = false) {
        for (const Run& run : text) {
            if (run.text.empty()) continue;
            xml_->writeStartElement(TextNs, QStringLiteral("span"));
            xml_->writeAttribute(TextNs, QStringLiteral("style-name"),
                                 runStyle(run.bold || bold, run.script));
            xml_.characters(toQString(run.text));
            xml_->writeEndElement();
        }
    }

    void paragraph(const QString& style, const Text& text, bool bold = false) {
        xml_->writeStartElement(TextNs, QStringLiteral("p"));
        xml_->writeAttribute(TextNs, QStringLiteral("style-name"), style);
        runs(text, bold);
        xml_->writeEndElement();
    }

    void heading(const std::string& text, int outlineLevel) {
        // commonStyles defines Heading_1 to Heading_4, so a deeper section is written as level 4
        // and not with a style that does not exist. The outline level follows the same number.
        const int level = std::clamp(outlineLevel, 1, 4);
        xml_->writeStartElement(TextNs, QStringLiteral("h"));
        xml_->writeAttribute(TextNs, QStringLiteral("style-name"),
                             QStringLiteral("Heading_%1").arg(level));
        xml_->writeAttribute(TextNs, QStringLiteral("outline-level"), QString::number(level));
        xml_.characters(toQString(text));
        xml_->writeEndElement();
    }

    void write(const DocumentParagraph& p) {
        xml_->writeStartElement(TextNs, QStringLiteral("p"));
        xml_->writeAttribute(
            TextNs, QStringLiteral("style-name"),
            (p.spaced ? QStringLiteral("PS") : QStringLiteral("P")) + alignName(p.align));
        // The parts join within a single paragraph with nothing put between them, so spaces around
        // a number have to come from the neighbouring texts.
        for (const DocumentCell& part : p.parts) runs(part.runs(), p.bold);
        xml_->writeEndElement();
    }

    // Leaves the table element open: the caller adds the rows and closes it. The columns come
    // first, as ODF wants them ahead of the rows. Name and style are separate because several
    // tables can share a style, as the verdicts do.
    void startTable(const QString& name, const QString& style, int columns) {
        xml_->writeStartElement(Table, QStringLiteral("table"));
        xml_->writeAttribute(Table, QStringLiteral("name"), name);
        xml_->writeAttribute(Table, QStringLiteral("style-name"), style);
        for (int c = 0; c < columns; ++c) {
            xml_->writeEmptyElement(Table, QStringLiteral("table-column"));
            xml_->writeAttribute(Table, QStringLiteral("style-name"),
                                 style + QStringLiteral(".C%1").arg(c + 1));
        }
    }

    // A cell of text paragraphs, one a line.
    void plainCell(const QString& box, std::initializer_list<std::pair<QString, Text>> lines) {
        // One cell may hold several paragraphs, each with a style of its own; signatures uses this
        // to put a small caption under the signature line.
        xml_->writeStartElement(Table, QStringLiteral("table-cell"));
        xml_->writeAttribute(Table, QStringLiteral("style-name"), box);
        xml_->writeAttribute(Office, QStringLiteral("value-type"), QStringLiteral("string"));
        for (const auto& [style, text] : lines) paragraph(style, text);
        xml_->writeEndElement();
    }

    void cell(const DocumentCell& value, Align align, bool bold, bool head) {
        xml_->writeStartElement(Table, QStringLiteral("table-cell"));
        xml_->writeAttribute(Table, QStringLiteral("style-name"),
                             head ? QStringLiteral("HeadBox") : QStringLiteral("CellBox"));
        if (value.isNumber()) {
            xml_->writeAttribute(Office, QStringLiteral("value-type"), QStringLiteral("float"));
            // The value goes out with 17 significant digits, enough to read back the same double:
            // 0.1 is written as 0.10000000000000001. The reader sees the paragraph below, with the
            // number as the document prints it.
            xml_->writeAttribute(Office, QStringLiteral("value"),
                                 QString::number(value.value, 'g', 17));
        } else {
            xml_->writeAttribute(Office, QStringLiteral("value-type"), QStringLiteral("string"));
        }
        // Head cells are bold even if the caller passes false, and the weight reaches the runs
        // through paragraph.
        paragraph(QStringLiteral("Cell") + alignName(align), value.runs(), bold || head);
        xml_->writeEndElement();
    }

    void write(const DocumentTable& table) {
        const int columns = static_cast<int>(table.columnCount());
        // A table without columns writes nothing, since ODF has no table without a column.
        if (columns == 0) return;
        const QString name = QStringLiteral("Table%1").arg(++tables_);
        startTable(name, name, columns);
        if (table.hasHeadRow()) {
            // Rows inside this element are repeated at the top of each page the table runs on to.
            xml_->writeStartElement(Table, QStringLiteral("table-header-rows"));
            xml_->writeStartElement(Table, QStringLiteral("table-row"));
            xml_->writeAttribute(Table, QStringLiteral("style-name"), QStringLiteral("HeadRow"));
            for (int c = 0; c < columns; ++c) {
                const auto at = static_cast<std::size_t>(c);
                cell(at < table.heads.size() ? table.heads[at] : DocumentCell(), Align::Left, true,
                     true);
            }
            xml_->writeEndElement();
            xml_->writeEndElement();
        }
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            const std::vector<DocumentCell>& row = table.rows[r];
            xml_->writeStartElement(Table, QStringLiteral("table-row"));
            for (int c = 0; c < columns; ++c) {
                const auto at = static_cast<std::size_t>(c);
                // A row shorter than the table is filled up with empty cells, so each row has as
                // many cells as columns were declared and the frame is complete. The heads above
                // are filled up in the same way.
                const DocumentCell value = at < row.size() ? row[at] : DocumentCell();
                cell(value, table.alignment(at, value), table.isEmphasised(r), false);
            }
            xml_->writeEndElement();
        }
        xml_->writeEndElement();
    }

    void write(const DocumentVerdict& verdict) {
        // The table's name is numbered to stay distinct when a document has several verdicts,
        // while the style "Verdict" is shared. The table has a single cell, whose thick border
        // makes the box around the sentences.
        startTable(QStringLiteral("Verdict%1").arg(++verdicts_), QStringLiteral("Verdict"), 1);
        xml_->writeStartElement(Table, QStringLiteral("table-row"));
        xml_->writeStartElement(Table, QStringLiteral("table-cell"));
        xml_->writeAttribute(Table, QStringLiteral("style-name"), QStringLiteral("VerdictBox"));
        xml_->writeAttribute(Office, QStringLiteral("value-type"), QStringLiteral("string"));
        for (const std::string& sentence : verdict.sentences)
            paragraph(QStringLiteral("CellL"), plain(sentence), true);
        xml_->writeEndElement();
        xml_->writeEndElement();
        xml_->writeEndElement();
    }

    void write(const DocumentFigure& figure) {
        // Without a painter or a drawing the figure leaves no trace, caption included, and takes
        // no number.
        if (!painter_ || !figure.art) return;
        const int number = ++figures_;
        // With a heightToWidth of 0.5 the pictures are 1200 by 600 pixels, and the frame below is
        // 17 by 8.5 cm. Both come from the same ratio, so the picture is not stretched.
        const QSize size(FigurePixels,
                         static_cast<int>(std::lround(FigurePixels * figure.heightToWidth)));
        const Picture svg = svgOf(*figure.art, painter_, size, number);
        const Picture png = pngOf(*figure.art, painter_, size, number);
        // writeOdt stores both pictures and manifestXml lists them; a link below to a picture left
        // out of this list would lead nowhere.
        pictures_.push_back(svg);
        pictures_.push_back(png);

        xml_->writeStartElement(TextNs, QStringLiteral("p"));
        xml_->writeAttribute(
            TextNs, QStringLiteral("style-name"),
            figure.startsPage ? QStringLiteral("PFigure") : QStringLiteral("PFigureHere"));
        xml_->writeStartElement(Draw, QStringLiteral("frame"));
        xml_.attribute("draw:style-name", QStringLiteral("Frame"));
        xml_.attribute("draw:name", QStringLiteral("Рисунок %1").arg(number));
        xml_.attribute("text:anchor-type", QStringLiteral("as-char"));
        xml_.attribute("svg:width", cm(TextWidthCm));
        xml_.attribute("svg:height", cm(TextWidthCm * figure.heightToWidth));
        // The vector drawing first; the picture for readers without SVG.
        for (const Picture* picture : {&svg, &png}) {
            xml_->writeEmptyElement(Draw, QStringLiteral("image"));
            xml_.attribute("xlink:href", picture->path);
            xml_.attribute("xlink:type", QStringLiteral("simple"));
            xml_.attribute("xlink:show", QStringLiteral("embed"));
            xml_.attribute("xlink:actuate", QStringLiteral("onLoad"));
            xml_.attribute("draw:mime-type", picture->type);
        }
        xml_->writeEndElement();
        xml_->writeEndElement();
        // The caption has to be the very next paragraph, because the figure's style keeps it with
        // the one that follows.
        paragraph(QStringLiteral("PSC"), plain(figure.caption));
    }

    // A table of one cell, 7.5 cm wide and set to the right, is what moves the block to the page's
    // corner; the paragraphs inside it are aligned left. body calls this for a filled block, and
    // an empty position leaves no blank line.
    void approval(const ApprovalBlock& approval) {
        startTable(QStringLiteral("Approval"), QStringLiteral("Approval"), 1);
        xml_->writeStartElement(Table, QStringLiteral("table-row"));
        xml_->writeStartElement(Table, QStringLiteral("table-cell"));
        xml_->writeAttribute(Table, QStringLiteral("style-name"), QStringLiteral("PlainBox"));
        xml_->writeAttribute(Office, QStringLiteral("value-type"), QStringLiteral("string"));
        paragraph(QStringLiteral("PL"), bold("УТВЕРЖДАЮ"));
        if (!approval.position.empty()) paragraph(QStringLiteral("PL"), plain(approval.position));
        paragraph(QStringLiteral("PSL"), plain(std::string(SignatureLine) + " " + approval.name));
        paragraph(QStringLiteral("PSL"), plain(std::string(DateLine)));
        xml_->writeEndElement();
        xml_->writeEndElement();
        xml_->writeEndElement();
    }

    void titleFields(const std::vector<TitleField>& fields) {
        // Nothing is written for an empty list, although the table's style is defined all the
        // same; an unused style does no harm.
        if (fields.empty()) return;
        startTable(QStringLiteral("TitleFields"), QStringLiteral("TitleFields"), 2);
        for (const TitleField& field : fields) {
            xml_->writeStartElement(Table, QStringLiteral("table-row"));
            plainCell(QStringLiteral("PlainBox"),
                      {{QStringLiteral("CellL"), bold(field.label + ":")}});
            plainCell(QStringLiteral("PlainBox"), {{QStringLiteral("CellL"), plain(field.value)}});
            xml_->writeEndElement();
        }
        xml_->writeEndElement();
    }

    void signatures(const std::vector<Signature>& signatures) {
        if (signatures.empty()) return;
        startTable(QStringLiteral("Signatures"), QStringLiteral("Signatures"), 4);
        const std::string line = std::string(SignatureLine);
        for (const Signature& s : signatures) {
            xml_->writeStartElement(Table, QStringLiteral("table-row"));
            plainCell(QStringLiteral("PlainBox"), {{QStringLiteral("CellL"), bold(s.role + ":")}});
            // The cell is written even for an empty position, so the columns after it keep their
            // places and widths.
            plainCell(QStringLiteral("PlainBox"), {{QStringLiteral("CellL"), plain(s.position)}});
            plainCell(QStringLiteral("PlainBox"),
                      {{QStringLiteral("CellL"), plain(line)},
                       {QStringLiteral("Caption"), plain("(подпись)")}});
            plainCell(QStringLiteral("PlainBox"),
                      {{QStringLiteral("CellL"), plain(s.name)},
                       {QStringLiteral("CellL"), plain(std::string(DateLine))}});
            xml_->writeEndElement();
        }
        xml_->writeEndElement();
    }

    OdfXml& xml_;
    // Held by reference and tested before use, so a document can be written without a painter.
    const FigurePainter& painter_;
    // Filled by body, two pictures for each figure drawn, in the order of the figures.
    std::vector<Picture> pictures_;
    std::vector<TitleField> titleFields_;
    int tables_ = 0;
    // Counts the verdicts written so far, so the first one gets the number 1.
    int verdicts_ = 0;
    int figures_ = 0;
};

// content.xml; the figures' pictures it names are left in `pictures`.
QByteArray contentXml(const Document& document, const FigurePainter& painter,
                      std::vector<Picture>& pictures) {
    QByteArray out;
    OdfXml xml(out);
    // The root stays open until writeEndDocument, which closes it after the styles and the body.
    xml->writeStartElement(Office, QStringLiteral("document-content"));
    xml.declare({{"office", &Office},
                 {"style", &Style},
                 {"text", &TextNs},
                 {"table", &Table},
                 {"draw", &Draw},
                 {"fo", &Fo},
                 {"xlink", &XLink},
                 {"svg", &Svg}});
    xml->writeAttribute(Office, QStringLiteral("version"), OdfVersion);
    ContentWriter writer(xml, painter);
    writer.automaticStyles(document);
    writer.body(document);
    xml->writeEndDocument();
    // Taken after body, since the figures are drawn while the text is written; before that the
    // list is empty.
    pictures = writer.pictures();
    return out;
}

// Defines a named paragraph style with both kinds of properties. Either list may be empty, which
// leaves an empty element and takes the values from the parent. `own` holds attributes of the
// style element itself.
void paragraphStyle(OdfXml& xml, const QString& name, const QString& parent, Attributes paragraph,
                    Attributes text, Attributes own = {}) {
    xml.style(name, QStringLiteral("paragraph"),
              {{"style:paragraph-properties", paragraph}, {"style:text-properties", text}}, parent,
              own);
}

// The named styles that the automatic styles of content.xml build on. Renaming one here means
// renaming it in ContentWriter too, where the names are spelled out again.
void commonStyles(OdfXml& xml) {
    xml->writeStartElement(Office, QStringLiteral("styles"));
    // Written by hand because a default style is another element and has no name, so OdfXml::style
    // does not fit. What is set here applies wherever a paragraph style says nothing else.
    xml->writeStartElement(Style, QStringLiteral("default-style"));
    xml->writeAttribute(Style, QStringLiteral("family"), QStringLiteral("paragraph"));
    xml->writeStartElement(Style, QStringLiteral("text-properties"));
    xml.attribute("style:font-name", window_text::SansFamily);
    xml.attribute("fo:font-size", QStringLiteral("10pt"));
    xml.attribute("fo:language", QStringLiteral("ru"));
    xml.attribute("fo:country", QStringLiteral("RU"));
    xml->writeEndElement();
    xml->writeEndElement();
    paragraphStyle(xml, QStringLiteral("Standard"), {}, {{"fo:margin-bottom", cm(0.1)}}, {});
    // Drops the space below that Standard adds, so that the cells of a table do not grow by it.
    paragraphStyle(xml, QStringLiteral("Table_Contents"), QStringLiteral("Standard"),
                   {{"fo:margin-bottom", cm(0)}}, {});
    paragraphStyle(xml, QStringLiteral("Caption"), QStringLiteral("Table_Contents"), {},
                   {{"fo:font-size", QStringLiteral("7pt")}});
    // Level and size in points. The fourth level is as large as the text and stands out by its
    // weight alone.
    const std::pair<int, double> headings[] = {{1, 15}, {2, 11.5}, {3, 10.5}, {4, 10}};
    for (const auto& [level, points] : headings) {
        paragraphStyle(xml, QStringLiteral("Heading_%1").arg(level), QStringLiteral("Standard"),
                       {{"fo:margin-top", cm(level == 1   ? 0.2
                                             : level == 2 ? 0.42
                                                          : 0.21)},
                        {"fo:margin-bottom", cm(0.14)},
                        {"fo:keep-with-next", QStringLiteral("always")}},
                       {{"fo:font-size", QString::number(points) + QStringLiteral("pt")},
                        {"fo:font-weight", QStringLiteral("bold")}},
                       {{"style:default-outline-level", QString::number(level)},
                        {"style:display-name", QStringLiteral("Heading %1").arg(level)}});
    }
    paragraphStyle(xml, QStringLiteral("Header"), QStringLiteral("Standard"),
                   {{"fo:border-bottom", QStringLiteral("0.5pt solid #000000")},
                    {"fo:padding-bottom", cm(0.05)}},
                   {{"fo:font-size", QStringLiteral("9pt")}});
    paragraphStyle(xml, QStringLiteral("Footer"), QStringLiteral("Standard"),
                   {{"fo:text-align", QStringLiteral("center")}},
                   {{"fo:font-size", QStringLiteral("9pt")}});
    xml->writeEndElement();
}

// A4 with 20 mm at the sides and 15 mm at the top and bottom, the running heading above the
// text and "Страница N из M" below it.
void pageStyles(OdfXml& xml, const QString& runningHeading) {
    xml->writeStartElement(Office, QStringLiteral("automatic-styles"));
    xml->writeStartElement(Style, QStringLiteral("page-layout"));
    xml->writeAttribute(Style, QStringLiteral("name"), QStringLiteral("A4"));
    xml->writeStartElement(Style, QStringLiteral("page-layout-properties"));
    const auto mm = [](double value) {
        return QString::number(value, 'f', 2) + QStringLiteral("mm");
    };
    xml.attribute("fo:page-width", mm(210));
    xml.attribute("fo:page-height", mm(297));
    xml.attribute("style:print-orientation", QStringLiteral("portrait"));
    xml.attribute("fo:margin-top", mm(15));
    xml.attribute("fo:margin-bottom", mm(15));
    // The sides take 40 mm of 210 and leave 170, which is TextWidthCm. Change these margins and
    // that constant together, or tables and figures will no longer match the text's width.
    xml.attribute("fo:margin-left", mm(20));
    xml.attribute("fo:margin-right", mm(20));
    xml->writeEndElement();
    for (const char* band : {"header-style", "footer-style"}) {
        xml->writeStartElement(Style, QString::fromLatin1(band));
        xml->writeEmptyElement(Style, QStringLiteral("header-footer-properties"));
        xml.attribute("fo:min-height", cm(0.5));
        // The gap lies on the side that faces the text: below the header and above the footer. The
        // first letter of the element's name tells the two apart.
        xml.attribute(band[0] == 'h' ? "fo:margin-bottom" : "fo:margin-top", cm(0.3));
        xml->writeEndElement();
    }
    xml->writeEndElement();
    xml->writeEndElement();

    // The master page ties the layout "A4" to the header and footer. The layout is named by the
    // attribute below, so the two names have to agree.
    xml->writeStartElement(Office, QStringLiteral("master-styles"));
    xml->writeStartElement(Style, QStringLiteral("master-page"));
    xml->writeAttribute(Style, QStringLiteral("name"), QStringLiteral("Standard"));
    xml->writeAttribute(Style, QStringLiteral("page-layout-name"), QStringLiteral("A4"));
    // Without a running heading the header is left out altogether, so its bottom rule is not drawn
    // on the pages either.
    if (!runningHeading.isEmpty()) {
        xml->writeStartElement(Style, QStringLiteral("header"));
        xml->writeStartElement(TextNs, QStringLiteral("p"));
        xml->writeAttribute(TextNs, QStringLiteral("style-name"), QStringLiteral("Header"));
        xml.characters(runningHeading);
        xml->writeEndElement();
        xml->writeEndElement();
    }
    xml->writeStartElement(Style, QStringLiteral("footer"));
    xml->writeStartElement(TextNs, QStringLiteral("p"));
    xml->writeAttribute(TextNs, QStringLiteral("style-name"), QStringLiteral("Footer"));
    xml->writeCharacters(QStringLiteral("Страница "));
    xml->writeStartElement(TextNs, QStringLiteral("page-number"));
    xml->writeAttribute(TextNs, QStringLiteral("select-page"), QStringLiteral("current"));
    // The digits here and in the page count are placeholders inside fields; the office program
    // puts its own numbers in their place when it lays out the pages.
    xml->writeCharacters(QStringLiteral("1"));
    xml->writeEndElement();
    xml->writeCharacters(QStringLiteral(" из "));
    xml->writeTextElement(TextNs, QStringLiteral("page-count"), QStringLiteral("1"));
    xml->writeEndElement();
    xml->writeEndElement();
    xml->writeEndElement();
    xml->writeEndElement();
}

QByteArray stylesXml(const QString& runningHeading) {
    QByteArray out;
    OdfXml xml(out);
    // The order of what follows is the one ODF sets for this part: fonts, common styles, automatic
    // styles and master pages.
    xml->writeStartElement(Office, QStringLiteral("document-styles"));
    xml.declare({{"office", &Office},
                 {"style", &Style},
                 {"text", &TextNs},
                 {"table", &Table},
                 {"fo", &Fo},
                 {"svg", &Svg}});
    xml->writeAttribute(Office, QStringLiteral("version"), OdfVersion);
    xml->writeStartElement(Office, QStringLiteral("font-face-decls"));
    xml->writeEmptyElement(Style, QStringLiteral("font-face"));
    // The face is declared under the name that the default style in commonStyles uses for its
    // font. The family itself is put in quotes because a family name may contain spaces.
    xml->writeAttribute(Style, QStringLiteral("name"), window_text::SansFamily);
    xml->writeAttribute(Svg, QStringLiteral("font-family"),
                        QStringLiteral("'%1'").arg(window_text::SansFamily));
    xml->writeAttribute(Style, QStringLiteral("font-family-generic"), QStringLiteral("swiss"));
    xml->writeAttribute(Style, QStringLiteral("font-pitch"), QStringLiteral("variable"));
    xml->writeEndElement();
    commonStyles(xml);
    pageStyles(xml, runningHeading);
    xml->writeEndDocument();
    return out;
}

QByteArray metaXml(const Document& document) {
    QByteArray out;
    OdfXml xml(out);
    xml->writeStartElement(Office, QStringLiteral("document-meta"));
    xml.declare({{"office", &Office}, {"meta", &Meta}, {"dc", &Dc}});
    xml->writeAttribute(Office, QStringLiteral("version"), OdfVersion);
    xml->writeStartElement(Office, QStringLiteral("meta"));
    xml->writeTextElement(Meta, QStringLiteral("generator"),
                          QStringLiteral("Sorvel " SORVEL_VERSION));
    // The file's own title wins, and the title printed on the page stands in when it is empty.
    xml->writeTextElement(
        Dc, QStringLiteral("title"),
        toQString(document.fileTitle.empty() ? document.title : document.fileTitle));
    xml->writeEndElement();
    xml->writeEndDocument();
    return out;
}

// Lists the package's contents with their types. The mimetype entry and the manifest itself are
// not among them, as ODF does not ask for them. Another part added in writeOdt needs an entry here
// as well.
QByteArray manifestXml(const std::vector<Picture>& pictures) {
    QByteArray out;
    OdfXml xml(out);
    xml->writeStartElement(Manifest, QStringLiteral("manifest"));
    xml.declare({{"manifest", &Manifest}});
    xml->writeAttribute(Manifest, QStringLiteral("version"), OdfVersion);
    const auto entry = [&](const QString& path, const QString& type) {
        xml->writeEmptyElement(Manifest, QStringLiteral("file-entry"));
        xml->writeAttribute(Manifest, QStringLiteral("full-path"), path);
        // The entry "/" stands for the package as a whole. It carries the document's type, the
        // same as in the mimetype entry, and the ODF version.
        if (path == u"/") xml->writeAttribute(Manifest, QStringLiteral("version"), OdfVersion);
        xml->writeAttribute(Manifest, QStringLiteral("media-type"), type);
    };
    entry(QStringLiteral("/"), QStringLiteral("application/vnd.oasis.opendocument.text"));
    for (const char* part : {"content.xml", "styles.xml", "meta.xml"})
        entry(QString::fromLatin1(part), QStringLiteral("text/xml"));
    for (const Picture& picture : pictures) entry(picture.path, picture.type);
    xml->writeEndDocument();
    return out;
}

// Begins an entry and hands over its bytes in one piece, so a part has to be complete in memory
// first.
void addEntry(ZipStream& zip, const QString& name, const QByteArray& bytes) {
    zip.beginEntry(name.toStdString());
    zip.write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace

common::Status writeOdt(const Document& document, const std::string& path,
                        const FigurePainter& painter) {
    std::vector<Picture> pictures;
    // Made before the package is opened, because this call also fills `pictures`, which the
    // entries and the manifest below depend on.
    const QByteArray content = contentXml(document, painter, pictures);
    ZipStream zip(path);
    // The first entry, stored, names the kind of package.
    zip.addStoredEntry("mimetype", "application/vnd.oasis.opendocument.text");
    addEntry(zip, QStringLiteral("content.xml"), content);
    addEntry(zip, QStringLiteral("styles.xml"), stylesXml(toQString(document.runningHeading)));
    addEntry(zip, QStringLiteral("meta.xml"), metaXml(document));
    for (const Picture& picture : pictures) addEntry(zip, picture.path, picture.bytes);
    addEntry(zip, QStringLiteral("META-INF/manifest.xml"), manifestXml(pictures));
    // The calls above return nothing that is checked here, so the outcome of the whole package is
    // what finish reports.
    return zip.finish();
}

}  // namespace documents
