#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "CaseUnit.h"
#include "CrBD.h"
#include "MainForm2.h"
#include "qt_user_prompts.h"
#include "tmform1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sorvel2"));

    // The standard buttons and file dialogs speak Russian, as the rest of the program does.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTexts);
    }

    sorvel2::SharedState state;
    sorvel2::QtUserPrompts prompts;

    // The three windows, in this order, live for the whole run.
    sorvel2::TMForm1 MForm1(state, prompts);
    prompts.setParent(&MForm1);
    TDlg1 Dlg1(state, &MForm1);
    sorvel2::TCaseDlg1 CaseDlg1(state, &MForm1);
    MForm1.setDialogs(Dlg1, CaseDlg1);

    MForm1.show();
    return app.exec();
}
