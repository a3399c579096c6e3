#pragma once

#include <QString>

#include "common/dialog_folders.h"

namespace prompts {
class UserPrompts;
}

namespace sorvel {

class DialogPlaces;

// The path to write a document of `kind` to: chosen in the save dialog, which opens in the
// kind's folder with `suggestedName`, and, when a file is there already, replaced only if the
// user agrees. Empty when the user cancels either question. The folder of the chosen file is
// the kind's from now on.
QString askSavePath(prompts::UserPrompts& prompts, const QString& caption, DialogPlaces& places,
                    common::FileKind kind, const QString& suggestedName, const QString& filters);

}  // namespace sorvel
