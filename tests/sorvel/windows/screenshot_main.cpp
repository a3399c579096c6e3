// Drives the windows through a default session and saves what they show, for a person to look
// at: form3.png at start, form1.png after "расчёт", form2.png after "c учётом ветра", and
// form1-file-menu.png and form2-file-menu.png, each window's "Файл" menu opened,
// file-dialog.png, the dialog of "Открыть расчёт..." in Russian as Qt's translations make it, and
// about.png, the box of "О программе"; then form2-from.png and figure-from.png, a station's rose
// ("откуда дует ветер"), form2-stale.png after a frequency is typed and form1-stale.png after a
// mass is, both with their results greyed and marked.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "common/desktop/desktop_program.h"
#include "common/prompts/qt_user_prompts.h"
#include "common/prompts/user_prompts.h"
#include "sorvel/windows/document_menu_commands.h"
#include "sorvel/windows/sorvel_windows.h"
#include "tests/sorvel/windows/sorvel_controls.h"

using namespace sorvel::test;

namespace {

bool save(QWidget& window, const QDir& folder, const QString& name) {
    QTest::qWait(200);
    const QString path = folder.filePath(name);
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The window's "Файл" menu, opened under its menu bar.
bool saveFileMenu(sorvel::SorvelForm& form, const QDir& folder, const QString& name) {
    auto* file = qobject_cast<QMenu*>(menuAction(form, "openCalculation")->parent());
    file->popup(form.mapToGlobal(QPoint(0, menuBar(form)->height())));
    const bool saved = save(*file, folder, name);
    file->hide();
    return saved;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: sorvel_screenshot OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir folder(arguments[1]);
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder.path()));
        return 1;
    }

    // As the program's entry does.
    desktop::loadQtTranslations(app);
    prompts::QtUserPrompts prompts(prompts::sorvelBoxes());
    sorvel::SorvelWindows windows(prompts, 60'000);
    // As the program has them, so the menus show their documents' commands enabled.
    sorvel::DocumentCommands documents(windows, prompts);
    windows.start();
    bool saved = save(windows.form3, folder, "form3.png");

    QTest::mouseClick(button(windows.form1, "Command1"), Qt::LeftButton);
    QTest::mouseClick(button(windows.form1, "Command2"), Qt::LeftButton);
    saved = save(windows.form1, folder, "form1.png") && saved;

    saved = saveFileMenu(windows.form1, folder, "form1-file-menu.png") && saved;

    QTest::mouseClick(button(windows.form1, "Command3"), Qt::LeftButton);
    QTest::mouseClick(button(windows.form2, "Command1"), Qt::LeftButton);
    QTest::mouseClick(button(windows.form2, "Command4"), Qt::LeftButton);
    saved = save(windows.form2, folder, "form2.png") && saved;

    saved = saveFileMenu(windows.form2, folder, "form2-file-menu.png") && saved;

    QTimer::singleShot(300, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        saved = dialog && save(*dialog, folder, "file-dialog.png") && saved;
        if (dialog) dialog->reject();
    });
    menuAction(windows.form2, "openCalculation")->trigger();

    // The box is modal: it is saved and closed from the event loop it runs.
    QTimer::singleShot(300, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            saved = save(*box, folder, "about.png") && saved;
            box->close();
        }
    });
    menuAction(windows.form2, "about")->trigger();

    conventionBox(windows.form2)->setCurrentIndex(1);  // "откуда"
    QTest::mouseClick(button(windows.form2, "Command1"), Qt::LeftButton);
    QTest::mouseClick(button(windows.form2, "Command4"), Qt::LeftButton);
    saved = save(windows.form2, folder, "form2-from.png") && saved;
    documents.openFigure();
    saved = save(documents.figureWindow, folder, "figure-from.png") && saved;
    documents.figureWindow.hide();

    box(windows.form2, "Text2")->setText(QStringLiteral("30"));
    saved = save(windows.form2, folder, "form2-stale.png") && saved;
    QTest::mouseClick(button(windows.form2, "Command1"), Qt::LeftButton);
    saved = save(windows.form2, folder, "form2-stale-not-hundred.png") && saved;
    QTest::mouseClick(button(windows.form2, "Command2"), Qt::LeftButton);
    box(windows.form1, "Text5")->setText(QStringLiteral("30"));
    saved = save(windows.form1, folder, "form1-stale.png") && saved;
    return saved ? 0 : 1;
}
