#pragma once

#include <QDialog>

#include "common/prompts/user_prompts.h"

namespace monkey {

// Prompts that decline whatever they are asked: every dialog cancelled, every question answered
// "Нет" (or "Отмена"), nothing printed; messages are counted. A walk's prompts answer by
// chance what their windows ask, and leave the rest to these.
class DecliningPrompts : public prompts::UserPrompts {
  public:
    int messages = 0;

    QString openFile(const prompts::FileDialogRequest&) override { return {}; }
    QString saveFile(const prompts::FileDialogRequest&) override { return {}; }
    void message(const QString&, prompts::MessageKind) override { ++messages; }
    bool yesNo(const QString&, prompts::Answer) override { return false; }
    prompts::Answer yesNoCancel(const QString&) override { return prompts::Answer::Cancel; }
    int runDialog(QDialog&) override { return QDialog::Rejected; }
    void print(const prompts::PrintJob&) override {}
    void printPreview(const prompts::PrintJob&) override {}
};

}  // namespace monkey
