#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "common/prompts/user_prompts.h"

namespace prompts {

// How one window's boxes look: their titles by kind (an empty one is the program's display
// name) and the guide sections F1 opens over them (empty: the section of the window below).
struct BoxLook {
    QString informationTitle;
    QString warningTitle;
    QString errorTitle;
    QString aboutTitle;
    QString questionTitle;
    QString boxGuideSection;
    QString previewGuideSection;
};

// The prompts a user sees: Qt's message boxes, file and print dialogs. Each stands over the
// window the user works in (the modal dialog open, else the active window), else over
// `parent`.
class QtUserPrompts : public UserPrompts {
  public:
    explicit QtUserPrompts(BoxLook look, QWidget* parent = nullptr);

    void setParent(QWidget* parent);

    QString openFile(const FileDialogRequest& request) override;
    QString saveFile(const FileDialogRequest& request) override;
    void message(const QString& text, MessageKind kind) override;
    bool yesNo(const QString& question, Answer byDefault) override;
    Answer yesNoCancel(const QString& question) override;
    int runDialog(QDialog& dialog) override;
    void print(const PrintJob& job) override;
    void printPreview(const PrintJob& job) override;

  private:
    QWidget* owner() const;

    BoxLook look_;
    QPointer<QWidget> parent_;
};

// The boxes of Sorvel2's main window and summary window, of its database wizard, and of sorvel.
BoxLook sorvel2Boxes();
BoxLook sorvel2WizardBoxes();
BoxLook sorvelBoxes();

// The text as a box shows it: the programs' texts break lines with "\n", "\n\r" or "\r\n".
QString displayedMessage(const QString& text);

}  // namespace prompts
