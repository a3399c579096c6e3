/*
 * Puts the messages, questions and save dialog of sorvel on screen as modal Qt boxes, each of
 * which returns once the user has closed it.
 */
#include "user_prompts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace sorvel {

namespace {

// "Рисунок PNG (*.png)" gives "png".
QString suffixOfFilter(const QString& filter) {
    // Only the first pattern counts: "(*.jpg *.jpeg)" gives "jpg", while "(*)" and "(*.*)" give an
    // empty string.
    static const QRegularExpression pattern(QStringLiteral(R"(\*\.(\w+))"));
    const auto match = pattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

}  // namespace

void MessageBoxPrompts::message(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, QStringLiteral("Ошибка ввода"), text);
}

bool MessageBoxPrompts::yesNo(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Вопрос"), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    // Pressing Enter at once answers "Нет".
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString MessageBoxPrompts::chooseSaveFile(QWidget* parent, const QString& caption,
                                          const QString& suggestedPath, const QString& filters) {
    QString selectedFilter;
    QString path = QFileDialog::getSaveFileName(parent, caption, suggestedPath, filters,
                                                &selectedFilter, QFileDialog::DontConfirmOverwrite);
    const QString suffix = suffixOfFilter(selectedFilter);
    // With a PNG filter "plan" becomes "plan.png", but "plan.v2" already has the suffix "v2" and
    // stays. An empty path must stay empty, as callers read it as a cancelled dialog.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty() && !suffix.isEmpty())
        path += u'.' + suffix;
    return path;
}

}  // namespace sorvel
