#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <functional>
#include <optional>

#include "tests/monkey/document_check.h"

namespace monkey {

// The working folder of a walk. By default it is one of Sorvel2's: after each step every file in
// it must be as it was, or a database that reads back; a new file may also be a saved report.
// The catalogue never changes, and the settings file may only name a database that reads back.
// A file a window was told to export to must be a whole document of its kind.
class FolderWatch {
  public:
    // What is wrong with a file that changed (relative `name`), or an empty text.
    using Judge = std::function<QString(const QString& name, const QByteArray& before,
                                        const QByteArray& after, bool existed)>;

    explicit FolderWatch(QString folder, Judge judge = {});
    // Empty when the folder is sound; what is wrong otherwise. The folder as it is now becomes
    // the state the next check compares with.
    QString check();

    // A file dialog answered `path` for a document of `kind`: until forgetDocuments(), the file
    // there is either as it was or that whole document (a CSV of `csvRows` rows).
    void expectDocument(const QString& path, DocumentKind kind,
                        std::optional<qsizetype> csvRows = std::nullopt);
    void forgetDocuments() { documents_.clear(); }

    QString relativePath(const QString& path) const;

  private:
    struct Expected {
        DocumentKind kind;
        std::optional<qsizetype> csvRows;
    };

    QMap<QString, QByteArray> contents() const;
    QString judgeChange(const QString& name, const QByteArray& before, const QByteArray& after,
                        bool existed) const;
    QString judgeSettings(const QByteArray& bytes) const;

    QString folder_;
    Judge judge_;
    QMap<QString, QByteArray> known_;
    QMap<QString, Expected> documents_;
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
