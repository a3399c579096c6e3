/*
 * Asks where to save and returns the path only if no file is there or the user agrees to replace
 * it.
 */
#include "save_path.h"

#include <QDir>
#include <QFileInfo>

#include "sorvel_prompts.h"

namespace sorvel {

QString askSavePath(QWidget* parent, UserPrompts& prompts, const QString& caption,
                    const QString& suggestedPath, const QString& filters) {
    const QString path = prompts.chooseSaveFile(parent, caption, suggestedPath, filters);
    if (path.isEmpty()) return {};
    // A refusal ends the request; the save dialog is not shown again.
    if (QFileInfo::exists(path) &&
        !prompts.yesNo(parent, QStringLiteral("Файл «%1» уже существует. Заменить его?")
                                   .arg(QDir::toNativeSeparators(path))))
        return {};
    return path;
}

}  // namespace sorvel
