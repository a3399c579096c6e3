#pragma once

#include <QDialog>

#include "database_wizard.h"

namespace sorvel2 {

// Stands in for the database wizard in builds without it: an empty dialog that never
// finishes with OK, so the create and edit commands change nothing.
class PlaceholderWizard : public QDialog, public DatabaseWizard {
    Q_OBJECT

  public:
    explicit PlaceholderWizard(QWidget* parent = nullptr);
    bool runModal(const QString& caption) override;
};

}  // namespace sorvel2
