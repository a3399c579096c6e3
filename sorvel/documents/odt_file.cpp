/*
 * Turns a document's blocks into an ODF text package: XML parts and pictures built in memory and
 * zipped. odtBytes() drives it: contentXml() has ContentWriter walk the blocks twice, first to
 * define the automatic styles, then to write the body that refers to them by name. Figures are
 * painted during the second walk; their files go into the archive and their paths into a list that
 * manifestXml() reads, so the content must be built before the manifest. stylesXml() supplies the
 * named styles and the page that the content builds on, so style names must agree between the two
 * parts.
 */
#include "odt_file.h"

#include <QXmlStreamWriter>
#include <cmath>

#include "figure_export.h"
#include "sorvel_version.h"
#include "window_text.h"
#include "zip_archive.h"

namespace sorvel {

using window_text::toQString;

namespace {

// XML readers tell a namespace by its exact URI, not by its prefix. The prefixes are bound
// separately, in declare(), which takes the addresses of these constants.
const QString Office = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString Style = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString Text = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString Table = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString Draw = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:drawing:1.0");
const QString Fo = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
const QString XLink = QStringLiteral("http://www.w3.org/1999/xlink");
const QString Svg = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0");
const QString Meta = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:meta:1.0");
const QString Dc = QStringLiteral("http://purl.org/dc/elements/1.1/");
const QString Manifest = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
// Written on the root of every XML part, and once more on the manifest's "/" entry.
const QString OdfVersion = QStringLiteral("1.3");

// The text's width on reportPageLayout(): A4 less 20 mm on either side.
constexpr double TextWidthCm = 17;
// The width of a figure in PNG pixels and in SVG units. Shown 17 cm wide, 1200 pixels come to
// about 179 per inch.
constexpr int FigurePixels = 1200;

// A stream writer with shorthands for ODF. The * and -> operators give the plain QXmlStreamWriter,
// so `xml->` calls Qt and `xml.` calls the helpers here; both write to the same stream, and their
// calls can be mixed as long as the order of the elements holds.
class OdfXml {
  public:
    // Writes into `out` as it goes and keeps its address, so `out` must outlive this object.
    explicit OdfXml(QByteArray& out) : xml_(&out) {
        // Indentation would put white space between the spans of a paragraph, where it counts as
        // text.
        xml_.setAutoFormatting(false);
        xml_.writeStartDocument();
    }
    QXmlStreamWriter& operator*() { return xml_; }
    QXmlStreamWriter* operator->() { return &xml_; }
    // Adds the bindings to the start tag that is still open, so it is called right after the
    // root's writeStartElement(), before any content.
    void declare(std::initializer_list<std::pair<const char*, const QString*>> spaces) {
        for (const auto& [prefix, uri] : spaces)
            xml_.writeNamespace(*uri, QString::fromLatin1(prefix));
    }
    // A style:style with one properties element.
    void style(const QString& name, const QString& family, const QString& properties,
               std::initializer_list<std::pair<const char*, QString>> attributes,
               const QString& parent = {}) {
        xml_.writeStartElement(Style, QStringLiteral("style"));
        xml_.writeAttribute(Style, QStringLiteral("name"), name);
        xml_.writeAttribute(Style, QStringLiteral("family"), family);
        if (!parent.isEmpty())
            xml_.writeAttribute(Style, QStringLiteral("parent-style-name"), parent);
        xml_.writeStartElement(Style, properties);
        // Attributes go to the element opened last, so these land on the properties and not on the
        // style:style around them.
        for (const auto& [qualified, value] : attributes) attribute(qualified, value);
        xml_.writeEndElement();
        xml_.writeEndElement();
    }
    // A paragraph style with its paragraph and text properties.
    void paragraphStyle(const QString& name, const QString& parent,
                        std::initializer_list<std::pair<const char*, QString>> paragraph,
                        std::initializer_list<std::pair<const char*, QString>> text) {
        xml_.writeStartElement(Style, QStringLiteral("style"));
        xml_.writeAttribute(Style, QStringLiteral("name"), name);
        xml_.writeAttribute(Style, QStringLiteral("family"), QStringLiteral("paragraph"));
        if (!parent.isEmpty())
            xml_.writeAttribute(Style, QStringLiteral("parent-style-name"), parent);
        // The paragraph properties come before the text properties, as the ODF schema orders them.
        // Both elements are written even when their list is empty.
        xml_.writeStartElement(Style, QStringLiteral("paragraph-properties"));
        for (const auto& [qualified, value] : paragraph) attribute(qualified, value);
        xml_.writeEndElement();
        xml_.writeStartElement(Style, QStringLiteral("text-properties"));
        for (const auto& [qualified, value] : text) attribute(qualified, value);
        xml_.writeEndElement();
        xml_.writeEndElement();
    }
    // "fo:font-weight" and the like.
    void attribute(const char* qualified, const QString& value) {
        // Splits at the first colon: "fo:font-weight" gives the prefix "fo" and the local name
        // "font-weight". The prefix only selects a URI below. "xlink" has no test of its own but
        // is what remains, so a new prefix, "office" for one, needs its own branch or its
        // attributes end up in the XLink namespace.
        const QString name = QString::fromLatin1(qualified);
        const QString prefix = name.section(u':', 0, 0);
        const QString local = name.section(u':', 1);
        const QString* uri = prefix == u"fo"      ? &Fo
                             : prefix == u"style" ? &Style
                             : prefix == u"table" ? &Table
                             : prefix == u"text"  ? &Text
                             : prefix == u"draw"  ? &Draw
                             : prefix == u"svg"   ? &Svg
                                                  : &XLink;
        xml_.writeAttribute(*uri, local, value);
    }
    // Text with its runs of spaces as ODF keeps them: the first one plain, the rest counted.
    void characters(const QString& text) {
        // Text not yet written. It is flushed before each counted run of spaces and once at the
        // end, so text and text:s elements keep their order.
        QString pending;
        for (qsizetype i = 0; i < text.size(); ++i) {
            // True for any character but a space that follows another space; `i == 0` also keeps
            // text[i - 1] within the string. For "a", three spaces, "b", the "a" and the first
            // space are collected here, and the other two become one text:s with a count of 2.
            // Without it a reader would collapse the three spaces into one.
            if (text[i] != u' ' || i == 0 || text[i - 1] != u' ') {
                pending += text[i];
                continue;
            }
            qsizetype run = 0;
            while (i + run < text.size() && text[i + run] == u' ') ++run;
            xml_.writeCharacters(pending);
            pending.clear();
            xml_.writeEmptyElement(Text, QStringLiteral("s"));
            xml_.writeAttribute(Text, QStringLiteral("c"), QString::number(run));
            // Stops on the last space of the run, since the loop's own ++i takes the final step.
            i += run - 1;
        }
        xml_.writeCharacters(pending);
    }

  private:
    QXmlStreamWriter xml_;
};

// QString::number() ignores the locale, so the decimal sign is a point, as ODF lengths require,
// whatever sign the figures use. 4.25 becomes "4.250cm".
QString cm(double value) { return QString::number(value, 'f', 3) + QStringLiteral("cm"); }

// Gives one of six names: T, TSub, TSup, TB, TBSub, TBSup. automaticStyles() defines the styles
// under these names and runs() refers to them; since both ask here, the two cannot drift apart.
QString runStyle(const doc::Run& run) {
    QString name = run.bold ? QStringLiteral("TB") : QStringLiteral("T");
    if (run.script == doc::Script::Sub) name += QStringLiteral("Sub");
    if (run.script == doc::Script::Super) name += QStringLiteral("Sup");
    return name;
}

// The last letter of the P, PS and Cell styles. The letters must match the `aligns` table in
// automaticStyles(), which defines those styles.
QString alignName(doc::Align align) {
    switch (align) {
        case doc::Align::Centre:
            return QStringLiteral("C");
        case doc::Align::Right:
            return QStringLiteral("R");
        case doc::Align::Left:
            break;
    }
    return QStringLiteral("L");
}

// Writes the two large sections of content.xml. It holds references to the XML, the package and
// the picture list, so these must outlive it. automaticStyles() is called before body(), the order
// ODF gives the sections. One writer serves one document, because the table counter runs on
// through the body.
class ContentWriter {
  public:
    ContentWriter(OdfXml& xml, ZipArchive& package, QStringList& pictures, QString decimalPoint)
        : xml_(xml),
          package_(package),
          pictures_(pictures),
          decimalPoint_(std::move(decimalPoint)) {}

    void automaticStyles(const doc::Document& document) {
        xml_->writeStartElement(Office, QStringLiteral("automatic-styles"));
        // Defines all six combinations of weight and script, used or not, so that runs() can name
        // any of them without a search of the document first.
        for (bool bold : {false, true})
            for (auto script : {doc::Script::Normal, doc::Script::Sub, doc::Script::Super}) {
                const doc::Run run{{}, bold, script};
                xml_.style(
                    runStyle(run), QStringLiteral("text"), QStringLiteral("text-properties"),
                    {{"fo:font-weight", bold ? QStringLiteral("bold") : QStringLiteral("normal")},
                     {"style:text-position", script == doc::Script::Sub ? QStringLiteral("sub 58%")
                                             : script == doc::Script::Super
                                                 ? QStringLiteral("super 58%")
                                                 : QStringLiteral("0% 100%")}});
            }
        const std::pair<const char*, QString> aligns[] = {{"L", QStringLiteral("start")},
                                                          {"C", QStringLiteral("center")},
                                                          {"R", QStringLiteral("end")}};
        // Three styles for each alignment: P for a plain paragraph, PS for one with space above
        // it, Cell for the smaller text in tables. "Standard" and "Table_Contents", their parents,
        // are defined in styles.xml by commonStyles().
        for (const auto& [name, align] : aligns) {
            xml_.style(QStringLiteral("P") + QString::fromLatin1(name), QStringLiteral("paragraph"),
                       QStringLiteral("paragraph-properties"), {{"fo:text-align", align}},
                       QStringLiteral("Standard"));
            xml_.style(QStringLiteral("PS") + QString::fromLatin1(name),
                       QStringLiteral("paragraph"), QStringLiteral("paragraph-properties"),
                       {{"fo:text-align", align}, {"fo:margin-top", cm(0.28)}},
                       QStringLiteral("Standard"));
            xml_.paragraphStyle(QStringLiteral("Cell") + QString::fromLatin1(name),
                                QStringLiteral("Table_Contents"), {{"fo:text-align", align}},
                                {{"fo:font-size", QStringLiteral("9pt")}});
        }
        // The page break belongs to the paragraph that holds the drawing, so each figure starts a
        // new page and its caption, a paragraph of its own, follows below.
        xml_.style(QStringLiteral("PFigure"), QStringLiteral("paragraph"),
                   QStringLiteral("paragraph-properties"),
                   {{"fo:text-align", QStringLiteral("center")},
                    {"fo:break-before", QStringLiteral("page")}},
                   QStringLiteral("Standard"));
        xml_.style(
            QStringLiteral("CellBox"), QStringLiteral("table-cell"),
            QStringLiteral("table-cell-properties"),
            {{"fo:padding", cm(0.09)}, {"fo:border", QStringLiteral("0.5pt solid #000000")}});
        xml_.style(QStringLiteral("HeadBox"), QStringLiteral("table-cell"),
                   QStringLiteral("table-cell-properties"),
                   {{"fo:padding", cm(0.09)},
                    {"fo:border", QStringLiteral("0.5pt solid #000000")},
                    {"fo:background-color", QStringLiteral("#ebebeb")}});
        xml_.style(QStringLiteral("Frame"), QStringLiteral("graphic"),
                   QStringLiteral("graphic-properties"),
                   {{"style:vertical-pos", QStringLiteral("top")},
                    {"style:vertical-rel", QStringLiteral("baseline")}});
        // Numbers the tables in block order from 1, as write(const doc::Table&) does with tables_.
        // Both must count the same blocks in the same order, or a table would take the column
        // widths of another.
        int number = 0;
        for (const auto& block : document.blocks)
            if (const auto* table = std::get_if<doc::Table>(&block)) tableStyles(*table, ++number);
        xml_->writeEndElement();
    }

    void body(const doc::Document& document) {
        xml_->writeStartElement(Office, QStringLiteral("body"));
        xml_->writeStartElement(Office, QStringLiteral("text"));
        // The type of the block selects the write() overload, so a new kind of block needs an
        // overload here before this compiles.
        for (const auto& block : document.blocks)
            std::visit([this](const auto& b) { write(b); }, block);
        xml_->writeEndElement();
        xml_->writeEndElement();
    }

  private:
    // Defines "TableN" and a style for each of its columns, "TableN.C1" onwards, the names that
    // the table in the body refers to.
    void tableStyles(const doc::Table& table, int number) {
        const QString name = QStringLiteral("Table%1").arg(number);
        xml_.style(name, QStringLiteral("table"), QStringLiteral("table-properties"),
                   {{"style:width", cm(TextWidthCm)},
                    {"table:align", QStringLiteral("margins")},
                    {"fo:margin-top", cm(0.14)},
                    {"fo:margin-bottom", cm(0.14)}});
        // Shares are relative and need not total 100, but their sum must be above zero. Shares 1,
        // 1 and 2 sum to 4 and give columns of 4.25, 4.25 and 8.5 cm, together the 17 cm of the
        // text.
        double shares = 0;
        for (const auto& column : table.columns) shares += column.share;
        for (std::size_t c = 0; c < table.columns.size(); ++c)
            xml_.style(name + QStringLiteral(".C%1").arg(c + 1), QStringLiteral("table-column"),
                       QStringLiteral("table-column-properties"),
                       {{"style:column-width", cm(TextWidthCm * table.columns[c].share / shares)}});
    }

    // Writes a span for each run. `bold` can only add weight: a run already bold stays bold when
    // it is false.
    void runs(const doc::Text& text, bool bold = false) {
        // Taken by value, so that the weight can be changed for this output without touching the
        // document.
        for (doc::Run run : text) {
            run.bold = run.bold || bold;
            xml_->writeStartElement(Text, QStringLiteral("span"));
            xml_->writeAttribute(Text, QStringLiteral("style-name"), runStyle(run));
            xml_.characters(toQString(run.text));
            xml_->writeEndElement();
        }
    }

    void paragraph(const QString& style, const doc::Text& text, bool bold = false) {
        xml_->writeStartElement(Text, QStringLiteral("p"));
        xml_->writeAttribute(Text, QStringLiteral("style-name"), style);
        runs(text, bold);
        xml_->writeEndElement();
    }

    void write(const doc::Heading& heading) {
        // The outline level makes this a heading for navigation and tables of contents, while the
        // style only gives its look. commonStyles() defines Heading_1 and Heading_2; a further
        // level needs a style there too.
        xml_->writeStartElement(Text, QStringLiteral("h"));
        xml_->writeAttribute(Text, QStringLiteral("style-name"),
                             QStringLiteral("Heading_%1").arg(heading.level));
        xml_->writeAttribute(Text, QStringLiteral("outline-level"), QString::number(heading.level));
        xml_.characters(toQString(heading.text));
        xml_->writeEndElement();
    }

    void write(const doc::Paragraph& p) {
        paragraph((p.spaced ? QStringLiteral("PS") : QStringLiteral("P")) + alignName(p.align),
                  p.text);
    }

    // `header` selects the shaded box and `bold` the weight of the text; they are separate because
    // an emphasised row is bold in an ordinary box.
    void cell(const doc::Text& text, doc::Align align, bool bold, bool header) {
        xml_->writeStartElement(Table, QStringLiteral("table-cell"));
        xml_->writeAttribute(Table, QStringLiteral("style-name"),
                             header ? QStringLiteral("HeadBox") : QStringLiteral("CellBox"));
        // Declares the content as text, so a number in a cell stays as it was written.
        xml_->writeAttribute(Office, QStringLiteral("value-type"), QStringLiteral("string"));
        paragraph(QStringLiteral("Cell") + alignName(align), text, bold);
        xml_->writeEndElement();
    }

    void write(const doc::Table& table) {
        // Advances the counter before use, so the first table is "Table1", the name
        // automaticStyles() gave its styles.
        const QString name = QStringLiteral("Table%1").arg(++tables_);
        xml_->writeStartElement(Table, QStringLiteral("table"));
        xml_->writeAttribute(Table, QStringLiteral("name"), name);
        xml_->writeAttribute(Table, QStringLiteral("style-name"), name);
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            xml_->writeEmptyElement(Table, QStringLiteral("table-column"));
            xml_->writeAttribute(Table, QStringLiteral("style-name"),
                                 name + QStringLiteral(".C%1").arg(c + 1));
        }
        // Rows in this element are repeated at the top of each page the table runs on to.
        xml_->writeStartElement(Table, QStringLiteral("table-header-rows"));
        xml_->writeStartElement(Table, QStringLiteral("table-row"));
        for (const auto& column : table.columns)
            cell(column.heading, doc::Align::Centre, true, true);
        xml_->writeEndElement();
        xml_->writeEndElement();
        for (const auto& row : table.rows) {
            xml_->writeStartElement(Table, QStringLiteral("table-row"));
            // Runs over the columns and not over the row's cells, so that every row fits the grid:
            // with three columns, a row of two cells gets an empty third, and a fourth cell would
            // be left out.
            for (std::size_t c = 0; c < table.columns.size(); ++c)
                cell(c < row.cells.size() ? row.cells[c] : doc::Text{}, table.columns[c].align,
                     row.emphasised, false);
            xml_->writeEndElement();
        }
        xml_->writeEndElement();
    }

    void write(const doc::Figure& figure) {
        // Each figure adds two paths to the list, so half its size is the number of figures
        // already written: 0 paths give number 1, 2 paths give number 2. Adding one path, or
        // three, would make names collide or skip.
        const int number = static_cast<int>(pictures_.size() / 2) + 1;
        // The same aspect sets the height of the frame below, so the picture fills it without
        // being stretched.
        const QSize size(FigurePixels,
                         static_cast<int>(std::lround(FigurePixels * ReportFigureAspect)));
        const QString svg = QStringLiteral("Pictures/zone%1.svg").arg(number);
        const QString png = QStringLiteral("Pictures/zone%1.png").arg(number);
        package_.add(svg.toUtf8(),
                     figureBytes(figure.figure, FigureFormat::Svg, decimalPoint_, size));
        package_.add(png.toUtf8(),
                     figureBytes(figure.figure, FigureFormat::Png, decimalPoint_, size));
        // These paths must equal the entry names given to the package, since the manifest is
        // written from them.
        pictures_ << svg << png;

        xml_->writeStartElement(Text, QStringLiteral("p"));
        xml_->writeAttribute(Text, QStringLiteral("style-name"), QStringLiteral("PFigure"));
        xml_->writeStartElement(Draw, QStringLiteral("frame"));
        xml_.attribute("draw:style-name", QStringLiteral("Frame"));
        xml_.attribute("draw:name", QStringLiteral("Рисунок %1").arg(number));
        // Places the drawing in the line like a character, so it stays in its paragraph and takes
        // that paragraph's centring and page break.
        xml_.attribute("text:anchor-type", QStringLiteral("as-char"));
        xml_.attribute("svg:width", cm(TextWidthCm));
        xml_.attribute("svg:height", cm(TextWidthCm * ReportFigureAspect));
        // The vector drawing first; the picture for readers without SVG.
        for (const auto& [path, type] : {std::pair{svg, QStringLiteral("image/svg+xml")},
                                         std::pair{png, QStringLiteral("image/png")}}) {
            xml_->writeEmptyElement(Draw, QStringLiteral("image"));
            xml_.attribute("xlink:href", path);
            xml_.attribute("xlink:type", QStringLiteral("simple"));
            xml_.attribute("xlink:show", QStringLiteral("embed"));
            xml_.attribute("xlink:actuate", QStringLiteral("onLoad"));
            xml_.attribute("draw:mime-type", type);
        }
        xml_->writeEndElement();
        xml_->writeEndElement();
        // "PSC" is the centred paragraph style with space above.
        paragraph(QStringLiteral("PSC"), doc::plain(figure.caption));
    }

    OdfXml& xml_;
    ZipArchive& package_;
    QStringList& pictures_;
    QString decimalPoint_;
    int tables_ = 0;
};

// Besides returning content.xml, adds the figures' files to `package` and their paths to
// `pictures`.
QByteArray contentXml(const doc::Document& document, ZipArchive& package, QStringList& pictures,
                      const QString& decimalPoint) {
    QByteArray out;
    OdfXml xml(out);
    xml->writeStartElement(Office, QStringLiteral("document-content"));
    xml.declare({{"office", &Office},
                 {"style", &Style},
                 {"text", &Text},
                 {"table", &Table},
                 {"draw", &Draw},
                 {"fo", &Fo},
                 {"xlink", &XLink},
                 {"svg", &Svg}});
    xml->writeAttribute(Office, QStringLiteral("version"), OdfVersion);
    ContentWriter writer(xml, package, pictures, decimalPoint);
    writer.automaticStyles(document);
    writer.body(document);
    // Also closes the root element, which is why no writeEndElement() stands for it here or in the
    // other parts.
    xml->writeEndDocument();
    return out;
}

// The named styles. All others descend from Standard and state only what differs: Table_Contents,
// for example, removes the space below, which would otherwise make every table row taller.
void commonStyles(OdfXml& xml) {
    xml->writeStartElement(Office, QStringLiteral("styles"));
    xml->writeStartElement(Style, QStringLiteral("default-style"));
    xml->writeAttribute(Style, QStringLiteral("family"), QStringLiteral("paragraph"));
    xml->writeStartElement(Style, QStringLiteral("text-properties"));
    // Refers to the font-face that stylesXml() declares under the same name.
    xml.attribute("style:font-name", window_text::SansFamily);
    xml.attribute("fo:font-size", QStringLiteral("10pt"));
    xml.attribute("fo:language", QStringLiteral("ru"));
    xml.attribute("fo:country", QStringLiteral("RU"));
    xml->writeEndElement();
    xml->writeEndElement();
    xml.paragraphStyle(QStringLiteral("Standard"), {}, {{"fo:margin-bottom", cm(0.1)}}, {});
    xml.paragraphStyle(QStringLiteral("Table_Contents"), QStringLiteral("Standard"),
                       {{"fo:margin-bottom", cm(0)}}, {});
    // keep-with-next holds a heading on the page of the paragraph after it, so it is not left
    // alone at the foot of a page.
    xml.paragraphStyle(
        QStringLiteral("Heading_1"), QStringLiteral("Standard"),
        {{"fo:margin-bottom", cm(0.2)}, {"fo:keep-with-next", QStringLiteral("always")}},
        {{"fo:font-size", QStringLiteral("14pt")}, {"fo:font-weight", QStringLiteral("bold")}});
    xml.paragraphStyle(
        QStringLiteral("Heading_2"), QStringLiteral("Standard"),
        {{"fo:margin-top", cm(0.42)},
         {"fo:margin-bottom", cm(0.2)},
         {"fo:keep-with-next", QStringLiteral("always")}},
        {{"fo:font-size", QStringLiteral("11.5pt")}, {"fo:font-weight", QStringLiteral("bold")}});
    xml.paragraphStyle(QStringLiteral("Footer"), QStringLiteral("Standard"),
                       {{"fo:text-align", QStringLiteral("center")}},
                       {{"fo:font-size", QStringLiteral("8pt")}});
    xml->writeEndElement();
}

// A4 with the margins of reportPageLayout(), and "Страница N из M" in the footer.
void pageStyles(OdfXml& xml) {
    xml->writeStartElement(Office, QStringLiteral("automatic-styles"));
    xml->writeStartElement(Style, QStringLiteral("page-layout"));
    xml->writeAttribute(Style, QStringLiteral("name"), QStringLiteral("A4"));
    xml->writeStartElement(Style, QStringLiteral("page-layout-properties"));
    // 21 cm less the side margins of 2 cm each leaves 17 cm, the value of TextWidthCm. The tables
    // and figures are sized by that constant, so a change to the width or the side margins here
    // must be made there too.
    xml.attribute("fo:page-width", cm(21));
    xml.attribute("fo:page-height", cm(29.7));
    xml.attribute("style:print-orientation", QStringLiteral("portrait"));
    xml.attribute("fo:margin-top", cm(1.5));
    xml.attribute("fo:margin-bottom", cm(1));
    xml.attribute("fo:margin-left", cm(2));
    xml.attribute("fo:margin-right", cm(2));
    xml->writeEndElement();
    xml->writeStartElement(Style, QStringLiteral("footer-style"));
    xml->writeEmptyElement(Style, QStringLiteral("header-footer-properties"));
    // The footer stands inside the page margins, so its 0.5 cm and the 0.3 cm above it come off
    // the height left for the text.
    xml.attribute("fo:min-height", cm(0.5));
    xml.attribute("fo:margin-top", cm(0.3));
    xml->writeEndElement();
    xml->writeEndElement();
    xml->writeEndElement();

    xml->writeStartElement(Office, QStringLiteral("master-styles"));
    xml->writeStartElement(Style, QStringLiteral("master-page"));
    // The page style used when a document names no other; nothing in content.xml does. It shares
    // its name with the paragraph style "Standard" but is a separate kind of object.
    xml->writeAttribute(Style, QStringLiteral("name"), QStringLiteral("Standard"));
    xml->writeAttribute(Style, QStringLiteral("page-layout-name"), QStringLiteral("A4"));
    xml->writeStartElement(Style, QStringLiteral("footer"));
    xml->writeStartElement(Text, QStringLiteral("p"));
    xml->writeAttribute(Text, QStringLiteral("style-name"), QStringLiteral("Footer"));
    xml->writeCharacters(QStringLiteral("Страница "));
    xml->writeStartElement(Text, QStringLiteral("page-number"));
    xml->writeAttribute(Text, QStringLiteral("select-page"), QStringLiteral("current"));
    // The "1" here and in the page count is only the stored text of a field; a word processor
    // replaces it with the real number when it lays out the pages.
    xml->writeCharacters(QStringLiteral("1"));
    xml->writeEndElement();
    xml->writeCharacters(QStringLiteral(" из "));
    xml->writeTextElement(Text, QStringLiteral("page-count"), QStringLiteral("1"));
    xml->writeEndElement();
    xml->writeEndElement();
    xml->writeEndElement();
    xml->writeEndElement();
}

// Builds styles.xml in the order ODF sets: fonts, named styles, page layout, master page.
QByteArray stylesXml() {
    QByteArray out;
    OdfXml xml(out);
    xml->writeStartElement(Office, QStringLiteral("document-styles"));
    xml.declare(
        {{"office", &Office}, {"style", &Style}, {"text", &Text}, {"fo", &Fo}, {"svg", &Svg}});
    xml->writeAttribute(Office, QStringLiteral("version"), OdfVersion);
    xml->writeStartElement(Office, QStringLiteral("font-face-decls"));
    xml->writeEmptyElement(Style, QStringLiteral("font-face"));
    xml->writeAttribute(Style, QStringLiteral("name"), window_text::SansFamily);
    // Quoted, so that a family name containing spaces is read as one name.
    xml->writeAttribute(Svg, QStringLiteral("font-family"),
                        QStringLiteral("'%1'").arg(window_text::SansFamily));
    xml->writeAttribute(Style, QStringLiteral("font-family-generic"), QStringLiteral("swiss"));
    xml->writeAttribute(Style, QStringLiteral("font-pitch"), QStringLiteral("variable"));
    xml->writeEndElement();
    commonStyles(xml);
    pageStyles(xml);
    xml->writeEndDocument();
    return out;
}

QByteArray metaXml(const doc::Document& document) {
    QByteArray out;
    OdfXml xml(out);
    xml->writeStartElement(Office, QStringLiteral("document-meta"));
    xml.declare({{"office", &Office}, {"meta", &Meta}, {"dc", &Dc}});
    xml->writeAttribute(Office, QStringLiteral("version"), OdfVersion);
    xml->writeStartElement(Office, QStringLiteral("meta"));
    // The two literals are joined by the preprocessor's rules, so SORVEL_VERSION must be a string
    // literal itself.
    xml->writeTextElement(Meta, QStringLiteral("generator"),
                          QStringLiteral("sorvel " SORVEL_VERSION));
    xml->writeTextElement(Dc, QStringLiteral("title"), toQString(document.title));
    xml->writeEndElement();
    xml->writeEndDocument();
    return out;
}

// Lists the package's files with their types. The mimetype entry and the manifest itself are left
// out, as ODF does not list them.
QByteArray manifestXml(const QStringList& pictures) {
    QByteArray out;
    OdfXml xml(out);
    xml->writeStartElement(Manifest, QStringLiteral("manifest"));
    xml.declare({{"manifest", &Manifest}});
    xml->writeAttribute(Manifest, QStringLiteral("version"), OdfVersion);
    const auto entry = [&](const QString& path, const QString& type) {
        xml->writeEmptyElement(Manifest, QStringLiteral("file-entry"));
        xml->writeAttribute(Manifest, QStringLiteral("full-path"), path);
        if (path == u"/") xml->writeAttribute(Manifest, QStringLiteral("version"), OdfVersion);
        xml->writeAttribute(Manifest, QStringLiteral("media-type"), type);
    };
    // "/" stands for the package as a whole; its type must be the same string as the mimetype
    // entry in odtBytes().
    entry(QStringLiteral("/"), QStringLiteral("application/vnd.oasis.opendocument.text"));
    for (const char* part : {"content.xml", "styles.xml", "meta.xml"})
        entry(QString::fromLatin1(part), QStringLiteral("text/xml"));
    // The type follows from the suffix: ".svg" is SVG and anything else is taken as PNG, so a
    // third picture format needs a case here.
    for (const QString& picture : pictures)
        entry(picture, picture.endsWith(u".svg") ? QStringLiteral("image/svg+xml")
                                                 : QStringLiteral("image/png"));
    xml->writeEndDocument();
    return out;
}

}  // namespace

QByteArray odtBytes(const doc::Document& document, const QString& decimalPoint) {
    ZipArchive package;
    // The first entry, stored, names the kind of package.
    package.add("mimetype", "application/vnd.oasis.opendocument.text");
    QStringList picturePaths;
    // Fills picturePaths and puts the pictures into the package ahead of content.xml.
    const QByteArray content = contentXml(document, package, picturePaths, decimalPoint);
    package.add("content.xml", content);
    package.add("styles.xml", stylesXml());
    package.add("meta.xml", metaXml(document));
    package.add("META-INF/manifest.xml", manifestXml(picturePaths));
    return package.bytes();
}

}  // namespace sorvel
