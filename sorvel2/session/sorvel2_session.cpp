/*
 * Keeps the current database, its file name, the chosen case and the results in step with one
 * another. Commands that bring in a database end in databaseReplaced, which drops the old results
 * before it tells the listeners. A calculation needs a loaded database and stores its case
 * together with its results; both report methods then read that pair and refuse while there are no
 * results. Databases handed in from outside go through shapeFault before they touch the session.
 */
#include "sorvel2/session/sorvel2_session.h"

#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <algorithm>
#include <utility>

#include "sorvel2/assessment/assessment.h"

namespace sorvel2 {

namespace {

const QString DefaultDatabaseKey = QStringLiteral("Location/DataBase");

QString fromUtf8(const std::string& path) { return QString::fromStdString(path); }

std::string utf8Of(const QString& path) { return path.toStdString(); }

// What a database handed in must hold before its meaningful part can be copied: counts within
// the model's limits and every array as long as its count asks.
std::optional<std::string> shapeFault(const DbArrays& ar) {
    // Counts are judged before the arrays, so a negative one is named in the message instead of
    // turning into a huge size in `holds`. The limits are spelled out in the texts and have to
    // follow the constants.
    if (ar.NCh < 0 || ar.NCh > MaxElements)
        return "число элементов " + std::to_string(ar.NCh) + " вне пределов 0..109";
    if (ar.NMR < 0 || ar.NMR > MaxLocations)
        return "число мест расположения " + std::to_string(ar.NMR) + " вне пределов 0..100";
    if (ar.NVar < 0) return "число вариантов " + std::to_string(ar.NVar) + " меньше нуля";
    const auto holds = [](const auto& array, std::int32_t count) {
        return array.size() >= static_cast<std::size_t>(count);
    };
    bool whole = holds(ar.ChNum, ar.NCh);
    for (int m = 0; m < MediaCount; ++m) {
        whole = whole && holds(ar.Cij[m], ar.NVar) && holds(ar.KlOp[m], ar.NCh) &&
                holds(ar.PDK[m], ar.NCh);
        // Testing `whole` in the loop condition keeps Cij[m][v] from being indexed when Cij[m] has
        // fewer than NVar rows.
        for (int v = 0; whole && v < ar.NVar; ++v) whole = holds(ar.Cij[m][v], ar.NCh);
    }
    whole = whole && holds(ar.MObr, ar.NMR) && holds(ar.MIsp, ar.NMR) && holds(ar.MNak, ar.NMR) &&
            holds(ar.TK, ar.NMR) && holds(ar.TN, ar.NMR) && holds(ar.MestoR, ar.NMR);
    if (!whole) return std::string("таблицы базы данных короче, чем указывают ее счетчики");
    return std::nullopt;
}

Error refusedDatabase(const std::string& fault) {
    return Error{"База данных не принята: " + fault + "."};
}

}  // namespace

Sorvel2Session::Sorvel2Session(QObject* parent)
    : QObject(parent),
      writable_([](const std::string& path) { return QFileInfo(fromUtf8(path)).isWritable(); }) {}

// Existence is asked of the real file system, while both write permissions go through writable_,
// so a substituted test answers for the file and for its folder.
bool Sorvel2Session::databaseWritable() const {
    const QFileInfo file(fromUtf8(DbFileName_));
    return !DbFileName_.empty() && file.isFile() && writable_(DbFileName_) &&
           writable_(utf8Of(file.absolutePath()));
}

Status Sorvel2Session::loadCatalogue(const std::string& path) {
    CatalogueReading reading = readCatalogue(path);
    ChCatalogue_ = std::move(reading.items);
    if (!reading.complete()) return Error{reading.error};
    return success();
}

// Naming the same path again sends no signal. The loaded arrays, DbLoaded_ and the results stay as
// they are.
void Sorvel2Session::nameDatabaseFile(const std::string& path) {
    if (DbFileName_ == path) return;
    DbFileName_ = path;
    emit databaseChanged();
}

// A missing key reads as an invalid QVariant, whose string is empty, so it also clears a name
// given earlier.
void Sorvel2Session::nameDatabaseFileFrom(const QSettings& settings) {
    const QVariant stored = settings.value(DefaultDatabaseKey);
    // A path with commas, written unquoted by hand, reads as a list; it is still one path.
    const QString path = stored.typeId() == QMetaType::QStringList
                             ? stored.toStringList().join(QLatin1Char(','))
                             : stored.toString();
    nameDatabaseFile(utf8Of(path));
}

void Sorvel2Session::makeDefaultIn(QSettings& settings) const {
    settings.setValue(DefaultDatabaseKey, fromUtf8(DbFileName_));
}

Result<std::optional<EarlyEnd>> Sorvel2Session::open(const std::string& path) {
    Result<std::optional<EarlyEnd>> loaded = loadDatabaseInto(Ar_, path);
    if (!loaded) return loaded.error();
    // Set only after a successful load and before databaseReplaced, as listeners to its signal may
    // ask for the new name.
    DbFileName_ = path;
    databaseReplaced();
    return loaded;
}

Status Sorvel2Session::save(const DbArrays& database, const std::string& path) const {
    return writeDatabase(database, path);
}

Status Sorvel2Session::saveNew(const DbArrays& database, const std::string& path) {
    NewDbFileName_ = path;
    return save(database, path);
}

Status Sorvel2Session::replaceWith(const DbArrays& database) {
    if (const std::optional<std::string> fault = shapeFault(database))
        return refusedDatabase(*fault);
    Ar2ToAr(database, Ar_);
    databaseReplaced();
    return success();
}

// An Error here has two meanings. A refused shape leaves the session untouched, but a failed or
// short read-back still makes `database` and `path` current, so a caller can't take an error as
// "nothing changed".
Status Sorvel2Session::replaceWithSaved(const DbArrays& database, const std::string& path) {
    if (const std::optional<std::string> fault = shapeFault(database))
        return refusedDatabase(*fault);
    Result<std::optional<EarlyEnd>> read = loadDatabaseInto(Ar_, path);
    DbFileName_ = path;
    // An early end counts as a failure here, unlike in open, because Ar_ would then hold zeros in
    // place of the missing numbers.
    if (read && !read->has_value()) {
        databaseReplaced();
        return success();
    }
    // The file was written a moment ago; should it not read back, the database is kept as given.
    Ar2ToAr(database, Ar_);
    databaseReplaced();
    return Error{read ? earlyEndWarning(path, **read) : read.error().message};
}

// Runs after Ar_ and DbFileName_ have their new values. case_ and Results_ keep the old contents,
// so hasResults_ is what tells whether they apply; resultsChanged is not sent when results vanish.
void Sorvel2Session::databaseReplaced() {
    DbLoaded_ = true;
    // The results were those of the database just replaced.
    hasResults_ = false;
    emit databaseChanged();
}

Status Sorvel2Session::calculate(AssessmentCase chosen) {
    if (!DbLoaded_) return Error{"База данных не загружена."};
    Result<AssessmentResults> results = Calculate(Ar_, chosen.SVar, chosen.SMR, ChCatalogue_);
    if (!results) return results.error();
    // Nothing is stored until Calculate has succeeded, so the case and the results match each
    // other.
    case_ = chosen;
    Results_ = std::move(results).value();
    hasResults_ = true;
    emit resultsChanged();
    return success();
}

CaseChoices Sorvel2Session::caseChoices() const {
    return caseChoicesOf(Ar_, ChCatalogue_, DbFileName_);
}

Result<Report> Sorvel2Session::report() const {
    if (!hasResults_) return Error{"Расчет еще не выполнен."};
    return buildReport(Ar_, ChCatalogue_, case_.SVar, case_.SMR, Results_);
}

Result<ReportContent> Sorvel2Session::reportContent(const std::string& calculatedAt,
                                                    const common::NumberForm& form) const {
    if (!hasResults_) return Error{"Расчет еще не выполнен."};
    // SMR counts from 1 and MestoR from 0, so location 3 reads index 2. An SMR of 0 would wrap to
    // the largest size_t, fail the bounds test below and give an empty name.
    const std::size_t location = static_cast<std::size_t>(case_.SMR) - 1;
    ReportCase reportCase{DbFileName_, case_.SVar,
                          location < Ar_.MestoR.size() ? Ar_.MestoR[location] : std::string(),
                          calculatedAt};
    // The qualifier is needed: inside this member the plain name would find the member itself, not
    // the free function.
    return sorvel2::reportContent(Ar_, ChCatalogue_, case_.SMR, Results_, std::move(reportCase),
                                  form);
}

}  // namespace sorvel2
