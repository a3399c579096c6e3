/*
 * Drives a Sorvel2Session through real files in a temporary folder and checks what a command
 * changes, what it announces and what a refused command leaves as it was. The fixture gives the
 * session a catalogue and counts its two signals; openDatabase then opens a written database and
 * zeroes the count of database changes, so a test sees only its own. Refusals are mostly judged by
 * comparing a snapshot taken before the command with one taken after it. The order of calls
 * matters: a report needs a calculation first, and a calculation needs an open database.
 */
#include "sorvel2/session/sorvel2_session.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QString>

#include <cmath>
#include <string>
#include <vector>

#include "common/platform.h"
#include "sorvel2/data/database_file.h"
#include "tests/support/example_databases.h"
#include "tests/support/temp_folder.h"
#include "tests/support/worked_example_report.h"

namespace sorvel2 {
namespace {

using testing::readBytes;
using testing::TempFolder;
using testing::testCatalogue;
using testing::workedExample;
using testing::writeBytes;

// A value-returning helper cannot use ASSERT_TRUE, which returns nothing, so a database that does
// not format is recorded as a failure and gives an empty text.
std::string fileOf(const DbArrays& ar) {
    Result<std::string> bytes = formatDatabase(ar);
    // error() is asked for only when there is one, since the message is put together on success
    // too.
    EXPECT_TRUE(bytes.ok()) << (bytes.ok() ? "" : bytes.error().message);
    return bytes.ok() ? *bytes : std::string();
}

// A session with the test catalogue and, when `database` is given, that database opened from
// "db.dat" in `folder`; it counts the changes it announces.
class SessionTest : public ::testing::Test {
  protected:
    // The counters are connected before anything is loaded. A fatal failure here keeps the test
    // body from running, so no test works with a half-loaded catalogue.
    void SetUp() override {
        QObject::connect(&session, &Sorvel2Session::databaseChanged, [this] { ++databaseChanges; });
        QObject::connect(&session, &Sorvel2Session::resultsChanged, [this] { ++resultChanges; });
        const std::string catalogue = folder.file("ChItems.itm");
        writeBytes(catalogue, *formatCatalogue(testCatalogue()));
        ASSERT_TRUE(session.loadCatalogue(catalogue).ok());
    }

    // A failed ASSERT_TRUE leaves only this helper, not the test that called it. resultChanges is
    // not zeroed, so a test that expects one result change also holds that opening announced none.
    void openDatabase(const DbArrays& database) {
        writeBytes(folder.file("db.dat"), fileOf(database));
        ASSERT_TRUE(session.open(folder.file("db.dat")).ok());
        // Opening announces a change of its own, which is taken out of the count here.
        databaseChanges = 0;
    }

    // Everything a failed command must leave as it was.
    struct Snapshot {
        // The members are values, so a snapshot keeps the old state whatever the session does
        // later.
        DbArrays Ar;
        std::string DbFileName;
        bool DbLoaded;
        bool hasResults;
        int SVar, SMR;
        // Compares member by member and the numbers exactly. A NaN in the arrays would make a
        // snapshot differ from itself, so the session's database must hold none.
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() const {
        // The values stand in the order of the members. DbLoaded and hasResults, or SVar and SMR,
        // could be swapped without an error from the compiler.
        return {session.Ar(),         session.DbFileName(), session.DbLoaded(),
                session.hasResults(), session.SVar(),       session.SMR()};
    }

    // Members are destroyed in reverse order, so the session goes before the folder that holds its
    // files.
    TempFolder folder;
    Sorvel2Session session;
    int databaseChanges = 0;
    int resultChanges = 0;
};

TEST_F(SessionTest, StartsWithoutADatabaseOrResults) {
    // A session of its own, because SetUp has already loaded a catalogue into the fixture's one.
    Sorvel2Session fresh;
    EXPECT_FALSE(fresh.DbLoaded());
    EXPECT_EQ(fresh.Ar(), DbArrays{});
    EXPECT_EQ(fresh.DbFileName(), "");
    EXPECT_FALSE(fresh.hasResults());
    EXPECT_FALSE(fresh.databaseWritable());
}

TEST_F(SessionTest, ACatalogueThatEndsEarlyKeepsTheEntriesReadAndSaysSo) {
    const std::string whole = *formatCatalogue(testCatalogue());
    const std::string shortFile = folder.file("short.itm");
    // One missing byte spoils just the last entry, so CatalogueSize - 1 entries are left.
    writeBytes(shortFile, whole.substr(0, whole.size() - 1));
    const Status read = session.loadCatalogue(shortFile);
    ASSERT_FALSE(read.ok());
    EXPECT_FALSE(read.error().message.empty());
    // The session held the whole catalogue from SetUp. The smaller size shows that a failed load
    // still replaces it, unlike a failed open, which changes nothing.
    EXPECT_EQ(session.ChCatalogue().size(), static_cast<std::size_t>(CatalogueSize - 1));
}

TEST_F(SessionTest, OpenedFileIsTheCurrentDatabase) {
    writeBytes(folder.file("db.dat"), fileOf(workedExample()));
    // The result has two layers: the outer one fails when the file does not open, and the inner
    // one holds a value only when the file opened but ended early.
    const Result<std::optional<EarlyEnd>> opened = session.open(folder.file("db.dat"));
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    EXPECT_FALSE(opened->has_value());
    EXPECT_TRUE(sameMeaningfulContent(session.Ar(), workedExample()));
    EXPECT_EQ(session.DbFileName(), folder.file("db.dat"));
    EXPECT_TRUE(session.DbLoaded());
    // open is called directly here, so its own announcement is still in the count.
    EXPECT_EQ(databaseChanges, 1);
}

TEST_F(SessionTest, AFileThatEndsEarlyLoadsAndTellsWhere) {
    const std::string whole = fileOf(workedExample());
    // The cut leaves bytes 0 to 39, so the early end is reported at offset 40, the length of the
    // file.
    writeBytes(folder.file("cut.dat"), whole.substr(0, 40));
    const Result<std::optional<EarlyEnd>> opened = session.open(folder.file("cut.dat"));
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    ASSERT_TRUE(opened->has_value()) << "the early end is reported";
    EXPECT_EQ((*opened)->offset, 40u);
    // The session keeps just what the parser makes of the same 40 bytes, with nothing filled in
    // from elsewhere.
    EXPECT_EQ(session.Ar(), *parseDatabase(whole.substr(0, 40)));
    EXPECT_TRUE(session.DbLoaded());
}

// A file that cannot be opened leaves the database, its file, its results and the case as they
// were, and announces nothing.
TEST_F(SessionTest, AFileThatDoesNotOpenChangesNothing) {
    openDatabase(workedExample());
    // A calculated case gives the snapshot results, a variant and a location that a careless open
    // could lose.
    ASSERT_TRUE(session.calculate({1, 1}).ok());
    writeBytes(folder.file("comma.dat"), "  1    1    1   16      0,5");
    // This text also stops early, right after three counts, yet it is an error: an impossible
    // count is refused, while a file that is merely cut short loads.
    writeBytes(folder.file("counts.dat"), "110    1    1");
    ASSERT_TRUE(std::filesystem::create_directory(folder.path() / "folder.dat"));
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"missing", folder.file("none.dat")},
        {"a decimal comma", folder.file("comma.dat")},
        {"too many elements", folder.file("counts.dat")},
        {"a folder, not a file", folder.file("folder.dat")},
    };
    for (const auto& c : cases) {
        // Taken anew for each case, so one that did change the session would not make the later
        // ones fail as well.
        const Snapshot before = snapshot();
        const Result<std::optional<EarlyEnd>> opened = session.open(c.path);
        ASSERT_FALSE(opened.ok()) << c.name;
        EXPECT_NE(opened.error().message.find(c.path), std::string::npos)
            << c.name << ": the message names the file: " << opened.error().message;
        EXPECT_EQ(snapshot(), before) << c.name;
        EXPECT_EQ(databaseChanges, 0) << c.name;
    }
}

TEST_F(SessionTest, NamingTheDefaultFileLoadsNothing) {
    session.nameDatabaseFile(folder.file("missing.dat"));
    EXPECT_EQ(session.DbFileName(), folder.file("missing.dat"));
    EXPECT_FALSE(session.DbLoaded());
    EXPECT_FALSE(session.databaseWritable()) << "a missing file cannot be replaced";
}

// The settings name the database the start loads; a path keeps its commas and its Cyrillic both
// ways, also when a hand-edited file leaves it unquoted (which reads as a list).
TEST_F(SessionTest, TheDefaultDatabaseIsNamedByTheSettings) {
    // The name has a comma, a space and Cyrillic letters, the characters that an INI value or a
    // narrow path may garble.
    const std::string folderWithComma = folder.file("базы, старые");
    // A path made straight from a std::string is read in the platform's narrow encoding, which
    // need not be UTF-8, hence the conversion.
    ASSERT_TRUE(std::filesystem::create_directory(common::pathFromUtf8(folderWithComma)));
    const std::string database = folderWithComma + "/db.dat";
    writeBytes(database, fileOf(workedExample()));
    ASSERT_TRUE(session.open(database).ok());
    const QString ini = QString::fromStdString(folder.file("Sorvely.ini"));
    {
        // QSettings writes its pending changes at the latest when it is destroyed, so this block
        // has to end before the file is read back.
        QSettings settings(ini, QSettings::IniFormat);
        session.makeDefaultIn(settings);
    }
    Sorvel2Session next;
    next.nameDatabaseFileFrom(QSettings(ini, QSettings::IniFormat));
    EXPECT_EQ(next.DbFileName(), database);
    EXPECT_FALSE(next.DbLoaded()) << "naming the file loads nothing";

    // QSettings splits an unquoted value at its commas: /data/a,b,c.dat arrives as the three texts
    // /data/a, b and c.dat, which must be joined with commas again. Without a key or a value the
    // name is empty.
    const struct {
        const char* name;
        std::string text;
        std::string named;
    } cases[] = {
        {"unquoted commas", "[Location]\nDataBase=/data/a,b,c.dat\n", "/data/a,b,c.dat"},
        {"no key", "[Location]\n", ""},
        {"an empty value", "[Location]\nDataBase=\n", ""},
    };
    for (const auto& c : cases) {
        writeBytes(folder.file("hand.ini"), c.text);
        Sorvel2Session fresh;
        fresh.nameDatabaseFileFrom(
            QSettings(QString::fromStdString(folder.file("hand.ini")), QSettings::IniFormat));
        EXPECT_EQ(fresh.DbFileName(), c.named) << c.name;
    }
}

TEST_F(SessionTest, SaveWritesTheWholeFileAndChangesNoState) {
    openDatabase(workedExample());
    const Snapshot before = snapshot();
    const std::string target = folder.file("other.dat");
    // The database to write is an argument and need not be the session's own, so saving another
    // one to another file leaves the current database and its name alone.
    ASSERT_TRUE(session.save(testing::otherDatabase(), target).ok());
    EXPECT_EQ(readBytes(target), fileOf(testing::otherDatabase()));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(databaseChanges, 0);
}

// A database the format cannot hold is refused before a byte is written: the file keeps its old
// bytes and no temporary file is left beside it.
TEST_F(SessionTest, AFailedSaveLeavesTheFileAndTheSession) {
    openDatabase(workedExample());
    const std::string bytesBefore = readBytes(folder.file("db.dat"));
    const std::vector<std::string> listingBefore = folder.listing();
    DbArrays unwritable = workedExample();
    unwritable.PDK[0][0] = std::nan("");
    const Snapshot before = snapshot();
    // The two saves fail at different stages: a NaN cannot be put in the format, while the second
    // database is good but its folder does not exist.
    EXPECT_FALSE(session.save(unwritable, folder.file("db.dat")).ok());
    EXPECT_FALSE(session.save(workedExample(), folder.file("no such folder/new.dat")).ok());
    EXPECT_EQ(readBytes(folder.file("db.dat")), bytesBefore);
    // The listing would show a file left behind by either attempt, which the bytes of db.dat alone
    // would not.
    EXPECT_EQ(folder.listing(), listingBefore);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(SessionTest, ANewDatabaseNamesItsFileWrittenOrNot) {
    ASSERT_TRUE(session.saveNew(workedExample(), folder.file("new.dat")).ok());
    EXPECT_EQ(session.NewDbFileName(), folder.file("new.dat"));
    EXPECT_FALSE(session.DbLoaded()) << "a new database is not the current one by itself";
    // The name is taken even though the write fails, so NewDbFileName does not prove that the file
    // exists.
    EXPECT_FALSE(session.saveNew(workedExample(), folder.file("no such folder/b.dat")).ok());
    EXPECT_EQ(session.NewDbFileName(), folder.file("no such folder/b.dat"));
}

TEST_F(SessionTest, ReplacedDatabaseIsItsMeaningfulPart) {
    openDatabase(testing::otherDatabase());
    ASSERT_TRUE(session.calculate({1, 1}).ok());
    DbArrays given = workedExample();
    given.MestoR[0] = "Полигон промышленных отходов №1";  // 31 characters
    ASSERT_TRUE(session.replaceWith(given).ok());
    // The limit counts characters, not bytes: the 25 kept here are 23 Cyrillic letters and two
    // spaces, 48 bytes in UTF-8. A cut at 25 bytes would split a letter.
    EXPECT_EQ(session.Ar().MestoR[0], "Полигон промышленных отхо") << "cut to 25 characters";
    // The cut name is copied back so that the comparison below covers the rest of the database.
    given.MestoR[0] = session.Ar().MestoR[0];
    EXPECT_TRUE(sameMeaningfulContent(session.Ar(), given));
    EXPECT_EQ(session.Ar().ChMR[1][0], testing::otherDatabase().ChMR[1][0])
        << "rows past the new counts keep what the previous database left";
    EXPECT_EQ(session.DbFileName(), folder.file("db.dat")) << "the file is not renamed";
    EXPECT_TRUE(session.DbLoaded());
    EXPECT_FALSE(session.hasResults()) << "the results were those of the previous database";
    EXPECT_EQ(databaseChanges, 1);
}

// A database whose counts run past its arrays or the model's limits would be copied out of
// bounds: it is refused and the current one stays.
TEST_F(SessionTest, ADatabaseThatDoesNotHoldTogetherIsRefused) {
    openDatabase(workedExample());
    const struct {
        const char* name;
        // Lambdas without captures convert to this plain function pointer.
        void (*spoil)(DbArrays&);
    } cases[] = {
        {"110 elements", [](DbArrays& ar) { ar.NCh = 110; }},
        {"101 locations", [](DbArrays& ar) { ar.NMR = 101; }},
        {"negative variants", [](DbArrays& ar) { ar.NVar = -1; }},
        {"a catalogue number missing", [](DbArrays& ar) { ar.ChNum.pop_back(); }},
        {"a concentration row short", [](DbArrays& ar) { ar.Cij[2][0].pop_back(); }},
        {"a variant missing", [](DbArrays& ar) { ar.NVar = 3; }},
        {"a location's years missing", [](DbArrays& ar) { ar.TN.clear(); }},
    };
    for (const auto& c : cases) {
        // Each case spoils a fresh copy, so a refusal has a single cause. The database has two
        // variants, so NVar = 3 promises one that its arrays lack.
        DbArrays spoilt = testing::otherDatabase();
        c.spoil(spoilt);
        const Snapshot before = snapshot();
        const Status replaced = session.replaceWith(spoilt);
        EXPECT_FALSE(replaced.ok()) << c.name;
        EXPECT_EQ(snapshot(), before) << c.name;
        // db.dat is present and readable, so this refusal comes from the arrays given, not from
        // the file.
        EXPECT_FALSE(session.replaceWithSaved(spoilt, folder.file("db.dat")).ok()) << c.name;
        EXPECT_EQ(snapshot(), before) << c.name;
    }
    EXPECT_EQ(databaseChanges, 0);
}

// The database a save wrote becomes current as the file holds it, six decimals and all, so a
// case gives the same result now as after the file is opened again.
TEST_F(SessionTest, ASavedDatabaseIsTakenAsItsFileHoldsIt) {
    DbArrays edited = workedExample();
    edited.Cij[0][0][0] = 0.12345678;
    const std::string path = folder.file("edited.dat");
    ASSERT_TRUE(session.save(edited, path).ok());
    ASSERT_TRUE(session.replaceWithSaved(edited, path).ok());
    // Six decimals turn 0.12345678 into 0.123457, and reading that text back gives the same double
    // as the literal, so an exact comparison holds.
    EXPECT_EQ(session.Ar().Cij[0][0][0], 0.123457);
    EXPECT_EQ(session.DbFileName(), path);
    EXPECT_TRUE(session.DbLoaded());
    EXPECT_EQ(databaseChanges, 1);
}

TEST_F(SessionTest, ASavedFileThatDoesNotReadBackLeavesTheDatabaseAsGiven) {
    DbArrays edited = workedExample();
    edited.Cij[0][0][0] = 0.12345678;
    // The first text does not parse at all. The second stops after 60 bytes, which open would
    // accept as an early end, but a file just saved has to read back whole.
    for (const std::string& bytes :
         {std::string("  1    1    1   16      0,5"), fileOf(edited).substr(0, 60)}) {
        const std::string path = folder.file("broken.dat");
        writeBytes(path, bytes);
        const Status taken = session.replaceWithSaved(edited, path);
        ASSERT_FALSE(taken.ok()) << "the user is told that the file did not read back";
        EXPECT_NE(taken.error().message.find(path), std::string::npos) << taken.error().message;
        // A failed status does not mean an unchanged session here: the database given becomes
        // current and the file is named all the same. Only arrays that do not hold together are
        // refused outright.
        EXPECT_TRUE(sameMeaningfulContent(session.Ar(), edited));
        EXPECT_EQ(session.DbFileName(), path);
        EXPECT_TRUE(session.DbLoaded());
    }
}

TEST_F(SessionTest, WhetherTheFileMayBeReplacedAsksForTheFileAndItsFolder) {
    openDatabase(workedExample());
    EXPECT_TRUE(session.databaseWritable());
    const std::string file = folder.file("db.dat");
    session.setWritableTest([&file](const std::string& path) { return path != file; });
    EXPECT_FALSE(session.databaseWritable()) << "read-only file";
    session.setWritableTest([&file](const std::string& path) { return path == file; });
    EXPECT_FALSE(session.databaseWritable()) << "read-only folder";
}

TEST_F(SessionTest, CalculatedCaseGivesTheWorkedExamplesReport) {
    openDatabase(workedExample());
    EXPECT_FALSE(session.report().ok()) << "no report before a calculation";
    ASSERT_TRUE(session.calculate({1, 1}).ok());
    EXPECT_EQ(session.SVar(), 1);
    EXPECT_EQ(session.SMR(), 1);
    EXPECT_TRUE(session.hasResults());
    EXPECT_EQ(resultChanges, 1);
    const Result<Report> report = session.report();
    ASSERT_TRUE(report.ok()) << report.error().message;
    EXPECT_EQ(report->caption, testing::WorkedExampleCaption);
    EXPECT_EQ(report->lines, testing::workedExampleReport());
}

TEST_F(SessionTest, ReportContentNamesItsCase) {
    openDatabase(workedExample());
    EXPECT_FALSE(session.reportContent("16.12.2026 09:30", {}).ok());
    ASSERT_TRUE(session.calculate({1, 1}).ok());
    // The time is the caller's text, passed into the content unchanged.
    const Result<ReportContent> content = session.reportContent("16.12.2026 09:30", {});
    ASSERT_TRUE(content.ok()) << content.error().message;
    EXPECT_EQ(content->reportCase.databaseFile, folder.file("db.dat"));
    EXPECT_EQ(content->reportCase.variant, 1);
    EXPECT_EQ(content->reportCase.location, "Полигон 1");
    EXPECT_EQ(content->reportCase.calculatedAt, "16.12.2026 09:30");
    EXPECT_FALSE(content->sections.empty());
}

// A case the calculation refuses leaves the previous case and its results: the report stays the
// one of the case it names.
TEST_F(SessionTest, ACaseThatDoesNotCalculateLeavesThePreviousResults) {
    DbArrays equalYears = workedExample();
    equalYears.NMR = 2;
    // Arrays count from 0 and cases from 1, so index 1 is location 2. Its last two numbers are the
    // equal years that the case {1, 2} runs into.
    testing::setLocation(equalYears, 1, {"Равные годы", 100, 10, 50, 2000, 2000});
    equalYears.ChMR[1][0] = 1;
    openDatabase(equalYears);
    ASSERT_TRUE(session.calculate({1, 1}).ok());
    const Result<Report> reportBefore = session.report();
    const struct {
        const char* name;
        // The variant comes first, then the location: {2, 1} is past the only variant, and {1, 3}
        // is past the two locations.
        AssessmentCase chosen;
    } cases[] = {
        {"variant 0", {0, 1}},   {"variant past the last", {2, 1}},
        {"location 0", {1, 0}},  {"location past the last", {1, 3}},
        {"equal years", {1, 2}},
    };
    for (const auto& c : cases) {
        const Snapshot before = snapshot();
        const Status calculated = session.calculate(c.chosen);
        EXPECT_FALSE(calculated.ok()) << c.name;
        EXPECT_EQ(snapshot(), before) << c.name;
        // The report is built again after each refusal, so it would show a case or results that
        // had changed on the way.
        EXPECT_EQ(session.report()->lines, reportBefore->lines) << c.name;
    }
    EXPECT_EQ(resultChanges, 1) << "only the first calculation announced results";
}

TEST_F(SessionTest, NoCalculationWithoutADatabase) {
    // SetUp has loaded the catalogue, so the database is all that is lacking.
    const Status calculated = session.calculate({1, 1});
    ASSERT_FALSE(calculated.ok());
    EXPECT_EQ(calculated.error().message, "База данных не загружена.");
    EXPECT_FALSE(session.hasResults());
}

TEST_F(SessionTest, CaseChoicesAreTheDatabasesVariantsAndLocations) {
    openDatabase(testing::otherDatabase());
    const CaseChoices choices = session.caseChoices();
    EXPECT_EQ(choices.variants, 2);
    EXPECT_EQ(choices.locations, 2);
    EXPECT_EQ(choices.locationNames, (std::vector<std::string>{"Отвал", "Шламонакопитель"}));
    // A symbol may contain a comma: "Cd,Cu" is one entry, so the list has two entries and must not
    // be joined and split at commas.
    EXPECT_EQ(choices.elementSymbols, (std::vector<std::string>{"Fe", "Cd,Cu"}));
    EXPECT_EQ(choices.databaseName, "db.dat") << "the file's name, without its folder";
}

TEST(CaseChoices, LocationsTheArraysLackAreCountedButNotListed) {
    DbArrays ar = testing::sizedDatabase(1, 1, 0);
    // The count says three but only two names exist, so whoever lists the names must go by the
    // size of locationNames, not by locations.
    ar.NMR = 3;
    ar.MestoR.resize(2);
    const CaseChoices choices = caseChoicesOf(ar, testCatalogue(), "");
    EXPECT_EQ(choices.locations, 3);
    EXPECT_EQ(choices.locationNames.size(), 2u);
    EXPECT_EQ(choices.databaseName, "");
}

}  // namespace
}  // namespace sorvel2
