/*
 * Repacks an .odt archive so that its pages get a size, margins, a running heading and page
 * numbers. The bytes are read as a zip archive, the text part is taken out and its heading styles
 * are adjusted, and a new archive is written around it with a freshly made style sheet and
 * manifest. The zip format is handled here by hand, with zlib used just for inflating and
 * checksums. Names tie the parts together: the style sheet refers to its own styles by name, and
 * the manifest lists the parts by the paths they are stored under.
 */
#include "odt_package.h"

#include <zlib.h>

#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cstdint>

namespace sorvel2 {

namespace {

// One file of an archive; `data` holds its contents unpacked, both when read and when about to be
// written.
struct ZipEntry {
    QByteArray name;
    QByteArray data;
};

// Zip numbers have their lowest byte first, so the loop starts from the last byte: 50 4B 03 04
// gives 0x04034b50. The cast to an unsigned byte keeps bytes from 0x80 up from being
// sign-extended. The caller checks that the bytes are there.
std::uint32_t readLe(const QByteArray& bytes, qsizetype at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

// The counterpart of readLe: appends the lowest `size` bytes of the value and drops higher ones,
// so 0x0800 in two bytes becomes 00 08.
void writeLe(QByteArray& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.append(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Unpacks one entry in a single call, which works because the archive states the unpacked size in
// advance and the buffer is made exactly that large.
Result<QByteArray> inflateRaw(const QByteArray& packed, std::uint32_t size) {
    QByteArray data(static_cast<qsizetype>(size), '\0');
    z_stream stream{};
    // Negative window bits tell zlib that the data is bare deflate, without the zlib header and
    // checksum; zip entries are stored that way.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return Error{"zlib не запустился"};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(data.data());
    stream.avail_out = static_cast<uInt>(data.size());
    const int status = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    // Both conditions are needed: the stream must have reached its end, and it must have filled
    // the buffer exactly, or the tail would be left as zero bytes.
    if (status != Z_STREAM_END || stream.total_out != size)
        return Error{"сжатые данные повреждены"};
    return data;
}

// The entries of a zip archive, read through its central directory.
Result<QList<ZipEntry>> readZip(const QByteArray& zip) {
    // The end record is found from the back because it comes last, possibly followed by a comment.
    // Its fixed part is 22 bytes; the entry count is at offset 10 and the position of the
    // directory at offset 16.
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > zip.size()) return Error{"нет оглавления архива"};
    const std::uint32_t count = readLe(zip, end + 10, 2);
    qsizetype at = readLe(zip, end + 16, 4);
    QList<ZipEntry> entries;
    for (std::uint32_t i = 0; i < count; ++i) {
        // A directory record has 46 fixed bytes before its name, so that many must remain before
        // its fields are read.
        if (at + 46 > zip.size() || readLe(zip, at, 4) != 0x02014b50) {
            return Error{"оглавление архива повреждено"};
        }
        // Method and sizes are taken from the directory, not from the entry's own header, where a
        // program that writes in one pass may leave the sizes as zero.
        const std::uint32_t method = readLe(zip, at + 10, 2);
        const std::uint32_t packedSize = readLe(zip, at + 20, 4);
        const std::uint32_t size = readLe(zip, at + 24, 4);
        const qsizetype nameLength = readLe(zip, at + 28, 2);
        const qsizetype skip = nameLength + readLe(zip, at + 30, 2) + readLe(zip, at + 32, 2);
        const qsizetype local = readLe(zip, at + 42, 4);
        ZipEntry entry{zip.mid(at + 46, nameLength), {}};
        // Steps over the name, the extra field and the comment to the next record; `local` was
        // read before this, while `at` still pointed to the current one.
        at += 46 + skip;
        if (local + 30 > zip.size() || readLe(zip, local, 4) != 0x04034b50) {
            return Error{"запись архива повреждена"};
        }
        // The name and extra field lengths are read again from the local header, because its extra
        // field may differ in length from the directory's. The data starts after its 30 fixed
        // bytes and these two.
        const qsizetype data = local + 30 + readLe(zip, local + 26, 2) + readLe(zip, local + 28, 2);
        if (data + packedSize > zip.size()) return Error{"запись архива обрезана"};
        const QByteArray packed = zip.mid(data, packedSize);
        // Method 0 is stored as is and 8 is deflate; anything else fails the whole reading.
        if (method == 0) {
            entry.data = packed;
        } else if (method == 8) {
            Result<QByteArray> inflated = inflateRaw(packed, size);
            if (!inflated) return inflated.error();
            entry.data = std::move(inflated).value();
        } else {
            return Error{"неизвестный способ сжатия"};
        }
        entries << entry;
    }
    return entries;
}

// A zip archive of stored entries, in the order given; ODF wants "mimetype" first, unpacked.
QByteArray writeZip(const QList<ZipEntry>& entries) {
    // Entries go to `zip` while their directory records gather in `directory`, which is appended
    // once the last entry is written.
    QByteArray zip;
    QByteArray directory;
    for (const ZipEntry& entry : entries) {
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(entry.data.constData()),
                  static_cast<uInt>(entry.data.size())));
        const auto size = static_cast<std::uint32_t>(entry.data.size());
        // Taken before the local header is appended, since the directory must point to the start
        // of that header.
        const auto offset = static_cast<std::uint32_t>(zip.size());
        // These 26 bytes are the same in both headers. With the signature they make the 30 bytes
        // of a local header; with the further directory fields, the 46 bytes that readZip steps
        // over. The size is written twice because packed and unpacked sizes are equal for stored
        // data.
        auto common = [&](QByteArray& out) {
            writeLe(out, 20, 2);            // version needed
            writeLe(out, 0x0800, 2);        // names are UTF-8
            writeLe(out, 0, 2);             // stored
            writeLe(out, 0, 2);             // time
            writeLe(out, (1 << 5) | 1, 2);  // date: 1 January 1980
            writeLe(out, crc, 4);
            writeLe(out, size, 4);
            writeLe(out, size, 4);
            writeLe(out, static_cast<std::uint32_t>(entry.name.size()), 2);
            writeLe(out, 0, 2);  // extra field
        };
        writeLe(zip, 0x04034b50, 4);
        common(zip);
        zip += entry.name;
        zip += entry.data;

        writeLe(directory, 0x02014b50, 4);
        writeLe(directory, 20, 2);  // made by
        common(directory);
        writeLe(directory, 0, 2);  // comment
        writeLe(directory, 0, 2);  // disk
        writeLe(directory, 0, 2);  // internal attributes
        writeLe(directory, 0, 4);  // external attributes
        writeLe(directory, offset, 4);
        directory += entry.name;
    }
    // Must be noted before the directory is appended; the end record gives it as the place where
    // the directory starts.
    const auto directoryAt = static_cast<std::uint32_t>(zip.size());
    zip += directory;
    writeLe(zip, 0x06054b50, 4);
    writeLe(zip, 0, 2);
    writeLe(zip, 0, 2);
    writeLe(zip, static_cast<std::uint32_t>(entries.size()), 2);
    writeLe(zip, static_cast<std::uint32_t>(entries.size()), 2);
    writeLe(zip, static_cast<std::uint32_t>(directory.size()), 4);
    writeLe(zip, directoryAt, 4);
    writeLe(zip, 0, 2);
    return zip;
}

// Two decimals and a point whatever the locale, as XML lengths need: 210 becomes "210.00mm".
QString millimetres(qreal value) { return QString::number(value, 'f', 2) + QStringLiteral("mm"); }

const QString OfficeNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString StyleNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString TextNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString FoNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");

// The paragraph style of the running heading (ruled below) or of the page number.
void writeMarginStyle(QXmlStreamWriter& xml, const char* name, const char* align, bool ruled) {
    xml.writeStartElement(StyleNs, "style");
    xml.writeAttribute(StyleNs, "name", name);
    xml.writeAttribute(StyleNs, "family", "paragraph");
    // An attribute goes to the element opened last, so each writeAttribute call has to follow its
    // own element directly.
    xml.writeEmptyElement(StyleNs, "paragraph-properties");
    xml.writeAttribute(FoNs, "text-align", align);
    if (ruled) {
        xml.writeAttribute(FoNs, "border-bottom", "0.5pt solid #000000");
        xml.writeAttribute(FoNs, "padding-bottom", "1mm");
    }
    xml.writeEmptyElement(StyleNs, "text-properties");
    xml.writeAttribute(FoNs, "font-family", "DejaVu Sans");
    xml.writeAttribute(FoNs, "font-size", "9pt");
    xml.writeEndElement();  // style
}

// Writes the page geometry under the name "pm1" and the two paragraph styles "Header" and
// "Footer". stylesXml refers to all three by name, so a rename has to be made in both places.
void writePageLayout(QXmlStreamWriter& xml, const QPageLayout& layout) {
    // The full rectangle already follows the orientation: A4 in landscape gives 297 by 210 mm, so
    // width and height need no swapping.
    const QSizeF page = layout.fullRect(QPageLayout::Millimeter).size();
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    xml.writeStartElement(OfficeNs, "automatic-styles");
    xml.writeStartElement(StyleNs, "page-layout");
    xml.writeAttribute(StyleNs, "name", "pm1");
    xml.writeEmptyElement(StyleNs, "page-layout-properties");
    xml.writeAttribute(FoNs, "page-width", millimetres(page.width()));
    xml.writeAttribute(FoNs, "page-height", millimetres(page.height()));
    xml.writeAttribute(StyleNs, "print-orientation",
                       layout.orientation() == QPageLayout::Portrait ? "portrait" : "landscape");
    xml.writeAttribute(FoNs, "margin-left", millimetres(margins.left()));
    xml.writeAttribute(FoNs, "margin-right", millimetres(margins.right()));
    xml.writeAttribute(FoNs, "margin-top", millimetres(margins.top()));
    xml.writeAttribute(FoNs, "margin-bottom", millimetres(margins.bottom()));
    xml.writeStartElement(StyleNs, "header-style");
    xml.writeEmptyElement(StyleNs, "header-footer-properties");
    xml.writeAttribute(FoNs, "margin-bottom", "3mm");
    xml.writeEndElement();  // header-style
    xml.writeStartElement(StyleNs, "footer-style");
    xml.writeEmptyElement(StyleNs, "header-footer-properties");
    xml.writeAttribute(FoNs, "margin-top", "2mm");
    xml.writeEndElement();  // footer-style
    xml.writeEndElement();  // page-layout
    writeMarginStyle(xml, "Header", "left", true);
    writeMarginStyle(xml, "Footer", "center", false);
    xml.writeEndElement();  // automatic-styles
}

// The page style: size, margins and a footer with the page number, as on the printed pages.
QByteArray stylesXml(const QPageLayout& layout, const QString& runningHeading) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    // Declared before the root element is opened, so that the prefixes are written once, on the
    // root, and hold for everything inside it.
    xml.writeNamespace(OfficeNs, "office");
    xml.writeNamespace(StyleNs, "style");
    xml.writeNamespace(TextNs, "text");
    xml.writeNamespace(FoNs, "fo");
    xml.writeStartElement(OfficeNs, "document-styles");
    xml.writeAttribute(OfficeNs, "version", "1.2");
    writePageLayout(xml, layout);
    xml.writeStartElement(OfficeNs, "master-styles");
    xml.writeStartElement(StyleNs, "master-page");
    xml.writeAttribute(StyleNs, "name", "Standard");
    xml.writeAttribute(StyleNs, "page-layout-name", "pm1");
    // Without a running heading no header element is written, so no empty ruled line appears at
    // the top of the pages.
    if (!runningHeading.isEmpty()) {
        xml.writeStartElement(StyleNs, "header");
        xml.writeStartElement(TextNs, "p");
        xml.writeAttribute(TextNs, "style-name", "Header");
        xml.writeCharacters(runningHeading);
        xml.writeEndElement();  // p
        xml.writeEndElement();  // header
    }
    xml.writeStartElement(StyleNs, "footer");
    xml.writeStartElement(TextNs, "p");
    xml.writeAttribute(TextNs, "style-name", "Footer");
    xml.writeCharacters(QStringLiteral("Страница "));
    // The "1" here and in the page count is just the field's initial text; the office suite puts
    // in the real numbers when it lays the pages out.
    xml.writeTextElement(TextNs, "page-number", "1");
    xml.writeCharacters(QStringLiteral(" из "));
    xml.writeTextElement(TextNs, "page-count", "1");
    xml.writeEndElement();  // p
    xml.writeEndElement();  // footer
    xml.writeEndElement();  // master-page
    xml.writeEndElement();  // master-styles
    xml.writeEndElement();  // document-styles
    xml.writeEndDocument();
    return bytes;
}

QByteArray manifestXml() {
    // The paths must match the entry names given in withPageStyle, and the media type of "/" must
    // equal the contents of "mimetype". A further part in the archive needs its own line here.
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<manifest:manifest "
        "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
        "manifest:version=\"1.2\">\n"
        " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
        "manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>\n"
        " <manifest:file-entry manifest:full-path=\"content.xml\" "
        "manifest:media-type=\"text/xml\"/>\n"
        " <manifest:file-entry manifest:full-path=\"styles.xml\" "
        "manifest:media-type=\"text/xml\"/>\n"
        "</manifest:manifest>\n");
}

}  // namespace

// Copies the XML token by token and changes just the paragraph properties that carry
// fo:keep-together. The style's name plays no part, so any paragraph style with that attribute is
// treated as a heading's.
QByteArray headingsKeptWithNext(const QByteArray& content) {
    QByteArray kept;
    QXmlStreamReader in(content);
    QXmlStreamWriter out(&kept);
    while (!in.atEnd()) {
        const QXmlStreamReader::TokenType token = in.readNext();
        const QXmlStreamAttributes attributes = in.attributes();
        if (token != QXmlStreamReader::StartElement || in.namespaceUri() != StyleNs ||
            in.name() != QStringLiteral("paragraph-properties") ||
            !attributes.hasAttribute(FoNs, "keep-together")) {
            out.writeCurrentToken(in);
            continue;
        }
        // Only the start tag is written here; the matching end tag arrives as a later token and is
        // copied like the rest.
        out.writeStartElement(StyleNs, "paragraph-properties");
        for (const QXmlStreamAttribute& attribute : attributes) {
            // The old keep-together value is left out because it is written anew below, and an
            // attribute given twice would make the XML malformed.
            if (attribute.namespaceUri() != FoNs ||
                attribute.name() != QStringLiteral("keep-together"))
                out.writeAttribute(attribute);
        }
        out.writeAttribute(FoNs, "keep-together", "always");
        out.writeAttribute(FoNs, "keep-with-next", "always");
    }
    // If the XML cannot be read to its end, the copy is incomplete, so the input is returned
    // unchanged.
    return in.hasError() ? content : kept;
}

// Only content.xml is carried over from the given archive; its other entries are dropped, and the
// style sheet and manifest are made anew. A missing or empty content.xml is an error.
Result<QByteArray> withPageStyle(const QByteArray& odt, const QPageLayout& layout,
                                 const QString& runningHeading) {
    Result<QList<ZipEntry>> entries = readZip(odt);
    if (!entries) return Error{"документ ODF не прочитан: " + entries.error().message};
    QByteArray content;
    for (const ZipEntry& entry : *entries) {
        if (entry.name == "content.xml") content = entry.data;
    }
    if (content.isEmpty()) return Error{"в документе ODF нет content.xml"};
    return writeZip({{"mimetype", "application/vnd.oasis.opendocument.text"},
                     {"content.xml", headingsKeptWithNext(content)},
                     {"styles.xml", stylesXml(layout, runningHeading)},
                     {"META-INF/manifest.xml", manifestXml()}});
}

}  // namespace sorvel2
