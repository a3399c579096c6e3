// Shows Sorvel2's main window on a database, runs one calculation and saves what a user sees of
// the report's document as PNG files: file_menu.png, help_menu.png, preview.png and about.png,
// with the exported report.pdf and report.odt beside them.
//   sorvel2_document_screenshot OUT_DIR CATALOGUE DATABASE
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <cstdio>

#include "CaseUnit.h"
#include "document_files.h"
#include "modal_driver.h"
#include "qt_user_prompts.h"
#include "scripted_wizard.h"
#include "tmform1.h"

using namespace sorvel2;
using namespace sorvel2::testing;

namespace {

bool save(QWidget* widget, const QString& file) {
    if (widget->grab().save(file)) {
        std::printf("%s\n", qPrintable(file));
        return true;
    }
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    return false;
}

// Opens `menu` under the window's menu bar long enough to take its picture.
bool saveMenu(TMForm1& window, QMenu* menu, const QString& file) {
    const QRect item = window.MainMenu1->actionGeometry(menu->menuAction());
    menu->popup(window.MainMenu1->mapToGlobal(item.bottomLeft()));
    QTest::qWait(300);
    const bool ok = save(menu, file);
    menu->hide();
    return ok;
}

// Runs `command` and saves the modal dialog it opens, then closes it.
bool saveDialogOf(QAction* command, const QString& file) {
    bool ok = false;
    ModalAnswer answer([&](QDialog* dialog) {
        QTest::qWait(600);
        ok = save(dialog, file);
        dialog->reject();
    });
    command->trigger();
    return ok && answer.answered();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: sorvel2_document_screenshot OUT_DIR CATALOGUE DATABASE\n");
        return 2;
    }
    const QDir out(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    const QString catalogue = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    const QString database = QFileInfo(QString::fromLocal8Bit(argv[3])).absoluteFilePath();
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTexts);
    }

    QTemporaryDir work;
    if (!work.isValid() || !QFile::copy(catalogue, work.filePath("ChItems.itm"))) {
        std::fprintf(stderr, "cannot prepare a working directory with %s\n", argv[2]);
        return 1;
    }
    QFile settings(work.filePath("Sorvely.ini"));
    if (!settings.open(QIODevice::WriteOnly)) return 1;
    settings.write("[Location]\nDataBase=" + database.toUtf8() + "\n");
    settings.close();
    QDir::setCurrent(work.path());

    SharedState state;
    QtUserPrompts prompts;
    ScriptedWizard wizard(state);
    TMForm1 window(state, prompts);
    prompts.setParent(&window);
    TCaseDlg1 caseDialog(state, &window);
    window.setDialogs(wizard, caseDialog);
    window.show();
    if (!QTest::qWaitFor([&] { return window.startupDone(); }, 5000)) return 1;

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
