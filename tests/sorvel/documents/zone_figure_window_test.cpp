// The window "Санитарно-защитная зона" driven by its menu and keys: exporting the figure to
// PNG, SVG and PDF, asking before a file is replaced, and refusing what it cannot write.
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include "sorvel/core/dialog_places.h"
#include "sorvel/document_windows/zone_figure_window.h"
#include "sorvel/documents/figure_export.h"
#include "tests/sorvel/windows/ui_session.h"

using namespace sorvel;
using namespace sorvel::test;

namespace {

const DirectionValues DefaultFrequencies = {0, 2.48, 1.52, 24, 9, 15, 20, 13, 15};

// The figure has its wind outline, so the exports run on a complete drawing and not on the zone
// alone.
ZoneFigure defaultFigure() {
    return zoneFigure(
        {100, DefaultFrequencies, true, correctByWind(100, DefaultFrequencies).value().lw});
}

// A file that cannot be opened and an empty one both give an empty array, so the tests look for
// content and do not rely on emptiness.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT here leaves only this helper, not the test that called it. The QFile is closed
// by its destructor, so the bytes are on disk when the call returns.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

}  // namespace

// Each test scripts the answers in advance and then drives the real window by keys or mouse.
// RecordingPrompts hands the answers out in order and records the questions, messages and dialog
// folders, so no dialog has to be operated on screen.
class ZoneFigureWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        prompts = std::make_unique<RecordingPrompts>();
        folder = std::make_unique<QTemporaryDir>();
        places = std::make_unique<DialogPlaces>();
        // The temporary folder stands in for the user's documents, so the dialog's first folder is
        // known and the exports stay inside it.
        places->setDocumentsFolder(folder->path().toStdString());
        window = std::make_unique<ZoneFigureWindow>(*prompts, *places);
        window->setFigure(defaultFigure());
        window->show();
        // Key clicks and popups need an active window. A fatal failure in SetUp makes the
        // framework skip the test's body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Dropping the prompts fails the test for any prompt it did not script.
    void TearDown() override {
        // The window goes first because it was built on references to the other two. The temporary
        // folder goes last, with the fixture, and deletes its files.
        window.reset();
        places.reset();
        prompts.reset();
    }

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
        // The action's geometry is in the bar's own coordinates, which is also what mouseClick
        // expects, so the centre hits the title.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(fileMenuAction).center());
        QMenu* menu = fileMenuAction->menu();
        // The menu is shown through the event loop. A click sent before it is visible could miss
        // the action.
        ASSERT_TRUE(QTest::qWaitFor([&] { return bool(menu->isVisible()); }));
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(window->exportAction).center());
    }
};

TEST_F(ZoneFigureWindowTest, TitleAndResizing) {
    ASSERT_EQ(window->windowTitle(), QStringLiteral("Санитарно-защитная зона"));
    window->resize(400, 700);
    // The new size may arrive from the window system only later, so it is waited for and not read
    // at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == QSize(400, 700); }));
    window->resize(1200, 500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == QSize(1200, 500); }));
}

TEST_F(ZoneFigureWindowTest, F10OpensTheFileMenu) {
    QMenu* file = window->menuBar->actions().constFirst()->menu();
    QTest::keyClick(window.get(), Qt::Key_F10);
    // The popup must be this very menu; some other open popup would not pass.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == file; }));
    // The ampersand marks the letter after it as the mnemonic, so it must stand before the first
    // letter.
    ASSERT_TRUE(file->menuAction()->text().startsWith(u'&')) << "Alt+Ф opens it too";
    // An open popup would swallow later input, so the test ends only once it is gone.
    file->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(!QApplication::activePopupWidget()); }));
}

// The export dialog opens in the documents folder, then where the last figure went; the
// calculation file in use leads it beside itself before that.
TEST_F(ZoneFigureWindowTest, ExportDialogOpensWhereFiguresWent) {
    ASSERT_TRUE(QDir(folder->path()).mkpath(QStringLiteral("рисунки")));
    // The second, empty answer cancels the dialog. That export writes nothing, but its starting
    // folder has been recorded by then.
    prompts->saveAnswers << path("рисунки/zone.png") << QString();
    exportByKeys();
    exportByKeys();
    ASSERT_EQ(prompts->dialogFolders, (QStringList{folder->path(), path("рисунки")}));

    // A separate object without any exports behind it: the calculation file's folder takes the
    // place of the documents folder.
    DialogPlaces fresh;
    fresh.setDocumentsFolder("/documents");
    fresh.setCalculationFile(path("расчёт.json").toStdString());
    ASSERT_EQ(fresh.folderFor(common::ExportFiles), folder->path().toStdString());
    // Places are kept by kind of file. Choosing one for a report moves the next report dialog but
    // not the export dialog.
    fresh.chosen(common::ReportFiles, path("рисунки/report.pdf").toStdString());
    ASSERT_EQ(fresh.folderFor(common::ExportFiles), folder->path().toStdString());
    ASSERT_EQ(fresh.folderFor(common::ReportFiles), path("рисунки").toStdString());
}

TEST_F(ZoneFigureWindowTest, ExportsEachFormatBySuffix) {
    // The three answers serve the three exports below in order. The capital letters in the last
    // one check that the suffix is matched without regard to case.
    prompts->saveAnswers << path("zone.png") << path("zone.svg") << path("zone.PDF");
    exportByKeys();
    exportByMenu();
    exportByKeys();
    ASSERT_EQ(prompts->dialogs, QStringList(3, QStringLiteral("Экспорт рисунка")));
    ASSERT_TRUE(prompts->messageTexts().isEmpty())
        << (prompts->messageTexts().join(u'\n')).toStdString();
    ASSERT_TRUE(prompts->questions.isEmpty()) << "no file was there to replace";
    // The PNG has a fixed size in pixels, whatever size the window has on screen.
    ASSERT_EQ(QImage(path("zone.png")).size(), QSize(FigurePngWidth, FigurePngHeight));
    ASSERT_TRUE(contentOf(path("zone.svg")).contains("<svg"));
    ASSERT_TRUE(contentOf(path("zone.PDF")).startsWith("%PDF"));
}

TEST_F(ZoneFigureWindowTest, AsksBeforeReplacingAFile) {
    writeFile(path("zone.svg"), "kept");
    prompts->saveAnswers << path("zone.svg");
    // Answering no must leave the old bytes in place, which the comparison with "kept" below
    // confirms.
    prompts->yesNoAnswers << false;
    exportByMenu();
    ASSERT_EQ(prompts->questions.size(), 1);
    ASSERT_TRUE(prompts->questions[0].contains(QStringLiteral("zone.svg")))
        << (prompts->questions[0]).toStdString();
    ASSERT_EQ(contentOf(path("zone.svg")), QByteArray("kept"));

    prompts->saveAnswers << path("zone.svg");
    prompts->yesNoAnswers << true;
    exportByKeys();
    // The recorded questions add up over the test, so the second export brings the count to 2.
    ASSERT_EQ(prompts->questions.size(), 2);
    ASSERT_TRUE(contentOf(path("zone.svg")).contains("<svg"));
    ASSERT_TRUE(prompts->messageTexts().isEmpty())
        << (prompts->messageTexts().join(u'\n')).toStdString();
}

TEST_F(ZoneFigureWindowTest, RefusesWhatItCannotWrite) {
    struct Case {
        const char* name;
        const char* says;
    };
    // The first two have an unknown suffix or none at all; the third has a good suffix but a
    // folder that does not exist, so it fails only when the file is written.
    const Case cases[] = {
        {"zone.txt", "PNG, SVG и PDF"},
        {"zone", "PNG, SVG и PDF"},
        {"no-such-folder/zone.png", "Не удалось записать файл"},
    };
    for (const auto& c : cases) {
        // Clears what the previous case left, so that exactly one message can be expected each
        // time.
        prompts->takeMessages();
        prompts->saveAnswers << path(c.name);
        exportByKeys();
        ASSERT_EQ(prompts->messageTexts().size(), 1);
        ASSERT_TRUE(prompts->messageTexts()[0].contains(QString::fromUtf8(c.says)) &&
                    prompts->messageTexts()[0].contains(QString::fromUtf8(c.name)))
            << (prompts->messageTexts()[0]).toStdString();
        ASSERT_TRUE(!QFile::exists(path(c.name))) << c.name;
    }
    // Looks at the whole folder, which would also reveal a file written under another name, such
    // as one with a suffix added.
    ASSERT_EQ(QDir(folder->path()).entryList(QDir::Files), QStringList());
}

TEST_F(ZoneFigureWindowTest, CancellingWritesNothing) {
    prompts->saveAnswers << QString();  // the dialog cancelled
    exportByKeys();
    ASSERT_EQ(prompts->saveRequests.size(), 1);
    ASSERT_TRUE(prompts->messageTexts().isEmpty());
    // Hidden files are listed too, so a leftover temporary file would be noticed.
    ASSERT_EQ(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}
