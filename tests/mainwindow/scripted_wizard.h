#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <new>
#include <optional>
#include <utility>

#include "sorvel2/data/MainForm2.h"
#include "sorvel2/wizard_model/database_wizard.h"

namespace sorvel2::testing {

// Stands in for the wizard: records its caption and whether it was to open on the current
// database, and closes with OK after leaving `result` in Ar2, or cancels.
class ScriptedWizard : public DatabaseWizard {
  public:
    explicit ScriptedWizard(SharedState& state) : state_(state) {}

    QList<bool> answers;  // true: "Готово"; none left: cancelled, and recorded as unexpected
    std::optional<DbArrays> result;  // what an OK leaves in Ar2
    QStringList captions;
    QList<bool> dbLoadedWhenShown;
    bool runsOutOfMemory = false;  // the next showing throws std::bad_alloc

    QStringList unexpected;

    bool runModal(const QString& caption) override {
        captions << caption;
        dbLoadedWhenShown << state_.DbLoaded;
        if (std::exchange(runsOutOfMemory, false)) throw std::bad_alloc();
        if (answers.isEmpty()) unexpected << QStringLiteral("wizard \"%1\"").arg(caption);
        const bool ok = !answers.isEmpty() && answers.takeFirst();
        if (ok && result) state_.Ar2 = *result;
        return ok;
    }

  private:
    SharedState& state_;
};

}  // namespace sorvel2::testing
