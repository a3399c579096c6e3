// Shows Sorvel2's main window on a database, runs one calculation through the case dialog and
// saves what a user sees as PNG files: start.png, case.png and report.png. Then starts it afresh
// as a new user would, with Qt's own message boxes: first-start-message.png and
// first-start-offer.png show the screen with the missing-database message and the offer of the
// example, and first-start-loaded.png the window once "Да" loaded it.
//   sorvel2_screenshot OUT_DIR CATALOGUE DATABASE
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "common/prompts/qt_user_prompts.h"
#include "tests/mainwindow/modal_driver.h"
#include "tests/mainwindow/screenshot_setup.h"
#include "tests/support/form_controls.h"
#include "tests/support/scripted_prompts.h"

using namespace sorvel2;
using namespace sorvel2::testing;

namespace {

// The screen around the window and the box over it, as the user sees them.
bool saveScreenAround(const QWidget& window, const QWidget& box, const QString& file) {
    const QRect area = window.frameGeometry().united(box.frameGeometry()).adjusted(-8, -8, 8, 8);
    if (QGuiApplication::primaryScreen()
            ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
            .save(file)) {
        std::printf("%s\n", qPrintable(file));
        return true;
    }
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    return false;
}

// A working folder as a new user's: the catalogue and the example beside it, and settings that
// name no database yet.
bool prepareFirstStart(const QTemporaryDir& work, const ScreenshotArguments& arguments) {
    QFile settings(work.filePath("Sorvely.ini"));
    const bool ready = work.isValid() &&
                       QFile::copy(arguments.catalogue, work.filePath("ChItems.itm")) &&
                       QFile::copy(arguments.database, work.filePath("example.dat")) &&
                       settings.open(QIODevice::WriteOnly) && settings.write("[Location]\n") > 0;
    settings.close();
    if (!ready) std::fprintf(stderr, "cannot prepare %s\n", qPrintable(work.path()));
    return ready && QDir::setCurrent(work.path());
}

// Saves each of the two boxes of a first start and answers OK, then "Да".
bool firstStart(const ScreenshotArguments& arguments) {
    QTemporaryDir work;
    if (!prepareFirstStart(work, arguments)) return false;
    prompts::QtUserPrompts prompts(prompts::sorvel2Boxes());
    ProgramWindows program(prompts);
    prompts.setParent(&program.window);
    const QStringList names = {"first-start-message.png", "first-start-offer.png"};
    const QList<QMessageBox::StandardButton> answers = {QMessageBox::Ok, QMessageBox::Yes};
    int shown = 0;
    bool ok = true;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || shown >= names.size() || box->property("saved").toBool())
            return;
        box->setProperty("saved", true);
        QTest::qWait(300);
        ok = saveScreenAround(program.window, *box, arguments.out.filePath(names[shown])) && ok;
        QAbstractButton* answer = box->button(answers[shown]);
        ++shown;
        if (answer) answer->click();
    });
    poll.start(50);
    if (!program.start()) return false;
    if (!QTest::qWaitFor([&] { return program.session.DbLoaded(); }, 10000))
        std::fprintf(stderr, "the first start did not load the example\n");
    QTest::qWait(300);
    return saveScreenshot(&program.window, arguments.out.filePath("first-start-loaded.png")) &&
           shown == names.size() && program.session.DbLoaded() && ok;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const std::optional<ScreenshotArguments> arguments =
        screenshotArguments(argc, argv, "sorvel2_screenshot OUT_DIR CATALOGUE DATABASE");
    if (!arguments) return 2;
    const QDir& out = arguments->out;
    installRussianQtTexts();
    QTemporaryDir work;
    if (!prepareWorkingFolder(work, arguments->catalogue, arguments->database)) return 1;

    prompts::testing::ScriptedPrompts prompts;
    ProgramWindows program(prompts);
    TMForm1& window = program.window;
    if (!program.start()) return 1;
    QTest::qWait(200);
    bool ok = saveScreenshot(&window, out.filePath("start.png"));

    ModalAnswer answer([&](QDialog* dialog) {
        QTest::qWait(200);
        ok = saveScreenshot(dialog, out.filePath("case.png")) && ok;
        if (auto* chooser = qobject_cast<TCaseDlg1*>(dialog))
            control<QPushButton>(*chooser, "OKBtn").click();
        else
            dialog->reject();
    });
    control<QAction>(window, "N11").trigger();
    QTest::qWait(200);
    ok = answer.answered() && saveScreenshot(&window, out.filePath("report.png")) && ok;

    for (const QString& text : prompts.messageTexts()) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        ok = false;
    }
    window.hide();
    ok = firstStart(*arguments) && ok;
    return ok ? 0 : 1;
}
