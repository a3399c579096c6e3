/*
 * Puts questions and notices to the user through modal Qt dialogs and hands back plain values: a
 * path, a yes or no, or pages painted on a printer. Opening and saving share one routine that
 * differs only in the accept mode, and both box methods pass their text through the same
 * line-break clean-up. Each call builds its dialog on the stack and blocks until it closes, so the
 * only state kept between calls is the parent widget.
 */
#include "sorvel2/prompts/qt_user_prompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>

#include "common/guide/guide_section.h"
#include "common/window_text/window_text.h"

namespace sorvel2 {

namespace {

// With several filters, a name typed without an extension gets the one of the filter chosen.
void followChosenFilter(QFileDialog& dialog) {
    // A filter from which no suffix can be read leaves the previous default suffix in force.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& f) {
        const QString suffix = window_text::firstSuffixOfFilter(f);
        if (!suffix.isEmpty()) dialog.setDefaultSuffix(suffix);
    });
}

QString askForFile(QWidget* parent, const FileDialogRequest& request,
                   QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, request.title, request.folder, request.filter);
    dialog.setAcceptMode(mode);
    // The commands test for existing and missing files themselves and say so in their own
    // words, so the dialog must hand back any name the user typed.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setDefaultSuffix(request.defaultSuffix);
    followChosenFilter(dialog);
    // Cancelling gives an empty string, which callers must test for before using the path.
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

void setUpPrinter(QPrinter& printer, const QString& title, const QPageLayout& layout) {
    printer.setPageLayout(layout);
    printer.setDocName(title);
}

}  // namespace

// The pairs must go before the lone "\r": otherwise "a\n\rb" would become "a\n\nb", with a blank
// line, instead of "a\nb". Mixed runs keep their count too: "\n\r\n\r" becomes "\n\n\r" in the
// first step and "\n\n" in the second.
QString displayedMessage(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QtUserPrompts::QtUserPrompts(QWidget* parent) : parent_(parent) {}

// The pointer is a QPointer, so it turns null if the widget is destroyed, and later dialogs then
// open without a parent.
void QtUserPrompts::setParent(QWidget* parent) { parent_ = parent; }

QString QtUserPrompts::openFile(const FileDialogRequest& request) {
    return askForFile(parent_, request, QFileDialog::AcceptOpen);
}

QString QtUserPrompts::saveFile(const FileDialogRequest& request) {
    return askForFile(parent_, request, QFileDialog::AcceptSave);
}

void QtUserPrompts::message(const QString& text, MessageKind kind) {
    const bool error = kind == MessageKind::Error;
    const QMessageBox::Icon icon = error                          ? QMessageBox::Critical
                                   : kind == MessageKind::Warning ? QMessageBox::Warning
                                                                  : QMessageBox::Information;
    QMessageBox box(icon,
                    error                          ? QStringLiteral("Ошибка")
                    : kind == MessageKind::Warning ? QStringLiteral("Предупреждение")
                                                   : QStringLiteral("Sorvel2"),
                    displayedMessage(text), QMessageBox::Ok, parent_);
    // Plain text keeps Qt from reading a message that contains "<" as rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool QtUserPrompts::yesNo(const QString& question) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Подтверждение"),
                    displayedMessage(question), QMessageBox::Yes | QMessageBox::No, parent_);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    // Closing the box with Escape counts as No.
    return box.exec() == QMessageBox::Yes;
}

void QtUserPrompts::print(const QString& title, const QPageLayout& layout,
                          const PagePainter& paint) {
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, title, layout);
    QPrintDialog dialog(&printer, parent_);
    // The dialog writes the user's choices into this same printer, so the painter must take the
    // page layout from the printer it receives.
    if (dialog.exec() == QDialog::Accepted) paint(printer);
}

void QtUserPrompts::printPreview(const QString& title, const QPageLayout& layout,
                                 const PagePainter& paint) {
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, title, layout);
    QPrintPreviewDialog dialog(&printer, parent_);
    dialog.setWindowTitle(title);
    guide::setSection(&dialog, QStringLiteral("sorvel2-documents"));
    // The preview asks for the pages again whenever its settings change, so the painter must be
    // repeatable. Capturing it by reference works because exec() returns before the reference
    // ends.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [&paint](QPrinter* pages) { paint(*pages); });
    dialog.exec();
}

}  // namespace sorvel2
