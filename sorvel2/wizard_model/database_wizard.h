#pragma once

#include <QString>

namespace sorvel2 {

// What the main window needs of the database wizard: show it modally under a caption and tell
// whether it closed with OK ("Готово"). The wizard reads SharedState::DbLoaded at activation and
// leaves its result in SharedState::Ar2. Tests of the main window pass a scripted wizard.
class DatabaseWizard {
  public:
    virtual ~DatabaseWizard() = default;
    virtual bool runModal(const QString& caption) = 0;
};

}  // namespace sorvel2
