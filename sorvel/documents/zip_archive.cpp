/*
 * Builds a zip file in memory. add keeps each entry with its checksum; bytes then writes a local
 * header and the data for each entry, followed by the central directory and the end record.
 * Entries keep the order in which they were added, so one that has to stand first must be added
 * first.
 */
#include "zip_archive.h"

#include <zlib.h>

namespace sorvel {

namespace {

// Writes the lowest byte first, as zip requires: 0x1234 in two bytes becomes 34 12.
void put(QByteArray& bytes, quint32 value, int size) {
    for (int i = 0; i < size; ++i) bytes.append(static_cast<char>((value >> (8 * i)) & 0xff));
}

// 1 January 1980, the earliest a zip can say, so that the same document gives the same bytes.
constexpr quint32 DosDate = (0 << 9) | (1 << 5) | 1;
// This flag declares the entry names to be UTF-8, so add must be given them in that encoding.
constexpr quint32 Utf8Names = 1 << 11;

}  // namespace

void ZipArchive::add(const QByteArray& name, const QByteArray& data) {
    const auto crc =
        crc32(0L, reinterpret_cast<const Bytef*>(data.constData()), static_cast<uInt>(data.size()));
    entries_.append({name, data, static_cast<quint32>(crc)});
}

QByteArray ZipArchive::bytes() const {
    QByteArray archive;
    QByteArray directory;
    for (const Entry& entry : entries_) {
        // Taken before the local header is appended, so the directory record points at that
        // header's first byte.
        const auto offset = static_cast<quint32>(archive.size());
        const auto size = static_cast<quint32>(entry.data.size());
        const auto header = [&](QByteArray& out, bool central) {
            put(out, central ? 0x02014b50 : 0x04034b50, 4);
            if (central) put(out, 20, 2);  // made by
            put(out, 20, 2);               // version needed
            put(out, Utf8Names, 2);
            put(out, 0, 2);  // stored
            put(out, 0, 2);  // time
            put(out, DosDate, 2);
            put(out, entry.crc, 4);
            // Compressed and plain size are the same number, because entries are stored as they
            // are.
            put(out, size, 4);
            put(out, size, 4);
            put(out, static_cast<quint32>(entry.name.size()), 2);
            put(out, 0, 2);  // extra field
            if (central) {
                put(out, 0, 2);  // comment
                put(out, 0, 2);  // disk
                put(out, 0, 2);  // internal attributes
                put(out, 0, 4);  // external attributes
                put(out, offset, 4);
            }
            out.append(entry.name);
        };
        header(archive, false);
        archive.append(entry.data);
        header(directory, true);
    }
    // Read before the directory is appended, as the end record must say where it starts.
    const auto directoryOffset = static_cast<quint32>(archive.size());
    archive.append(directory);
    put(archive, 0x06054b50, 4);
    put(archive, 0, 2);
    put(archive, 0, 2);
    put(archive, static_cast<quint32>(entries_.size()), 2);
    put(archive, static_cast<quint32>(entries_.size()), 2);
    put(archive, static_cast<quint32>(directory.size()), 4);
    put(archive, directoryOffset, 4);
    put(archive, 0, 2);
    return archive;
}

}  // namespace sorvel
