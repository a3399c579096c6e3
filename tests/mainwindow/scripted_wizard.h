#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <new>
#include <optional>
#include <utility>

#include "sorvel2/wizard_model/database_wizard.h"

namespace sorvel2::testing {

// Stands in for the wizard: records its caption and whether it was given a database to edit,
// and closes with OK giving back `result` (an empty database without one), or cancels.
class ScriptedWizard : public DatabaseWizard {
  public:
    QList<bool> answers;  // true: "Готово"; none left: cancelled, and recorded as unexpected
    std::optional<DbArrays> result;  // what an OK gives back
    QStringList captions;
    QList<bool> dbLoadedWhenShown;  // whether each showing was given a database to edit
    bool runsOutOfMemory = false;   // the next showing throws std::bad_alloc

    QStringList unexpected;

    std::optional<DbArrays> runModal(const QString& caption, const Catalogue&,
                                     const DbArrays* database) override {
        captions << caption;
        dbLoadedWhenShown << (database != nullptr);
        if (std::exchange(runsOutOfMemory, false)) throw std::bad_alloc();
        if (answers.isEmpty()) unexpected << QStringLiteral("wizard \"%1\"").arg(caption);
        const bool ok = !answers.isEmpty() && answers.takeFirst();
        if (!ok) return std::nullopt;
        return result.value_or(DbArrays{});
    }
};

}  // namespace sorvel2::testing
