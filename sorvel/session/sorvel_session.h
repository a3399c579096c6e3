#pragma once

#include <QObject>
#include <array>
#include <optional>
#include <string>

#include "sorvel/core/calculation.h"
#include "sorvel/core/calculation_record.h"
#include "sorvel/core/saved_inputs.h"
#include "sorvel/core/shown_results.h"

// The calculation that sorvel's two windows show: what their boxes hold, the category and zone
// calculations last run, whether these still belong to the boxes, and the file it came from.
// The windows type into it and send it their buttons' commands; they keep no number of their own.
namespace sorvel {

using common::Done;
using common::Status;
using common::success;

// A box's content as a number, or why it holds none, in the words that name the box.
struct BoxEntry {
    std::optional<double> value;
    std::string fault;

    static BoxEntry of(const Result<double>& reading);
    Result<double> reading() const;
    bool operator==(const BoxEntry&) const = default;
};

// What the windows' boxes and choices hold now, and what has no box: the substances' names and
// the report's details.
struct SessionInputs {
    BoxEntry count;  // the count box n
    double Nv = 0;  // n as "параметры веществ" last took it; 0 before it was first pressed
    std::array<BoxEntry, MaxSubstances + 1> pdk{};   // by row, from 1
    std::array<BoxEntry, MaxSubstances + 1> mass{};  // by row, from 1
    std::array<BoxEntry, Directions + 1> frequencies{};
    WindConvention convention = WindConvention::Towards;
    std::array<std::string, MaxSubstances + 1> names{};
    ReportDetails details;
};

class SorvelSession : public QObject {
    Q_OBJECT
  public:
    // The windows' values at start; nothing calculated, no file, nothing changed.
    SorvelSession();

    const SessionInputs& inputs() const { return inputs_; }
    // Each box's number as the window read it, or the message that names it.
    void setCountBox(const Result<double>& reading);
    void setMpc(int row, const Result<double>& reading);
    void setMass(int row, const Result<double>& reading);
    void setFrequency(int k, const Result<double>& reading);
    void setConvention(WindConvention convention);
    void setSubstanceName(int row, std::string name);
    void setReportDetails(ReportDetails details);

    // "параметры веществ": n from the count box, the rows to show (none for a count other than
    // 1..6). A count box that is not a number changes nothing.
    Result<int> takeSubstanceCount();
    // The category window's "расчёт" over rows 1..n as "параметры веществ" last took n. A
    // refusal (a count that shows no rows, a box that is not a number, an MPC of zero ...)
    // changes nothing, an earlier index included.
    Result<HazardRun> calculateCategory(std::string calculatedAt);
    // The zone window's "расчёт": the zone size of the last category calculation, corrected by
    // the frequencies the boxes hold now; the outline waits for drawWind(). Refused, changing
    // nothing, for a box that is not a number, before any category calculation and after one
    // that gave an index of 0.
    Result<ZoneRun> calculateZone(std::string calculatedAt);
    // "c учётом ветра" on what the last zone "расчёт" read: true when the frequencies total 100
    // and the outline and distances are shown.
    bool drawWind();

    // kop: the last category calculation's index, 0 before one.
    double kop() const { return hazard_ ? hazard_->result.kop : 0; }
    // UpdateCategory's rule on kop: the category and lp, the zone size in metres.
    HazardCategory category() const { return UpdateCategory(kop()); }
    // Only a positive index leads on to the zone.
    bool leadsToZone() const { return sorvel::leadsToZone(kop()); }

    const std::optional<HazardRun>& hazard() const { return hazard_; }
    // The last zone "расчёт", and whether "c учётом ветра" has drawn its outline.
    const std::optional<ZoneRun>& zone() const { return zone_; }
    // The calculation whose outline and distances "c учётом ветра" last showed; a later
    // "расчёт" hides the outline but leaves the distances standing.
    const std::optional<ZoneRun>& shownWind() const { return shownWind_; }

    // Whether what each window shows still belongs to the boxes.
    Freshness categoryFreshness() const;
    Freshness zoneFreshness() const;

    // The calculation as the windows hold it: n as the rows on screen show it (or as the count
    // box reads before "параметры веществ" has shown any), every box a number, the names, the
    // details and the last calculations. The first box that is not a number is named.
    Result<SorvelCalculation> calculation() const;
    // What the documents are made from: the last calculations and the boxes as they are, a box
    // that is not a number holding no value.
    CalculationRecord record() const;

    // A file that cannot be read changes nothing; a good one replaces the inputs, starts the
    // results over and is the file in use.
    Status open(const std::string& path);
    // Writes the calculation to `path`, which is the file in use from then on. A box that is
    // not a number, or a write that fails, changes nothing.
    Status save(const std::string& path);
    // The file last opened or saved; empty before one.
    const std::string& file() const { return file_; }
    // The inputs differ from the file's, or from the start's when there is none: they would be
    // lost by ending the program or opening another file.
    bool changed() const { return savedInputs_.differ(calculation()); }
    // What the windows hold now counts as saved: at start, once the kept details are taken.
    void markUnchanged();

  signals:
    // A box, the wind's meaning, a name, the details or the count taken changed.
    void inputsChanged();
    // A calculation was stored, or the results started over.
    void resultsChanged();
    // An opened file replaced the inputs: the windows fill their boxes from them again.
    void inputsReplaced();

  private:
    void setEntry(BoxEntry& entry, const Result<double>& reading);
    void replaceWith(const SorvelCalculation& calculation);
    BoxValues boxValues() const;

    SessionInputs inputs_;
    std::optional<HazardRun> hazard_;
    std::optional<ZoneRun> zone_;
    std::optional<ZoneRun> shownWind_;
    std::string file_;
    SavedInputs savedInputs_;
};

}  // namespace sorvel
