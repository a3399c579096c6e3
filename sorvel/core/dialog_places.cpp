/*
 * A thin layer over DialogFolders that adds the current calculation file to each lookup and passes
 * chosen paths on to be remembered.
 */
#include "sorvel/core/dialog_places.h"

namespace sorvel {

DialogPlaces::DialogPlaces(common::DialogFolders::FolderTest isWritableFolder)
    : folders_(std::string(), std::move(isWritableFolder)) {}

std::string DialogPlaces::folderFor(common::FileKind kind) const {
    return folders_.folderFor(kind, calculationFile_);
}

void DialogPlaces::chosen(common::FileKind kind, const std::string& path) {
    folders_.remember(kind, path);
}

}  // namespace sorvel
