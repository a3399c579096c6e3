// Shows Sorvel2's main window on a database, runs one calculation and saves what a user sees of
// the report's document as PNG files: file_menu.png, help_menu.png, preview.png and about.png,
// with the exported report.pdf and report.odt beside them.
//   sorvel2_document_screenshot OUT_DIR CATALOGUE DATABASE
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <cstdio>

#include "document_files.h"
#include "modal_driver.h"
#include "qt_user_prompts.h"
#include "screenshot_setup.h"

using namespace sorvel2;
using namespace sorvel2::testing;

namespace {

// Opens `menu` under the window's menu bar long enough to take its picture.
bool saveMenu(TMForm1& window, QMenu* menu, const QString& file) {
    const QRect item = window.MainMenu1->actionGeometry(menu->menuAction());
    menu->popup(window.MainMenu1->mapToGlobal(item.bottomLeft()));
    QTest::qWait(300);
    const bool ok = saveScreenshot(menu, file);
    menu->hide();
    return ok;
}

// Runs `command` and saves the modal dialog it opens, then closes it.
bool saveDialogOf(QAction* command, const QString& file) {
    bool ok = false;
    ModalAnswer answer([&](QDialog* dialog) {
        QTest::qWait(600);
        ok = saveScreenshot(dialog, file);
        dialog->reject();
    });
    command->trigger();
    return ok && answer.answered();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const std::optional<ScreenshotArguments> arguments =
        screenshotArguments(argc, argv, "sorvel2_document_screenshot OUT_DIR CATALOGUE DATABASE");
    if (!arguments) return 2;
    const QDir& out = arguments->out;
    installRussianQtTexts();
    QTemporaryDir work;
    if (!prepareWorkingFolder(work, arguments->catalogue, arguments->database)) return 1;

    QtUserPrompts prompts;
    ProgramWindows program(prompts);
    TMForm1& window = program.window;
    prompts.setParent(&window);
    if (!program.start()) return 1;
    ModalAnswer chooseCase([](QDialog* dialog) {
        if (auto* chooser = qobject_cast<TCaseDlg1*>(dialog))
            chooser->OKBtn->click();
        else
            dialog->reject();
    });
    window.N11->trigger();
    QTest::qWait(200);
    bool ok = chooseCase.answered() && window.NPrint->isEnabled();
    ok = saveMenu(window, window.N1, out.filePath("file_menu.png")) && ok;
    ok = saveMenu(window, window.N3, out.filePath("help_menu.png")) && ok;
    ok = saveDialogOf(window.NPrint, out.filePath("preview.png")) && ok;
    ok = saveDialogOf(window.N31, out.filePath("about.png")) && ok;

    const PagedDocument document = reportDocument(window.reportHeading(), window.reportLines());
    for (const auto& [name, format] : {std::pair{"report.pdf", DocumentFormat::Pdf},
                                       std::pair{"report.odt", DocumentFormat::Odt}}) {
        const Status written = exportDocument(document, out.filePath(name), format);
        if (!written) std::fprintf(stderr, "%s\n", written.error().message.c_str());
        ok = written.ok() && ok;
    }
    return ok ? 0 : 1;
}
