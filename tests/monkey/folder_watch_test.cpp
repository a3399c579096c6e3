// The folder invariant of the walks must see each kind of damage, or a walk could pass over it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "tests/mainwindow/test_data.h"
#include "tests/monkey/folder_watch.h"
#include "tests/monkey/working_folder.h"

namespace {

using namespace sorvel2::testing;

// One edit made to a fresh folder: `make` does it, and `sound` says whether check() must then
// return an empty text. `what` only labels the row when it fails.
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
             // A reader that takes missing bytes as zeros may accept the first 30 bytes, so this
             // row asks the check for more than a file that merely reads.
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
             // This file is a whole database and so a sound addition; the damage is the one-byte
             // sub/b.dat below. A watch that looked only at the top folder would pass this row.
             writeDatabaseFile(f.filePath("sub/a.dat"), otherDatabase());
             writeBytes(f.filePath("sub/b.dat"), "x");
         },
         false},
    };
    for (const Change& change : changes) {
        const monkey::WorkingFolder folder;
        // The watch has to exist before the edit, so that the state it compares with is the
        // untouched folder. Each row gets its own folder, so edits do not pile up.
        monkey::FolderWatch watch(folder.path());
        change.make(folder);
        const QString problem = watch.check();
        EXPECT_EQ(problem.isEmpty(), change.sound) << change.what << ": " << problem.toStdString();
        // No edit lies between the two checks, so even a damaged row must now give an empty text:
        // the first check took the damaged folder as its new state.
        EXPECT_EQ(watch.check(), QString()) << change.what << ": the damage is told once";
    }
}

// A file a save dialog named for an export must hold that whole export, whatever was there.
TEST(FolderWatch, HoldsAnExportToItsKind) {
    // A heading and one row, both of nine fields and ended by CR LF. The single row matches the 1
    // given to expectDocument() below.
    const QByteArray csv =
        "Вариант,Место расположения,Название,Мобщ,Мразм,Запас,Процент,Оценка,Причина\r\n"
        "1,1,Свалка,1.5,2,0.5,75,ниже,\r\n";
    // Wraps fixed bytes as a function of the folder, so that they fit the same field as content
    // read from the folder itself.
    const auto bytes = [](QByteArray b) { return [b](const monkey::WorkingFolder&) { return b; }; };
    struct Export {
        const char* what;
        const char* name;
        std::function<QByteArray(const monkey::WorkingFolder&)> bytes;
        bool sound;
    };
    // Cutting five bytes takes the CR LF, the last comma and the two UTF-8 bytes of the final
    // letter, which leaves eight fields and no line end. Cutting after the first line feed leaves
    // a well-formed heading with 0 rows where 1 is expected.
    const std::vector<Export> exports = {
        {"a new CSV", "out1.csv", bytes(csv), true},
        {"a CSV over the old report", "old.txt", bytes(csv), true},
        {"a CSV cut short", "out1.csv", bytes(csv.left(csv.size() - 5)), false},
        {"a CSV short of its row", "out1.csv", bytes(csv.left(csv.indexOf('\n') + 1)), false},
        {"a database where a CSV was asked for", "out1.csv",
         [](const monkey::WorkingFolder& f) { return readBytes(f.filePath("db.dat")); }, false},
    };
    for (const Export& e : exports) {
        const monkey::WorkingFolder folder;
        monkey::FolderWatch watch(folder.path());
        // Named before the write, as a dialog answers before the export runs. This is what makes
        // the CSV over old.txt sound, where the test above counts an overwritten report as damage.
        watch.expectDocument(folder.filePath(e.name), monkey::DocumentKind::Csv, 1);
        writeBytes(folder.filePath(e.name), e.bytes(folder));
        const QString problem = watch.check();
        EXPECT_EQ(problem.isEmpty(), e.sound) << e.what << ": " << problem.toStdString();
    }
    const monkey::WorkingFolder folder;
    monkey::FolderWatch watch(folder.path());
    watch.expectDocument(folder.filePath("old.txt"), monkey::DocumentKind::Csv, 1);
    // The same CSV over old.txt passed in the table; with the expectation dropped it has to be
    // reported as a changed report.
    watch.forgetDocuments();
    writeBytes(folder.filePath("old.txt"), csv);
    EXPECT_NE(watch.check(), QString()) << "an export is judged as such only in its command";
}

}  // namespace
