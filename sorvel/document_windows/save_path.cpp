/*
 * Asks where to save a document and returns the path to write to, or an empty string if the user
 * backs out.
 */
#include "sorvel/document_windows/save_path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/prompts/user_prompts.h"
#include "sorvel/core/dialog_places.h"

namespace sorvel {

QString askSavePath(prompts::UserPrompts& prompts, const QString& caption, DialogPlaces& places,
                    common::FileKind kind, const QString& suggestedName, const QString& filters) {
    // No default suffix: a name typed without one gets the suffix of the filter chosen.
    const QString path = prompts.saveFile(
        {caption, filters, {}, QString::fromStdString(places.folderFor(kind)), suggestedName});
    if (path.isEmpty()) return {};
    // Remembered before the question about replacing, so a refusal there still moves the folder
    // for the next dialog; a cancelled dialog does not reach this line.
    places.chosen(kind, path.toStdString());
    if (QFileInfo::exists(path) &&
        !prompts.yesNo(QStringLiteral("Файл «%1» уже существует. Заменить его?")
                           .arg(QDir::toNativeSeparators(path)),
                       prompts::Answer::No))
        return {};
    return path;
}

}  // namespace sorvel
