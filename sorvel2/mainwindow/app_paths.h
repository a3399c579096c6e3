#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "common/platform.h"

namespace sorvel2 {

// The folders Sorvel2 may keep its files in, as the system gives them for this run.
struct AppPlaces {
    QString workingFolder;
    QString programFolder;
    QString configFolder;     // the user's own folder for this program's settings
    QString documentsFolder;  // the user's documents, which may not exist
    QString homeFolder;
};

// Where the program's files are for one set of places.
//
// The working directory is looked at first (the folder ./run and the tests prepare), then the
// program's own folder (a folder unpacked and started from anywhere); the system's rule
// (common::settingsPlaceRule) says what such a folder holding the element catalogue is. A
// portable program keeps its settings there when it may write them, and its file dialogs open in
// the program folder. Otherwise the program is installed: the catalogue comes from its folder or
// the installed data folder, the settings from the user's configuration folder, and the dialogs
// open in the user's documents (their home while there is no such folder).
// This is the one place where the settings' place is decided.
struct AppPaths {
    bool portable = false;
    QString catalogue;  // empty when no folder holds it
    QStringList catalogueTried;
    QString settings;  // where the settings are kept
    // A settings file made ready beside the catalogue in a portable folder the program may not
    // write (a shared or read-only folder): read while `settings` does not exist yet, never
    // written; what the user changes then goes to `settings`. Empty when there is none.
    QString readySettings;
    QString dialogFolder;
    // The example database that comes with the program: beside the catalogue, else in the
    // installed data folder; empty when there is none.
    QString example;
};

// Whether the program may write the file or folder at a path.
using WritableTest = std::function<bool(const QString& path)>;

// What a folder is for the settings' place; this system's rule unless a test gives another.
using FolderRule = std::function<common::FolderUse(const common::ProgramFolderFacts& facts)>;

AppPaths resolveAppPaths(const AppPlaces& places, const WritableTest& writable,
                         const FolderRule& rule = common::settingsPlaceRule);
AppPlaces currentAppPlaces();
AppPaths currentAppPaths();

// The settings file "Sorvely.ini" of this run.
QString settingsFilePath();
// The folder the file dialogs open in: the program's own when portable, else the documents.
QString programFolder();

// The missing-catalogue message, naming every path looked at.
QString catalogueMissingMessage(const AppPaths& paths);

}  // namespace sorvel2
