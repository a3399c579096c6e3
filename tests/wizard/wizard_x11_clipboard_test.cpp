// Under a real X server: the clipboard filled by another program (xclip), as a spreadsheet
// fills it, and pasted into the wizard. Run by tests/support/run_under_xvfb.sh.
#include <QProcess>
#include <QStandardPaths>

#include "tests/support/form_controls.h"
#include "tests/wizard/paste_scenario.h"

using sorvel2::testing::control;

using namespace sorvel2;
using namespace wizard_test;

namespace {

// Puts `text` on the X clipboard through xclip, which keeps serving it until another program
// takes the clipboard over; waits until this program sees it there.
void putWithXclip(const QString& text) {
    const QString xclip = QStandardPaths::findExecutable(QStringLiteral("xclip"));
    ASSERT_FALSE(xclip.isEmpty()) << "xclip is not installed (tools/packages.sh lists it)";
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(xclip, {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                          QStringLiteral("-t"), QStringLiteral("UTF8_STRING")});
    ASSERT_TRUE(process.waitForStarted()) << process.errorString().toStdString();
    process.write(text.toUtf8());
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(10000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QGuiApplication::clipboard()->text() == text; }, 10000))
        << "the clipboard holds \"" << QGuiApplication::clipboard()->text().toStdString() << '"';
}

class WizardUnderX : public WizardTest {
  protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run me under an X server";
        WizardTest::SetUp();
    }
    // Taking the clipboard over ends the xclip left serving it.
    void TearDown() override {
        QGuiApplication::clipboard()->setText(QString());
        WizardTest::TearDown();
    }
};

}  // namespace

TEST_F(WizardUnderX, ABlockAnotherProgramCopiedGivesTheFileOfTheSameValuesTypedByHand) {
    ASSERT_TRUE(create([&] {
        chooseIronAndCopper(*dialog);
        typeTheBlock();
        finishTheDatabase(*dialog);
    }));
    const std::string typed = databaseBytes(dialog->workingCopy());
    ASSERT_FALSE(typed.empty());

    ASSERT_TRUE(create([&] {
        chooseIronAndCopper(*dialog);
        pasteTheBlock(*dialog, putWithXclip);
        finishTheDatabase(*dialog);
    }));
    EXPECT_EQ(databaseBytes(dialog->workingCopy()), typed);
}

TEST_F(WizardUnderX, WhatTheWizardCopiesAnotherProgramReadsAsTabsAndLines) {
    given.Ar = exampleDatabase();
    EXPECT_FALSE(edit([&] {
        click(&control<QPushButton>(*dialog, "NextBtn1"));
        press(Qt::Key_Right, Qt::ShiftModifier);
        press(Qt::Key_Down, Qt::ShiftModifier);
        press(Qt::Key_C, Qt::ControlModifier);
        // xclip asks this program for the text while it waits, so the events go on meanwhile.
        QProcess xclip;
        xclip.start(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                              QStringLiteral("clipboard")});
        EXPECT_TRUE(QTest::qWaitFor([&] { return xclip.state() == QProcess::NotRunning; }, 10000));
        EXPECT_EQ(QString::fromUtf8(xclip.readAllStandardOutput()),
                  "0,015\t0,0008\n0,032\t0,0021\n");
        dialog->reject();
    }));
}
