// The window "Санитарно-защитная зона" driven by its menu and keys: exporting the figure to
// PNG, SVG and PDF, asking before a file is replaced, and refusing what it cannot write.
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include "sorvel/core/dialog_places.h"
#include "sorvel/document_windows/zone_figure_window.h"
#include "sorvel/documents/figure_export.h"
#include "tests/qtest_main/qtest_classes.h"
#include "tests/sorvel/windows/ui_session.h"

using namespace sorvel;
using namespace sorvel::test;

namespace {

const DirectionValues DefaultFrequencies = {0, 2.48, 1.52, 24, 9, 15, 20, 13, 15};

ZoneFigure defaultFigure() {
    return zoneFigure(
        {100, DefaultFrequencies, true, correctByWind(100, DefaultFrequencies).value().lw});
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

}  // namespace

class ZoneFigureWindowTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<RecordingPrompts> prompts;
    std::unique_ptr<DialogPlaces> places;
    std::unique_ptr<ZoneFigureWindow> window;
    std::unique_ptr<QTemporaryDir> folder;

    QString path(const char* name) const { return folder->filePath(QString::fromUtf8(name)); }

    // Ctrl+E, as a user presses it.
    void exportByKeys() { QTest::keyClick(window.get(), Qt::Key_E, Qt::ControlModifier); }

    // "Файл", then "Экспорт рисунка..." with the mouse.
    void exportByMenu() {
        QMenuBar* bar = window->menuBar;
        QAction* fileMenuAction = bar->actions().first();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(fileMenuAction).center());
        QMenu* menu = fileMenuAction->menu();
        QTRY_VERIFY(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(window->exportAction).center());
    }

  private slots:
    void init() {
        prompts = std::make_unique<RecordingPrompts>();
        folder = std::make_unique<QTemporaryDir>();
        places = std::make_unique<DialogPlaces>();
        places->setDocumentsFolder(folder->path().toStdString());
        window = std::make_unique<ZoneFigureWindow>(*prompts, *places);
        window->setFigure(defaultFigure());
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // Dropping the prompts fails the test for any prompt it did not script.
    void cleanup() {
        window.reset();
        places.reset();
        prompts.reset();
    }

    void titleAndResizing() {
        QCOMPARE(window->windowTitle(), QStringLiteral("Санитарно-защитная зона"));
        window->resize(400, 700);
        QTRY_COMPARE(window->size(), QSize(400, 700));
        window->resize(1200, 500);
        QTRY_COMPARE(window->size(), QSize(1200, 500));
    }

    void f10OpensTheFileMenu() {
        QMenu* file = window->menuBar->actions().constFirst()->menu();
        QTest::keyClick(window.get(), Qt::Key_F10);
        QTRY_COMPARE(QApplication::activePopupWidget(), file);
        QVERIFY2(file->menuAction()->text().startsWith(u'&'), "Alt+Ф opens it too");
        file->close();
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

    // The export dialog opens in the documents folder, then where the last figure went; the
    // calculation file in use leads it beside itself before that.
    void exportDialogOpensWhereFiguresWent() {
        QVERIFY(QDir(folder->path()).mkpath(QStringLiteral("рисунки")));
        prompts->savePaths << path("рисунки/zone.png") << QString();
        exportByKeys();
        exportByKeys();
        QCOMPARE(prompts->dialogFolders, (QStringList{folder->path(), path("рисунки")}));

        DialogPlaces fresh;
        fresh.setDocumentsFolder("/documents");
        fresh.setCalculationFile(path("расчёт.json").toStdString());
        QCOMPARE(fresh.folderFor(common::ExportFiles), folder->path().toStdString());
        fresh.chosen(common::ReportFiles, path("рисунки/report.pdf").toStdString());
        QCOMPARE(fresh.folderFor(common::ExportFiles), folder->path().toStdString());
        QCOMPARE(fresh.folderFor(common::ReportFiles), path("рисунки").toStdString());
    }

    void exportsEachFormatBySuffix() {
        prompts->savePaths << path("zone.png") << path("zone.svg") << path("zone.PDF");
        exportByKeys();
        exportByMenu();
        exportByKeys();
        QCOMPARE(prompts->saveCaptions, QStringList(3, QStringLiteral("Экспорт рисунка")));
        QVERIFY2(prompts->messages().isEmpty(), qPrintable(prompts->messages().join(u'\n')));
        QVERIFY2(prompts->questions.isEmpty(), "no file was there to replace");
        QCOMPARE(QImage(path("zone.png")).size(), QSize(FigurePngWidth, FigurePngHeight));
        QVERIFY(contentOf(path("zone.svg")).contains("<svg"));
        QVERIFY(contentOf(path("zone.PDF")).startsWith("%PDF"));
    }

    void asksBeforeReplacingAFile() {
        writeFile(path("zone.svg"), "kept");
        prompts->savePaths << path("zone.svg");
        prompts->answers << false;
        exportByMenu();
        QCOMPARE(prompts->questions.size(), 1);
        QVERIFY2(prompts->questions[0].contains(QStringLiteral("zone.svg")),
                 qPrintable(prompts->questions[0]));
        QCOMPARE(contentOf(path("zone.svg")), QByteArray("kept"));

        prompts->savePaths << path("zone.svg");
        prompts->answers << true;
        exportByKeys();
        QCOMPARE(prompts->questions.size(), 2);
        QVERIFY(contentOf(path("zone.svg")).contains("<svg"));
        QVERIFY2(prompts->messages().isEmpty(), qPrintable(prompts->messages().join(u'\n')));
    }

    void refusesWhatItCannotWrite() {
        struct Case {
            const char* name;
            const char* says;
        };
        const Case cases[] = {
            {"zone.txt", "PNG, SVG и PDF"},
            {"zone", "PNG, SVG и PDF"},
            {"no-such-folder/zone.png", "Не удалось записать файл"},
        };
        for (const auto& c : cases) {
            prompts->messages().clear();
            prompts->savePaths << path(c.name);
            exportByKeys();
            QCOMPARE(prompts->messages().size(), 1);
            QVERIFY2(prompts->messages()[0].contains(QString::fromUtf8(c.says)) &&
                         prompts->messages()[0].contains(QString::fromUtf8(c.name)),
                     qPrintable(prompts->messages()[0]));
            QVERIFY2(!QFile::exists(path(c.name)), c.name);
        }
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList());
    }

    void cancellingWritesNothing() {
        prompts->savePaths << QString();  // the dialog cancelled
        exportByKeys();
        QCOMPARE(prompts->saveCaptions.size(), 1);
        QVERIFY(prompts->messages().isEmpty());
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

QTEST_CLASS(ZoneFigureWindowTest);
#include "zone_figure_window_test.moc"
