#pragma once

#include <QList>
#include <QStringList>

#include "sorvel2/wizard/wizard_prompts.h"

namespace wizard_test {

// Answers the wizard's question from a preset list and records every message and question. A
// question with no answer left is answered "Нет" and recorded as unexpected.
class ScriptedWizardPrompts : public sorvel2::WizardPrompts {
  public:
    struct Message {
        QString text;
        Kind kind;
    };

    QList<bool> yesNoAnswers;
    QList<Message> messages;
    QStringList questions;
    QStringList unexpected;

    void message(const QString& text, Kind kind) override { messages << Message{text, kind}; }

    bool yesNo(const QString& question) override {
        questions << question;
        if (yesNoAnswers.isEmpty()) {
            unexpected << QStringLiteral("question \"%1\"").arg(question);
            return false;
        }
        return yesNoAnswers.takeFirst();
    }

    // The texts of the messages shown since the last call, which the test now answers for.
    QStringList takeMessages() {
        QStringList texts;
        for (const Message& m : std::exchange(messages, {})) texts << m.text;
        return texts;
    }
};

}  // namespace wizard_test
