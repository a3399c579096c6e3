#pragma once

#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <functional>

#include "common/prompts/user_prompts.h"

namespace prompts::testing {

// Answers the windows' prompts from preset lists, in order, and records what was asked, so a
// test runs without a person. A dialog or question asked with no answer left is cancelled (or
// answered "Нет") and recorded as unexpected; so is, when `messagesMustBeChecked` is set, a
// message no check looked at (through messageTexts() or takeMessages()). verifyScripted(), and
// the destructor, hand what was unexpected to `failTest`, the test framework's failure.
class ScriptedPrompts : public UserPrompts {
  public:
    struct Message {
        QString text;
        MessageKind kind;
    };
    struct Printout {
        QString title;
        QPageLayout layout;
    };

    ScriptedPrompts() = default;
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;
    ~ScriptedPrompts() override;

    // The answers; an empty file name cancels its dialog.
    QStringList openAnswers;
    QStringList saveAnswers;
    QList<bool> yesNoAnswers;
    QList<Answer> yesNoCancelAnswers;
    // For the print dialog and the print preview alike: the PDF file the "printer" writes; an
    // empty text closes the dialog without printing.
    QStringList printAnswers;
    // Shows a print preview itself (a test that drives the real one), instead of printAnswers.
    std::function<void(const PrintJob& job)> showPreview;
    // Fills in a dialog of our own as the user would and closes it (accept or reject).
    std::function<void(QDialog&)> fillDialog;

    // What was asked.
    QList<FileDialogRequest> openRequests;
    QList<FileDialogRequest> saveRequests;
    QStringList dialogs;        // the titles of the file dialogs and our own dialogs, in order
    QStringList dialogFolders;  // the folder each file dialog opened in, in order
    QList<Message> messages;
    QStringList questions;         // with "Да" and "Нет", and with "Отмена" too
    QList<Answer> defaultAnswers;  // each yes-or-no question's answer to Enter
    QList<Printout> prints;        // print dialogs
    QList<Printout> previews;
    QStringList unexpected;

    bool messagesMustBeChecked = false;
    std::function<void(const QString& faults)> failTest;

    // The messages' texts so far; looking at them counts as checking them.
    QStringList messageTexts();
    // The texts of the messages shown since the last call, which the test now answers for.
    QStringList takeMessages();
    // Everything unexpected so far, and the messages not checked when they must be.
    QStringList unscripted() const;
    // Hands what is unscripted to `failTest` once, and forgets it.
    void verifyScripted();

    QString openFile(const FileDialogRequest& request) override;
    QString saveFile(const FileDialogRequest& request) override;
    void message(const QString& text, MessageKind kind) override;
    bool yesNo(const QString& question, Answer byDefault) override;
    Answer yesNoCancel(const QString& question) override;
    int runDialog(QDialog& dialog) override;
    void print(const PrintJob& job) override;
    void printPreview(const PrintJob& job) override;

  private:
    QString fileAnswer(QStringList& answers, const char* dialog, const FileDialogRequest& request);
    // Prints the pages as a PDF to the next answer, as the user's printer would.
    void printTo(const QString& dialog, const PrintJob& job);

    qsizetype checkedMessages_ = 0;
};

}  // namespace prompts::testing
