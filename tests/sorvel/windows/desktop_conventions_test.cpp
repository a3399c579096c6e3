// sorvel as a desktop program: Qt's dialogs in Russian once its translations are loaded, menus
// opened from the keyboard, and windows that come back where they were left.
#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>
#include "common/desktop/desktop_program.h"
#include "tests/common/desktop/menu_testing.h"
#include "tests/sorvel/windows/ui_session.h"

using namespace sorvel;
using namespace sorvel::test;

namespace {

// Every text a dialog shows on its buttons and labels.
QStringList textsOf(const QWidget* dialog) {
    // findChildren() searches the whole tree below the dialog. Widgets that are not visible are
    // left out, so call this while the dialog is on screen. The "&" that marks a shortcut letter
    // is removed, so "&Открыть" compares as "Открыть".
    QStringList texts;
    for (const auto* button : dialog->findChildren<QAbstractButton*>())
        if (button->isVisible()) texts << button->text().remove(u'&');
    for (const auto* label : dialog->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty()) texts << label->text().remove(u'&');
    return texts;
}

// Calls `step` with the modal dialog on screen, every 20 ms, until it returns false; a dialog
// still open after ten seconds is rejected, and the test is told so by timedOut().
class ModalSteps : public QObject {
  public:
    // Build this before the call that opens the dialog: that call does not return until the dialog
    // closes, and the timer started here fires inside the dialog's own event loop. The ten seconds
    // count from construction, not from the moment the dialog appears.
    explicit ModalSteps(std::function<bool(QWidget*)> step) : step_(std::move(step)) {
        clock_.start();
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (clock_.elapsed() > 10'000) {
                timedOut_ = true;
                timer_.stop();
                if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
                return;
            }
            // Ticks before the dialog is up are skipped, so a step can rely on a visible widget.
            // It may still be another kind of window than the one awaited, which is why the steps
            // below cast it first.
            if (!modal || !modal->isVisible()) return;
            seen_ = true;
            if (!step_(modal)) timer_.stop();
        });
        timer_.start();
    }
    bool seen() const { return seen_; }
    bool timedOut() const { return timedOut_; }

  private:
    std::function<bool(QWidget*)> step_;
    QTimer timer_;
    QElapsedTimer clock_;
    bool seen_ = false;
    bool timedOut_ = false;
};

}  // namespace

class DesktopConventions : public ::testing::Test {
  protected:
    // Qt's Russian texts, loaded once for all the tests as the program loads them at its start.
    static bool translationsLoaded() {
        // Initialised on the first call, which needs the application object to exist; later calls
        // return the stored result.
        static const bool loaded = desktop::loadQtTranslations(*QCoreApplication::instance());
        return loaded;
    }
    // The result is dropped here, so the other tests run without the translations too;
    // FileDialogsSpeakRussian asserts it.
    void SetUp() override { translationsLoaded(); }
};

TEST_F(DesktopConventions, FileDialogsSpeakRussian) {
    ASSERT_TRUE(translationsLoaded())
        << "Qt's Russian translations (qt6-translations-l10n) are not installed";
    QTemporaryDir dir;
    QFile existing(dir.filePath("расчёт.json"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    prompts::QtUserPrompts prompts(prompts::sorvelBoxes());
    QStringList openTexts;
    QString openedIn;
    // A step that returns true gets another tick; here false follows reject(), which ends the
    // ticks and lets openFile() return.
    ModalSteps open([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) return true;
        openTexts = textsOf(dialog);
        openedIn = dialog->directory().absolutePath();
        dialog->reject();
        return false;
    });
    prompts.openFile({QStringLiteral("Открыть расчёт"),
                      QStringLiteral("Расчёт sorvel (*.json)"),
                      {},
                      dir.path(),
                      {},
                      true});
    ASSERT_EQ(openedIn, QDir(dir.path()).absolutePath());
    ASSERT_TRUE(open.seen() && !open.timedOut()) << "no file dialog came up, or it stayed";
    for (const char* text : {"Открыть", "Отмена", "Перейти к:", "Имя файла:", "Типы файлов:"}) {
        ASSERT_TRUE(openTexts.contains(QString::fromUtf8(text)))
            << (QString::fromUtf8(text) + " missing from " + openTexts.join(" | ")).toStdString();
    }
    for (const char* english : {"Open", "Cancel", "File name:", "Look in:"})
        ASSERT_TRUE(!openTexts.contains(english)) << english;

    // The save dialog's question before an existing file is replaced.
    QString question;
    QStringList answers;
    int ticks = 0;
    // Three states follow one another over the ticks: the file dialog gets the existing file's
    // name, the question about replacing it is read and answered No, and the file dialog, on top
    // again with the question stored, is rejected. saveFile() then gives back an empty path.
    ModalSteps save([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            question = box->text();
            answers = textsOf(box);
            box->button(QMessageBox::No)->click();
            return true;
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) return true;
        if (!question.isEmpty()) {
            dialog->reject();
            return false;
        }
        // The name typed into its box, as a user would (selectFile() leaves a box that has
        // the focus alone).
        if (ticks++ % 10 == 0) {
            dialog->setDirectory(dir.path());
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!name) return false;
            name->setText(QFileInfo(existing.fileName()).fileName());
            // Queued because accept() asks the question in an event loop of its own: this tick
            // must return first, so that later ticks can find the question and answer it.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        }
        return true;
    });
    const QString chosen = prompts.saveFile({QStringLiteral("Сохранить расчёт"),
                                             QStringLiteral("Расчёт sorvel (*.json)"),
                                             QStringLiteral("json"),
                                             dir.path(),
                                             {},
                                             true});
    ASSERT_TRUE(!save.timedOut()) << "the save dialog stayed open";
    ASSERT_EQ(chosen, QString());
    ASSERT_TRUE(question.contains(QStringLiteral("уже существует"))) << (question).toStdString();
    ASSERT_TRUE(answers.contains(QStringLiteral("Да")) && answers.contains(QStringLiteral("Нет")))
        << (answers.join(" | ")).toStdString();
}

TEST_F(DesktopConventions, F10AndAltOpenTheFileMenuOfEachWindow) {
    Session s;
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(!s.form3.isVisible()); }));
    runDefaultSession(s);
    const auto opensFileMenu = [](SorvelForm& form) {
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QMenu* file = menuBar(form)->actions().constFirst()->menu();
        ASSERT_EQ(file->menuAction()->text(), QStringLiteral("&Файл"));
        // The keys a user learns: Alt+Ф, В ends the program.
        ASSERT_EQ(menuAction(form, "exit")->text(), QStringLiteral("&Выход"));
        for (const bool f10 : {true, false}) {
            if (f10)
                QTest::keyClick(&form, Qt::Key_F10);
            else
                desktop::testing::pressLetter(&form, u'Ф', Qt::AltModifier);
            // Comparing with the File menu itself rules out some other popup. The menu is then
            // closed and seen to be gone, or the second key could pass on the menu left open by
            // the first.
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == file; }));
            file->close();
            ASSERT_TRUE(QTest::qWaitFor([&] { return bool(!QApplication::activePopupWidget()); }));
        }
    };
    opensFileMenu(s.form2);
    click(button(s.form2, "Command2"));  // "назад"
    opensFileMenu(s.form1);
}

TEST_F(DesktopConventions, WindowsComeBackWhereTheyWereLeft) {
    QTemporaryDir dir;
    const QString path = dir.filePath("sorvel.ini");
    QPoint form1Place;
    QSize form2Size;
    {
        // Declared before the session and so destroyed after it: the settings outlast the windows
        // that were given them. The end of the block also finishes the first run before the second
        // begins.
        QSettings settings(path, QSettings::IniFormat);
        Session s;
        s.windows.keepWindowPlaces(settings);
        s.form1.move(s.form1.pos() + QPoint(40, 30));
        s.form2.resize(s.form2.size() + QSize(120, 80));
        // Read back after the change, so the second run is compared with the place the window
        // really took.
        form1Place = s.form1.pos();
        form2Size = s.form2.size();
        menuAction(s.form1, "exit")->trigger();
    }
    ASSERT_TRUE(QSettings(path, QSettings::IniFormat).contains("Form1/Geometry"));
    QSettings settings(path, QSettings::IniFormat);
    RecordingPrompts prompts;
    SorvelWindows windows(prompts, Session::TitleInterval);
    windows.keepWindowPlaces(settings);
    windows.start();
    ASSERT_EQ(windows.form1.pos(), form1Place);
    ASSERT_EQ(windows.form2.size(), form2Size);
}

// The calculation dialogs open in the documents folder, then where the last calculation
// went, in this run and the next; the documents go beside the calculation file in use.
TEST_F(DesktopConventions, CalculationDialogsRememberTheirFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("документы") && QDir(dir.path()).mkpath("расчёты"));
    const QString documents = dir.filePath("документы");
    const QString calculations = dir.filePath("расчёты");
    const QString ini = dir.filePath("sorvel.ini");
    {
        QSettings settings(ini, QSettings::IniFormat);
        Session s;
        s.windows.keepWindowPlaces(settings);
        s.windows.dialogPlaces.setDocumentsFolder(documents.toStdString());
        // An empty answer works as a cancelled dialog and does not move the remembered folder, so
        // the save dialog opens in the documents folder as well. After the save, form2's dialog
        // opens beside the saved file, which shows that the two forms share one memory.
        s.prompts.openAnswers << QString();
        menuAction(s.form1, "openCalculation")->trigger();
        s.prompts.saveAnswers << calculations + "/расчёт.json";
        menuAction(s.form1, "saveCalculation")->trigger();
        s.prompts.openAnswers << QString();
        menuAction(s.form2, "openCalculation")->trigger();
        ASSERT_EQ(s.prompts.dialogFolders, (QStringList{documents, documents, calculations}));
        ASSERT_EQ(s.windows.dialogPlaces.folderFor(common::ReportFiles),
                  calculations.toStdString());
        menuAction(s.form1, "exit")->trigger();
    }
    QSettings settings(ini, QSettings::IniFormat);
    Session s;
    s.windows.keepWindowPlaces(settings);
    s.windows.dialogPlaces.setDocumentsFolder(documents.toStdString());
    s.prompts.openAnswers << QString();
    menuAction(s.form1, "openCalculation")->trigger();
    ASSERT_EQ(s.prompts.dialogFolders, QStringList{calculations});
    // The cancelled dialog leaves no calculation file in use in this run, so exports go to the
    // documents folder, even though the calculation dialog took its folder from the ini file.
    ASSERT_EQ(s.windows.dialogPlaces.folderFor(common::ExportFiles), documents.toStdString());
}

// A calculation file in a folder that takes no new files (the installed examples) does not
// lead the dialogs there.
TEST_F(DesktopConventions, AFolderThatCannotBeWrittenIsPassedOver) {
    // The function passed in says whether a folder can be written. Its false rules out the
    // calculation file's folder but not the documents folder, which is the fallback and is
    // returned all the same.
    DialogPlaces places([](const std::string&) { return false; });
    places.setDocumentsFolder("/home/user/Документы");
    places.setCalculationFile("/usr/share/sorvel/example.json");
    ASSERT_EQ(places.folderFor(common::ReportFiles), std::string("/home/user/Документы"));
    // No documents folder is set here, so /srv/work has to come from the calculation file: its
    // path without the name calc.json.
    DialogPlaces writable([](const std::string&) { return true; });
    writable.setCalculationFile("/srv/work/calc.json");
    ASSERT_EQ(writable.folderFor(common::ReportFiles), std::string("/srv/work"));
}
