// Shows Sorvel2's main window on a database, runs one calculation and saves what a user sees of
// the report's documents as PNG files: file_menu.png, help_menu.png, details.png (the dialog
// "Сведения для отчета"), preview-1.png and preview-2.png (the print preview at pages 1 and 2),
// about.png, with the exported report.pdf, report.odt, report.xlsx and report.txt beside them.
//   sorvel2_document_screenshot OUT_DIR CATALOGUE DATABASE|largest
// "largest" is a database of all 109 elements, every one present: the longest report.
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTest>
#include <cstdio>

#include "bench/support/generated_database.h"
#include "common/documents/document_files.h"
#include "common/documents/text_document.h"
#include "common/prompts/qt_user_prompts.h"
#include "sorvel2/data/database_file.h"
#include "sorvel2/mainwindow/report_details_dialog.h"
#include "tests/mainwindow/modal_driver.h"
#include "tests/mainwindow/screenshot_setup.h"
#include "tests/support/form_controls.h"

using namespace sorvel2;
using namespace sorvel2::testing;
using documents::exportDocument;
using documents::exportTextLines;

namespace {

// Opens `menu` under the window's menu bar long enough to take its picture.
bool saveMenu(TMForm1& window, QMenu* menu, const QString& file) {
    const QRect item = control<QMenuBar>(window, "MainMenu1").actionGeometry(menu->menuAction());
    menu->popup(control<QMenuBar>(window, "MainMenu1").mapToGlobal(item.bottomLeft()));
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

// The print preview of the report at its first and second pages.
bool savePreviewPages(QAction* print, const QDir& out) {
    bool ok = false;
    ModalAnswer answer([&](QDialog* dialog) {
        dialog->resize(900, 1000);
        auto* pages = dialog->findChild<QPrintPreviewWidget*>();
        QTest::qWait(600);
        ok = pages != nullptr;
        for (int page = 1; page <= 2 && ok; ++page) {
            pages->fitInView();
            pages->setCurrentPage(page);
            QTest::qWait(400);
            ok = saveScreenshot(dialog, out.filePath(QStringLiteral("preview-%1.png").arg(page)));
        }
        dialog->reject();
    });
    print->trigger();
    return ok && answer.answered();
}

// Fills "Сведения для отчета" as a user would and saves the dialog's picture.
bool saveDetails(QAction* details, const QString& file) {
    bool ok = false;
    ModalAnswer answer([&](QDialog* dialog) {
        auto* form = qobject_cast<ReportDetailsDialog*>(dialog);
        if (!form) return dialog->reject();
        form->organizationEdit->setText(QStringLiteral("ООО «Экологический центр»"));
        form->objectEdit->setText(QStringLiteral("Полигон ТБО № 2"));
        form->authorEdit->setText(QStringLiteral("Иванова А. П."));
        QTest::qWait(300);
        ok = saveScreenshot(dialog, file);
        dialog->accept();
    });
    details->trigger();
    return ok && answer.answered();
}

// A database of all 109 elements, each present at its one location.
QString largestDatabase(const QTemporaryDir& folder) {
    DbArrays ar = bench::databaseWithLevels(MaxElements, 1, 1);
    bench::spreadLocations(ar);
    for (int j = 0; j < MaxElements; ++j) ar.ChMR[0][j] = 1;
    const QString path = folder.filePath(QStringLiteral("largest.dat"));
    return writeDatabase(ar, path.toStdString()).ok() ? path : QString();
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
    QString database = arguments->database;
    if (QString::fromLocal8Bit(argv[3]) == QLatin1String("largest"))
        database = largestDatabase(work);
    if (!prepareWorkingFolder(work, arguments->catalogue, database)) return 1;

    prompts::QtUserPrompts prompts(prompts::sorvel2Boxes());
    ProgramWindows program(prompts);
    TMForm1& window = program.window;
    prompts.setParent(&window);
    if (!program.start()) return 1;
    ModalAnswer chooseCase([](QDialog* dialog) {
        if (auto* chooser = qobject_cast<TCaseDlg1*>(dialog))
            control<QPushButton>(*chooser, "OKBtn").click();
        else
            dialog->reject();
    });
    control<QAction>(window, "N11").trigger();
    QTest::qWait(200);
    bool ok = chooseCase.answered() && control<QAction>(window, "NPrint").isEnabled();
    ok = saveMenu(window, &control<QMenu>(window, "N1"), out.filePath("file_menu.png")) && ok;
    ok = saveMenu(window, &control<QMenu>(window, "N3"), out.filePath("help_menu.png")) && ok;
    ok = saveDetails(&control<QAction>(window, "NDetails"), out.filePath("details.png")) && ok;
    ok = savePreviewPages(&control<QAction>(window, "NPrint"), out) && ok;
    ok = saveDialogOf(&control<QAction>(window, "N31"), out.filePath("about.png")) && ok;

    const Document document = reportDocument(window.reportContent(), window.reportDetails());
    std::vector<std::string> text{window.reportCaption()};
    text.insert(text.end(), window.reportLines().begin(), window.reportLines().end());
    const std::pair<const char*, std::function<Status(const QString&)>> files[] = {
        {"report.pdf",
         [&](const QString& f) {
             return exportDocument(pagedDocument(document), f, DocumentFormat::Pdf);
         }},
        {"report.odt",
         [&](const QString& f) {
             return exportDocument(pagedDocument(document), f, DocumentFormat::Odt);
         }},
        {"report.xlsx",
         [&](const QString& f) {
             return exportDocument(pagedDocument(document), f, DocumentFormat::Xlsx);
         }},
        {"report.txt", [&](const QString& f) { return exportTextLines(text, f); }}};
    for (const auto& [name, write] : files) {
        const Status written = write(out.filePath(name));
        if (!written) std::fprintf(stderr, "%s\n", written.error().message.c_str());
        ok = written.ok() && ok;
    }
    return ok ? 0 : 1;
}
