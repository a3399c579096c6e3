/*
 * Keeps a short list of database paths, newest first, and moves it between memory, a settings
 * section and a menu. Reading checks the version and each entry, then rebuilds the list through
 * add, which holds the rules on order, duplicates and capacity; writing replaces the section. The
 * menu part builds its items from the list it is handed, so show has to be called again after a
 * change.
 */
#include "sorvel2/mainwindow/recent_databases.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <algorithm>

namespace sorvel2 {

namespace {

const QString Section = QStringLiteral("RecentDatabases");
const QString VersionKey = QStringLiteral("Version");
constexpr int FormatVersion = 1;

// Keys count from one: index 0 is "File1", index 4 is "File5".
QString entryKey(std::size_t index) { return QStringLiteral("File%1").arg(index + 1); }

// A menu caption shows "&" as an underline unless doubled.
QString menuText(const QString& text) {
    QString escaped = text;
    return escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

void RecentDatabases::add(const std::string& path) {
    if (path.empty()) return;
    remove(path);
    paths_.insert(paths_.begin(), path);
    if (paths_.size() > Capacity) paths_.resize(Capacity);
}

void RecentDatabases::remove(const std::string& path) {
    paths_.erase(std::remove(paths_.begin(), paths_.end(), path), paths_.end());
}

RecentDatabases readRecentDatabases(QSettings& settings) {
    RecentDatabases recent;
    settings.beginGroup(Section);
    // Compared as text, which is what an INI file gives back; a missing version is an empty string
    // and makes the list read as empty.
    const bool known = settings.value(VersionKey).toString() == QString::number(FormatVersion);
    std::vector<std::string> read;
    for (std::size_t i = 0; known && i < RecentDatabases::Capacity; ++i) {
        const QVariant value = settings.value(entryKey(i));
        // An unquoted value with commas reads as a list; it is still one path.
        const QString path = value.typeId() == QMetaType::QStringList
                                 ? value.toStringList().join(QLatin1Char(','))
                                 : value.toString();
        // A bad entry is skipped without ending the loop: a valid File3 after an empty File2 is
        // still read.
        if (path.isEmpty() || !QFileInfo(path).isAbsolute() || path.contains(QChar(0))) continue;
        const std::string entry = path.toStdString();
        if (std::find(read.begin(), read.end(), entry) == read.end()) read.push_back(entry);
    }
    settings.endGroup();
    // Added oldest first, so that the newest ends up first.
    for (auto at = read.rbegin(); at != read.rend(); ++at) recent.add(*at);
    return recent;
}

void writeRecentDatabases(QSettings& settings, const RecentDatabases& recent) {
    // Otherwise a list cut from five paths to three would leave File4 and File5 behind.
    settings.remove(Section);
    settings.beginGroup(Section);
    settings.setValue(VersionKey, FormatVersion);
    const std::vector<std::string>& paths = recent.paths();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        settings.setValue(entryKey(i), QString::fromStdString(paths[i]));
    }
    settings.endGroup();
}

RecentDatabasesMenu::RecentDatabasesMenu(QMenu* menu, std::function<void(const QString& path)> open)
    : QObject(menu), menu_(menu), separator_(menu->addSeparator()), open_(std::move(open)) {
    separator_->setVisible(false);
}

void RecentDatabasesMenu::show(const RecentDatabases& recent) {
    for (QAction* item : items_) {
        menu_->removeAction(item);
        // show can run from inside this item's own triggered signal, so the object and the path
        // its lambda holds must outlive the call.
        item->deleteLater();
    }
    items_.clear();
    const std::vector<std::string>& paths = recent.paths();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const QString path = QString::fromStdString(paths[i]);
        // The path goes in last, so a "%1" inside it is not taken for a placeholder.
        const QString caption =
            QStringLiteral("&%1 %2").arg(i + 1).arg(menuText(QDir::toNativeSeparators(path)));
        QAction* item = menu_->addAction(caption);
        item->setStatusTip(QStringLiteral("Загрузить Базу Данных ") + path);
        item->setData(path);
        connect(item, &QAction::triggered, this, [this, path] { open_(path); });
        items_ << item;
    }
    separator_->setVisible(!items_.isEmpty());
}

}  // namespace sorvel2
