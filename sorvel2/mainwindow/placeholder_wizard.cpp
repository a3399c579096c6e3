/*
 * Shows an empty modal dialog under the given caption and reports every outcome as not confirmed.
 */
#include "placeholder_wizard.h"

namespace sorvel2 {

PlaceholderWizard::PlaceholderWizard(QWidget* parent) : QDialog(parent) { resize(480, 320); }

bool PlaceholderWizard::runModal(const QString& caption) {
    setWindowTitle(caption);
    exec();
    return false;
}

}  // namespace sorvel2
