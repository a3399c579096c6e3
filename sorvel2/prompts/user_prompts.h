#pragma once

#include <QString>
#include <functional>

class QPageLayout;
class QPrinter;

namespace sorvel2 {

// One file dialog of the main window.
struct FileDialogRequest {
    QString title;
    QString filter;         // in Qt's form: "Файлы Баз Данных (*.dat)"
    QString defaultSuffix;  // added when the user types a name without an extension
    QString folder;         // the folder the dialog opens in
};

// Paints a document onto a printer's pages, as the printer's page layout sets them.
using PagePainter = std::function<void(QPrinter& printer)>;

// Information boxes carry the program's own texts; error boxes carry a failure that ended a
// command (a file that would not load or save, a calculation that could not be done); warning
// boxes tell of something doubtful that did not stop the command (a file that ended early).
enum class MessageKind { Information, Warning, Error };

// Every message box and file dialog of the main window goes through this, so that tests can
// answer them without a person.
class UserPrompts {
  public:
    virtual ~UserPrompts() = default;

    // The full path the user chose, or an empty text when the dialog was cancelled. Neither
    // dialog checks for existing files: the commands do that themselves.
    virtual QString openFile(const FileDialogRequest& request) = 0;
    virtual QString saveFile(const FileDialogRequest& request) = 0;

    // A modal box with an OK button. Line breaks may be "\n", "\r\n" or "\n\r".
    virtual void message(const QString& text, MessageKind kind) = 0;

    // A modal box with the buttons Yes and No; true for Yes.
    virtual bool yesNo(const QString& question) = 0;

    // Both print the pages `paint` draws on a printer titled `title`, on `layout` until the user
    // changes it. The print dialog paints once the user chose to print; the print preview
    // paints to show the pages, and from there the user prints, or saves a PDF through the
    // print dialog.
    virtual void print(const QString& title, const QPageLayout& layout,
                       const PagePainter& paint) = 0;
    virtual void printPreview(const QString& title, const QPageLayout& layout,
                              const PagePainter& paint) = 0;
};

}  // namespace sorvel2
