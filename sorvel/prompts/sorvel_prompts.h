#pragma once

#include <QString>
#include <functional>
#include <vector>

class QDialog;
class QPrinter;
class QWidget;

namespace sorvel {

// A command a print preview offers beside its own, run over the preview.
struct PreviewCommand {
    QString caption;
    std::function<void(QWidget* preview)> run;
};

// The answers to a question with "Да", "Нет" and "Отмена".
enum class Answer { Yes, No, Cancel };

// Every message and file dialog of sorvel goes through this, so tests can answer them without
// a person.
class UserPrompts {
  public:
    virtual ~UserPrompts() = default;
    // A modal box with an OK button over `parent`, telling the user what is wrong.
    virtual void message(QWidget* parent, const QString& text) = 0;
    // The file to read, or an empty text when the user cancels; the dialog opens in `folder`.
    virtual QString openFile(QWidget* parent, const QString& title, const QString& filter,
                             const QString& folder);
    // The file to write, or an empty text when the user cancels. The dialog opens in `folder`,
    // adds `suffix` to a name without one and asks before an existing file is replaced.
    virtual QString saveFile(QWidget* parent, const QString& title, const QString& filter,
                             const QString& suffix, const QString& folder);
    // A modal box with an OK button that tells, not warns.
    virtual void information(QWidget* parent, const QString& title, const QString& text);
    // Runs a dialog of our own modally and gives its result (QDialog::Accepted or Rejected);
    // a test fills the dialog in instead.
    virtual int runDialog(QDialog& dialog);
    // A modal question with "Да" and "Нет"; true for "Да".
    virtual bool yesNo(QWidget* parent, const QString& text);
    // A modal question with "Да", "Нет" and "Отмена"; Escape and the close box cancel.
    virtual Answer yesNoCancel(QWidget* parent, const QString& text);
    // A save dialog for a document with several formats (`filters`); the chosen path with the
    // suffix of the chosen filter when the user typed none, or an empty string when the user
    // cancelled. It does not ask about replacing a file: the caller asks with yesNo, so a
    // test can answer that question too.
    virtual QString chooseSaveFile(QWidget* parent, const QString& caption,
                                   const QString& suggestedPath, const QString& filters);
    // A print preview titled `title` of the pages `paint` draws on `printer`, with its print
    // button and the `extra` commands. Qt's own preview unless a test scripts it.
    virtual void printPreview(QWidget* parent, const QString& title, QPrinter& printer,
                              const std::function<void(QPrinter*)>& paint,
                              const std::vector<PreviewCommand>& extra = {});
};

class MessageBoxPrompts : public UserPrompts {
  public:
    void message(QWidget* parent, const QString& text) override;
    QString openFile(QWidget* parent, const QString& title, const QString& filter,
                     const QString& folder) override;
    QString saveFile(QWidget* parent, const QString& title, const QString& filter,
                     const QString& suffix, const QString& folder) override;
    void information(QWidget* parent, const QString& title, const QString& text) override;
    bool yesNo(QWidget* parent, const QString& text) override;
    Answer yesNoCancel(QWidget* parent, const QString& text) override;
    int runDialog(QDialog& dialog) override;
    QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& suggestedPath,
                           const QString& filters) override;
};

}  // namespace sorvel
