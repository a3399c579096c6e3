#include "tests/mainwindow/window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "tests/mainwindow/test_data.h"

namespace sorvel2::testing {

const QString MissingDatabaseMessage = QStringLiteral(
    "ОШИБКА !\n\rБаза данных не загружена \n\rДля ее загрузки воспользуйтесь пунктом меню: "
    "\n\rБаза Данных>Загрузить Базу данных.");

void addFlagRows(const char* column, std::initializer_list<std::pair<const char*, bool>> rows) {
    QTest::addColumn<bool>(column);
    for (const auto& [name, flag] : rows) QTest::newRow(name) << flag;
}

QString fileExistsMessage(const QString& path) {
    return QStringLiteral("Выберите другой файл, файл\n\r") + path +
           QStringLiteral("\n\rуже существует");
}

void WindowFixture::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    previousDir_ = QDir::currentPath();
    // The program finds ChItems.itm and Sorvely.ini in its working directory.
    QVERIFY(QDir::setCurrent(folder()));
    watchdog_ = std::make_unique<StrayDialogWatchdog>();
}

void WindowFixture::cleanup() {
    // Checked before anything else is torn down; a test that stops early has failed already.
    const QStringList unexpected =
        s_ ? s_->prompts.unexpected + s_->wizard.unexpected : QStringList();
    s_.reset();
    QDir::setCurrent(previousDir_);
    dir_.reset();
    const bool strayDialog = watchdog_->fired();
    watchdog_.reset();
    QVERIFY2(!strayDialog, "a modal dialog was left open");
    QVERIFY2(unexpected.isEmpty(), qPrintable(QStringLiteral("asked without a scripted answer: ") +
                                              unexpected.join(QStringLiteral("; "))));
}

void WindowFixture::prepareDefaultDatabase(const DbArrays& ar) {
    writeCatalogue(folder());
    writeDatabaseFile(path("db.dat"), ar);
    writeSettings(folder(), path("db.dat"));
}

Session& WindowFixture::start() {
    s_.reset();
    s_ = std::make_unique<Session>();
    s_->window.show();
    if (!QTest::qWaitFor([this] { return s_->window.startupDone(); }, 5000)) {
        QTest::qFail("the start-up step did not run", __FILE__, __LINE__);
    }
    if (s_->window.isVisible() && !QTest::qWaitForWindowActive(&s_->window)) {
        QTest::qFail("the main window did not become active", __FILE__, __LINE__);
    }
    return *s_;
}

Session& WindowFixture::startWithoutDatabase() {
    Session& s = start();
    const QStringList shown = s.prompts.messageTexts();
    if (shown != QStringList{MissingDatabaseMessage}) {
        QTest::qFail(qPrintable(QStringLiteral("the start-up said: ") + shown.join(" | ")),
                     __FILE__, __LINE__);
    }
    s.prompts.messages.clear();
    return s;
}

void WindowFixture::press(int key, Qt::KeyboardModifiers modifiers) {
    // The shortcuts act in the active window; a closed dialog may have left none active.
    if (QApplication::activeWindow() != &s_->window && s_->window.isVisible()) {
        s_->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s_->window));
        // The shortcuts look at the application's active window, which can lag behind the
        // window system's (the case dialog just closed still counts as active).
        QVERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == &s_->window; }));
    }
    QTest::keyClick(&s_->window, static_cast<Qt::Key>(key), modifiers);
}

bool WindowFixture::runCase(bool ok) {
    ModalAnswer answer([ok](QDialog* dialog) {
        auto* caseDialog = qobject_cast<TCaseDlg1*>(dialog);
        QVERIFY(caseDialog);
        if (ok)
            QTest::mouseClick(caseDialog->OKBtn, Qt::LeftButton);
        else
            QTest::keyClick(caseDialog, Qt::Key_Escape);
    });
    press(Qt::Key_F5);
    return answer.answered();
}

MenuState WindowFixture::menu() const {
    return {s_->window.N11->isEnabled(), s_->window.N12->isEnabled(), s_->window.N24->isEnabled()};
}

QStringList WindowFixture::memoLines() const {
    return s_->window.MView->toPlainText().split(QLatin1Char('\n'));
}

}  // namespace sorvel2::testing
