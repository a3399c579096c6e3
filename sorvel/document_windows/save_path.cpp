#include "sorvel/document_windows/save_path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "sorvel/core/dialog_places.h"
#include "sorvel/prompts/sorvel_prompts.h"

namespace sorvel {

QString askSavePath(QWidget* parent, UserPrompts& prompts, const QString& caption,
                    DialogPlaces& places, common::FileKind kind, const QString& suggestedName,
                    const QString& filters) {
    const QDir folder(QString::fromStdString(places.folderFor(kind)));
    const QString path =
        prompts.chooseSaveFile(parent, caption, folder.filePath(suggestedName), filters);
    if (path.isEmpty()) return {};
    places.chosen(kind, path.toStdString());
    if (QFileInfo::exists(path) &&
        !prompts.yesNo(parent, QStringLiteral("Файл «%1» уже существует. Заменить его?")
                                   .arg(QDir::toNativeSeparators(path))))
        return {};
    return path;
}

}  // namespace sorvel
