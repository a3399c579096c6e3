#pragma once

#include <QString>

class QWidget;

namespace sorvel {

class UserPrompts;

// The path to write a document to: chosen in the save dialog and, when a file is there
// already, replaced only if the user agrees. Empty when the user cancels either question.
QString askSavePath(QWidget* parent, UserPrompts& prompts, const QString& caption,
                    const QString& suggestedPath, const QString& filters);

}  // namespace sorvel
