#pragma once

#include <QPageLayout>
#include <QString>
#include <functional>
#include <vector>

class QDialog;
class QPrinter;
class QWidget;

// Every message box, question and file dialog of both programs, and the print dialogs, behind one
// interface: the windows ask through it, the real one shows Qt's dialogs, tests answer it.
namespace prompts {

// One file dialog.
struct FileDialogRequest {
    QString title;
    QString filter;  // in Qt's form: "Файлы Баз Данных (*.dat)", several joined by ";;"
    QString defaultSuffix;  // added when the user types a name without an extension
    QString folder;         // the folder the dialog opens in
    QString fileName = {};  // the name it offers, if any
    // Most commands test for existing and missing files themselves and say so in their own
    // words, so the dialog hands back any name typed. Set, the open dialog takes only an existing
    // file and the save dialog asks before a file is replaced.
    bool dialogChecksTheFile = false;
};

// Information tells what was done; a warning says the command was refused, or that something
// doubtful did not stop it (a file that ended early), and nothing was changed; an error is a
// failure that ended a command (a file that would not load or save). About is the program's
// "О программе".
enum class MessageKind { Information, Warning, Error, About };

// The answers to a question.
enum class Answer { Yes, No, Cancel };

// Paints a document onto a printer's pages, as the printer's page layout sets them.
using PagePainter = std::function<void(QPrinter& printer)>;

// A command a print preview offers beside its own, run over the preview.
struct PreviewCommand {
    QString caption;
    std::function<void(QWidget* preview)> run;
};

// Pages to print, titled `title` (the print job's and the preview's title), on `layout` until
// the user changes it.
struct PrintJob {
    QString title;
    QPageLayout layout;
    PagePainter paint;
    std::vector<PreviewCommand> previewCommands = {};
};

class UserPrompts {
  public:
    virtual ~UserPrompts() = default;

    // The full path the user chose, or an empty text when the dialog was cancelled.
    virtual QString openFile(const FileDialogRequest& request) = 0;
    virtual QString saveFile(const FileDialogRequest& request) = 0;

    // A modal box with an OK button. Line breaks may be "\n", "\r\n" or "\n\r".
    virtual void message(const QString& text, MessageKind kind) = 0;

    // A modal question with "Да" and "Нет", `byDefault` the answer Enter gives; Escape and the
    // close box answer "Нет". True for "Да".
    virtual bool yesNo(const QString& question, Answer byDefault) = 0;

    // A modal question with "Да", "Нет" and "Отмена", "Да" the default; Escape and the close
    // box cancel.
    virtual Answer yesNoCancel(const QString& question) = 0;

    // Runs a dialog of our own modally and gives its result (QDialog::Accepted or Rejected);
    // a test fills the dialog in instead.
    virtual int runDialog(QDialog& dialog) = 0;

    // The print dialog paints the pages once the user chose to print; the print preview paints
    // them to show them, with the job's own commands first on its tool bar, and from there the
    // user prints, or saves a PDF through the print dialog.
    virtual void print(const PrintJob& job) = 0;
    virtual void printPreview(const PrintJob& job) = 0;
};

}  // namespace prompts
