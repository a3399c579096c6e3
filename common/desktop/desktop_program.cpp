/*
 * Gives a Qt window program its Russian texts and its icon, and keeps window geometry and dialog
 * folders in a QSettings the caller supplies. setUpWindowProgram runs the two start-up steps on an
 * existing application object; the other functions can be called on their own. The read and write
 * functions come in pairs that must agree on the key, or on the "Folders/" prefix.
 */
#include "common/desktop/desktop_program.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTranslator>
#include <QWidget>

// Stays outside namespace desktop: Q_INIT_RESOURCE declares the resource's function where it is
// used, and inside a namespace the linker would not find it.
static void registerIcons() { Q_INIT_RESOURCE(program_icons); }

namespace desktop {

bool loadQtTranslations(QCoreApplication& app) {
    // The application owns the translator, because installTranslator does not take ownership and
    // the object must live as long as its texts are used.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

void setUpWindowProgram(QCoreApplication& app, const QString& iconName) {
    // Without the translations Qt's dialogs speak English, which is no reason not to start.
    loadQtTranslations(app);
    setProgramIcon(iconName);
}

void setProgramIcon(const QString& name) {
    // Comes before the ":/icons/" path is used, which can be found only once the resource is
    // registered.
    registerIcons();
    const QIcon builtIn(QStringLiteral(":/icons/%1.svg").arg(name));
    QApplication::setWindowIcon(QIcon::fromTheme(name, builtIn));
    QGuiApplication::setDesktopFileName(name);
}

void restoreWindowGeometry(QWidget& window, const QSettings& settings, const QString& key) {
    const QByteArray geometry = settings.value(key).toByteArray();
    // An absent key gives an empty array, and the window then keeps the size and place it already
    // has.
    if (!geometry.isEmpty()) window.restoreGeometry(geometry);
}

void saveWindowGeometry(const QWidget& window, QSettings& settings, const QString& key) {
    settings.setValue(key, window.saveGeometry());
}

namespace {

const QString FoldersGroup = QStringLiteral("Folders/");

}  // namespace

std::map<std::string, std::string> readDialogFolders(const QSettings& settings) {
    std::map<std::string, std::string> folders;
    for (const QString& key : settings.allKeys()) {
        // allKeys lists the keys of every group with their full path, so other settings are passed
        // over; "Folders/base" is returned as "base".
        if (!key.startsWith(FoldersGroup)) continue;
        folders[key.mid(FoldersGroup.size()).toStdString()] =
            settings.value(key).toString().toStdString();
    }
    return folders;
}

void writeDialogFolders(QSettings& settings, const std::map<std::string, std::string>& folders) {
    // Only the keys in `folders` are written; a folder stored earlier under another key stays in
    // the settings.
    for (const auto& [key, folder] : folders) {
        settings.setValue(FoldersGroup + QString::fromStdString(key),
                          QString::fromStdString(folder));
    }
}

QString documentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The location may be empty or name a folder that was never created; isDir is false for both.
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

}  // namespace desktop
