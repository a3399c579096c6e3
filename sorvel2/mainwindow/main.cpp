#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "common/desktop/desktop_program.h"
#include "common/desktop/help_or_version.h"
#include "common/guide/guide.h"
#include "common/interrupted_writes.h"
#include "common/prompts/qt_user_prompts.h"
#include "sorvel2/casedialog/CaseUnit.h"
#include "sorvel2/mainwindow/tmform1.h"
#include "sorvel2/session/sorvel2_session.h"
#include "sorvel2/wizard/CrBD.h"
#include "sorvel_version.h"

namespace {

// What the program's --help says; the database is its one argument.
common::ProgramCommandLine commandLine() {
    return {QStringLiteral("Sorvel2"),
            QStringLiteral(SORVEL_VERSION),
            QStringLiteral("Sorvel2: расчет допустимого объема размещения отходов."),
            {{QStringLiteral("БАЗА.dat"),
              QStringLiteral("Файл Базы Данных (*.dat), загружаемый при запуске вместо "
                             "умалчиваемого; он становится умалчиваемым, как при «Загрузить "
                             "Базу Данных...».")}}};
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication::setApplicationName(QStringLiteral("Sorvel2"));
    QApplication::setApplicationVersion(QStringLiteral(SORVEL_VERSION));
    common::answerHelpOrVersion(argc, argv, commandLine());
    QApplication app(argc, argv);
    // A write left unfinished (the session ends, the program is killed) leaves no temporary
    // file behind: removed on the quit path, and on an interruption before the program ends.
    common::removeTemporaryFilesOnInterruption();
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &common::removeNotedTemporaryFiles);
    const QString database = common::programArguments(app, commandLine()).value(0);

    desktop::setUpWindowProgram(app, QStringLiteral("org.sorvel.Sorvel2"));

    // What the windows show and change, from start to exit.
    sorvel2::Sorvel2Session session;
    prompts::QtUserPrompts prompts(prompts::sorvel2Boxes());

    // The three windows, in this order, live for the whole run.
    sorvel2::TMForm1 MForm1(session, prompts);
    prompts.setParent(&MForm1);
    sorvel2::TDlg1 Dlg1(&MForm1);
    sorvel2::TCaseDlg1 CaseDlg1(&MForm1);
    MForm1.setDialogs(Dlg1, CaseDlg1);
    MForm1.setStartupDatabase(database);
    guide::Guide guide(QStringLiteral("sorvel2-main"));
    guide.attach(MForm1.guideAction(), &MForm1);

    MForm1.show();
    return app.exec();
}
