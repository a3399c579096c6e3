// What the main window does for a new user and between runs: the example database offered at a
// first start, the folders its file dialogs open in, its size and place, and an edited database
// that cannot go back into its own file.
#include <QCloseEvent>
#include <QFileInfo>
#include <QSettings>
#include <map>
#include <string>

#include "common/desktop/desktop_program.h"
#include "common/window_text/window_text.h"
#include "sorvel2/mainwindow/tmform1.h"

namespace sorvel2 {

using window_text::toQString;
using window_text::toUtf8;

namespace {

const QString WindowGeometryKey = QStringLiteral("Window/Geometry");

}  // namespace

void TMForm1::offerExample(const AppPaths& paths) {
    if (paths.example.isEmpty() || !QFileInfo(paths.example).isFile()) return;
    if (prompts_.yesNo(QStringLiteral("Открыть пример базы данных?"), prompts::Answer::Yes))
        openDatabase(paths.example);
}

prompts::FileDialogRequest TMForm1::fileDialog(common::FileKind kind, const QString& title,
                                               const QString& filter, const QString& suffix) {
    folders_.setFallback(toUtf8(appPaths().dialogFolder));
    return {title, filter, suffix, toQString(folders_.folderFor(kind, session_.DbFileName()))};
}

void TMForm1::rememberFolder(common::FileKind kind, const QString& chosen) {
    folders_.remember(kind, toUtf8(chosen));
}

// The edited database is kept until it is in a file or the user gives it up in so many words.
void TMForm1::saveEditedDatabaseAs(const DbArrays& edited, const QString& reason) {
    const QString question =
        reason + QStringLiteral(
                     "\r\nСохранить измененную Базу Данных в другом файле "
                     "(«Сохранить как...»)?\r\nПри ответе «Нет» изменения будут "
                     "потеряны.");
    while (prompts_.yesNo(question, prompts::Answer::Yes)) {
        const QString path = askForNewFileName(
            fileDialog(common::DatabaseFiles, QStringLiteral("Сохранение файла Базы Данных"),
                       QStringLiteral("Файлы Баз Данных (*.dat)"), QStringLiteral("dat")));
        if (path.isEmpty()) continue;
        rememberFolder(common::DatabaseFiles, path);
        const Status saved = SaveFile1(edited, toUtf8(path));
        if (!saved) {
            showError(QStringLiteral("ОШИБКА !\nБаза данных не сохранена.\n") +
                      toQString(saved.error().message));
            continue;
        }
        // The edited database is the current one, now in its new file, and loads at the next
        // start as a loaded one would.
        takeSavedDatabase(edited, toUtf8(path));
        writeDefaultDatabaseSetting();
        return;
    }
}

void TMForm1::restoreSessionSettings() { folders_.restore(desktop::readDialogFolders(*IniFile)); }

// Read before the window is shown, so it appears where it was left; the settings file itself is
// opened by the start-up step.
void TMForm1::restoreWindowPlace() {
    const AppPaths paths = appPaths();
    const QString path = QFileInfo(paths.settings).isFile() ? paths.settings : paths.readySettings;
    if (path.isEmpty() || !QFileInfo(path).isFile()) return;
    const QSettings stored(path, QSettings::IniFormat);
    desktop::restoreWindowGeometry(*this, stored, WindowGeometryKey);
}

// Kept only where the program keeps its settings already: a portable folder's first run makes no
// settings file for it, and settings only read (made ready in a read-only folder) stay as they are.
void TMForm1::saveSessionSettings() {
    if (!keepsOwnSettings()) return;
    desktop::saveWindowGeometry(*this, *IniFile, WindowGeometryKey);
    desktop::writeDialogFolders(*IniFile, folders_.remembered());
    IniFile->sync();
}

void TMForm1::closeEvent(QCloseEvent* event) {
    saveSessionSettings();
    QMainWindow::closeEvent(event);
}

}  // namespace sorvel2
