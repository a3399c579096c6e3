#include "user_prompts.h"

#include <QMessageBox>

namespace sorvel {

void MessageBoxPrompts::message(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, QStringLiteral("Ошибка ввода"), text);
}

}  // namespace sorvel
