/*
 * Works out where the catalogue, the settings, the example database and the dialogs' folder are
 * for this run. Each candidate folder is reduced to a few facts, a rule passed in judges them, and
 * resolvePaths turns the verdict into paths; the example is looked for afterwards, as it depends
 * on the catalogue found. The places and the write test are parameters of resolveAppPaths, and
 * currentAppPaths supplies the real ones.
 */
#include "sorvel2/mainwindow/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>

#include "common/desktop/desktop_program.h"
#include "sorvel2/data/ch_item.h"
#include "sorvel2/data/program_places.h"

namespace sorvel2 {

namespace {

const QString SettingsFileName = QStringLiteral("Sorvely.ini");
const QString ExampleFileName = QStringLiteral("example.dat");

QString catalogueIn(const QString& folder) {
    // Only tidies the text, without looking at the disk: a folder ending in "/" would otherwise
    // give a doubled slash in the path and in the message that lists it.
    return QDir::cleanPath(folder + QLatin1Char('/') + QString::fromLatin1(CatalogueFileName));
}

bool isFile(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

QString installedDataFolderOf(const QString& programFolder) {
    const std::filesystem::path data = installedDataFolder(programFolder.toStdString());
    return QString::fromStdString(data.string());
}

QString settingsFileIn(const QString& folder) {
    return QDir(folder).absoluteFilePath(SettingsFileName);
}

common::ProgramFolderFacts factsOf(const QString& folder, const WritableTest& writable) {
    const QString settings = settingsFileIn(folder);
    const bool holdsSettings = isFile(settings);
    // An existing settings file is asked about itself, since it may be read-only in a writable
    // folder. Without one the folder decides, as the file would have to be created there.
    return {isFile(catalogueIn(folder)), holdsSettings,
            writable(QFileInfo::exists(settings) ? settings : folder)};
}

// The example beside the catalogue found, else the installed one.
QString exampleDatabase(const QString& catalogue, const QString& installedData) {
    QStringList folders{installedData};
    if (!catalogue.isEmpty()) folders.prepend(QFileInfo(catalogue).absolutePath());
    for (const QString& folder : folders) {
        const QString example = QDir::cleanPath(folder + QLatin1Char('/') + ExampleFileName);
        if (isFile(example)) return example;
    }
    return {};
}

AppPaths resolvePaths(const AppPlaces& places, const WritableTest& writable,
                      const FolderRule& rule) {
    AppPaths paths;
    const QString userSettings = QDir(places.configFolder).absoluteFilePath(SettingsFileName);
    for (const QString& folder : {places.workingFolder, places.programFolder}) {
        paths.catalogueTried << catalogueIn(folder);
        const common::FolderUse use = rule(factsOf(folder, writable));
        if (use == common::FolderUse::NotAProgramFolder) continue;
        paths.catalogue = paths.catalogueTried.back();
        // The catalogue is already set, so the installed data folder is not searched below, but
        // the settings and dialogs still go to the user's folders.
        if (use == common::FolderUse::Installed) break;
        paths.portable = true;
        const QString own = settingsFileIn(folder);
        paths.settings = use == common::FolderUse::Portable ? own : userSettings;
        // Here the settings go to the user's folder, and the file beside the catalogue is only
        // noted for reading.
        if (use == common::FolderUse::ReadOnlyPortable && isFile(own)) paths.readySettings = own;
        paths.dialogFolder = places.programFolder;
        return paths;
    }
    if (paths.catalogue.isEmpty()) {
        // Added to the list before it is tested, so that when nothing is found the message names
        // all three paths.
        paths.catalogueTried << catalogueIn(installedDataFolderOf(places.programFolder));
        if (isFile(paths.catalogueTried.back())) paths.catalogue = paths.catalogueTried.back();
    }
    paths.settings = userSettings;
    // A dialog given a folder that does not exist would offer its name as the file name.
    paths.dialogFolder =
        QFileInfo(places.documentsFolder).isDir() ? places.documentsFolder : places.homeFolder;
    return paths;
}

}  // namespace

AppPaths resolveAppPaths(const AppPlaces& places, const WritableTest& writable,
                         const FolderRule& rule) {
    AppPaths paths = resolvePaths(places, writable, rule);
    paths.example = exampleDatabase(paths.catalogue, installedDataFolderOf(places.programFolder));
    return paths;
}

AppPlaces currentAppPlaces() {
    // applicationDirPath needs the application object, so this must be called after QApplication
    // is constructed.
    return {QDir::currentPath(), QCoreApplication::applicationDirPath(),
            desktop::userSettingsFolder(),
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath()};
}

AppPaths currentAppPaths() {
    return resolveAppPaths(currentAppPlaces(),
                           [](const QString& path) { return QFileInfo(path).isWritable(); });
}

// Each call searches the folders anew, so the answer can change with the working directory or the
// files on disk. Code that needs several paths to agree should take them from one AppPaths.
QString settingsFilePath() { return currentAppPaths().settings; }

QString programFolder() { return currentAppPaths().dialogFolder; }

QString catalogueMissingMessage(const AppPaths& paths) {
    return QStringLiteral("ОШИБКА !\n\rФайл ChItems.itm не найден.\n\rИскали:\n\r") +
           paths.catalogueTried.join(QStringLiteral("\n\r"));
}

}  // namespace sorvel2
