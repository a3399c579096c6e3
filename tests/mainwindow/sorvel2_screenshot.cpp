// Shows Sorvel2's main window on a database, runs one calculation through the case dialog and
// saves what a user sees as PNG files: start.png, case.png and report.png.
//   sorvel2_screenshot OUT_DIR CATALOGUE DATABASE
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <cstdio>

#include "modal_driver.h"
#include "screenshot_setup.h"
#include "scripted_prompts.h"

using namespace sorvel2;
using namespace sorvel2::testing;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const std::optional<ScreenshotArguments> arguments =
        screenshotArguments(argc, argv, "sorvel2_screenshot OUT_DIR CATALOGUE DATABASE");
    if (!arguments) return 2;
    const QDir& out = arguments->out;
    installRussianQtTexts();
    QTemporaryDir work;
    if (!prepareWorkingFolder(work, arguments->catalogue, arguments->database)) return 1;

    ScriptedPrompts prompts;
    ProgramWindows program(prompts);
    TMForm1& window = program.window;
    if (!program.start()) return 1;
    QTest::qWait(200);
    bool ok = saveScreenshot(&window, out.filePath("start.png"));

    ModalAnswer answer([&](QDialog* dialog) {
        QTest::qWait(200);
        ok = saveScreenshot(dialog, out.filePath("case.png")) && ok;
        if (auto* chooser = qobject_cast<TCaseDlg1*>(dialog))
            chooser->OKBtn->click();
        else
            dialog->reject();
    });
    window.N11->trigger();
    QTest::qWait(200);
    ok = answer.answered() && saveScreenshot(&window, out.filePath("report.png")) && ok;

    for (const QString& text : prompts.messageTexts()) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        ok = false;
    }
    return ok ? 0 : 1;
}
