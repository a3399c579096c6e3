/*
 * Gives a test a temporary working folder, a started main window and helpers that drive it by key
 * presses. SetUp makes the folder current before start() builds a Session, because the Session
 * takes its settings folder from the current directory. The other helpers reach the window through
 * s_, so start() or startWithoutDatabase() has to run first, and prepareDefaultDatabase() before
 * either of them. TearDown copies what the prompts and the wizard recorded before it destroys
 * them, and reports at the end.
 */
#include "tests/mainwindow/window_fixture.h"
#include "tests/support/form_controls.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "tests/mainwindow/test_data.h"

using sorvel2::testing::control;

namespace sorvel2::testing {

const QString MissingDatabaseMessage = QStringLiteral(
    "ОШИБКА !\n\rБаза данных не загружена \n\rДля ее загрузки воспользуйтесь пунктом меню: "
    "\n\rБаза Данных>Загрузить Базу данных.");

QString fileExistsMessage(const QString& path) {
    return QStringLiteral("Выберите другой файл, файл\n\r") + path +
           QStringLiteral("\n\rуже существует");
}

void WindowFixture::SetUp() {
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid());
    previousDir_ = QDir::currentPath();
    // The program finds ChItems.itm and Sorvely.ini in its working directory.
    ASSERT_TRUE(QDir::setCurrent(folder()));
    watchdog_ = std::make_unique<StrayDialogWatchdog>();
}

void WindowFixture::TearDown() {
    // Checked before anything else is torn down; a test that stops early has failed already.
    const QStringList unexpected =
        s_ ? s_->prompts.unexpected + s_->wizard.unexpected : QStringList();
    // The window goes while its folder still exists; then the working directory moves back out,
    // since some platforms refuse to remove a current directory.
    s_.reset();
    QDir::setCurrent(previousDir_);
    dir_.reset();
    const bool strayDialog = watchdog_->fired();
    watchdog_.reset();
    EXPECT_FALSE(strayDialog) << "a modal dialog was left open";
    EXPECT_TRUE(unexpected.isEmpty()) << "asked without a scripted answer: "
                                      << unexpected.join(QStringLiteral("; ")).toStdString();
}

void WindowFixture::prepareDefaultDatabase(const DbArrays& ar) {
    writeCatalogue(folder());
    writeDatabaseFile(path("db.dat"), ar);
    writeSettings(folder(), path("db.dat"));
}

Session& WindowFixture::start() {
    // Assigning over the old session would build the new one first, so two windows would be alive
    // at once when a test restarts the program.
    s_.reset();
    s_ = std::make_unique<Session>();
    s_->window.show();
    // ASSERT macros need a void function, so a timeout is recorded as a failure and the session is
    // still returned.
    if (!QTest::qWaitFor([this] { return s_->window.startupDone(); }, 5000)) {
        ADD_FAILURE() << "the start-up step did not run";
    }
    if (s_->window.isVisible() && !QTest::qWaitForWindowActive(&s_->window)) {
        ADD_FAILURE() << "the main window did not become active";
    }
    return *s_;
}

Session& WindowFixture::startWithoutDatabase() {
    Session& s = start();
    const QStringList shown = s.prompts.messageTexts();
    if (shown != QStringList{MissingDatabaseMessage}) {
        ADD_FAILURE() << "the start-up said: " << shown.join(" | ").toStdString();
    }
    s.prompts.messages.clear();
    return s;
}

void WindowFixture::press(int key, Qt::KeyboardModifiers modifiers) {
    // The shortcuts act in the active window; a closed dialog may have left none active.
    if (QApplication::activeWindow() != &s_->window && s_->window.isVisible()) {
        s_->window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&s_->window));
        // The shortcuts look at the application's active window, which can lag behind the
        // window system's (the case dialog just closed still counts as active).
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return QApplication::activeWindow() == &s_->window; }));
    }
    QTest::keyClick(&s_->window, static_cast<Qt::Key>(key), modifiers);
}

bool WindowFixture::runCase(bool ok) {
    // A modal dialog opened by F5 would hold up press() until it closes, so the answer has to be
    // in place before the key is sent.
    ModalAnswer answer([ok](QDialog* dialog) {
        auto* caseDialog = qobject_cast<TCaseDlg1*>(dialog);
        ASSERT_TRUE(caseDialog);
        if (ok)
            QTest::mouseClick(&control<QPushButton>(*caseDialog, "OKBtn"), Qt::LeftButton);
        else
            QTest::keyClick(caseDialog, Qt::Key_Escape);
    });
    press(Qt::Key_F5);
    return answer.answered();
}

MenuState WindowFixture::menu() const {
    return {control<QAction>(s_->window, "N11").isEnabled(),
            control<QAction>(s_->window, "N12").isEnabled(),
            control<QAction>(s_->window, "N24").isEnabled()};
}

QStringList WindowFixture::memoLines() const {
    // An empty memo gives a list of one empty string, not an empty list.
    return control<QPlainTextEdit>(s_->window, "MView").toPlainText().split(QLatin1Char('\n'));
}

}  // namespace sorvel2::testing
