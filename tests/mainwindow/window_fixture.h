#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <utility>

#include "sorvel2/casedialog/CaseUnit.h"
#include "sorvel2/mainwindow/tmform1.h"
#include "tests/mainwindow/modal_driver.h"
#include "tests/mainwindow/scripted_wizard.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scripted_prompts.h"

namespace sorvel2::testing {

// The window with its dialogs and scripted answers, as the program entry puts them together.
struct Session {
    Sorvel2Session session;
    prompts::testing::ScriptedPrompts prompts;
    ScriptedWizard wizard;
    TMForm1 window{session, prompts};
    TCaseDlg1 caseDialog{&window};
    // In the working folder of the test: the user's settings, where the program keeps them when
    // its folder is not portable (as on Windows without Sorvely.ini beside the catalogue), are
    // the test's own too, never another test's or the user's.
    Session() {
        window.setUserSettingsFolder(QDir::current().filePath(QStringLiteral("config")));
        window.setDialogs(wizard, caseDialog);
    }
};

// Whether "Расчет", "Сохранить расчет..." and "Редактировать Базу Данных..." are enabled.
struct MenuState {
    bool calculate, saveReport, edit;
    bool operator==(const MenuState&) const = default;
};

QString fileExistsMessage(const QString& path);
extern const QString MissingDatabaseMessage;

// Each test runs in a fresh temporary working directory, where the program looks for
// ChItems.itm and Sorvely.ini, and fails if it leaves a modal dialog open.
class WindowFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    QString path(const QString& name) const { return dir_->filePath(name); }
    QString folder() const { return dir_->path(); }
    // The working folder as ./run prepares it: the catalogue, "db.dat" holding `ar`, and a
    // settings file that names it as the default database.
    void prepareDefaultDatabase(const DbArrays& ar);
    // Makes the window and lets its start-up step run.
    Session& start();
    // The same where no database is to be loaded: the start-up says so, and that message (the
    // only one) is taken here, so that the test sees what its own steps show.
    Session& startWithoutDatabase();
    // A key as the user types it into the main window.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // F5, then OK or Cancel in the case dialog; false when no dialog came up.
    bool runCase(bool ok);
    MenuState menu() const;
    QStringList memoLines() const;

    std::unique_ptr<Session> s_;

  private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString previousDir_;
    std::unique_ptr<StrayDialogWatchdog> watchdog_;
};

}  // namespace sorvel2::testing
