#pragma once

#include <QString>
#include <optional>

#include "sorvel2/data/ch_item.h"
#include "sorvel2/data/db_arrays.h"

namespace sorvel2 {

// What the main window needs of the database wizard: shown modally under a caption, it edits a
// copy of `database`, or starts empty without one, choosing elements from `catalogue`; it gives
// back the edited database when closed with OK ("Готово"), and nothing otherwise. It reads and
// writes no file. Tests of the main window pass a scripted wizard.
class DatabaseWizard {
  public:
    virtual ~DatabaseWizard() = default;
    virtual std::optional<DbArrays> runModal(const QString& caption, const Catalogue& catalogue,
                                             const DbArrays* database) = 0;
};

}  // namespace sorvel2
