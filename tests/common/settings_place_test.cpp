/*
 * Runs one table of folder facts through the POSIX rule and the Windows rule, then checks that
 * settingsPlaceRule answers as the rule of the system the tests are built for. In the table the
 * two rules part only where there is a catalogue but no settings file: Windows calls such a folder
 * Installed, writable or not, while POSIX goes by whether settings can be written.
 */
#include <gtest/gtest.h>

#include "common/platform.h"
#include "common/settings_place.h"

using namespace common;

namespace {

struct Case {
    const char* folder;
    ProgramFolderFacts facts;  // catalogue, settings file, settings writable
    FolderUse posix;
    FolderUse windows;
};

// Every combination of what a folder holds, with what each system makes of it.
const Case Cases[] = {
    {"empty and writable",
     {false, false, true},
     FolderUse::NotAProgramFolder,
     FolderUse::NotAProgramFolder},
    {"a settings file and no catalogue",
     {false, true, true},
     FolderUse::NotAProgramFolder,
     FolderUse::NotAProgramFolder},
    {"build folder or per-user install: catalogue, writable",
     {true, false, true},
     FolderUse::Portable,
     FolderUse::Installed},
    {"Program Files: catalogue, read-only",
     {true, false, false},
     FolderUse::ReadOnlyPortable,
     FolderUse::Installed},
    {"portable zip: catalogue and settings file, writable",
     {true, true, true},
     FolderUse::Portable,
     FolderUse::Portable},
    {"read-only copy with its settings made ready",
     {true, true, false},
     FolderUse::ReadOnlyPortable,
     FolderUse::ReadOnlyPortable},
};

TEST(SettingsPlace, EachSystemsRuleForWhatAFolderHolds) {
    // Both rules are called on whichever system the test runs, so a change to one shows up in the
    // other system's build too.
    for (const Case& c : Cases) {
        EXPECT_EQ(posixFolderUse(c.facts), c.posix) << c.folder;
        EXPECT_EQ(windowsFolderUse(c.facts), c.windows) << c.folder;
    }
}

TEST(SettingsPlace, TheRunningProgramTakesItsSystemsRule) {
#ifdef _WIN32
    const auto rule = windowsFolderUse;
#else
    const auto rule = posixFolderUse;
#endif
    for (const Case& c : Cases) EXPECT_EQ(settingsPlaceRule(c.facts), rule(c.facts)) << c.folder;
}

}  // namespace
