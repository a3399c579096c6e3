#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QSettings;

namespace sorvel2 {

// The databases the user loaded or made default most recently, newest first, each path once.
class RecentDatabases {
  public:
    static constexpr std::size_t Capacity = 5;

    const std::vector<std::string>& paths() const { return paths_; }
    // Puts `path` first; an older entry of the same path goes, and so does the oldest beyond
    // the capacity. An empty path is not kept.
    void add(const std::string& path);
    void remove(const std::string& path);

  private:
    std::vector<std::string> paths_;
};

// The list lives in the settings file in a section of its own, beside the default database's
// key, with a format version. What does not read as a list of this version (another version,
// values that are no paths, duplicates, more entries than the capacity) is left out.
RecentDatabases readRecentDatabases(QSettings& settings);
// Replaces the section; the caller syncs the settings file.
void writeRecentDatabases(QSettings& settings, const RecentDatabases& recent);

// The list as items at the end of a menu, after a separator, numbered 1 to 5 with the number as
// each item's shortcut key; no separator and no items for an empty list.
class RecentDatabasesMenu : public QObject {
    Q_OBJECT
  public:
    RecentDatabasesMenu(QMenu* menu, std::function<void(const QString& path)> open);

    void show(const RecentDatabases& recent);
    const QList<QAction*>& items() const { return items_; }

  private:
    QMenu* menu_;
    QAction* separator_;
    QList<QAction*> items_;
    std::function<void(const QString&)> open_;
};

}  // namespace sorvel2
