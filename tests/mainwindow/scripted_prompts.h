#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "user_prompts.h"

namespace sorvel2::testing {

// Answers the main window's dialogs from preset lists and records what was asked. A dialog
// asked for with no answer left counts as cancelled (or No) and is recorded as unexpected.
class ScriptedPrompts : public UserPrompts {
  public:
    struct Message {
        QString text;
        MessageKind kind;
    };

    QStringList openAnswers;  // an empty text cancels
    QStringList saveAnswers;
    QList<bool> yesNoAnswers;

    QList<FileDialogRequest> openRequests;
    QList<FileDialogRequest> saveRequests;
    QList<Message> messages;
    QStringList questions;
    QStringList unexpected;

    QString openFile(const FileDialogRequest& request) override {
        openRequests << request;
        if (openAnswers.isEmpty()) {
            unexpected << QStringLiteral("open dialog \"%1\"").arg(request.title);
            return {};
        }
        return openAnswers.takeFirst();
    }

    QString saveFile(const FileDialogRequest& request) override {
        saveRequests << request;
        if (saveAnswers.isEmpty()) {
            unexpected << QStringLiteral("save dialog \"%1\"").arg(request.title);
            return {};
        }
        return saveAnswers.takeFirst();
    }

    void message(const QString& text, MessageKind kind) override {
        messages << Message{text, kind};
    }

    bool yesNo(const QString& question) override {
        questions << question;
        if (yesNoAnswers.isEmpty()) {
            unexpected << QStringLiteral("question \"%1\"").arg(question);
            return false;
        }
        return yesNoAnswers.takeFirst();
    }

    QStringList messageTexts() const {
        QStringList texts;
        for (const Message& m : messages) texts << m.text;
        return texts;
    }
};

}  // namespace sorvel2::testing
