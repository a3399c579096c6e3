#pragma once

// Drives the real wizard as a user does: keys to the focused widget, mouse clicks on buttons
// and cells, the modal loop run for real with a watchdog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "sorvel2/data/database_file.h"
#include "sorvel2/wizard/CrBD.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scripted_prompts.h"

namespace wizard_test {

inline const sorvel2::Catalogue& catalogue() {
    static const sorvel2::Catalogue items = sorvel2::readCatalogue(SORVEL2_CATALOGUE_FILE).items;
    return items;
}

inline sorvel2::DbArrays exampleDatabase() {
    auto read = sorvel2::readDatabase(SORVEL2_EXAMPLE_DB);
    EXPECT_TRUE(read.ok()) << (read.ok() ? "" : read.error().message);
    return read.ok() ? read.value() : sorvel2::DbArrays{};
}

inline QWidget* focused() { return QApplication::focusWidget(); }

// Types `text` into the focused widget, one key at a time; "\b" is Backspace.
inline void type(const QString& text) {
    for (const QChar c : text) {
        QWidget* target = focused();
        ASSERT_NE(target, nullptr) << "nothing has the keyboard focus";
        if (c == QLatin1Char('\b')) {
            QTest::keyClick(target, Qt::Key_Backspace);
        } else if (c.unicode() < 128) {
            QTest::keyClick(target, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
        }
    }
}

inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = focused();
    ASSERT_NE(target, nullptr) << "nothing has the keyboard focus";
    QTest::keyClick(target, key, modifiers);
}

inline void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

// The tooltip that `widget` shows at `at` as it is given to Qt (rich or plain), or nothing.
inline QString toolTipAt(QWidget* widget, QPoint at) {
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000));
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// Clicks the middle of grid cell (col, row), on the editor when it covers the cell.
inline void clickCell(sorvel2::StringGrid* grid, int col, int row) {
    const QModelIndex at = grid->model()->index(row - 1, col - 1);
    grid->scrollTo(at);
    const QPoint middle = grid->visualRect(at).center();
    QWidget* target = grid->viewport()->childAt(middle);
    if (target == nullptr) target = grid->viewport();
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier,
                      target->mapFrom(grid->viewport(), middle));
}

// Chooses item `index` of a drop-down list with the arrow keys, as a user would.
inline void choose(QComboBox* box, int index) {
    box->setFocus();
    while (box->currentIndex() < index) QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > index) QTest::keyClick(box, Qt::Key_Up);
}

// Ticks or unticks item `index` of a check list with the space bar.
inline void toggle(QListWidget* list, int index) {
    list->setFocus();
    list->setCurrentRow(index);
    QTest::keyClick(list, Qt::Key_Space);
}

inline bool ticked(QListWidget* list, int index) {
    return list->item(index)->checkState() == Qt::Checked;
}

// A wizard with what the main window gives it, its messages and questions answered by a script.
class WizardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        given.ChCatalogue = catalogue();
        dialog = std::make_unique<sorvel2::TDlg1>();
        dialog->setPrompts(prompts);
    }

    // A message is a box for the user: one the test did not take and check fails it, as does
    // a question it scripted no answer for.
    void TearDown() override {
        EXPECT_TRUE(prompts.messages.isEmpty())
            << "messages the test did not expect: " << takeErrors().join('\n').toStdString();
        EXPECT_TRUE(prompts.unexpected.isEmpty()) << prompts.unexpected.join('\n').toStdString();
    }

    // The messages shown since the last call, which the test now answers for.
    QStringList takeErrors() { return prompts.takeMessages(); }

    // Shows the wizard modally and runs `script` inside its modal loop; the result is whether
    // it closed with OK. A script that leaves the wizard open, or hangs, fails the test.
    bool run(const QString& caption, bool editing, const std::function<void()>& script) {
        QTimer::singleShot(0, dialog.get(), [&] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
            script();
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the wizard is still open after the script";
                dialog->reject();
            }
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, dialog.get(), [this] {
            ADD_FAILURE() << "the wizard hung";
            dialog->reject();
        });
        watchdog.start(60000);
        result = dialog->runModal(caption, given.ChCatalogue, editing ? &given.Ar : nullptr);
        return result.has_value();
    }

    bool create(const std::function<void()>& script) {
        return run(QStringLiteral("Соэдание Базы Данных"), false, script);
    }
    bool edit(const std::function<void()>& script) {
        return run(QStringLiteral("Редактирование Базы Данных"), true, script);
    }

    // Opens the wizard without a modal loop, for tests of one page.
    void openWithoutLoop(bool editMode) {
        dialog->prepare(given.ChCatalogue, editMode ? &given.Ar : nullptr);
        dialog->FormActivate();
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    // What the main window hands the wizard: the catalogue, and the database an edit opens on.
    struct {
        sorvel2::Catalogue ChCatalogue;
        sorvel2::DbArrays Ar;
    } given;
    // What the last modal showing gave back.
    std::optional<sorvel2::DbArrays> result;
    prompts::testing::ScriptedPrompts prompts;
    std::unique_ptr<sorvel2::TDlg1> dialog;
};

}  // namespace wizard_test
