#pragma once

// Whether a folder the program runs from keeps the user's settings, for each system's rule. Both
// rules are plain functions, so that each can be tried on any system; the running program takes
// its own system's through common::settingsPlaceRule (platform.h).
namespace common {

// What a folder that may hold the program's files holds.
struct ProgramFolderFacts {
    bool holdsCatalogue = false;
    bool holdsSettingsFile = false;
    // The program may write the settings file there: the file when it exists, else the folder.
    bool settingsWritable = false;
};

enum class FolderUse {
    NotAProgramFolder,  // no catalogue: look in the next folder
    Installed,          // the catalogue from here; the settings in the user's own folder
    Portable,           // a portable copy that keeps its settings here
    ReadOnlyPortable,   // a portable copy that may not write here: a settings file made ready
                        // here is read, what the user changes goes to the user's own folder
};

// POSIX: a folder holding the catalogue is portable (the build folder ./run and the tests use);
// installed programs keep their catalogue elsewhere (share/sorvel).
FolderUse posixFolderUse(const ProgramFolderFacts& facts);
// Windows: an installed copy holds the catalogue beside the programs, and a per-user install may
// write there; only the settings file beside the programs, as the portable zip ships it, makes a
// copy portable.
FolderUse windowsFolderUse(const ProgramFolderFacts& facts);

}  // namespace common
