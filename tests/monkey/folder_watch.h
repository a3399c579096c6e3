#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace monkey {

// The working folder of a walk over Sorvel2's windows. After each step every file in it must be
// as it was, or a database that reads back; a new file may also be a saved report. The
// catalogue never changes, and the settings file may only name a database that reads back.
class FolderWatch {
  public:
    explicit FolderWatch(QString folder);
    // Empty when the folder is sound; what is wrong otherwise. The folder as it is now becomes
    // the state the next check compares with.
    QString check();

  private:
    QMap<QString, QByteArray> contents() const;
    QString judgeChange(const QString& name, const QByteArray& before, const QByteArray& after,
                        bool existed) const;
    QString judgeSettings(const QByteArray& bytes) const;

    QString folder_;
    QMap<QString, QByteArray> known_;
};

// Whether `bytes` read as a database file. The reader takes a file cut short as ending in zeros,
// as the format has always been read.
bool readsAsDatabase(const QByteArray& bytes);
// Whether `bytes` are a database file exactly as the writer makes it, so that one cut short or
// mixed from two writes shows.
bool writtenWhole(const QByteArray& bytes);
// Lines each ended by CR LF, as a saved report is.
bool looksLikeReport(const QByteArray& bytes);

}  // namespace monkey
