#pragma once

#include <QList>
#include <QPageLayout>
#include <QPrinter>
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
    QStringList printAnswers;  // a PDF file the "printer" writes; an empty text cancels
    // Where a print preview prints its pages, as a PDF through a QPrinter; empty: nowhere.
    QString previewPrintsTo;

    QList<FileDialogRequest> openRequests;
    QList<FileDialogRequest> saveRequests;
    QList<Message> messages;
    QStringList questions;
    int printRequests = 0;
    QStringList unexpected;
    struct Preview {
        QString title;
        QPageLayout layout;
    };
    QList<Preview> previews;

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

    bool choosePrinter(QPrinter& printer) override {
        ++printRequests;
        if (printAnswers.isEmpty()) {
            unexpected << QStringLiteral("print dialog");
            return false;
        }
        const QString file = printAnswers.takeFirst();
        if (file.isEmpty()) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    }

    void printPreview(const QString& title, const QPageLayout& layout,
                      const PagePainter& paint) override {
        previews << Preview{title, layout};
        if (previewPrintsTo.isEmpty()) return;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(previewPrintsTo);
        printer.setPageLayout(layout);
        paint(printer);
    }

    QStringList messageTexts() const {
        QStringList texts;
        for (const Message& m : messages) texts << m.text;
        return texts;
    }
};

}  // namespace sorvel2::testing
