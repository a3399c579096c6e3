#pragma once

#include <QByteArray>
#include <QList>

// A zip archive of stored (uncompressed) entries, as an OpenDocument package wants its first
// entry and accepts every other.
namespace sorvel {

class ZipArchive {
  public:
    void add(const QByteArray& name, const QByteArray& data);
    QByteArray bytes() const;

  private:
    struct Entry {
        QByteArray name;
        QByteArray data;
        quint32 crc = 0;
    };
    QList<Entry> entries_;
};

}  // namespace sorvel
