#pragma once

#include <QPointer>
#include <QWidget>

#include "sorvel2/prompts/user_prompts.h"

namespace sorvel2 {

// The prompts a user sees: Qt's message boxes and file dialogs, modal over `parent`.
class QtUserPrompts : public UserPrompts {
  public:
    explicit QtUserPrompts(QWidget* parent = nullptr);

    void setParent(QWidget* parent);

    QString openFile(const FileDialogRequest& request) override;
    QString saveFile(const FileDialogRequest& request) override;
    void message(const QString& text, MessageKind kind) override;
    bool yesNo(const QString& question) override;
    void print(const QString& title, const QPageLayout& layout, const PagePainter& paint) override;
    void printPreview(const QString& title, const QPageLayout& layout,
                      const PagePainter& paint) override;

  private:
    QPointer<QWidget> parent_;
};

// The message as a box shows it: the program's texts break lines with "\n\r" or "\r\n".
QString displayedMessage(const QString& text);

}  // namespace sorvel2
