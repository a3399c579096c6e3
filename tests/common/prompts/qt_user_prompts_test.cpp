/*
 * Brings up real Qt message boxes and file dialogs and answers them as a user would. A prompt
 * blocks in its own event loop until it is closed, so each test first starts a timer, then asks;
 * the timer finds the active modal widget, notes what it shows and clicks, rejects or accepts it.
 * What was noted and what the prompt returned are compared once the call is back. A QApplication
 * must exist, and no other modal widget may be open when a helper starts, since the helpers take
 * the active one.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "common/guide/guide_section.h"
#include "common/prompts/qt_user_prompts.h"

namespace {

using prompts::Answer;
using prompts::BoxLook;
using prompts::FileDialogRequest;
using prompts::MessageKind;
using prompts::QtUserPrompts;

// Runs `act` on the next modal widget as soon as it shows; a modal widget that `act` leaves
// open is closed after a few seconds, so that a stray dialog fails the test instead of hanging
// it.
class NextModal {
  public:
    // Must be made before the call that blocks, since the timer runs inside that call's event
    // loop. The lambda holds this object's address, and the timer is a member, so polling ends
    // with the object.
    explicit NextModal(std::function<void(QWidget*)> act) : act_(std::move(act)) {
        clock_.start();
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(10);
    }

    bool acted() const { return acted_; }
    bool strayClosed() const { return strayClosed_; }

  private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && !acted_) {
            // Set before acting, because the action may let events run and a further tick must not
            // act twice.
            acted_ = true;
            act_(modal);
            // The five seconds count from the answer, not from the start of the wait.
            clock_.restart();
            return;
        }
        // Reached when the widget was already acted on and is still up, or when another one
        // followed it. It is checked on each tick, so nested modal widgets are closed one after
        // another.
        if (modal && clock_.elapsed() > 5000) {
            strayClosed_ = true;
            modal->close();
        }
    }

    std::function<void(QWidget*)> act_;
    QTimer timer_;
    QElapsedTimer clock_;
    bool acted_ = false;
    bool strayClosed_ = false;
};

// What a message box showed the user, and the button that answered it.
struct SeenBox {
    // Everything is copied while the box is up, as the box may be gone when the prompt returns.
    // The owner is kept as a bare pointer to be compared, not used.
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QStringList buttons;  // in alphabetical order
    QString defaultButton;
    QString escapeButton;
    QString guideSection;
    QWidget* owner = nullptr;
};

// A box without a default or escape button gives an empty text here instead of a crash.
QString textOf(const QAbstractButton* button) { return button ? button->text() : QString(); }

// Asks with `ask` and answers the box that comes up by clicking the button named `click`, or
// with Escape when `click` is empty.
SeenBox answerBox(const std::function<void()>& ask, const QString& click) {
    // Filled by the lambda below through a reference while ask is still blocked, and complete when
    // ask returns.
    SeenBox seen;
    NextModal answer([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // Another kind of modal widget is left open; NextModal closes it after its limit and the
        // check on strayClosed fails the test.
        if (!box) return;
        seen.title = box->windowTitle();
        seen.icon = box->icon();
        seen.text = box->text();
        seen.format = box->textFormat();
        for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
        // Sorted, so that the expected lists hold in whatever order the box keeps its buttons.
        std::sort(seen.buttons.begin(), seen.buttons.end());
        seen.defaultButton = textOf(box->defaultButton());
        seen.escapeButton = textOf(box->escapeButton());
        seen.guideSection = guide::ownSection(box);
        seen.owner = box->parentWidget();
        for (QAbstractButton* button : box->buttons())
            if (button->text() == click) return button->click();
        // Reached when no button has the wanted text, which an empty click ensures. Rejecting
        // stands for Escape, and it is queued so that the box closes after this handler has
        // returned.
        QMetaObject::invokeMethod(box, "reject", Qt::QueuedConnection);
    });
    ask();
    EXPECT_TRUE(answer.acted()) << "no box came up";
    EXPECT_FALSE(answer.strayClosed()) << "the box stayed open";
    return seen;
}

// Boxes whose title is empty in their look carry the program's name.
class ProgramName : public ::testing::Test {
  protected:
    // The display name belongs to the whole process, so it is saved here and put back in TearDown;
    // otherwise later tests would see it. MessageBoxes and Questions are both this fixture under
    // other names, which gives each group its own suite name.
    void SetUp() override {
        previous_ = QApplication::applicationDisplayName();
        QApplication::setApplicationDisplayName(QStringLiteral("Sorvel2"));
    }
    void TearDown() override { QApplication::setApplicationDisplayName(previous_); }

  private:
    QString previous_;
};

// One row of the table below: a program's look and a kind of message, with the title, icon and
// guide section they must give. The first field names the row in a failure.
struct MessageCase {
    const char* what;
    BoxLook look;
    MessageKind kind;
    QString title;
    QMessageBox::Icon icon;
    QString guideSection;
};

using MessageBoxes = ProgramName;

// The wizard's boxes carry the program's name for every kind tested and lead to a section of the
// guide; the other looks have their own titles and no section, which reads as an empty string.
TEST_F(MessageBoxes, CarryTheirProgramsTitleAndIconWithOneButton) {
    const QString wizardSection = QStringLiteral("wizard-messages");
    const MessageCase cases[] = {
        {"Sorvel2, information",
         prompts::sorvel2Boxes(),
         MessageKind::Information,
         "Sorvel2",
         QMessageBox::Information,
         {}},
        {"Sorvel2, warning",
         prompts::sorvel2Boxes(),
         MessageKind::Warning,
         "Предупреждение",
         QMessageBox::Warning,
         {}},
        {"Sorvel2, error",
         prompts::sorvel2Boxes(),
         MessageKind::Error,
         "Ошибка",
         QMessageBox::Critical,
         {}},
        {"Sorvel2, about",
         prompts::sorvel2Boxes(),
         MessageKind::About,
         "Sorvel2",
         QMessageBox::Information,
         {}},
        {"wizard, information", prompts::sorvel2WizardBoxes(), MessageKind::Information, "Sorvel2",
         QMessageBox::Information, wizardSection},
        {"wizard, warning", prompts::sorvel2WizardBoxes(), MessageKind::Warning, "Sorvel2",
         QMessageBox::Warning, wizardSection},
        {"wizard, error", prompts::sorvel2WizardBoxes(), MessageKind::Error, "Sorvel2",
         QMessageBox::Critical, wizardSection},
        {"sorvel, a refused input",
         prompts::sorvelBoxes(),
         MessageKind::Warning,
         "Ошибка ввода",
         QMessageBox::Warning,
         {}},
        {"sorvel, about",
         prompts::sorvelBoxes(),
         MessageKind::About,
         "О программе",
         QMessageBox::Information,
         {}},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.what);
        QtUserPrompts prompts(c.look);
        // The empty button name means Escape, which must close a box even when its one button is
        // an acknowledgement.
        const SeenBox seen = answerBox(
            [&] { prompts.message(QStringLiteral("Файл не найден."), c.kind); }, QString());
        EXPECT_EQ(seen.title, c.title);
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.text, QStringLiteral("Файл не найден."));
        EXPECT_EQ(seen.buttons.size(), 1);
        EXPECT_EQ(seen.guideSection, c.guideSection);
    }
}

// The programs' texts break lines in three ways, and every box shows each as one line break.
TEST_F(MessageBoxes, ShowEveryLineBreakAsOne) {
    // The pairs "\n\r" and "\r\n" must be taken as units: replacing each character by itself would
    // leave an empty line between the texts. Three breaks here give four lines.
    QtUserPrompts prompts(prompts::sorvel2Boxes());
    const SeenBox seen = answerBox(
        [&] {
            prompts.message(QStringLiteral("ОШИБКА !\n\rБаза данных\r\nне загружена\nфайл"),
                            MessageKind::Error);
        },
        QString());
    EXPECT_EQ(seen.text, QStringLiteral("ОШИБКА !\nБаза данных\nне загружена\nфайл"));
}

// A file name or a system's message that looks like markup is shown as it is written: read as
// rich text, "<b>" would vanish and the rest of the name turn bold.
TEST_F(MessageBoxes, ShowMarkupInFileNamesAsText) {
    const QString text = QStringLiteral("Файл «/tmp/<b>отчёт</b>.odt»: отчёт не записан.");
    for (const BoxLook& look :
         {prompts::sorvel2Boxes(), prompts::sorvel2WizardBoxes(), prompts::sorvelBoxes()}) {
        QtUserPrompts prompts(look);
        const SeenBox message =
            answerBox([&] { prompts.message(text, MessageKind::Warning); }, QString());
        // The format is the check that matters: text() gives back the string that was set even
        // when the box draws it as rich text. The comparison of the text shows that nothing was
        // escaped or removed on the way.
        EXPECT_EQ(message.format, Qt::PlainText);
        EXPECT_EQ(message.text, text);
        const SeenBox question =
            answerBox([&] { prompts.yesNo(text, Answer::No); }, QStringLiteral("Нет"));
        EXPECT_EQ(question.format, Qt::PlainText);
    }
}

// One row for a yes-or-no question: the look, the default the caller asks for, and the title and
// default button expected.
struct QuestionCase {
    const char* what;
    BoxLook look;
    Answer byDefault;
    QString title;
    QString defaultButton;
};

using Questions = ProgramName;

// Each look is asked twice, first answered with «Да» and then with Escape. The default button
// follows the caller, but Escape means «Нет» even where the default is «Да», so closing a box does
// not agree to anything.
TEST_F(Questions, AskYesOrNoWithTheDefaultTheCommandGives) {
    const QuestionCase cases[] = {
        {"Sorvel2", prompts::sorvel2Boxes(), Answer::Yes, "Подтверждение", "Да"},
        {"the wizard", prompts::sorvel2WizardBoxes(), Answer::No, "Sorvel2", "Нет"},
        {"sorvel", prompts::sorvelBoxes(), Answer::No, "Вопрос", "Нет"},
    };
    for (const QuestionCase& c : cases) {
        SCOPED_TRACE(c.what);
        QtUserPrompts prompts(c.look);
        bool yes = false;
        const SeenBox seen =
            answerBox([&] { yes = prompts.yesNo(QStringLiteral("Заменить его?"), c.byDefault); },
                      QStringLiteral("Да"));
        EXPECT_TRUE(yes);
        EXPECT_EQ(seen.title, c.title);
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        EXPECT_EQ(seen.buttons, (QStringList{"Да", "Нет"}));
        EXPECT_EQ(seen.defaultButton, c.defaultButton);
        EXPECT_EQ(seen.escapeButton, QStringLiteral("Нет"));
        // The variable is still true from the first answer, so finding it false below shows that
        // the second one was returned.
        answerBox([&] { yes = prompts.yesNo(QStringLiteral("Заменить его?"), c.byDefault); },
                  QString());
        EXPECT_FALSE(yes) << "Escape answers «Нет»";
    }
}

// The last row has an empty button name, which is Escape, and it must give the same answer as
// «Отмена», not «Нет».
TEST_F(Questions, WithCancelAnswerEachButtonAndCancelOnEscape) {
    QtUserPrompts prompts(prompts::sorvelBoxes());
    const struct {
        QString click;
        Answer answer;
    } cases[] = {
        {"Да", Answer::Yes}, {"Нет", Answer::No}, {"Отмена", Answer::Cancel}, {{}, Answer::Cancel}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.click.toStdString());
        Answer answer = Answer::Yes;
        const SeenBox seen = answerBox(
            [&] { answer = prompts.yesNoCancel(QStringLiteral("Сохранить изменения в расчёте?")); },
            c.click);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(seen.title, QStringLiteral("Вопрос"));
        EXPECT_EQ(seen.buttons, (QStringList{"Да", "Нет", "Отмена"}));
        EXPECT_EQ(seen.defaultButton, QStringLiteral("Да"));
        EXPECT_EQ(seen.escapeButton, QStringLiteral("Отмена"));
    }
}

// A box comes up over the dialog the user works in, not behind it over the main window.
TEST(PromptsOwner, IsTheModalDialogOpenElseTheParent) {
    QWidget mainWindow;
    QtUserPrompts prompts(prompts::sorvel2Boxes(), &mainWindow);
    // No modal dialog is open yet, so the box must belong to the window given to the constructor.
    EXPECT_EQ(answerBox([&] { prompts.message(QStringLiteral("а"), MessageKind::Information); },
                        QString())
                  .owner,
              &mainWindow);
    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    // Unlike exec, show returns at once, so the dialog stays modal while the test goes on to ask.
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    QWidget* owner = nullptr;
    QTimer poll;
    // answerBox would not do here: it acts on the first visible modal widget, and that is already
    // the dialog. This timer passes over anything that is not a message box.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            owner = box->parentWidget();
            box->close();
        }
    });
    poll.start(10);
    QTimer::singleShot(5000, [&] {
        if (QApplication::activeModalWidget() != &dialog)
            QApplication::activeModalWidget()->close();
    });
    prompts.message(QStringLiteral("б"), MessageKind::Information);
    EXPECT_EQ(owner, &dialog);
}

// What a file dialog was set up to do, seen as it comes up; it is then accepted with `typed`
// in its name box and `filter` chosen, as a user would.
struct SeenDialog {
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    bool asksBeforeReplacing = false;
    QString title;
    QString directory;
    QString offeredName;
};

// Runs ask, which blocks in the dialog, while a timer fills in the dialog and accepts it. Returns
// the chosen path, or an empty one if the dialog was closed without a choice.
QString runFileDialog(const std::function<QString()>& ask, SeenDialog& seen, const QString& typed,
                      const QString& filter = {}) {
    int ticks = 0;
    bool accepted = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Ticks count only while a file dialog is up, so the first three are let pass and the
        // fourth acts. This gives the dialog time to settle before it is read and typed into.
        if (!dialog || accepted || ticks++ < 3) return;
        accepted = true;
        seen.mode = dialog->fileMode();
        seen.asksBeforeReplacing = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        seen.title = dialog->windowTitle();
        seen.directory = QDir(dialog->directory()).absolutePath();
        // This is the object name of the name box inside Qt's own dialog; a system's native dialog
        // has no such child.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        seen.offeredName = name ? name->text() : QString();
        // The filter is chosen before the name is set, because choosing one can change the
        // extension of a name already in the box.
        if (!filter.isEmpty()) dialog->selectNameFilter(filter);
        if (name) name->setText(typed);
        // Queued, so that this handler returns first; accepting may open a further box that
        // blocks.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    poll.start(20);
    // Does nothing to the dialog itself but brings the five-second limit. A checking dialog
    // refuses a missing file and stays open; this closes it, and ask then returns an empty path.
    NextModal watchdog([](QWidget*) {});
    const QString chosen = ask();
    EXPECT_TRUE(accepted) << "no file dialog came up";
    return chosen;
}

TEST(FileDialogs, LeaveTheFileToTheCommandUnlessAskedToCheckIt) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QtUserPrompts prompts(prompts::sorvelBoxes());
    const QString filter = QStringLiteral("Расчёт sorvel (*.json)");
    for (const bool checks : {false, true}) {
        SCOPED_TRACE(checks ? "the dialog checks" : "the command checks");
        // The same request serves opening and saving. Its last field decides whether the dialog
        // itself checks that a file exists or asks before replacing one.
        const FileDialogRequest request{
            QStringLiteral("Расчёт"), filter, QStringLiteral("json"), folder.path(), {}, checks};
        SeenDialog open;
        // a.json is not created in the folder, so the path comes back just when the dialog does
        // not check.
        const QString opened = runFileDialog([&] { return prompts.openFile(request); }, open,
                                             folder.path() + "/a.json");
        EXPECT_EQ(open.mode, checks ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        EXPECT_EQ(open.title, QStringLiteral("Расчёт"));
        EXPECT_EQ(open.directory, QDir(folder.path()).absolutePath());
        EXPECT_EQ(opened, checks ? QString() : folder.filePath("a.json"))
            << "a missing file is refused only by a checking dialog";
        SeenDialog save;
        // The typed name has no extension, and "b" must come back as "b.json" in both modes.
        const QString saved =
            runFileDialog([&] { return prompts.saveFile(request); }, save, folder.path() + "/b");
        EXPECT_EQ(save.mode, QFileDialog::AnyFile);
        EXPECT_EQ(save.asksBeforeReplacing, checks);
        EXPECT_EQ(saved, folder.filePath("b.json"));
    }
}

// The save dialog of a document opens in its folder with the name it suggests; a name typed
// without an extension gets the one of the filter chosen.
TEST(FileDialogs, OfferTheSuggestedNameAndGiveTheChosenFiltersExtension) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QtUserPrompts prompts(prompts::sorvelBoxes());
    const QString odt = QStringLiteral("Текст ODF (*.odt)");
    // The request gives no default extension and lists PDF first, so ".odt" can come only from the
    // filter chosen in the dialog. The checking flag is left at its default.
    const FileDialogRequest request{QStringLiteral("Сохранить отчёт"),
                                    QStringLiteral("Документ PDF (*.pdf);;") + odt,
                                    {},
                                    folder.path(),
                                    QStringLiteral("otchet-szz.pdf")};
    SeenDialog seen;
    const QString chosen = runFileDialog([&] { return prompts.saveFile(request); }, seen,
                                         folder.path() + "/отчёт", odt);
    EXPECT_EQ(seen.offeredName, QStringLiteral("otchet-szz.pdf"));
    EXPECT_EQ(seen.directory, QDir(folder.path()).absolutePath());
    EXPECT_FALSE(seen.asksBeforeReplacing) << "the command asks, in its own words";
    // Compared as standard strings, so that a failure prints readable names.
    EXPECT_EQ(chosen.toStdString(), folder.filePath(QStringLiteral("отчёт.odt")).toStdString());
}

}  // namespace
