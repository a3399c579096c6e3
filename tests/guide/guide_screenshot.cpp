// Not a test: saves the help window for a person to look at: guide-contents.png, the contents
// page; guide-method.png, the method of Sorvel2 at its worked example; guide-formulas.png, the
// wind correction with its formula; guide-find.png, a word found with Ctrl+F;
// guide-wizard-grids.png and guide-report-details.png, the wizard's spreadsheet keys and
// Sorvel2's report details; wizard-page2.png and guide-wizard-f1.png, the wizard's second page
// and what F1 opens over it.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>

#include "common/guide/guide.h"
#include "common/guide/guide_browser.h"
#include "common/guide/guide_window.h"
#include "sorvel2/wizard/CrBD.h"
#include "tests/support/example_databases.h"
#include "tests/support/form_controls.h"

using sorvel2::testing::control;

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

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    if (!folder.exists() && !QDir().mkpath(folder.path())) return 1;

    guide::Guide guide(QStringLiteral("contents"));
    guide.openSection(QStringLiteral("contents"));
    guide::GuideWindow& window = *guide.window();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    bool saved = save(window, folder, QStringLiteral("guide-contents.png"));
    guide.openSection(QStringLiteral("placement-example"));
    saved = save(window, folder, QStringLiteral("guide-method.png")) && saved;
    guide.openSection(QStringLiteral("wind-formula"));
    saved = save(window, folder, QStringLiteral("guide-formulas.png")) && saved;
    window.startFind();
    window.findBox->setText(QStringLiteral("Кизо"));
    window.findNext();
    saved = save(window, folder, QStringLiteral("guide-find.png")) && saved;
    window.findBar->hide();
    guide.openSection(QStringLiteral("wizard-grids"));
    saved = save(window, folder, QStringLiteral("guide-wizard-grids.png")) && saved;
    guide.openSection(QStringLiteral("sorvel2-report-details"));
    saved = save(window, folder, QStringLiteral("guide-report-details.png")) && saved;
    window.close();

    // F1 typed into a concentration cell of the wizard, as a user types it.
    const sorvel2::DbArrays example = sorvel2::testing::workedExample();
    sorvel2::TDlg1 wizard;
    wizard.prepare(sorvel2::testing::testCatalogue(), &example);
    wizard.FormActivate();
    wizard.show();
    wizard.activateWindow();
    if (!QTest::qWaitForWindowActive(&wizard)) return 1;
    control<QPushButton>(wizard, "NextBtn1").click();
    QTest::qWait(100);
    saved = save(wizard, folder, QStringLiteral("wizard-page2.png")) && saved;
    QWidget* cell = QApplication::focusWidget();
    QTest::keyClick(cell ? cell : &wizard, Qt::Key_F1);
    saved = save(window, folder, QStringLiteral("guide-wizard-f1.png")) && saved;
    return saved ? 0 : 1;
}
