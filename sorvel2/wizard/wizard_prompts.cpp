#include "sorvel2/wizard/wizard_prompts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "common/guide/guide_section.h"

namespace sorvel2 {

namespace {

// F1 over any of the wizard's messages, the question before closing included, opens the part of
// the guide that explains them and says what to do.
constexpr auto MessagesSection = "wizard-messages";

}  // namespace

void QtWizardPrompts::message(const QString& text, Kind kind) {
    const QMessageBox::Icon icon = kind == Kind::Error     ? QMessageBox::Critical
                                   : kind == Kind::Warning ? QMessageBox::Warning
                                                           : QMessageBox::Information;
    QMessageBox box(icon, QApplication::applicationDisplayName(), text, QMessageBox::Ok, parent_);
    box.setTextFormat(Qt::PlainText);
    guide::setSection(&box, QString::fromLatin1(MessagesSection));
    box.exec();
}

bool QtWizardPrompts::yesNo(const QString& question) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), question,
                    QMessageBox::Yes | QMessageBox::No, parent_);
    box.setTextFormat(Qt::PlainText);
    guide::setSection(&box, QString::fromLatin1(MessagesSection));
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    // A slip of Enter must not throw away what was typed.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace sorvel2
