/*
 * Two layers answer the program's questions: the base class declines whatever a subclass does not
 * override, and MessageBoxPrompts opens modal Qt dialogs over the given parent. A cancelled file
 * dialog comes back as an empty path and a cancelled question as false or Answer::Cancel, so the
 * base's answers lead callers down the same path as a user who cancels. The print preview is the
 * exception: it is fully built in the base, and MessageBoxPrompts inherits it.
 */
#include "sorvel/prompts/sorvel_prompts.h"

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QToolBar>

#include "common/guide/guide_section.h"
#include "common/window_text/window_text.h"

namespace sorvel {

// Prompts that a test does not script are cancelled.
QString UserPrompts::openFile(QWidget*, const QString&, const QString&, const QString&) {
    return {};
}

QString UserPrompts::saveFile(QWidget*, const QString&, const QString&, const QString&,
                              const QString&) {
    return {};
}

void UserPrompts::information(QWidget*, const QString&, const QString&) {}

bool UserPrompts::yesNo(QWidget*, const QString&) { return false; }

Answer UserPrompts::yesNoCancel(QWidget*, const QString&) { return Answer::Cancel; }

int UserPrompts::runDialog(QDialog&) { return QDialog::Rejected; }

int MessageBoxPrompts::runDialog(QDialog& dialog) { return dialog.exec(); }

QString UserPrompts::chooseSaveFile(QWidget*, const QString&, const QString&, const QString&) {
    return {};
}

void MessageBoxPrompts::message(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, QStringLiteral("Ошибка ввода"), text);
}

QString MessageBoxPrompts::openFile(QWidget* parent, const QString& title, const QString& filter,
                                    const QString& folder) {
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString MessageBoxPrompts::saveFile(QWidget* parent, const QString& title, const QString& filter,
                                    const QString& suffix, const QString& folder) {
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile accepts the name of a file that does not exist yet, and a single name at most, so
    // the first selected file is the whole answer.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    // Asking before a file is replaced is the dialog's default; it is stated here because the
    // save relies on it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    // An accepted dialog with nothing selected counts as cancelled, which keeps constFirst() away
    // from an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

void MessageBoxPrompts::information(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::information(parent, title, text);
}

bool MessageBoxPrompts::yesNo(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Вопрос"), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    // Enter answers "Нет", so agreeing takes a deliberate choice; any result other than Yes comes
    // back as false.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

Answer MessageBoxPrompts::yesNoCancel(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Вопрос"), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        // Cancel, Escape and the close box all end here, so only a pressed "Да" or "Нет" counts as
        // an answer.
        default:
            return Answer::Cancel;
    }
}

QString MessageBoxPrompts::chooseSaveFile(QWidget* parent, const QString& caption,
                                          const QString& suggestedPath, const QString& filters) {
    QString selectedFilter;
    QString path = QFileDialog::getSaveFileName(parent, caption, suggestedPath, filters,
                                                &selectedFilter, QFileDialog::DontConfirmOverwrite);
    const QString suffix = window_text::firstSuffixOfFilter(selectedFilter);
    // The suffix is added after the dialog has closed, so a question about replacing must be asked
    // about the returned path, not the typed name. With "odt" as the filter's suffix, "report"
    // becomes "report.odt", while "report.pdf" stays as typed.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty() && !suffix.isEmpty())
        path += u'.' + suffix;
    return path;
}

void UserPrompts::printPreview(QWidget* parent, const QString& title, QPrinter& printer,
                               const std::function<void(QPrinter*)>& paint,
                               const std::vector<PreviewCommand>& extra) {
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(title);
    guide::setSection(&preview, QStringLiteral("sorvel-documents"));
    // The preview asks for its pages again when the page setup changes, so `paint` may run several
    // times and has to draw the whole document each time.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, paint);
    // Our commands come first: at the dialog's first width Qt's own buttons already fill the
    // bar, and whatever stands after them is hidden behind its overflow button.
    auto* toolBar = preview.findChild<QToolBar*>();
    // Without a tool bar to be found the extra commands are left out and the preview still opens.
    if (toolBar && !extra.empty()) {
        // Inserting each command before this remembered action keeps the order of `extra`: A and B
        // give A, B, separator, Qt's buttons. On an empty bar it is null, so the commands are
        // appended and need no separator.
        QAction* first = toolBar->actions().value(0);
        for (const PreviewCommand& command : extra) {
            auto* action = new QAction(command.caption, toolBar);
            action->setToolTip(command.caption);
            // The references stay valid because exec() below blocks: `extra` and `preview` both
            // outlive every click. A preview that is not modal would need copies here.
            QObject::connect(action, &QAction::triggered,
                             [&command, &preview] { command.run(&preview); });
            toolBar->insertAction(first, action);
        }
        if (first) toolBar->insertSeparator(first);
    }
    preview.exec();
}

}  // namespace sorvel
