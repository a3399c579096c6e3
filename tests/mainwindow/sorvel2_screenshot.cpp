// Shows Sorvel2's main window on a database, runs one calculation through the case dialog and
// saves what a user sees as PNG files: start.png, case.png and report.png.
//   sorvel2_screenshot OUT_DIR CATALOGUE DATABASE
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <cstdio>

#include "CaseUnit.h"
#include "modal_driver.h"
#include "scripted_prompts.h"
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

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: sorvel2_screenshot OUT_DIR CATALOGUE DATABASE\n");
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

    // The program reads its catalogue and settings from the working directory.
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
    ScriptedPrompts prompts;
    ScriptedWizard wizard(state);
    TMForm1 window(state, prompts);
    TCaseDlg1 caseDialog(state, &window);
    window.setDialogs(wizard, caseDialog);
    window.show();
    if (!QTest::qWaitFor([&] { return window.startupDone(); }, 5000)) return 1;
    QTest::qWait(200);
    bool ok = save(&window, out.filePath("start.png"));

    ModalAnswer answer([&](QDialog* dialog) {
        QTest::qWait(200);
        ok = save(dialog, out.filePath("case.png")) && ok;
        if (auto* chooser = qobject_cast<TCaseDlg1*>(dialog))
            chooser->OKBtn->click();
        else
            dialog->reject();
    });
    window.N11->trigger();
    QTest::qWait(200);
    ok = answer.answered() && save(&window, out.filePath("report.png")) && ok;

    for (const QString& text : prompts.messageTexts()) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        ok = false;
    }
    return ok ? 0 : 1;
}
