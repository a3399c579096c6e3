#include "desktop_program.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>
#include <QWidget>

static void registerIcons() { Q_INIT_RESOURCE(program_icons); }

namespace desktop {

bool loadQtTranslations(QCoreApplication& app) {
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

void setProgramIcon(const QString& name) {
    registerIcons();
    const QIcon builtIn(QStringLiteral(":/icons/%1.svg").arg(name));
    QApplication::setWindowIcon(QIcon::fromTheme(name, builtIn));
    QGuiApplication::setDesktopFileName(name);
}

void restoreWindowGeometry(QWidget& window, const QSettings& settings, const QString& key) {
    const QByteArray geometry = settings.value(key).toByteArray();
    if (!geometry.isEmpty()) window.restoreGeometry(geometry);
}

void saveWindowGeometry(const QWidget& window, QSettings& settings, const QString& key) {
    settings.setValue(key, window.saveGeometry());
}

}  // namespace desktop
