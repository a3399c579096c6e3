/*
 * Keeps a snapshot of the files under a folder and compares it with a fresh one at each check(),
 * returning the first change that is not allowed, or an empty string. A new or changed file is
 * judged by the expectation registered for it, else by the judge given to the constructor, else by
 * judgeChange(). expectDocument() therefore has to come before the check() that first sees the
 * export.
 */
#include "tests/monkey/folder_watch.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <string_view>

#include "sorvel2/data/database_file.h"

namespace monkey {

bool readsAsDatabase(const QByteArray& bytes) {
    return sorvel2::parseDatabase(std::string_view(bytes.constData(), bytes.size())).ok();
}

// Stricter than readsAsDatabase(): the parsed data must also format back to exactly the same
// bytes.
bool writtenWhole(const QByteArray& bytes) {
    const auto read = sorvel2::parseDatabase(std::string_view(bytes.constData(), bytes.size()));
    if (!read.ok()) return false;
    const auto again = sorvel2::formatDatabase(*read);
    return again.ok() && *again == std::string_view(bytes.constData(), bytes.size());
}

bool looksLikeReport(const QByteArray& bytes) {
    if (bytes.isEmpty() || !bytes.endsWith("\r\n")) return false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Each LF needs its CR: "a\nb\r\n" ends well but fails at its second byte.
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
    }
    return true;
}

// contents() reads folder_, so the class must declare folder_ before known_.
FolderWatch::FolderWatch(QString folder, Judge judge)
    : folder_(std::move(folder)), judge_(std::move(judge)), known_(contents()) {}

QString FolderWatch::relativePath(const QString& path) const {
    // Gives the same form of key as contents(), so that expectations match the files found.
    return QDir(folder_).relativeFilePath(QFileInfo(path).absoluteFilePath());
}

void FolderWatch::expectDocument(const QString& path, DocumentKind kind,
                                 std::optional<qsizetype> csvRows) {
    // check() does not remove the entry, so later changes to the file are judged by it too.
    documents_.insert(relativePath(path), Expected{kind, csvRows});
}

QMap<QString, QByteArray> FolderWatch::contents() const {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder_, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // An unreadable file keeps its key; left out, it would count as disappeared.
        files.insert(QDir(folder_).relativeFilePath(path),
                     file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
    }
    return files;
}

QString FolderWatch::check() {
    const QMap<QString, QByteArray> now = contents();
    QString problem;
    for (auto file = known_.cbegin(); file != known_.cend() && problem.isEmpty(); ++file) {
        if (!now.contains(file.key()))
            problem = QStringLiteral("the file \"%1\" disappeared").arg(file.key());
    }
    for (auto file = now.cbegin(); file != now.cend() && problem.isEmpty(); ++file) {
        const bool existed = known_.contains(file.key());
        // Without `existed`, a new empty file would equal the empty default value and be passed
        // over.
        if (existed && known_.value(file.key()) == *file) continue;
        if (const auto expected = documents_.constFind(file.key()); expected != documents_.cend()) {
            const QString fault = documentProblem(*file, expected->kind, expected->csvRows);
            if (!fault.isEmpty())
                problem = QStringLiteral("the file \"%1\" is %2").arg(file.key(), fault);
        } else if (judge_) {
            problem = judge_(file.key(), known_.value(file.key()), *file, existed);
        } else {
            problem = judgeChange(file.key(), known_.value(file.key()), *file, existed);
        }
    }
    // The baseline moves on even after a problem, so one fault is not reported again by the next
    // check.
    known_ = now;
    return problem;
}

QString FolderWatch::judgeChange(const QString& name, const QByteArray& before,
                                 const QByteArray& after, bool existed) const {
    const auto complain = [&](const char* what) {
        // A size of -1 before means that the file is new.
        return QStringLiteral("the file \"%1\" %2 (%3 bytes before, %4 now)")
            .arg(name, QString::fromUtf8(what))
            .arg(existed ? before.size() : -1)
            .arg(after.size());
    };
    if (name == QStringLiteral("ChItems.itm")) return complain("is the catalogue and changed");
    if (name == QStringLiteral("Sorvely.ini")) return judgeSettings(after);
    if (QFileInfo(name).fileName().startsWith(QLatin1Char('.')))
        return complain("is a temporary file left behind");
    if (writtenWhole(after)) return {};
    // A report is accepted only as a new file; one that replaces an existing file ends here.
    if (existed) return complain("changed and is not a database that reads back");
    if (looksLikeReport(after)) return {};
    return complain("is new and neither a database nor a report");
}

QString FolderWatch::judgeSettings(const QByteArray& bytes) const {
    // The settings are read from the disk; `bytes` serves only the message. An empty or missing
    // database name fails to open and is reported.
    const QString path = QDir(folder_).filePath(QStringLiteral("Sorvely.ini"));
    const QSettings settings(path, QSettings::IniFormat);
    const QString database = settings.value(QStringLiteral("Location/DataBase")).toString();
    QFile file(database);
    if (settings.status() != QSettings::NoError || !file.open(QIODevice::ReadOnly) ||
        !readsAsDatabase(file.readAll())) {
        return QStringLiteral(
                   "the settings file changed to name \"%1\", which is not a "
                   "database that reads back:\n%2")
            .arg(database, QString::fromUtf8(bytes));
    }
    return {};
}

}  // namespace monkey
