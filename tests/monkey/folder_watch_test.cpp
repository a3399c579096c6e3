// The folder invariant of the walks must see each kind of damage, or a walk could pass over it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "folder_watch.h"
#include "test_data.h"
#include "working_folder.h"

namespace {

using namespace sorvel2::testing;

struct Change {
    const char* what;
    std::function<void(const monkey::WorkingFolder&)> make;
    bool sound;
};

TEST(FolderWatch, TellsASoundChangeFromDamage) {
    const std::vector<Change> changes = {
        {"nothing", [](const auto&) {}, true},
        {"a database saved over with another one",
         [](const auto& f) { writeDatabaseFile(f.filePath("db.dat"), otherDatabase()); }, true},
        {"a new database",
         [](const auto& f) { writeDatabaseFile(f.filePath("new.dat"), otherDatabase()); }, true},
        {"a new report",
         [](const auto& f) {
             writeBytes(f.filePath("r.txt"), cp1251Lines({"Отчет", ""}));
         },
         true},
        {"the settings naming another database",
         [](const auto& f) { writeSettings(f.path(), f.filePath("other.dat")); }, true},
        {"a database cut short",
         [](const auto& f) {
             writeBytes(f.filePath("db.dat"), readBytes(f.filePath("db.dat")).left(30));
         },
         false},
        {"an old report overwritten",
         [](const auto& f) { writeBytes(f.filePath("old.txt"), cp1251Lines({"Новый"})); }, false},
        {"a new file that is neither",
         [](const auto& f) { writeBytes(f.filePath("new.dat"), "12345"); }, false},
        {"a database deleted", [](const auto& f) { QFile::remove(f.filePath("db.dat")); }, false},
        {"a temporary file left behind",
         [](const auto& f) { writeDatabaseFile(f.filePath(".db.dat.AbC123"), otherDatabase()); },
         false},
        {"the catalogue changed", [](const auto& f) { writeCatalogue(f.path(), 400); }, false},
        {"the settings naming a file that is no database",
         [](const auto& f) { writeSettings(f.path(), f.filePath("garbage.dat")); }, false},
        {"a file in a sub-folder cut short",
         [](const auto& f) {
             writeDatabaseFile(f.filePath("sub/a.dat"), otherDatabase());
             writeBytes(f.filePath("sub/b.dat"), "x");
         },
         false},
    };
    for (const Change& change : changes) {
        const monkey::WorkingFolder folder;
        monkey::FolderWatch watch(folder.path());
        change.make(folder);
        const QString problem = watch.check();
        EXPECT_EQ(problem.isEmpty(), change.sound) << change.what << ": " << problem.toStdString();
        EXPECT_EQ(watch.check(), QString()) << change.what << ": the damage is told once";
    }
}

}  // namespace
