#pragma once

#include <QList>
#include <QPageLayout>
#include <QPrinter>
#include <QString>
#include <QStringList>

#include "sorvel2/prompts/user_prompts.h"

namespace sorvel2::testing {

// Answers the main window's dialogs from preset lists and records what was asked. A dialog
// asked for with no answer left counts as cancelled (or No) and is recorded as unexpected; the
// window tests' fixture fails a test that leaves anything there.
class ScriptedPrompts : public UserPrompts {
  public:
    struct Message {
        QString text;
        MessageKind kind;
    };

    QStringList openAnswers;  // an empty text cancels
    QStringList saveAnswers;
    QList<bool> yesNoAnswers;
    // For the print dialog and the print preview alike: the PDF file the "printer" writes; an
    // empty text closes the dialog without printing.
    QStringList printAnswers;

    QList<FileDialogRequest> openRequests;
    QList<FileDialogRequest> saveRequests;
    QList<Message> messages;
    QStringList questions;
    QStringList unexpected;
    struct PrintJob {
        QString title;
        QPageLayout layout;
    };
    QList<PrintJob> prints;  // print dialogs
    QList<PrintJob> previews;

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

    void print(const QString& title, const QPageLayout& layout, const PagePainter& paint) override {
        prints << PrintJob{title, layout};
        printTo(QStringLiteral("print dialog \"%1\"").arg(title), layout, paint);
    }

    void printPreview(const QString& title, const QPageLayout& layout,
                      const PagePainter& paint) override {
        previews << PrintJob{title, layout};
        printTo(QStringLiteral("print preview \"%1\"").arg(title), layout, paint);
    }

    // Prints the pages as a PDF to the next answer, as the user's printer would.
    void printTo(const QString& dialog, const QPageLayout& layout, const PagePainter& paint) {
        if (printAnswers.isEmpty()) {
            unexpected << dialog;
            return;
        }
        const QString file = printAnswers.takeFirst();
        if (file.isEmpty()) return;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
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
