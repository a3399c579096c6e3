#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <string>

#include "common/number_text.h"
#include "common/result.h"
#include "sorvel2/assessment/report_text.h"
#include "sorvel2/data/assessment_results.h"
#include "sorvel2/data/ch_item.h"
#include "sorvel2/data/database_file.h"
#include "sorvel2/data/db_arrays.h"
#include "sorvel2/documents/report_model.h"
#include "sorvel2/session/assessment_case.h"
#include "sorvel2/session/case_choices.h"

class QSettings;

namespace sorvel2 {

using common::Error;
using common::Result;
using common::Status;
using common::success;

// What Sorvel2 works on from start to exit: the element catalogue, the current database Ar and
// its file, the chosen case and its results. The windows show it and send it commands; each
// command either does all it says or leaves the session as it was and tells why. A test makes
// one of its own and needs no window.
class Sorvel2Session : public QObject {
    Q_OBJECT

  public:
    // Whether the program may write a file or a folder (UTF-8 path).
    using WritableTest = std::function<bool(const std::string&)>;

    explicit Sorvel2Session(QObject* parent = nullptr);

    const Catalogue& ChCatalogue() const { return ChCatalogue_; }
    const DbArrays& Ar() const { return Ar_; }
    // The path of the current database file (UTF-8); empty until one is named.
    const std::string& DbFileName() const { return DbFileName_; }
    // The file the last new database was written to.
    const std::string& NewDbFileName() const { return NewDbFileName_; }
    // Whether Ar holds a database: one read from a file or given to the session.
    bool DbLoaded() const { return DbLoaded_; }
    // Whether the current database file can be replaced: it exists, and it and its folder (where
    // the temporary file of a save is made) may be written.
    bool databaseWritable() const;
    // The case of the last successful calculation (0 before the first one) and its results,
    // which are there until the database changes.
    bool hasResults() const { return hasResults_; }
    int SVar() const { return case_.SVar; }
    int SMR() const { return case_.SMR; }
    const AssessmentResults& Results() const { return Results_; }

    // Stands in for the file system's answer; tests use it for a read-only file, which root,
    // running the tests, could write all the same.
    void setWritableTest(WritableTest writable) { writable_ = std::move(writable); }

    // Reads the catalogue. The entries read stay even when the file ends before the 109th
    // record; the result says what stopped the reading.
    Status loadCatalogue(const std::string& path);
    // Names the current database file without reading it: the start names the default database
    // even when its file is missing, and the file dialogs open in its folder.
    void nameDatabaseFile(const std::string& path);
    // The same for the default database that `settings` name (section "Location", key
    // "DataBase"), the one the start loads; none when they name none.
    void nameDatabaseFileFrom(const QSettings& settings);
    // Makes the current database file the default one in `settings`; the caller writes them.
    void makeDefaultIn(QSettings& settings) const;
    // Loads `path` into Ar all or nothing; then it is the current database file and DbLoaded is
    // true. A file that ends before its last field still loads (the missing numbers 0, names
    // empty), and the value says where it ended.
    Result<std::optional<EarlyEnd>> open(const std::string& path);
    // Writes `database` to `path` through a temporary file that replaces it only once the whole
    // file is written; a failure leaves an existing file and the session as they were.
    Status save(const DbArrays& database, const std::string& path) const;
    // The same for a new database: its file is NewDbFileName from now on, written or not.
    Status saveNew(const DbArrays& database, const std::string& path);
    // `database` becomes the current one: its meaningful part, location names cut to 25
    // characters (Ar2ToAr). A database whose counts or arrays do not hold together is refused.
    Status replaceWith(const DbArrays& database);
    // `database`, just saved in `path`, becomes the current one as the file holds it, read back,
    // so that every case gives the same result now and once the file is opened again; `path` is
    // the current database file. Should the file not read back whole, the database is taken as
    // given all the same, and the result says why.
    Status replaceWithSaved(const DbArrays& database, const std::string& path);
    // Assesses `chosen` of Ar. On success it is the session's case and the results replace the
    // previous ones; a failure leaves both as they were.
    Status calculate(AssessmentCase chosen);

    // What the case dialog offers of the current database.
    CaseChoices caseChoices() const;
    // The report of the last calculation: its caption and lines as the window shows them.
    Result<Report> report() const;
    // The same report as the documents' content, the numbers written in `form`, named by its
    // case and `calculatedAt` ("16.12.2026 09:30").
    Result<ReportContent> reportContent(const std::string& calculatedAt,
                                        const common::NumberForm& form) const;

  signals:
    // Ar, its file or DbLoaded changed.
    void databaseChanged();
    // A calculation gave new results.
    void resultsChanged();

  private:
    void databaseReplaced();

    Catalogue ChCatalogue_;
    DbArrays Ar_;
    std::string DbFileName_;
    std::string NewDbFileName_;
    bool DbLoaded_ = false;
    AssessmentCase case_;
    AssessmentResults Results_;
    bool hasResults_ = false;
    WritableTest writable_;
};

}  // namespace sorvel2
