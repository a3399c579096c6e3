#include "user_prompts.h"

#include <QFileDialog>
#include <QMessageBox>

namespace sorvel {

// Prompts that a test does not script are cancelled.
QString UserPrompts::openFile(QWidget*, const QString&, const QString&) { return {}; }

QString UserPrompts::saveFile(QWidget*, const QString&, const QString&, const QString&) {
    return {};
}

void UserPrompts::information(QWidget*, const QString&, const QString&) {}

void MessageBoxPrompts::message(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, QStringLiteral("Ошибка ввода"), text);
}

QString MessageBoxPrompts::openFile(QWidget* parent, const QString& title, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

QString MessageBoxPrompts::saveFile(QWidget* parent, const QString& title, const QString& filter,
                                    const QString& suffix) {
    QFileDialog dialog(parent, title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    // Asking before a file is replaced is the dialog's default; it is stated here because the
    // save relies on it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

void MessageBoxPrompts::information(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::information(parent, title, text);
}

}  // namespace sorvel
