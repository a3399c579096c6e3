#pragma once

#include <QString>
#include <map>
#include <string>

class QCoreApplication;
class QSettings;
class QWidget;

// What a desktop expects of a window program besides its own windows.
namespace desktop {

// What each window program does first, once its application is made: Qt's own texts in Russian
// and the program's icon, `iconName` (its desktop entry's name too).
void setUpWindowProgram(QCoreApplication& app, const QString& iconName);

// Qt's own texts (the file, print and message dialogs, the standard buttons) in Russian, as
// every other text of the programs is; false when the translations are not installed.
bool loadQtTranslations(QCoreApplication& app);

// The icon of every window of the program and the desktop entry it belongs to: `name` from the
// icon theme (the installed icon), else the copy built into the program.
void setProgramIcon(const QString& name);

// A window's size and place, kept under `key` of a settings file. A place that is off every
// screen now is brought back onto one.
void restoreWindowGeometry(QWidget& window, const QSettings& settings, const QString& key);
void saveWindowGeometry(const QWidget& window, QSettings& settings, const QString& key);

// The folder per kind of file that the file dialogs remember, kept in the group "Folders" of a
// settings file.
std::map<std::string, std::string> readDialogFolders(const QSettings& settings);
void writeDialogFolders(QSettings& settings, const std::map<std::string, std::string>& folders);

// The folder of the running program's own settings files for the user: on Windows in %APPDATA%
// (roaming with the user), elsewhere in the XDG configuration folder.
QString userSettingsFolder();

// The user's documents folder, or the home folder when there is none: a dialog given a folder
// that does not exist would offer its name as the file name.
QString documentsFolder();

}  // namespace desktop
