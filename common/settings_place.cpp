/*
 * Sorts a folder by its facts, catalogue first: without one the other facts are not looked at.
 */
#include "common/settings_place.h"

namespace common {

FolderUse posixFolderUse(const ProgramFolderFacts& facts) {
    if (!facts.holdsCatalogue) return FolderUse::NotAProgramFolder;
    return facts.settingsWritable ? FolderUse::Portable : FolderUse::ReadOnlyPortable;
}

FolderUse windowsFolderUse(const ProgramFolderFacts& facts) {
    if (!facts.holdsCatalogue) return FolderUse::NotAProgramFolder;
    // Tested before writability, so a writable folder without the file stays Installed.
    if (!facts.holdsSettingsFile) return FolderUse::Installed;
    return facts.settingsWritable ? FolderUse::Portable : FolderUse::ReadOnlyPortable;
}

}  // namespace common
