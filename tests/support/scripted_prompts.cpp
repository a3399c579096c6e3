/*
 * Stands in for the user: each prompt is first recorded, then answered from the front of its list,
 * which uses that answer up. A prompt that finds no answer adds a line to `unexpected` and returns
 * the cancelling result, so the code under test goes on and the fault surfaces later in
 * verifyScripted(). Messages need no answer; checkedMessages_ counts how many of them a test has
 * read.
 */
#include "tests/support/scripted_prompts.h"

#include <QDialog>
#include <QPrinter>

namespace prompts::testing {

ScriptedPrompts::~ScriptedPrompts() { verifyScripted(); }

QStringList ScriptedPrompts::messageTexts() {
    // Messages that arrive after this call lie beyond the count and are unchecked again.
    checkedMessages_ = messages.size();
    QStringList texts;
    for (const Message& m : messages) texts << m.text;
    return texts;
}

QStringList ScriptedPrompts::takeMessages() {
    QStringList texts = messageTexts();
    messages.clear();
    // The count is an index into `messages`, so it goes back to zero with the emptied list.
    checkedMessages_ = 0;
    return texts;
}

QStringList ScriptedPrompts::unscripted() const {
    QStringList faults = unexpected;
    if (!messagesMustBeChecked) return faults;
    // With two of three messages checked, only messages[2] is reported.
    for (qsizetype i = std::min(checkedMessages_, messages.size()); i < messages.size(); ++i)
        faults << QStringLiteral("unchecked message \"%1\"").arg(messages[i].text);
    return faults;
}

void ScriptedPrompts::verifyScripted() {
    // The faults are copied before the state is reset, and the reset comes before failTest, so a
    // later call, such as the destructor's, does not report them twice.
    const QStringList faults = unscripted();
    unexpected.clear();
    checkedMessages_ = messages.size();
    if (!faults.isEmpty() && failTest)
        failTest(QStringLiteral("prompts the test did not script:\n") + faults.join(u'\n'));
}

QString ScriptedPrompts::fileAnswer(QStringList& answers, const char* dialog,
                                    const FileDialogRequest& request) {
    // Title and folder are recorded even when no answer is left.
    dialogs << request.title;
    dialogFolders << request.folder;
    if (answers.isEmpty()) {
        unexpected << QStringLiteral("%1 \"%2\"").arg(QLatin1String(dialog), request.title);
        return {};
    }
    return answers.takeFirst();
}

QString ScriptedPrompts::openFile(const FileDialogRequest& request) {
    openRequests << request;
    return fileAnswer(openAnswers, "open dialog", request);
}

QString ScriptedPrompts::saveFile(const FileDialogRequest& request) {
    saveRequests << request;
    return fileAnswer(saveAnswers, "save dialog", request);
}

void ScriptedPrompts::message(const QString& text, MessageKind kind) {
    messages << Message{text, kind};
}

bool ScriptedPrompts::yesNo(const QString& question, Answer byDefault) {
    questions << question;
    defaultAnswers << byDefault;
    if (yesNoAnswers.isEmpty()) {
        unexpected << QStringLiteral("question \"%1\"").arg(question);
        // The answer is "no" whatever byDefault says; the default is only recorded.
        return false;
    }
    return yesNoAnswers.takeFirst();
}

Answer ScriptedPrompts::yesNoCancel(const QString& question) {
    questions << question;
    if (yesNoCancelAnswers.isEmpty()) {
        unexpected << QStringLiteral("question with «Отмена» \"%1\"").arg(question);
        return Answer::Cancel;
    }
    return yesNoCancelAnswers.takeFirst();
}

int ScriptedPrompts::runDialog(QDialog& dialog) {
    dialogs << dialog.windowTitle();
    if (!fillDialog) {
        unexpected << QStringLiteral("dialog \"%1\"").arg(dialog.windowTitle());
        return QDialog::Rejected;
    }
    // The dialog is shown without exec(), so no event loop waits here: fillDialog must have closed
    // it on return, as its result is read at once.
    dialog.show();
    fillDialog(dialog);
    return dialog.result();
}

void ScriptedPrompts::print(const PrintJob& job) {
    prints << Printout{job.title, job.layout};
    printTo(QStringLiteral("print dialog \"%1\"").arg(job.title), job);
}

void ScriptedPrompts::printPreview(const PrintJob& job) {
    previews << Printout{job.title, job.layout};
    // A preview shown by the test itself takes nothing from printAnswers.
    if (showPreview) return showPreview(job);
    printTo(QStringLiteral("print preview \"%1\"").arg(job.title), job);
}

void ScriptedPrompts::printTo(const QString& dialog, const PrintJob& job) {
    if (printAnswers.isEmpty()) {
        unexpected << dialog;
        return;
    }
    const QString file = printAnswers.takeFirst();
    // An empty answer is a scripted cancel and no fault, unlike an empty list.
    if (file.isEmpty()) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    // The layout is set before paint() starts drawing, so that the first page already has it.
    printer.setPageLayout(job.layout);
    job.paint(printer);
}

}  // namespace prompts::testing
