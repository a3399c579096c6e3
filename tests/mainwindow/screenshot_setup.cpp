/*
 * Sets up the program's windows in a scratch folder and saves pictures of them. Command line paths
 * are made absolute first, because prepareWorkingFolder ends by changing the current directory and
 * relative ones would then point elsewhere. Failures come back as an empty optional or false,
 * mostly with a line on stderr.
 */
#include "tests/mainwindow/screenshot_setup.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <cstdio>

#include "common/desktop/desktop_program.h"

namespace sorvel2::testing {

std::optional<ScreenshotArguments> screenshotArguments(int argc, char* argv[], const char* usage) {
    // Four means the program name plus three arguments.
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s\n", usage);
        return std::nullopt;
    }
    const auto absolute = [](const char* argument) {
        return QFileInfo(QString::fromLocal8Bit(argument)).absoluteFilePath();
    };
    return ScreenshotArguments{QDir(absolute(argv[1])), absolute(argv[2]), absolute(argv[3])};
}

void installRussianQtTexts() { desktop::loadQtTranslations(*QCoreApplication::instance()); }

bool prepareWorkingFolder(const QTemporaryDir& work, const QString& catalogue,
                          const QString& database) {
    // QFile::copy does not overwrite, so the folder must not hold a catalogue yet.
    if (!work.isValid() || !QFile::copy(catalogue, work.filePath("ChItems.itm"))) {
        std::fprintf(stderr, "cannot prepare a working directory with %s\n", qPrintable(catalogue));
        return false;
    }
    QFile settings(work.filePath("Sorvely.ini"));
    if (!settings.open(QIODevice::WriteOnly) ||
        settings.write("[Location]\nDataBase=" + database.toUtf8() + "\n") < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(settings.fileName()));
        return false;
    }
    // Closing flushes the buffered settings to disk before anything reads them.
    settings.close();
    return QDir::setCurrent(work.path());
}

bool saveScreenshot(QWidget* widget, const QString& file) {
    if (widget->grab().save(file)) {
        std::printf("%s\n", qPrintable(file));
        return true;
    }
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    return false;
}

ProgramWindows::ProgramWindows(prompts::UserPrompts& prompts)
    : window(session, prompts), caseDialog(&window) {
    window.setDialogs(wizard, caseDialog);
}

bool ProgramWindows::start() {
    window.show();
    // Processes events for up to five seconds and returns false if startup is still unfinished.
    return QTest::qWaitFor([this] { return window.startupDone(); }, 5000);
}

}  // namespace sorvel2::testing
